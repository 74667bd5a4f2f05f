/*
 * Lets {fmt} print Date and DateTime: each overload makes the default text, then
 * FormatTextWithSpec applies the placeholder's stored spec to it.
 */
#include "engine/core/DateTimeFormatter.hpp"

vlk::FmtContext::iterator fmt::formatter<vlk::Date, char32_t>::format(
	const vlk::Date& value, vlk::FmtContext& ctx) const
{
	return vlk::detail::FormatTextWithSpec(ctx, m_spec, value.format());
}

vlk::FmtContext::iterator fmt::formatter<vlk::DateTime, char32_t>::format(
	const vlk::DateTime& value, vlk::FmtContext& ctx) const
{
	return vlk::detail::FormatTextWithSpec(ctx, m_spec, value.format());
}
