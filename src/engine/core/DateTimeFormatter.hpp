#pragma once
#include "engine/core/Date.hpp"
#include "engine/core/DateTime.hpp"
#include "engine/text/Fmt.hpp"

// {fmt} placeholders for dates: the default text ("yyyy-MM-dd" or "yyyy-MM-dd HH:mm:ss"), then the
// placeholder's format spec applied to it as to a string, so "{:>22}" right-aligns the whole text.

template <>
struct fmt::formatter<vlk::Date, char32_t> : vlk::detail::CopiedSpecFormatter
{
	vlk::FmtContext::iterator format(const vlk::Date& value, vlk::FmtContext& ctx) const;
};

template <>
struct fmt::formatter<vlk::DateTime, char32_t> : vlk::detail::CopiedSpecFormatter
{
	vlk::FmtContext::iterator format(const vlk::DateTime& value, vlk::FmtContext& ctx) const;
};
