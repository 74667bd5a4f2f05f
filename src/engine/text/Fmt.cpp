/*
 * Formats UTF-32 patterns into a String and applies placeholder specs to text. Calls of Fmt() pass
 * through VFormatToBuffer with their arguments type-erased; the formatters of String, StringView
 * and the Error types all end in FormatTextWithSpec, which writes to the context's output.
 */
#include <fmt/format.h>
#include <fmt/xchar.h>
#include "engine/text/Fmt.hpp"
#include "engine/text/Format.hpp"

// The one place where {fmt}'s UTF-32 formatting is instantiated.

namespace vlk
{
	namespace
	{
		[[nodiscard]] fmt::basic_string_view<char32_t> ToFmt(const StringView text) noexcept
		{
			return { text.data(), text.size() };
		}
	}

	void VFormatToBuffer(String& output, const StringView pattern, const FmtArgs args)
	{
		// Formatted in a local buffer first, so that a format_error leaves `output` untouched.
		// (Handing {fmt} its own buffer type keeps it writing in blocks, not one code point at a time.)
		fmt::basic_memory_buffer<char32_t, 256> buffer;
		fmt::detail::vformat_to<char32_t>(buffer, ToFmt(pattern), args);
		output.append(buffer.data(), buffer.size());
	}

	String FormatWithString(const StringView pattern, const String& arg)
	{
		return Fmt(pattern, arg);
	}

	String FormatWithString(const StringView pattern, const String& arg0, const StringView arg1)
	{
		return Fmt(pattern, arg0, arg1);
	}

	namespace detail
	{
		FmtContext::iterator FormatTextWithSpec(
			FmtContext& ctx, const fmt::basic_string_view<char32_t> spec, const StringView text)
		{
			if (spec.size() == 0)
			{
				// With no spec there is no pattern to parse: the text goes straight into the
				// container behind the output iterator.
				auto out = ctx.out();
				fmt::detail::get_container(out).append(text.data(), text.data() + text.size());
				return out;
			}

			// The spec is wrapped in a pattern of its own, so `>8` becomes `{:>8}` and {fmt} does
			// the padding.
			fmt::basic_memory_buffer<char32_t, 32> pattern;
			pattern.append(std::u32string_view{ U"{:" });
			pattern.append(spec);
			pattern.push_back(U'}');
			// ToFmt matters here: a vlk::StringView argument would select the formatter below,
			// which calls this function again without end.
			return fmt::vformat_to(ctx.out(), fmt::basic_string_view<char32_t>{ pattern.data(), pattern.size() },
				fmt::make_format_args<FmtContext>(ToFmt(text)));
		}

		FmtContext::iterator FormatErrorWithSpec(
			FmtContext& ctx, const fmt::basic_string_view<char32_t> spec, const Error& error)
		{
			return FormatTextWithSpec(ctx, spec, Format(error));
		}

		// Unlike VFormatToBuffer, this has no local buffer: what was written before a format_error
		// stays in the output.
		FmtContext::iterator VFormatToContext(FmtContext& ctx, const StringView pattern, const FmtArgs args)
		{
			return fmt::vformat_to(ctx.out(), ToFmt(pattern), args);
		}
	}
}

// m_spec, set by parse(), is a view into the pattern, so the pattern must still be alive here.
fmt::buffer_context<char32_t>::iterator fmt::formatter<vlk::String, char32_t>::format(
	const vlk::String& value, vlk::FmtContext& ctx) const
{
	return vlk::detail::FormatTextWithSpec(ctx, m_spec, value);
}

fmt::buffer_context<char32_t>::iterator fmt::formatter<vlk::StringView, char32_t>::format(
	const vlk::StringView value, vlk::FmtContext& ctx) const
{
	return vlk::detail::FormatTextWithSpec(ctx, m_spec, value);
}
