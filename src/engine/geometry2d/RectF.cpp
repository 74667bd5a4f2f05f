/*
 * Turns an axis-aligned rectangle into other geometry: a turned quad, a polygon of two triangles,
 * or a full or partial outline. The corners run tl, tr, br, bl throughout, and the triangle
 * indices and edge lengths depend on that order. Both kinds of rotation reduce to offsets from a
 * pivot, which one helper turns and adds back.
 */
#include "engine/geometry2d/RectF.hpp"
#include <cmath>
#include "engine/geometry2d/LineString.hpp"
#include "engine/geometry2d/Polygon.hpp"
#include "engine/geometry2d/PolygonBuilder.hpp"
#include "engine/geometry2d/Quad.hpp"
#include "engine/geometry2d/ShapeOutline.hpp"

namespace vlk
{
	namespace
	{
		/// pivot + each offset turned by the angle, in the order tl, tr, br, bl.
		[[nodiscard]] Quad RotateOffsets(const Vec2 pivot, const Vec2 (&offsets)[4], const double angle) noexcept
		{
			const double s = std::sin(angle);
			const double k = std::cos(angle);
			Vec2 corners[4];

			for (size_t i = 0; i < 4; ++i)
			{
				const Vec2 d = offsets[i];
				// With y pointing down, a quarter turn (s = 1, k = 0) takes the offset (1, 0) to
				// (0, 1), which is clockwise on screen.
				corners[i] = (pivot + Vec2{ ((d.x * k) - (d.y * s)), ((d.x * s) + (d.y * k)) });
			}

			return { corners[0], corners[1], corners[2], corners[3] };
		}
	}

	Quad RectF::rotated(const double angle) const noexcept
	{
		const double hw = (w * 0.5);
		const double hh = (h * 0.5);
		const Vec2 offsets[4] = { { -hw, -hh }, { hw, -hh }, { hw, hh }, { -hw, hh } };
		return RotateOffsets(center(), offsets, angle);
	}

	Quad RectF::rotatedAt(const double _x, const double _y, const double angle) const noexcept
	{
		return rotatedAt(Vec2{ _x, _y }, angle);
	}

	Quad RectF::rotatedAt(const Vec2 pivot, const double angle) const noexcept
	{
		const Vec2 offsets[4] = { (tl() - pivot), (tr() - pivot), (br() - pivot), (bl() - pivot) };
		return RotateOffsets(pivot, offsets, angle);
	}

	Polygon RectF::asPolygon() const
	{
		// Written as not(w > 0.0) so that a NaN side is rejected too; the finite test then stops
		// infinities. The polygon below skips validation and relies on this.
		if ((not(w > 0.0)) || (not(h > 0.0)) || (not detail::AllFinite(x, y, w, h)))
		{
			return {};
		}

		const Array<Vec2> outer = { tl(), tr(), br(), bl() };
		const Array<TriangleIndex> indices = { { 0, 1, 3 }, { 3, 1, 2 } };
		return { outer, indices, *this, SkipValidation::Yes };
	}

	LineString RectF::outline(const CloseRing closeRing) const
	{
		LineString points{ tl(), tr(), br(), bl() };

		if (closeRing)
		{
			points.push_back(tl());
		}

		return points;
	}

	LineString RectF::outline(const double distanceFromOrigin, const double length) const
	{
		const Vec2 corners[4] = { tl(), tr(), br(), bl() };
		const double edgeLengths[4] = { w, h, w, h };
		return detail::WalkPerimeter(corners, edgeLengths, 4, distanceFromOrigin, length, detail::WalkStart::SetLength);
	}
}
