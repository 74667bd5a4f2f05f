/*
 * Draws the drone's motion as coloured arrows from almost one point. DrawGuide collects the
 * vectors, turning the two pilot inputs by the heading because they are relative to the drone, and
 * scales them to drawable lengths; DrawGuideArrow then draws each arrow and labels the long ones.
 */
#include <cmath>
#include <numbers>
#include "app/sim/Player.hpp"
#include "engine/core/engine/FontAsset.hpp"
#include "engine/font/DrawableText.hpp"
#include "engine/geometry2d/Line.hpp"

namespace Tarnwick
{
	namespace
	{
		[[nodiscard]] vlk::Vec2 Rotate(const vlk::Vec2& v, const double h) noexcept
		{
			return vlk::Vec2{ std::cos(h) * v.x - std::sin(h) * v.y, std::sin(h) * v.x + std::cos(h) * v.y };
		}

	}

	void Player::DrawGuide(const double scale, const vlk::Vec2& anchor, const vlk::Vec2& offset) const
	{
		// A zero anchor stands for the drone's own position, so the field's origin itself cannot
		// be chosen as an anchor.
		const vlk::Vec2 origin = (anchor == vlk::Vec2{ 0.0, 0.0 }) ? position : anchor;
		vlk::Vec2 start = origin - offset;
		const double thickness = 3.0 * scale;
		const double h = heading;
		// Heading 0 gives (0, -1), which matches input.y = -1 for ahead.
		const vlk::Vec2 nose{ std::cos(h - std::numbers::pi / 2), std::sin(h - std::numbers::pi / 2) };

		struct Arrow
		{
			const vlk::char32* label;
			vlk::Vec2 vector;
			vlk::Color colour;
		};
		const Arrow arrows[] = {
			{ U"", nose * (100.0 * scale), vlk::Color{ 255, 255, 255, 255 } },
			{ U"input", Rotate(vlk::Vec2{ input.x, input.y }, h) * (100.0 * scale), vlk::Color{ 144, 238, 144, 255 } },
			{ U"orientation", Rotate(vlk::Vec2{ smoothedInput.x, smoothedInput.y }, h) * (100.0 * scale),
				vlk::Color{ 255, 165, 0, 255 } },
			// The force is already turned by the heading.
			{ U"acceleration", vlk::Vec2{ force.x, force.y } * (100.0 * scale), vlk::Color{ 0, 0, 255, 255 } },
			{ U"composite", vlk::Vec2{ velocity.x, velocity.y } * (4.0 * scale), vlk::Color{ 255, 0, 0, 255 } },
			{ U"wind", vlk::Vec2{ wind.x, wind.y } * (4.0 * scale), vlk::Color{ 128, 128, 0, 255 } },
		};
		bool first = true;
		for (const Arrow& arrow : arrows)
		{
			if (!first)
			{
				// So that the arrows do not hide each other exactly.
				start -= vlk::Vec2{ 3.0, 3.0 };
			}
			first = false;
			DrawGuideArrow(arrow.label, start, arrow.vector, arrow.colour, thickness);
		}
	}

	void Player::DrawGuideArrow(const vlk::String& label, const vlk::Vec2& start, const vlk::Vec2& vector,
		const vlk::Color& colour, const double thickness)
	{
		// Arrows have a fixed alpha of 200; the colour's own alpha applies only to the label.
		const vlk::ColorF arrowColour{ colour.r / 255.0, colour.g / 255.0, colour.b / 255.0, 200.0 / 255.0 };
		vlk::Line{ start, start + vector }.drawArrow(thickness, vlk::Vec2{ 14.0, 14.0 }, arrowColour);
		// The length is measured after scaling: at scale 1 a velocity of 30 gives 120 and is
		// labelled, one of 20 gives 80 and is not.
		if ((vector.length() >= 100.0) && !label.isEmpty())
		{
			// Until the UI registers "UIFontM" this is the empty font, which draws nothing.
			const vlk::FontAsset font{ U"UIFontM" };
			const vlk::ColorF textColour{ colour.r / 255.0, colour.g / 255.0, colour.b / 255.0, colour.a / 255.0 };
			font(label).draw(start + vector, textColour);
		}
	}
}
