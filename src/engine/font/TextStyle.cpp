/*
 * Builds the outline and shadow styles by filling a default TextStyle and narrowing the double
 * arguments to float. The single-scale overloads split the width evenly and forward to the
 * inner/outer ones.
 */
#include "engine/font/TextStyle.hpp"

namespace vlk
{
	namespace
	{
		[[nodiscard]] Float4 ToFloat4(const ColorF& c) noexcept
		{
			return Float4{ float(c.r), float(c.g), float(c.b), float(c.a) };
		}
	}

	TextStyle TextStyle::Outline(const double outlineScale, const ColorF& outlineColor)
	{
		return Outline(outlineScale / 2, outlineScale / 2, outlineColor);
	}

	TextStyle TextStyle::Outline(const double inner, const double outer, const ColorF& outlineColor)
	{
		TextStyle s;
		// The widths move the thresholds apart from 0.5, unclamped: inner 0.1 and outer 0.2 give
		// 0.6 and 0.3.
		s.innerThreshold = float(0.5 + inner);
		s.outerThreshold = float(0.5 - outer);
		s.outlineColor = ToFloat4(outlineColor);
		s.type = Type::Outline;
		return s;
	}

	TextStyle TextStyle::Shadow(const Vec2& offset, const ColorF& shadowColor)
	{
		TextStyle s;
		s.shadowOffset = Float2{ float(offset.x), float(offset.y) };
		s.shadowColor = ToFloat4(shadowColor);
		s.type = Type::Shadow;
		return s;
	}

	TextStyle TextStyle::OutlineShadow(
		const double outlineScale, const ColorF& outlineColor, const Vec2& offset, const ColorF& shadowColor)
	{
		return OutlineShadow(outlineScale / 2, outlineScale / 2, outlineColor, offset, shadowColor);
	}

	TextStyle TextStyle::OutlineShadow(const double inner, const double outer, const ColorF& outlineColor,
		const Vec2& offset, const ColorF& shadowColor)
	{
		TextStyle s = Outline(inner, outer, outlineColor);
		s.shadowOffset = Float2{ float(offset.x), float(offset.y) };
		s.shadowColor = ToFloat4(shadowColor);
		// Replaces the Type::Outline set by Outline(); otherwise the style would carry shadow
		// values but still be typed as outline only.
		s.type = Type::OutlineShadow;
		return s;
	}
}
