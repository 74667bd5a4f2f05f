#pragma once
#include <cstddef>
#include <utility>
#include "engine/core/Types.hpp"
#include "engine/text/String.hpp"
#include "engine/text/StringView.hpp"

namespace vlk
{
	class Error;

	/// The text being built by Format and the FormatValueInto appenders, with the decimal places used for
	/// floating-point values (a negative count acts as 0).
	struct FormatBuffer
	{
		String text;
		int32 decimalPlaces = 5;
	};

	// One appender per type; other types add their own overload in their own namespace (found by ADL).
	void FormatValueInto(FormatBuffer& buffer, bool value);
	void FormatValueInto(FormatBuffer& buffer, char32 value);
	/// A zero-terminated text; a null pointer appends nothing.
	void FormatValueInto(FormatBuffer& buffer, const char32* value);
	void FormatValueInto(FormatBuffer& buffer, const String& value);
	void FormatValueInto(FormatBuffer& buffer, StringView value);
	void FormatValueInto(FormatBuffer& buffer, signed char value);
	void FormatValueInto(FormatBuffer& buffer, unsigned char value);
	void FormatValueInto(FormatBuffer& buffer, short value);
	void FormatValueInto(FormatBuffer& buffer, unsigned short value);
	void FormatValueInto(FormatBuffer& buffer, int value);
	void FormatValueInto(FormatBuffer& buffer, unsigned int value);
	void FormatValueInto(FormatBuffer& buffer, long value);
	void FormatValueInto(FormatBuffer& buffer, unsigned long value);
	void FormatValueInto(FormatBuffer& buffer, long long value);
	void FormatValueInto(FormatBuffer& buffer, unsigned long long value);
	void FormatValueInto(FormatBuffer& buffer, float value);
	void FormatValueInto(FormatBuffer& buffer, double value);
	/// "[" + type() + "] " + message.
	void FormatValueInto(FormatBuffer& buffer, const Error& value);
	// Narrow text is not UTF-32: convert it first (TextCodec) rather than have it print as a bool.
	void FormatValueInto(FormatBuffer& buffer, const char* value) = delete;
	void FormatValueInto(FormatBuffer& buffer, char value) = delete;

	/// The texts of all arguments, in order, with 5 decimal places: Format(U"x = ", 1.5) is "x = 1.5".
	template <class... Args>
	[[nodiscard]] String Format(const Args&... args)
	{
		FormatBuffer buffer;
		(FormatValueInto(buffer, args), ...);
		return std::move(buffer.text);
	}

	/// Fixed notation with `decimalPlaces` digits (negative: 0), then trailing zeros and a trailing point removed
	/// (unless kept) and "-0" written as "0". Magnitudes from 1e60 and more than 100 places give the shortest
	/// round-trip digits; infinities "inf" / "-inf", NaN "nan".
	[[nodiscard]] String FormatFloat(double value, int32 decimalPlaces, bool keepTrailingZeros = false);

	[[nodiscard]] String ToString(int value);
	[[nodiscard]] String ToString(unsigned int value);
	[[nodiscard]] String ToString(long value);
	[[nodiscard]] String ToString(unsigned long value);
	[[nodiscard]] String ToString(long long value);
	[[nodiscard]] String ToString(unsigned long long value);

	/// FormatFloat(value, decimalPlaces).
	[[nodiscard]] String ToString(double value, int32 decimalPlaces);

	enum class LetterCase : uint8
	{
		Lower,
		Upper,
	};

	/// The digits of `value` in `radix` (2-36, else an empty String). Radix 10 writes a '-' and the magnitude for
	/// negative values; any other radix writes the 32 bits as unsigned (-1 in radix 16 is "ffffffff").
	[[nodiscard]] String ToString(int32 value, int32 radix, LetterCase letterCase);

	/// The same with the letter case as a number: 1 is upper case, any other value lower case.
	[[nodiscard]] String ToString(int32 value, int32 radix, int32 letterCase);

	/// Writes the decimal text of `value` at `output` (at most 11 code points) and advances it.
	void AppendInt32(char32*& output, int32 value) noexcept;
	void AppendInt32(String& output, int32 value);

	/// "(" a ", " b ", " c ")" with the buffer's decimal places.
	void FormatValue_Double3(FormatBuffer& buffer, double a, double b, double c);

	/// "(" a ", " b ", " c ", " d ")" with the buffer's decimal places.
	void FormatValue_Double4(FormatBuffer& buffer, double a, double b, double c, double d);
}
