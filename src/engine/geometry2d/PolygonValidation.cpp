/*
 * Checks polygon rings for validity and winding. The geometry library judges the assembled polygon
 * first, and only a ring set it accepts goes on to the hash-based search for repeated points. The
 * winding test stands apart and works on a bare point list.
 */
#include "engine/geometry2d/PolygonValidation.hpp"
#include <bit>
#include <cmath>
#include <absl/container/flat_hash_set.h>
#include "engine/geometry2d/detail/BoostGeometry.hpp"
#include "engine/geometry2d/detail/PolygonDetail.hpp"

namespace vlk::detail
{
	namespace
	{
		/// Hashes the coordinates after adding 0.0, so that -0.0 lands beside 0.0 as == wants.
		struct PointHash
		{
			[[nodiscard]] size_t operator()(const Vec2& p) const noexcept
			{
				const uint64 hx = std::bit_cast<uint64>(p.x + 0.0);
				const uint64 hy = std::bit_cast<uint64>(p.y + 0.0);
				return absl::HashOf(hx, hy);
			}
		};
	}

	PolygonValidationResult ValidatePolygonRings(const Vec2* outer, const size_t count, const Array<Array<Vec2>>& holes)
	{
		GeometryPolygon polygon;
		polygon.outer().assign(outer, (outer + count));
		AssignInners(polygon, holes);

		PolygonValidationResult result = PolygonValidationResult::Valid;

		if (not TryGeometry([&] { result = LibraryValidity(polygon); }))
		{
			return PolygonValidationResult::OtherFailure;
		}

		if (result != PolygonValidationResult::Valid)
		{
			return result;
		}

		// The whole list is searched, so a ring that ends by repeating its first point is reported
		// here too.
		if (HasDuplicatePoints(outer, count))
		{
			return PolygonValidationResult::DuplicatePoints;
		}

		for (const Array<Vec2>& hole : holes)
		{
			// Each hole gets its own set, so a point shared by two rings is no duplicate.
			if (HasDuplicatePoints(hole.data(), hole.size()))
			{
				return PolygonValidationResult::DuplicatePoints;
			}
		}

		return PolygonValidationResult::Valid;
	}

	bool HasDuplicatePoints(const Vec2* points, const size_t count)
	{
		absl::flat_hash_set<Vec2, PointHash> seen;
		seen.reserve(count);

		for (size_t i = 0; i < count; ++i)
		{
			const Vec2& p = points[i];

			// A NaN point equals nothing, so it is never a repeat and would break the set's equality.
			if (std::isnan(p.x) || std::isnan(p.y))
			{
				continue;
			}

			if (not seen.insert(p).second)
			{
				return true;
			}
		}

		return false;
	}

	bool IsClockwise(const Vec2* points, const size_t count) noexcept
	{
		// This also keeps count - 1 below from wrapping at 0.
		if (count <= 2)
		{
			return false;
		}

		double sum = 0.0;

		for (size_t i = 0; (i + 1) < count; ++i)
		{
			sum += ((points[i + 1].x - points[i].x) * (points[i].y + points[i + 1].y));
		}

		// The closing edge from last point to first. For (0,0), (1,0), (1,1) the loop adds 0 and
		// this adds -1, so the result is clockwise with y down.
		sum += ((points[0].x - points[count - 1].x) * (points[count - 1].y + points[0].y));
		return (sum < 0.0);
	}
}
