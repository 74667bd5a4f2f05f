#pragma once
#include "engine/text/String.hpp"

namespace vlk::Clipboard
{
	/// The clipboard's text, carriage returns removed; false (and an empty text) when it holds none.
	bool GetText(String& text);
}
