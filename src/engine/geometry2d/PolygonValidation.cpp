#include "engine/geometry2d/PolygonValidation.hpp"
#include <bit>
#include <cmath>
#include <absl/container/flat_hash_set.h>
#include <boost/geometry/algorithms/is_valid.hpp>
#include "engine/geometry2d/detail/GeometryGuard.hpp"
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

		[[nodiscard]] PolygonValidationResult FromFailure(const boost::geometry::validity_failure_type failure) noexcept
		{
			namespace bg = boost::geometry;

			switch (failure)
			{
			case bg::no_failure:
				return PolygonValidationResult::Valid;
			case bg::failure_few_points:
				return PolygonValidationResult::FewPoints;
			case bg::failure_wrong_topological_dimension:
				return PolygonValidationResult::WrongTopologicalDimension;
			case bg::failure_spikes:
				return PolygonValidationResult::Spikes;
			case bg::failure_duplicate_points:
				return PolygonValidationResult::DuplicatePoints;
			case bg::failure_not_closed:
				return PolygonValidationResult::NotClosed;
			case bg::failure_self_intersections:
				return PolygonValidationResult::SelfIntersections;
			case bg::failure_wrong_orientation:
				return PolygonValidationResult::WrongOrientation;
			case bg::failure_interior_rings_outside:
				return PolygonValidationResult::InteriorRingsOutside;
			case bg::failure_nested_interior_rings:
				return PolygonValidationResult::NestedInteriorRings;
			case bg::failure_disconnected_interior:
				return PolygonValidationResult::DisconnectedInterior;
			case bg::failure_intersecting_interiors:
				return PolygonValidationResult::IntersectingInteriors;
			case bg::failure_wrong_corner_order:
				return PolygonValidationResult::WrongCornerOrder;
			case bg::failure_invalid_coordinate:
				return PolygonValidationResult::InvalidCoordinate;
			}

			return PolygonValidationResult::OtherFailure;
		}
	}

	PolygonValidationResult ValidatePolygonRings(const Vec2* outer, const size_t count, const Array<Array<Vec2>>& holes)
	{
		GeometryPolygon polygon;
		polygon.outer().assign(outer, (outer + count));
		AssignInners(polygon, holes);

		boost::geometry::validity_failure_type failure = boost::geometry::no_failure;
		bool valid = false;

		if (not TryGeometry([&] { valid = boost::geometry::is_valid(polygon, failure); }))
		{
			return PolygonValidationResult::OtherFailure;
		}

		if (not valid)
		{
			const PolygonValidationResult result = FromFailure(failure);
			// The library reports nothing more specific for some failures; a result must never read as valid.
			return ((result == PolygonValidationResult::Valid) ? PolygonValidationResult::OtherFailure : result);
		}

		if (HasDuplicatePoints(outer, count))
		{
			return PolygonValidationResult::DuplicatePoints;
		}

		for (const Array<Vec2>& hole : holes)
		{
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
		if (count <= 2)
		{
			return false;
		}

		double sum = 0.0;

		for (size_t i = 0; (i + 1) < count; ++i)
		{
			sum += ((points[i + 1].x - points[i].x) * (points[i].y + points[i + 1].y));
		}

		sum += ((points[0].x - points[count - 1].x) * (points[count - 1].y + points[0].y));
		return (sum < 0.0);
	}
}
