// The parsers behind ParseInt, ParseFloat and ParseBool, and so behind Parse<T> (ParseValue.hpp), the script host's
// parse functions and its number literals. They read the UTF-32 text where it lies, without a locale. An integer is
// read digit by digit in a 32- or 64-bit accumulator whose every step is checked, so a value out of range fails
// instead of wrapping; a float's digits are narrowed for fast_float, which rounds them correctly.
#include "engine/text/Parse.hpp"

#include <fast_float/fast_float.h>

#include <cstring>
#include <limits>
#include <memory>
#include <system_error>
#include <type_traits>

#include "engine/core/Error.hpp"
#include "engine/text/Fmt.hpp"

namespace vlk
{
	namespace
	{
		// The parsers' own white space; U+00A0 and the controls 0-8 are not in it.
		constexpr bool IsParseSpace(const char32 c) noexcept
		{
			return ((9 <= c) && (c <= 13)) || (c == U' ') || (c == U'\u3000');
		}

		// A half-open run of code points that borrows the caller's text. first == last means
		// empty, and so does a pair of nulls, so neither pointer may be read before that test.
		struct Range
		{
			const char32* first;
			const char32* last;

			[[nodiscard]] std::size_t size() const noexcept { return static_cast<std::size_t>(last - first); }
			[[nodiscard]] bool empty() const noexcept { return first == last; }
		};

		Range TrimFront(Range r) noexcept
		{
			while ((r.first != r.last) && IsParseSpace(*r.first))
			{
				++r.first;
			}
			return r;
		}

		Range Trim(Range r) noexcept
		{
			// The front goes first. Text that is all white space then has first == last already,
			// and the loop below cannot step back before its start.
			r = TrimFront(r);
			while ((r.first != r.last) && IsParseSpace(*(r.last - 1)))
			{
				--r.last;
			}
			return r;
		}

		// A digit is a whole code point; a low byte that happens to look like one does not count.
		constexpr uint32 DigitValue(const char32 c) noexcept
		{
			if ((U'0' <= c) && (c <= U'9'))
			{
				return static_cast<uint32>(c - U'0');
			}
			if ((U'a' <= c) && (c <= U'z'))
			{
				// Letters go on from 10 in either case, so 'f' and 'F' are 15 and 'z' is 35, the
				// top digit of radix 36.
				return static_cast<uint32>(c - U'a' + 10);
			}
			if ((U'A' <= c) && (c <= U'Z'))
			{
				return static_cast<uint32>(c - U'A' + 10);
			}
			return 36; // above every radix
		}

		constexpr bool IsX(const char32 c) noexcept
		{
			return (c == U'x') || (c == U'X');
		}

		// Sign, radix and prefix; on success r holds only the digits.
		struct IntFront
		{
			// Still unchecked: what is left after sign and prefix may hold characters that are no
			// digits. Accumulate rejects those.
			Range digits;
			uint32 radix;
			bool negative;
		};

		// Takes the front of the text apart in a fixed order: white space at both ends, one
		// optional sign, then the prefix. None means there is nothing to read or the radix is not
		// usable.
		Optional<IntFront> ReadIntFront(const StringView text, const uint32 radix) noexcept
		{
			if (text.data() == nullptr)
			{
				return none;
			}

			Range r = Trim(Range{ text.data(), text.data() + text.size() });
			if (r.empty())
			{
				return none;
			}

			// One sign at most, and nothing is trimmed after it: in "--5" or "- 5" the second
			// character stays in the digits, where DigitValue gives 36 and the parse fails.
			const bool negative = (*r.first == U'-');
			if (negative || (*r.first == U'+'))
			{
				++r.first;
				if (r.empty())
				{
					return none;
				}
			}

			uint32 base = radix;
			if (radix == 0)
			{
				// A single character has no first[1] to look at, so this case must come before the
				// prefix tests.
				if (r.size() < 2)
				{
					if (*r.first == U'0')
					{
						// A lone '0': radix 8 with nothing left, so the value is 0.
						++r.first;
						base = 8;
					}
					else
					{
						base = 10;
					}
				}
				else if (*r.first != U'0')
				{
					base = 10;
				}
				else if (IsX(r.first[1]))
				{
					// "0x1F" leaves "1F". A bare "0x" has no digits left and fails instead of
					// giving 0.
					r.first += 2;
					if (r.empty())
					{
						return none;
					}
					base = 16;
				}
				else
				{
					// "010" leaves "10" in radix 8, which is 8. "08" fails later, as 8 is no octal
					// digit.
					++r.first;
					base = 8;
				}
			}
			else if (radix == 16)
			{
				// With an explicit radix 16 the prefix is optional: "1F" and "0x1F" both give 31.
				// Other explicit radices strip none, so "0x1F" in radix 10 fails at the 'x'.
				if ((r.size() >= 2) && (*r.first == U'0') && IsX(r.first[1]))
				{
					r.first += 2;
					if (r.empty())
					{
						return none;
					}
				}
			}
			else if ((radix < 2) || (36 < radix))
			{
				// 0 and 16 were handled above. Refusing 1 and anything past 36 also keeps a zero
				// radix away from the divisions in Accumulate.
				return none;
			}

			return IntFront{ r, base, negative };
		}

		// Accumulates in the 32- or 64-bit type; negative values go downwards so the minimum parses.
		template <class Acc>
		Optional<Acc> Accumulate(const IntFront& front) noexcept
		{
			constexpr Acc Max = std::numeric_limits<Acc>::max();
			constexpr Acc Min = std::numeric_limits<Acc>::min();
			const Acc radix = static_cast<Acc>(front.radix);
			Acc value = 0;

			if constexpr (std::is_unsigned_v<Acc>)
			{
				// An unsigned type refuses the minus sign itself, so even "-0" fails.
				if (front.negative)
				{
					return none;
				}
			}

			for (const char32* p = front.digits.first; p != front.digits.last; ++p)
			{
				const uint32 d = DigitValue(*p);
				if (front.radix <= d)
				{
					return none;
				}
				const Acc digit = static_cast<Acc>(d);

				if constexpr (std::is_signed_v<Acc>)
				{
					if (front.negative)
					{
						// Division truncates towards zero: for int32 in radix 10 the bound is
						// -214748364. A value below it would overflow in the multiplication, so
						// the test has to come first.
						if (value < (Min / radix))
						{
							return none;
						}
						value *= radix;
						// From -2147483640 a digit 8 passes, as Min + 8 is that same value, and
						// gives exactly the minimum. With a 9 the bound is -2147483639 and the
						// parse fails.
						if (value < (Min + digit))
						{
							return none;
						}
						value -= digit;
						continue;
					}
				}

				// The same two tests upwards. For uint32 in radix 10, 429496729 may still be
				// multiplied; the result 4294967290 then takes a digit up to 5, and 6 fails.
				if ((Max / radix) < value)
				{
					return none;
				}
				value *= radix;
				if ((Max - digit) < value)
				{
					return none;
				}
				value += digit;
			}

			// Without digits the loop does not run and the result is 0. That happens for a lone
			// "0" with radix 0, signed or not.
			return value;
		}

		// The 8- and 16-bit types share the 32-bit accumulator, so ParseIntOpt has to check their
		// own range afterwards.
		template <class Int>
		using AccumulatorOf =
			std::conditional_t<std::is_signed_v<Int>, std::conditional_t<(sizeof(Int) <= 4), int32, int64>,
				std::conditional_t<(sizeof(Int) <= 4), uint32, uint64>>;

		// By size and sign, so that long long shares the text of int64 (which is long) and so on.
		template <class Int>
		constexpr const char32* IntMessage() noexcept
		{
			constexpr bool Signed = std::is_signed_v<Int>;
			if constexpr (sizeof(Int) == 1)
			{
				return Signed ? U"ParseInt<int8>(\"{}\") failed" : U"ParseInt<uint8>(\"{}\") failed";
			}
			else if constexpr (sizeof(Int) == 2)
			{
				return Signed ? U"ParseInt<int16>(\"{}\") failed" : U"ParseInt<uint16>(\"{}\") failed";
			}
			else if constexpr (sizeof(Int) == 4)
			{
				return Signed ? U"ParseInt<int32>(\"{}\") failed" : U"ParseInt<uint32>(\"{}\") failed";
			}
			else
			{
				static_assert(sizeof(Int) == 8);
				return Signed ? U"ParseInt<long long>(\"{}\") failed" : U"ParseInt<unsigned long long>(\"{}\") failed";
			}
		}

		[[noreturn]] void ThrowParseError(const char32* pattern, const StringView text)
		{
			// A null view quotes as "".
			const StringView quoted = (text.data() == nullptr) ? StringView{} : text;
			throw ParseError{ Fmt(pattern, quoted) };
		}

		// fast_float 3.9 reads char: the code points up to the first one above 0x7F are narrowed, since
		// no number can go on past that one. 64 bytes on the stack, the heap beyond.
		template <class Float>
		Optional<Float> ReadFloat(const Range r)
		{
			constexpr std::size_t StackSize = 64;
			char stack[StackSize];
			std::unique_ptr<char[]> heap;
			char* buffer = stack;

			std::size_t length = 0;
			const std::size_t available = r.size();
			// The length test stands before the read, and a code point is narrowed only after it
			// proved to be ASCII, so the cast loses nothing.
			while ((length < available) && (length < StackSize) && (r.first[length] <= 0x7F))
			{
				stack[length] = static_cast<char>(r.first[length]);
				++length;
			}
			// True only when the stack is full and the number may go on. For 70 ASCII characters,
			// total becomes 70, 64 are copied from the stack and the last 6 narrowed from the
			// text.
			if ((length == StackSize) && (length < available) && (r.first[length] <= 0x7F))
			{
				std::size_t total = length;
				while ((total < available) && (r.first[total] <= 0x7F))
				{
					++total;
				}
				heap = std::make_unique_for_overwrite<char[]>(total);
				buffer = heap.get();
				std::memcpy(buffer, stack, length);
				for (; length < total; ++length)
				{
					buffer[length] = static_cast<char>(r.first[length]);
				}
			}
			// Empty input, or a first character above 0x7F.
			if (length == 0)
			{
				return none;
			}

			double value = 0.0;
			// The general format takes both fixed and exponent notation. White space is not
			// skipped here, which is why FloatInput trims the front.
			const auto result = fast_float::from_chars_advanced(
				buffer, buffer + length, value, fast_float::parse_options{ fast_float::chars_format::general, '.' });
			// Only the error code is looked at, not where reading stopped, so "12abc" gives 12.
			if (result.ec != std::errc())
			{
				return none;
			}
			return static_cast<Float>(value);
		}

		// The end is not trimmed, since whatever follows the number is ignored. A null view
		// becomes the empty range, for which ReadFloat gives none.
		Range FloatInput(const StringView text) noexcept
		{
			if (text.data() == nullptr)
			{
				return Range{ nullptr, nullptr };
			}
			return TrimFront(Range{ text.data(), text.data() + text.size() });
		}

		// Only the input is folded, so lowerWord must be in lower case already. The equal lengths
		// make every index below valid in both.
		bool EqualsIgnoringAsciiCase(const Range r, const char32* lowerWord, const std::size_t length) noexcept
		{
			if (r.size() != length)
			{
				return false;
			}
			for (std::size_t i = 0; i < length; ++i)
			{
				char32 c = r.first[i];
				if ((U'A' <= c) && (c <= U'Z'))
				{
					c += 32;
				}
				if (c != lowerWord[i])
				{
					return false;
				}
			}
			return true;
		}
	}

	template <class Int>
	Optional<Int> ParseIntOpt(const StringView text, const uint32 radix) noexcept
	{
		const Optional<IntFront> front = ReadIntFront(text, radix);
		if (not front)
		{
			return none;
		}

		using Acc = AccumulatorOf<Int>;
		const Optional<Acc> value = Accumulate<Acc>(*front);
		if (not value)
		{
			return none;
		}

		// Needed for the 8- and 16-bit types: "128" fits the int32 accumulator but not int8, so it
		// fails here instead of wrapping to -128.
		if constexpr (sizeof(Int) < sizeof(Acc))
		{
			if ((*value < static_cast<Acc>(std::numeric_limits<Int>::min())) ||
				(static_cast<Acc>(std::numeric_limits<Int>::max()) < *value))
			{
				return none;
			}
		}
		return static_cast<Int>(*value);
	}

	template <class Int>
	Int ParseInt(const StringView text, const uint32 radix)
	{
		if (const Optional<Int> value = ParseIntOpt<Int>(text, radix))
		{
			return *value;
		}
		// Quotes the text as it was passed in, white space included, while ParseFloat quotes it
		// without its leading white space.
		ThrowParseError(IntMessage<Int>(), text);
	}

	template <class Float>
	Optional<Float> ParseFloatOpt(const StringView text)
	{
		return ReadFloat<Float>(FloatInput(text));
	}

	template <class Float>
	Float ParseFloat(const StringView text)
	{
		const Range r = FloatInput(text);
		if (const Optional<Float> value = ReadFloat<Float>(r))
		{
			return *value;
		}
		ThrowParseError(U"ParseFloat(\"{}\") failed", StringView{ r.first, r.size() });
	}

	Optional<bool> ParseBoolOpt(const StringView text) noexcept
	{
		if (text.data() == nullptr)
		{
			return none;
		}
		const Range r = Trim(Range{ text.data(), text.data() + text.size() });
		// The whole trimmed text must be the word: "TRUE" passes, "1" and "true x" give none.
		if (EqualsIgnoringAsciiCase(r, U"true", 4))
		{
			return true;
		}
		if (EqualsIgnoringAsciiCase(r, U"false", 5))
		{
			return false;
		}
		return none;
	}

	bool ParseBool(const StringView text)
	{
		if (const Optional<bool> value = ParseBoolOpt(text))
		{
			return *value;
		}
		ThrowParseError(U"ParseBool(\"{}\") failed", text);
	}

	// The header declares these instantiations extern and the template bodies are here, so a
	// further Int type needs a line in both places or it will not link.
	template int8 ParseInt<int8>(StringView, uint32);
	template uint8 ParseInt<uint8>(StringView, uint32);
	template int16 ParseInt<int16>(StringView, uint32);
	template uint16 ParseInt<uint16>(StringView, uint32);
	template int32 ParseInt<int32>(StringView, uint32);
	template uint32 ParseInt<uint32>(StringView, uint32);
	template int64 ParseInt<int64>(StringView, uint32);
	template uint64 ParseInt<uint64>(StringView, uint32);
	template long long ParseInt<long long>(StringView, uint32);
	template unsigned long long ParseInt<unsigned long long>(StringView, uint32);

	template Optional<int8> ParseIntOpt<int8>(StringView, uint32) noexcept;
	template Optional<uint8> ParseIntOpt<uint8>(StringView, uint32) noexcept;
	template Optional<int16> ParseIntOpt<int16>(StringView, uint32) noexcept;
	template Optional<uint16> ParseIntOpt<uint16>(StringView, uint32) noexcept;
	template Optional<int32> ParseIntOpt<int32>(StringView, uint32) noexcept;
	template Optional<uint32> ParseIntOpt<uint32>(StringView, uint32) noexcept;
	template Optional<int64> ParseIntOpt<int64>(StringView, uint32) noexcept;
	template Optional<uint64> ParseIntOpt<uint64>(StringView, uint32) noexcept;
	template Optional<long long> ParseIntOpt<long long>(StringView, uint32) noexcept;
	template Optional<unsigned long long> ParseIntOpt<unsigned long long>(StringView, uint32) noexcept;

	template float ParseFloat<float>(StringView);
	template double ParseFloat<double>(StringView);
	template Optional<float> ParseFloatOpt<float>(StringView);
	template Optional<double> ParseFloatOpt<double>(StringView);
}
