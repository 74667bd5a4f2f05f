// The number formatting behind Format and ToString: integers digit by digit into a buffer on the stack, floating
// values through double-conversion. No locale is consulted, so the decimal mark is always '.' and a text written on
// one machine reads back on every other. The FormatValueInto appenders of other types build on these.
#include <double-conversion/double-to-string.h>
#include "engine/core/Error.hpp"
#include "engine/text/Format.hpp"

namespace vlk
{
	namespace
	{
		constexpr char32 LowerDigits[] = U"0123456789abcdefghijklmnopqrstuvwxyz";
		constexpr char32 UpperDigits[] = U"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";

		/// Writes the digits of `value` backwards, ending before `end`; returns the first digit.
		char32* WriteUnsignedBackwards(
			char32* end, unsigned long long value, const unsigned radix, const char32* digits) noexcept
		{
			do
			{
				*--end = digits[value % radix];
				value /= radix;
			} while (value != 0);
			return end;
		}

		void AppendUnsigned(String& output, const unsigned long long value)
		{
			char32 buffer[20];
			char32* const end = buffer + 20;
			const char32* begin = WriteUnsignedBackwards(end, value, 10, LowerDigits);
			output.append(begin, static_cast<std::size_t>(end - begin));
		}

		void AppendSigned(String& output, const long long value)
		{
			if (value < 0)
			{
				output.push_back(U'-');
			}
			// The magnitude of the most negative value does not fit a signed type, but does fit unsigned.
			AppendUnsigned(output,
				(value < 0) ? (0ull - static_cast<unsigned long long>(value)) : static_cast<unsigned long long>(value));
		}

		const double_conversion::DoubleToStringConverter& Converter() noexcept
		{
			using double_conversion::DoubleToStringConverter;
			static const DoubleToStringConverter converter{ DoubleToStringConverter::EMIT_POSITIVE_EXPONENT_SIGN |
					DoubleToStringConverter::UNIQUE_ZERO,
				"inf", "nan", 'e', -324, 309, 0, 0 };
			return converter;
		}

		// A value with its decimal places: ToFixed rounds the exact binary value to `places` digits after the point,
		// then the trailing zeros and a bare point go unless they are to stay. Past ToFixed's reach (a value of
		// 10^60 or more, more than 100 places) the shortest text that reads back as the same double is written
		// instead, still without an exponent. A result that rounds to "-0" is written "0".
		void AppendFloat(String& output, const double value, const int32 decimalPlaces, const bool keepTrailingZeros)
		{
			// Shortest output stays in plain decimal notation up to 309 digits before the point and 324 after it.
			char buffer[512];
			double_conversion::StringBuilder builder{ buffer, sizeof(buffer) };

			// double-conversion aborts on a negative digit count.
			const int32 places = (decimalPlaces < 0) ? 0 : decimalPlaces;
			const bool fixed = Converter().ToFixed(value, places, &builder);
			if (!fixed)
			{
				builder.Reset();
				Converter().ToShortest(value, &builder);
			}
			std::size_t length = static_cast<std::size_t>(builder.position());
			builder.Finalize();

			if (fixed && (places != 0) && !keepTrailingZeros && std::char_traits<char>::find(buffer, length, '.'))
			{
				while (buffer[length - 1] == '0')
				{
					--length;
				}
				if (buffer[length - 1] == '.')
				{
					--length;
				}
			}

			const char* text = buffer;
			if ((length == 2) && (buffer[0] == '-') && (buffer[1] == '0'))
			{
				++text;
				--length;
			}

			const std::size_t start = output.size();
			output.resize(start + length);
			char32* out = output.data() + start;
			for (std::size_t i = 0; i < length; ++i)
			{
				out[i] = static_cast<unsigned char>(text[i]);
			}
		}
	}

	void FormatValueInto(FormatBuffer& buffer, const bool value)
	{
		value ? buffer.text.append(U"true", 4) : buffer.text.append(U"false", 5);
	}

	void FormatValueInto(FormatBuffer& buffer, const char32 value)
	{
		buffer.text.push_back(value);
	}

	void FormatValueInto(FormatBuffer& buffer, const char32* value)
	{
		if (value)
		{
			buffer.text.append(value);
		}
	}

	void FormatValueInto(FormatBuffer& buffer, const String& value)
	{
		buffer.text.append(value);
	}

	void FormatValueInto(FormatBuffer& buffer, const StringView value)
	{
		buffer.text.append(value);
	}

	void FormatValueInto(FormatBuffer& buffer, const signed char value)
	{
		AppendSigned(buffer.text, value);
	}

	void FormatValueInto(FormatBuffer& buffer, const unsigned char value)
	{
		AppendUnsigned(buffer.text, value);
	}

	void FormatValueInto(FormatBuffer& buffer, const short value)
	{
		AppendSigned(buffer.text, value);
	}

	void FormatValueInto(FormatBuffer& buffer, const unsigned short value)
	{
		AppendUnsigned(buffer.text, value);
	}

	void FormatValueInto(FormatBuffer& buffer, const int value)
	{
		AppendSigned(buffer.text, value);
	}

	void FormatValueInto(FormatBuffer& buffer, const unsigned int value)
	{
		AppendUnsigned(buffer.text, value);
	}

	void FormatValueInto(FormatBuffer& buffer, const long value)
	{
		AppendSigned(buffer.text, value);
	}

	void FormatValueInto(FormatBuffer& buffer, const unsigned long value)
	{
		AppendUnsigned(buffer.text, value);
	}

	void FormatValueInto(FormatBuffer& buffer, const long long value)
	{
		AppendSigned(buffer.text, value);
	}

	void FormatValueInto(FormatBuffer& buffer, const unsigned long long value)
	{
		AppendUnsigned(buffer.text, value);
	}

	void FormatValueInto(FormatBuffer& buffer, const float value)
	{
		AppendFloat(buffer.text, value, buffer.decimalPlaces, false);
	}

	void FormatValueInto(FormatBuffer& buffer, const double value)
	{
		AppendFloat(buffer.text, value, buffer.decimalPlaces, false);
	}

	void FormatValueInto(FormatBuffer& buffer, const Error& value)
	{
		const StringView type = value.type();
		buffer.text.reserve(buffer.text.size() + type.size() + value.what().size() + 3);
		buffer.text.push_back(U'[');
		buffer.text.append(type);
		buffer.text.append(U"] ", 2);
		buffer.text.append(value.what());
	}

	String FormatFloat(const double value, const int32 decimalPlaces, const bool keepTrailingZeros)
	{
		String result;
		AppendFloat(result, value, decimalPlaces, keepTrailingZeros);
		return result;
	}

	String ToString(const int value)
	{
		return Format(value);
	}

	String ToString(const unsigned int value)
	{
		return Format(value);
	}

	String ToString(const long value)
	{
		return Format(value);
	}

	String ToString(const unsigned long value)
	{
		return Format(value);
	}

	String ToString(const long long value)
	{
		return Format(value);
	}

	String ToString(const unsigned long long value)
	{
		return Format(value);
	}

	String ToString(const double value, const int32 decimalPlaces)
	{
		return FormatFloat(value, decimalPlaces);
	}

	String ToString(const int32 value, const int32 radix, const LetterCase letterCase)
	{
		if ((radix < 2) || (36 < radix))
		{
			return {};
		}

		char32 buffer[33];
		char32* const end = buffer + 33;
		const char32* digits = (letterCase == LetterCase::Upper) ? UpperDigits : LowerDigits;
		const bool negative = (radix == 10) && (value < 0);
		const uint32 magnitude = negative ? (0u - static_cast<uint32>(value)) : static_cast<uint32>(value);
		char32* begin = WriteUnsignedBackwards(end, magnitude, static_cast<unsigned>(radix), digits);
		if (negative)
		{
			*--begin = U'-';
		}
		return String{ begin, static_cast<std::size_t>(end - begin) };
	}

	String ToString(const int32 value, const int32 radix, const int32 letterCase)
	{
		return ToString(value, radix, (letterCase == 1) ? LetterCase::Upper : LetterCase::Lower);
	}

	void AppendInt32(char32*& output, const int32 value) noexcept
	{
		char32 buffer[11];
		char32* const end = buffer + 11;
		const uint32 magnitude = (value < 0) ? (0u - static_cast<uint32>(value)) : static_cast<uint32>(value);
		char32* begin = WriteUnsignedBackwards(end, magnitude, 10, LowerDigits);
		if (value < 0)
		{
			*--begin = U'-';
		}
		while (begin != end)
		{
			*output++ = *begin++;
		}
	}

	void AppendInt32(String& output, const int32 value)
	{
		AppendSigned(output, value);
	}

	void FormatValue_Double3(FormatBuffer& buffer, const double a, const double b, const double c)
	{
		buffer.text.push_back(U'(');
		FormatValueInto(buffer, a);
		buffer.text.append(U", ", 2);
		FormatValueInto(buffer, b);
		buffer.text.append(U", ", 2);
		FormatValueInto(buffer, c);
		buffer.text.push_back(U')');
	}

	void FormatValue_Double4(FormatBuffer& buffer, const double a, const double b, const double c, const double d)
	{
		buffer.text.push_back(U'(');
		FormatValueInto(buffer, a);
		buffer.text.append(U", ", 2);
		FormatValueInto(buffer, b);
		buffer.text.append(U", ", 2);
		FormatValueInto(buffer, c);
		buffer.text.append(U", ", 2);
		FormatValueInto(buffer, d);
		buffer.text.push_back(U')');
	}
}
