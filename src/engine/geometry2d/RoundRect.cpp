/*
 * Builds the outline of a rounded rectangle as a ring of points and derives the filled polygon
 * from it. One quarter arc is computed and mirrored into the four corners, so the corners match
 * exactly. RoundRectRing rejects shapes without a usable radius before it builds the ring, and
 * asPolygon turns an empty ring into an empty polygon. Hashing works on the raw bytes, and the
 * point tests go to ShapeMath.
 */
#include "engine/geometry2d/RoundRect.hpp"
#include "engine/geometry2d/FastSinCos.hpp"
#include "engine/geometry2d/Polygon.hpp"
#include "engine/geometry2d/PolygonBuilder.hpp"
#include "engine/geometry2d/RoundRectOutline.hpp"
#include "engine/geometry2d/SegmentCount.hpp"
#include "engine/geometry2d/ShapeMath.hpp"
#include "engine/render/2d/Graphics2D.hpp"
#include "engine/text/Hash.hpp"

namespace vlk
{
	namespace
	{
		// A NaN in c is passed over, as comparisons with it are false: Min3(5, 5, NaN) is 5.
		// HasRing therefore needs its separate test for finite fields.
		[[nodiscard]] double Min3(const double a, const double b, const double c) noexcept
		{
			const double ab = ((b < a) ? b : a);
			return ((c < ab) ? c : ab);
		}

		/// The polygon rings need a positive effective radius and finite fields.
		[[nodiscard]] bool HasRing(const RoundRect& rr) noexcept
		{
			return ((Min3((rr.w * 0.5), (rr.h * 0.5), rr.r) > 0.0) && detail::AllFinite(rr.x, rr.y, rr.w, rr.h, rr.r));
		}

		[[nodiscard]] float QualityScale(const uint32 quality) noexcept
		{
			// Quality 24 gives scale 1, 12 gives 0.5, and 0 to 3 all give 0.125.
			return (static_cast<float>((quality < 3) ? 3 : quality) / 24.0f);
		}
	}

	namespace detail
	{
		Array<Vec2> BuildRoundRectOutline(const RoundRect& rr, const double offset, const float scale)
		{
			// The corner radius is capped at half the shorter side: 100 x 40 with r = 30 gives 20.
			// The arc centres are inset by rho alone, so offset changes only the arc radius and
			// moves the whole outline parallel to itself.
			const double rho = Min3((rr.w * 0.5), (rr.h * 0.5), ((rr.r < 0.0) ? 0.0 : rr.r));
			const double radius = (offset + rho);
			// The arc buffer has 64 entries and the angle step divides by n - 1, so this relies on
			// a count from 2 to 64.
			const uint32 n = CornerPointCount(scale * radius);

			// The quarter arc from the top (0, -R) to the right (R, 0), shared by all four corners.
			Vec2 arc[64];

			for (uint32 k = 0; k < n; ++k)
			{
				const auto [s, c] = FastSinCos((k * 1.5707963267948966) / (n - 1));
				arc[k] = { (radius * s), (-radius * c) };
			}

			const double right = ((rr.x + rr.w) - rho);
			const double left = (rr.x + rho);
			const double top = (rr.y + rho);
			const double bottom = ((rr.y + rr.h) - rho);
			// With offset 0, a 100 x 40 shape with r = 20 has no straight vertical sides, so the
			// right and left ends of the arcs meet. dropV then leaves out one point on each side;
			// with n = 6 the ring has 22 points instead of 24. dropH does the same at the top and
			// bottom.
			const uint32 dropV = (((rr.h * 0.5) == radius) ? 1 : 0);
			const uint32 dropH = (((rr.w * 0.5) == radius) ? 1 : 0);

			Array<Vec2> ring;
			ring.reserve((4 * n) - (2 * dropV) - (2 * dropH));

			for (uint32 k = 0; k < (n - dropV); ++k)
			{
				ring.push_back({ (right + arc[k].x), (top + arc[k].y) });
			}

			// Mirroring an arc across one axis reverses its direction, so this corner and the last
			// one read the arc backwards to keep the ring clockwise. The condition tests k before
			// decrementing it, so the last pass has k == dropH and the unsigned counter is safe at
			// 0.
			for (uint32 k = n; k-- > dropH;)
			{
				ring.push_back({ (right + arc[k].x), (bottom - arc[k].y) });
			}

			for (uint32 k = 0; k < (n - dropV); ++k)
			{
				ring.push_back({ (left - arc[k].x), (bottom - arc[k].y) });
			}

			for (uint32 k = n; k-- > dropH;)
			{
				ring.push_back({ (left - arc[k].x), (top + arc[k].y) });
			}

			return ring;
		}

		Array<Vec2> BuildRoundRectOutline(const RoundRect& roundRect, const double offset)
		{
			return BuildRoundRectOutline(roundRect, offset, Graphics2D::GetMaxScaling());
		}

		Array<Vec2> RoundRectRing(const RoundRect& roundRect, const uint32 quality)
		{
			if (not HasRing(roundRect))
			{
				return {};
			}

			return BuildRoundRectOutline(roundRect, 0.0, QualityScale(quality));
		}
	}

	Polygon RoundRect::asPolygon(const uint32 quality) const
	{
		const Array<Vec2> ring = detail::RoundRectRing(*this, quality);

		if (ring.isEmpty())
		{
			return {};
		}

		Array<TriangleIndex> indices;
		// A fan over n points has n - 2 triangles. The early return for an empty ring keeps this
		// unsigned subtraction from wrapping.
		indices.reserve(ring.size() - 2);
		detail::AppendFan(indices, ring.size());
		return { ring, indices, rect, SkipValidation::Yes };
	}

	size_t RoundRect::hash() const noexcept
	{
		// Five doubles with no padding: padding bytes could differ between equal values and change
		// the hash.
		static_assert(sizeof(RoundRect) == (sizeof(double) * 5));
		return Hash::FNV1a(this, sizeof(RoundRect));
	}

	bool RoundRect::intersects(const Point& point) const noexcept
	{
		return ShapeMath::Intersects_Vec2_RoundRect(Vec2{ point }, *this);
	}

	bool RoundRect::intersects(const Vec2& point) const noexcept
	{
		return ShapeMath::Intersects_Vec2_RoundRect(point, *this);
	}
}
