// velkor: internal
#pragma once
#include <algorithm>
#include <cmath>
#include "engine/geometry2d/Ellipse.hpp"
#include "engine/geometry2d/Line.hpp"

namespace vlk::detail
{
	/// The parameters where a segment's line crosses an ellipse, t along begin -> end.
	struct SegmentEllipseRoots
	{
		enum class Kind
		{
			None,
			Tangent,
			Two,
		};

		Kind kind = Kind::None;

		/// The tangent parameter, or the larger root.
		double t1 = 0.0;

		/// The smaller root (for a positive qa).
		double t2 = 0.0;
	};

	[[nodiscard]] inline SegmentEllipseRoots SolveSegmentEllipse(const Line& line, const Ellipse& ellipse) noexcept
	{
		const Vec2 d = (line.end - line.begin);
		const Vec2 e = (line.begin - ellipse.center);
		const double a2 = (ellipse.a * ellipse.a);
		const double b2 = (ellipse.b * ellipse.b);
		const double qa = (((d.y * d.y) / b2) + ((d.x * d.x) / a2));
		const double qb = (((e.y * d.y) / b2) + ((e.x * d.x) / a2));
		const double qc = ((((e.y * e.y) / b2) + ((e.x * e.x) / a2)) - 1.0);
		double disc = ((qb * qb) - (qa * qc));

		// A discriminant lost in rounding is a tangent.
		if ((10.0 * 1e-15 * std::max({ std::abs(qa), std::abs(qb), std::abs(qc) })) > std::abs(disc))
		{
			disc = 0.0;
		}

		SegmentEllipseRoots roots;

		if (disc == 0.0)
		{
			roots.kind = SegmentEllipseRoots::Kind::Tangent;
			roots.t1 = (-qb / qa);
			return roots;
		}

		if (not(0.0 < disc))
		{
			return roots;
		}

		const auto nudge = [](const double t) {
			if (1.0 < t)
			{
				return (t - 1e-15);
			}

			if (t < 0.0)
			{
				return (t + 1e-15);
			}

			return t;
		};
		const double s = std::sqrt(disc);
		roots.kind = SegmentEllipseRoots::Kind::Two;
		roots.t1 = nudge((s - qb) / qa);
		roots.t2 = nudge((-qb - s) / qa);
		return roots;
	}

	[[nodiscard]] inline bool InUnitInterval(const double t) noexcept
	{
		return ((0.0 <= t) && (t <= 1.0));
	}

	/// Both below 0 or both above 1.
	[[nodiscard]] inline bool SameSideOutside(const double t1, const double t2) noexcept
	{
		return (((t1 < 0.0) && (t2 < 0.0)) || ((1.0 < t1) && (1.0 < t2)));
	}
}
