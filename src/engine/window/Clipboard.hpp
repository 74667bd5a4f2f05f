#pragma once

namespace vlk
{
	class String;

	namespace Clipboard
	{
		/// The system clipboard's text, without carriage returns; false (and an empty text) when it holds none.
		bool GetText(String& text);
	}
}
