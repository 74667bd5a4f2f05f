/*
 * Turns a rectangle into a rounded shape, either a polygon with its own radius for each corner or
 * a RoundRect with a single one. The polygon path raises negative radii to 0, shrinks them until
 * neighbouring corners fit their shared side, and walks the corners clockwise from the top left.
 * It then drops points that nearly coincide and hands the ring to Polygon. The integer Rect
 * forwards to the same code after converting its fields to double.
 */
#include <cmath>
#include "engine/geometry2d/Polygon.hpp"
#include "engine/geometry2d/Rect.hpp"
#include "engine/geometry2d/RectF.hpp"
#include "engine/geometry2d/RoundRect.hpp"
#include "engine/geometry2d/SegmentCount.hpp"
#include "engine/render/2d/Graphics2D.hpp"

namespace vlk
{
	namespace
	{
		constexpr double HalfPi = 1.5707963267948966;

		/// Scales all four radii when the pair does not fit the side.
		void Fit(double (&r)[4], const double side, const size_t a, const size_t b) noexcept
		{
			// One factor for all four radii keeps their proportions. With side 60 and radii 40,
			// 40, 10, 10, the first pair sums to 80, so the factor 0.75 gives 30, 30, 7.5, 7.5. As
			// the factor is below 1, a side fitted by an earlier call still fits after a later
			// one.
			const double sum = (r[a] + r[b]);

			if ((side < sum) && (sum > 0.0))
			{
				const double factor = (side / sum);

				for (double& radius : r)
				{
					radius *= factor;
				}
			}
		}
	}

	Polygon RectF::rounded(const double tl, const double tr, const double br, const double bl) const
	{
		double r[4] = { tl, tr, br, bl };

		for (double& radius : r)
		{
			radius = ((radius < 0.0) ? 0.0 : radius);
		}

		Fit(r, w, 0, 1);
		Fit(r, h, 1, 2);
		Fit(r, w, 2, 3);
		Fit(r, h, 0, 3);

		const Vec2 centers[4] = { { (x + r[0]), (y + r[0]) }, { ((x + w) - r[1]), (y + r[1]) },
			{ ((x + w) - r[2]), ((y + h) - r[2]) }, { (x + r[3]), ((y + h) - r[3]) } };
		const Vec2 corners[4] = { { x, y }, { (x + w), y }, { (x + w), (y + h) }, { x, (y + h) } };
		// Angles run clockwise from straight up, because a point is (sin a, -cos a) times the
		// radius. The top-left arc therefore starts at 3 * HalfPi, pointing left, and ends
		// pointing up, where the top side begins.
		const double starts[4] = { (3 * HalfPi), 0.0, HalfPi, (2 * HalfPi) };
		const double scaling = Graphics2D::GetMaxScaling();
		Array<Vec2> ring;

		for (size_t c = 0; c < 4; ++c)
		{
			if (r[c] == 0.0)
			{
				ring.push_back(corners[c]);
				continue;
			}

			const uint32 n = detail::CornerPointCount(r[c] * scaling);

			for (uint32 i = 0; i < n; ++i)
			{
				// Dividing by n - 1 puts a point on both ends of the quarter arc, which needs n to
				// be at least 2.
				const double a = (starts[c] + ((i * HalfPi) / (n - 1)));
				ring.push_back(centers[c] + Vec2{ (r[c] * std::sin(a)), (-r[c] * std::cos(a)) });
			}
		}

		// Points that fall together where arcs meet straight sides of length 0.
		Array<Vec2> cleaned;
		cleaned.reserve(ring.size());

		for (const Vec2& p : ring)
		{
			// The limit applies to the squared distance, so points closer than about 0.032 merge.
			// Each point is compared with the last one kept, not with its direct predecessor.
			if (cleaned.isEmpty() || (0.001 <= cleaned.back().distanceFromSq(p)))
			{
				cleaned.push_back(p);
			}
		}

		// The ring is open, so its last point must not repeat the first. The size test leaves at
		// least three points.
		if ((cleaned.size() >= 4) && (cleaned.back().distanceFromSq(cleaned.front()) < 0.001))
		{
			cleaned.pop_back();
		}

		return Polygon{ cleaned };
	}

	Polygon Rect::rounded(const double tl, const double tr, const double br, const double bl) const
	{
		return RectF{ static_cast<double>(x), static_cast<double>(y), static_cast<double>(w), static_cast<double>(h) }
			.rounded(tl, tr, br, bl);
	}

	// The radius is stored as given, without the clamping and fitting of the four-radius form.
	RoundRect RectF::rounded(const double r) const noexcept { return RoundRect{ *this, r }; }

	RoundRect Rect::rounded(const double r) const noexcept
	{
		return RoundRect{ static_cast<double>(x), static_cast<double>(y), static_cast<double>(w), static_cast<double>(h), r };
	}
}
