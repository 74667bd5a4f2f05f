#pragma once
#include <type_traits>
#include <fmt/core.h>
#include "engine/core/Error.hpp"
#include "engine/text/String.hpp"
#include "engine/text/StringView.hpp"

// UTF-32 pattern formatting over {fmt}. Only fmt/core.h is needed here: the arguments are type-erased and the
// formatting itself is instantiated once, in Fmt.cpp, behind VFormatToBuffer. Errors are fmt::format_error
// (declared in fmt/format.h), thrown for a bad pattern or a missing argument.

#ifndef FMT_XCHAR_H_
// fmt/xchar.h makes char32_t a character type; without that a char32_t argument is ambiguous. A .cpp file that
// needs fmt/xchar.h includes it before this header.
template <>
struct fmt::is_char<char32_t> : std::true_type
{};
#endif

namespace vlk
{
	using FmtContext = fmt::buffer_context<char32_t>;
	using FmtArgs = fmt::basic_format_args<FmtContext>;

	/// Formats `pattern` ({fmt} syntax over code points) with `args` and appends the result to `output`.
	/// A bad pattern or a missing argument throws fmt::format_error and leaves `output` as it was.
	void VFormatToBuffer(String& output, StringView pattern, FmtArgs args);

	/// Formats a UTF-32 pattern with {fmt}: Fmt(U"{} is {:#X}", name, 255).
	template <class... Args>
	[[nodiscard]] String Fmt(const StringView pattern, const Args&... args)
	{
		String result;
		VFormatToBuffer(result, pattern, fmt::make_format_args<FmtContext>(args...));
		return result;
	}

	/// A pattern with one String argument (error texts naming one path or name).
	[[nodiscard]] String FormatWithString(StringView pattern, const String& arg);

	/// A pattern with a String and a StringView argument (parse error texts).
	[[nodiscard]] String FormatWithString(StringView pattern, const String& arg0, StringView arg1);

	namespace detail
	{
		/// Base of the engine's formatters: keeps the placeholder's format spec (the text after ':' up to the
		/// next '}') so that format() can re-apply it, e.g. as "{:" + spec + "}".
		struct CopiedSpecFormatter
		{
			fmt::basic_string_view<char32_t> m_spec;

			constexpr auto parse(fmt::basic_format_parse_context<char32_t>& ctx) -> decltype(ctx.begin())
			{
				auto it = ctx.begin();
				while ((it != ctx.end()) && (*it != U'}'))
				{
					++it;
				}
				m_spec = fmt::basic_string_view<char32_t>{ ctx.begin(), static_cast<std::size_t>(it - ctx.begin()) };
				return it;
			}
		};

		/// Writes `text` into the context with the format spec applied as it would be to a plain string.
		FmtContext::iterator FormatTextWithSpec(
			FmtContext& ctx, fmt::basic_string_view<char32_t> spec, StringView text);

		/// The printed form of an Error, with the format spec applied to the whole text.
		FmtContext::iterator FormatErrorWithSpec(
			FmtContext& ctx, fmt::basic_string_view<char32_t> spec, const Error& error);

		/// Formats `pattern` with `args` straight into a formatter's output (for formatters of other types).
		FmtContext::iterator VFormatToContext(FmtContext& ctx, StringView pattern, FmtArgs args);
	}
}

template <>
struct fmt::formatter<vlk::String, char32_t> : vlk::detail::CopiedSpecFormatter
{
	vlk::FmtContext::iterator format(const vlk::String& value, vlk::FmtContext& ctx) const;
};

template <>
struct fmt::formatter<vlk::StringView, char32_t> : vlk::detail::CopiedSpecFormatter
{
	vlk::FmtContext::iterator format(vlk::StringView value, vlk::FmtContext& ctx) const;
};

/// Every Error prints as "[" + type() + "] " + message.
template <class Type>
struct fmt::formatter<Type, char32_t, std::enable_if_t<std::is_base_of_v<vlk::Error, Type>>>
	: vlk::detail::CopiedSpecFormatter
{
	vlk::FmtContext::iterator format(const vlk::Error& value, vlk::FmtContext& ctx) const
	{
		return vlk::detail::FormatErrorWithSpec(ctx, m_spec, value);
	}
};
