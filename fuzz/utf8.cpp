// replay-area: text
// TextCodec: the input as UTF-8 to UTF-32 and back, through UTF-16, and the input's bytes read as UTF-16 units.
#include <string>
#include "FuzzTarget.hpp"
#include "engine/text/String.hpp"
#include "engine/text/TextCodec.hpp"

namespace
{
	bool IsSurrogate(const vlk::char32 c)
	{
		return (0xD800 <= c) && (c <= 0xDFFF);
	}

	bool IsScalarValue(const vlk::char32 c)
	{
		return (c <= 0x10FFFF) && !IsSurrogate(c);
	}
}

VELKOR_FUZZ_TARGET(utf8)
{
	using namespace vlk;
	const std::string_view bytes = fuzz::AsText(data, size);

	// Decoding gives code points up to U+10FFFF (a UTF-8-encoded surrogate stays that surrogate), and encoding
	// them gives UTF-8 that decodes to the same text.
	const String text = TextCodec::DecodeUTF8(bytes);
	VELKOR_FUZZ_CHECK(text.size() <= bytes.size());
	bool hasSurrogate = false;
	for (const char32 c : text)
	{
		VELKOR_FUZZ_CHECK(c <= 0x10FFFF);
		hasSurrogate = (hasSurrogate || IsSurrogate(c));
	}
	const std::string utf8 = TextCodec::EncodeUTF8(text);
	VELKOR_FUZZ_CHECK(TextCodec::DecodeUTF8(utf8) == text);
	VELKOR_FUZZ_CHECK(TextCodec::EncodeUTF8(TextCodec::DecodeUTF8(utf8)) == utf8);

	// Through UTF-16 and back; surrogate code points pass into UTF-16 unchanged, where neighbours may pair up.
	const std::u16string utf16 = TextCodec::UTF8ToUTF16(bytes);
	VELKOR_FUZZ_CHECK(utf16 == TextCodec::ToUTF16(text));
	const std::string ansi = TextCodec::ToANSI(text);
	// The system code page's text is always valid UTF-8: a lone surrogate became U+FFFD on the way.
	const String fromANSI = TextCodec::FromANSI(ansi);
	for (const char32 c : fromANSI)
	{
		VELKOR_FUZZ_CHECK(IsScalarValue(c));
	}
	VELKOR_FUZZ_CHECK(TextCodec::EncodeUTF8(fromANSI) == ansi);
	if (!hasSurrogate)
	{
		VELKOR_FUZZ_CHECK(TextCodec::FromUTF16(utf16) == text);
		VELKOR_FUZZ_CHECK(fromANSI == text);
	}

	// The bytes as UTF-16 units, unpaired surrogates included, and the input's code units as UTF-32 (any value).
	std::u16string units(size / 2, u'\0');
	for (size_t i = 0; i < units.size(); ++i)
	{
		units[i] = static_cast<char16_t>(data[2 * i] | (data[2 * i + 1] << 8));
	}
	const String fromUnits = TextCodec::FromUTF16(units);
	for (const char32 c : fromUnits)
	{
		VELKOR_FUZZ_CHECK(IsScalarValue(c));
	}
	VELKOR_FUZZ_CHECK(TextCodec::FromUTF16(TextCodec::ToUTF16(fromUnits)) == fromUnits);
	String wide(size / 4, U'\0');
	for (size_t i = 0; i < wide.size(); ++i)
	{
		wide[i] = static_cast<char32>(
			data[4 * i] | (data[4 * i + 1] << 8) | (data[4 * i + 2] << 16) | (uint32(data[4 * i + 3]) << 24));
	}
	const std::string wideUTF8 = TextCodec::EncodeUTF8(wide);
	const String wideBack = TextCodec::DecodeUTF8(wideUTF8);
	VELKOR_FUZZ_CHECK(wideBack.size() == wide.size());
	(void)TextCodec::ToUTF16(wide);
	(void)TextCodec::ToANSI(wide);
}
