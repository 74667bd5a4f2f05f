#include "engine/text/ParseValue.hpp"

#include <locale>
#include <sstream>
#include <string>

#include "engine/core/Error.hpp"
#include "engine/text/Fmt.hpp"

namespace vlk::detail
{
	bool ReadFromWideStream(const StringView text, const WideStreamReader read, void* target)
	{
		std::wstring wide;
		wide.reserve(text.size());
		for (const char32 c : text)
		{
			// wchar_t is 32 bits here, so a code point is one stream character. Values past U+10FFFF would
			// turn negative, and 0xFFFFFFFF would read as the stream's end: they become U+FFFD.
			wide.push_back(static_cast<wchar_t>((c <= 0x10FFFF) ? c : U'\uFFFD'));
		}

		std::wistringstream stream{ std::move(wide) };
		// A global locale must not change the decimal point.
		stream.imbue(std::locale::classic());
		read(stream, target);
		return (not stream.fail()) && (not stream.bad());
	}

	void ThrowParseValueError(const String& typeName, const StringView text)
	{
		throw ParseError{ Fmt(U"Parse<{}>(\"{}\") failed", typeName, text) };
	}
}
