#pragma once
// Text to numbers and booleans. The throwing forms raise ParseError; the Opt forms give none instead.
// White space here is 9-13, 32 and U+3000, which is not String::trim's set.
#include "engine/core/Optional.hpp"
#include "engine/core/Types.hpp"
#include "engine/text/StringView.hpp"

namespace vlk
{
	// radix 0 lets the text decide: "0x1F" is hexadecimal, "010" octal, anything else decimal.
	template <class Int>
	[[nodiscard]] Int ParseInt(StringView text, uint32 radix = 0);

	template <class Int>
	[[nodiscard]] Optional<Int> ParseIntOpt(StringView text, uint32 radix = 0) noexcept;

	// Reads a number at the start of the text after its leading white space; what follows is ignored.
	template <class Float>
	[[nodiscard]] Float ParseFloat(StringView text);

	template <class Float>
	[[nodiscard]] Optional<Float> ParseFloatOpt(StringView text);

	// "true" or "false" in any ASCII case, with white space around.
	[[nodiscard]] bool ParseBool(StringView text);

	[[nodiscard]] Optional<bool> ParseBoolOpt(StringView text) noexcept;

	// Instantiated in Parse.cpp only.
	extern template int8 ParseInt<int8>(StringView, uint32);
	extern template uint8 ParseInt<uint8>(StringView, uint32);
	extern template int16 ParseInt<int16>(StringView, uint32);
	extern template uint16 ParseInt<uint16>(StringView, uint32);
	extern template int32 ParseInt<int32>(StringView, uint32);
	extern template uint32 ParseInt<uint32>(StringView, uint32);
	extern template int64 ParseInt<int64>(StringView, uint32);
	extern template uint64 ParseInt<uint64>(StringView, uint32);
	// int64 is long here, so long long and its unsigned form are types of their own.
	extern template long long ParseInt<long long>(StringView, uint32);
	extern template unsigned long long ParseInt<unsigned long long>(StringView, uint32);

	extern template Optional<int8> ParseIntOpt<int8>(StringView, uint32) noexcept;
	extern template Optional<uint8> ParseIntOpt<uint8>(StringView, uint32) noexcept;
	extern template Optional<int16> ParseIntOpt<int16>(StringView, uint32) noexcept;
	extern template Optional<uint16> ParseIntOpt<uint16>(StringView, uint32) noexcept;
	extern template Optional<int32> ParseIntOpt<int32>(StringView, uint32) noexcept;
	extern template Optional<uint32> ParseIntOpt<uint32>(StringView, uint32) noexcept;
	extern template Optional<int64> ParseIntOpt<int64>(StringView, uint32) noexcept;
	extern template Optional<uint64> ParseIntOpt<uint64>(StringView, uint32) noexcept;
	extern template Optional<long long> ParseIntOpt<long long>(StringView, uint32) noexcept;
	extern template Optional<unsigned long long> ParseIntOpt<unsigned long long>(StringView, uint32) noexcept;

	extern template float ParseFloat<float>(StringView);
	extern template double ParseFloat<double>(StringView);
	extern template Optional<float> ParseFloatOpt<float>(StringView);
	extern template Optional<double> ParseFloatOpt<double>(StringView);
}
