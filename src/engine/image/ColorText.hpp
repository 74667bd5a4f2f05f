#pragma once
#include "engine/image/Color.hpp"
#include "engine/text/Fmt.hpp"

/// Color prints as "(r, g, b, a)" in decimal; the placeholder's specification applies to the whole text.
template <>
struct fmt::formatter<vlk::Color, char32_t> : vlk::detail::CopiedSpecFormatter
{
	vlk::FmtContext::iterator format(const vlk::Color& value, vlk::FmtContext& ctx) const;
};
