#pragma once
// Parse<T>, ParseOpt<T> and ParseOr<T> for any T: bool, the integers (radix 0) and float/double go to the
// parsers of Parse.hpp; every other type is read from a wide text stream by its operator>>.
#include <istream>
#include <type_traits>
#include <utility>

#include "engine/text/Parse.hpp"
#include "engine/text/String.hpp"
#include "engine/text/TypeName.hpp"

namespace vlk
{
	namespace detail
	{
		template <class T>
		inline constexpr bool IsCharacterType = std::is_same_v<T, char> || std::is_same_v<T, wchar_t> ||
			std::is_same_v<T, char8_t> || std::is_same_v<T, char16_t> || std::is_same_v<T, char32_t>;

		// short, int, long, long long and their unsigned forms; characters are read from the stream.
		template <class T>
		inline constexpr bool IsParsedInteger = std::is_integral_v<T> &&
			(not std::is_same_v<T, bool>)&&(not IsCharacterType<T>);

		template <class T>
		inline constexpr bool IsParsedFloat = std::is_same_v<T, float> || std::is_same_v<T, double>;

		// The fixed-width type of the same size and sign (long long is int64).
		template <class T>
		using ParsedIntegerOf = std::conditional_t<std::is_signed_v<T>,
			std::conditional_t<(sizeof(T) == 1), int8,
				std::conditional_t<(sizeof(T) == 2), int16, std::conditional_t<(sizeof(T) == 4), int32, int64>>>,
			std::conditional_t<(sizeof(T) == 1), uint8,
				std::conditional_t<(sizeof(T) == 2), uint16, std::conditional_t<(sizeof(T) == 4), uint32, uint64>>>>;

		using WideStreamReader = void (*)(std::wistream& stream, void* target);

		// Runs read over a wide stream of the text (one wchar_t per code point, the classic locale), and
		// tells whether the stream ended neither failed nor bad. Reaching the end alone is no failure.
		[[nodiscard]] bool ReadFromWideStream(StringView text, WideStreamReader read, void* target);

		// "Parse<{type}>(\"{text}\") failed"
		[[noreturn]] void ThrowParseValueError(const String& typeName, StringView text);

		template <class T>
		void ExtractFromWideStream(std::wistream& stream, void* target)
		{
			stream >> *static_cast<T*>(target);
		}
	}

	template <class T>
	[[nodiscard]] Optional<T> ParseOpt(const StringView text)
	{
		if constexpr (std::is_same_v<T, bool>)
		{
			return ParseBoolOpt(text);
		}
		else if constexpr (detail::IsParsedInteger<T>)
		{
			if (const auto value = ParseIntOpt<detail::ParsedIntegerOf<T>>(text, 0))
			{
				return static_cast<T>(*value);
			}
			return none;
		}
		else if constexpr (detail::IsParsedFloat<T>)
		{
			return ParseFloatOpt<T>(text);
		}
		else
		{
			T value{};
			if (detail::ReadFromWideStream(text, &detail::ExtractFromWideStream<T>, &value))
			{
				return Optional<T>{ std::move(value) };
			}
			return none;
		}
	}

	template <class T>
	[[nodiscard]] T Parse(const StringView text)
	{
		if constexpr (std::is_same_v<T, bool>)
		{
			return ParseBool(text);
		}
		else if constexpr (detail::IsParsedInteger<T>)
		{
			return static_cast<T>(ParseInt<detail::ParsedIntegerOf<T>>(text, 0));
		}
		else if constexpr (detail::IsParsedFloat<T>)
		{
			return ParseFloat<T>(text);
		}
		else
		{
			T value{};
			if (not detail::ReadFromWideStream(text, &detail::ExtractFromWideStream<T>, &value))
			{
				detail::ThrowParseValueError(detail::TypeNameOf<T>::get(), text);
			}
			return value;
		}
	}

	template <class T, class U>
	[[nodiscard]] T ParseOr(const StringView text, U&& defaultValue)
	{
		if (Optional<T> value = ParseOpt<T>(text))
		{
			return std::move(*value);
		}
		return static_cast<T>(std::forward<U>(defaultValue));
	}
}
