#pragma once
#include "engine/image/Color.hpp"
#include "engine/text/Fmt.hpp"

namespace vlk
{
	struct FormatBuffer;

	/// "(r, g, b, a)" in decimal.
	void FormatValueInto(FormatBuffer& buffer, const Color& value);

	/// "(r, g, b, a)" with the buffer's decimal places.
	void FormatValueInto(FormatBuffer& buffer, const ColorF& value);

	/// "(h, s, v, a)" with the buffer's decimal places.
	void FormatValueInto(FormatBuffer& buffer, const HSV& value);
}

/// Color prints as "(r, g, b, a)"; the placeholder's format spec applies to the whole text.
template <>
struct fmt::formatter<vlk::Color, char32_t> : vlk::detail::CopiedSpecFormatter
{
	vlk::FmtContext::iterator format(const vlk::Color& value, vlk::FmtContext& ctx) const;
};

/// ColorF and HSV print their four doubles as "(a, b, c, d)": with 5 decimal places when the placeholder has no
/// format spec, else with the format spec applied to each value.
template <>
struct fmt::formatter<vlk::ColorF, char32_t> : vlk::detail::CopiedSpecFormatter
{
	vlk::FmtContext::iterator format(const vlk::ColorF& value, vlk::FmtContext& ctx) const;
};

template <>
struct fmt::formatter<vlk::HSV, char32_t> : vlk::detail::CopiedSpecFormatter
{
	vlk::FmtContext::iterator format(const vlk::HSV& value, vlk::FmtContext& ctx) const;
};
