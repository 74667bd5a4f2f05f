#pragma once
#include <string>
#include "engine/text/String.hpp"
#include "engine/text/TextCodec.hpp"

namespace vlk::test
{
	// The file tests write names and contents as UTF-8 literals.
	inline String S(const std::string& utf8)
	{
		return TextCodec::DecodeUTF8(utf8);
	}
}
