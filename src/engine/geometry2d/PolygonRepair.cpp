// The polygon repair: rings that cross themselves, run the wrong way or hold holes that stick out become valid
// polygons, for the polygon buffers, the image outlines and the font's glyph outlines. Each ring is dissolved into
// simple loops (detail/RingDissolve.cpp) and the holes cut out by symmetric difference over the geometry library;
// input the library cannot handle gives no polygon rather than an exception.
#include "engine/geometry2d/PolygonRepair.hpp"
#include <cmath>
#include <limits>
#include "engine/geometry2d/Line.hpp"
#include "engine/geometry2d/PolygonValidation.hpp"
#include "engine/geometry2d/ShapeMath.hpp"
#include "engine/geometry2d/detail/BoostGeometry.hpp"
#include "engine/geometry2d/detail/GeometryRings.hpp"
#include "engine/geometry2d/detail/PolygonDetail.hpp"
#include "engine/geometry2d/detail/RingDissolve.hpp"

namespace vlk::ShapeMath
{
	namespace
	{
		using detail::GeometryMultiPolygon;

		[[nodiscard]] bool RingFinite(const Array<Vec2>& ring) noexcept
		{
			for (const Vec2& p : ring)
			{
				if (not(std::isfinite(p.x) && std::isfinite(p.y)))
				{
					return false;
				}
			}

			return true;
		}

		void AddIfBuilt(Array<Polygon>& result, Polygon&& polygon)
		{
			// An empty polygon (past the 16-bit index limit, say) is never handed out.
			if (polygon)
			{
				result.push_back(std::move(polygon));
			}
		}

		/// Orient the rings, dissolve each, then the symmetric difference of outline and holes.
		[[nodiscard]] GeometryMultiPolygon Repair(const Array<Vec2>& outer, const Array<Array<Vec2>>& holes)
		{
			detail::GeometryPolygon polygon;
			polygon.outer().assign(outer.begin(), outer.end());
			detail::AssignInners(polygon, holes);
			detail::Correct(polygon);

			const GeometryMultiPolygon outerPieces = detail::DissolveRing(polygon.outer());
			GeometryMultiPolygon holePieces;

			for (const auto& inner : polygon.inners())
			{
				const GeometryMultiPolygon pieces = detail::DissolveRing(inner);
				holePieces = detail::Union(holePieces, pieces);
			}

			if (holePieces.empty())
			{
				return outerPieces;
			}

			const GeometryMultiPolygon outerLeft = detail::Difference(outerPieces, holePieces);
			const GeometryMultiPolygon holesLeft = detail::Difference(holePieces, outerPieces);
			return detail::Union(outerLeft, holesLeft);
		}
	}

	Array<Polygon> BuildCorrectedPolygons(const Array<Vec2>& outer, const Array<Array<Vec2>>& holes)
	{
		Array<Polygon> result;

		if (detail::ValidatePolygonRings(outer.data(), outer.size(), holes) == PolygonValidationResult::Valid)
		{
			AddIfBuilt(result, Polygon{ outer, holes });
			return result;
		}

		if (not RingFinite(outer))
		{
			return result;
		}

		for (const Array<Vec2>& hole : holes)
		{
			if (not RingFinite(hole))
			{
				return result;
			}
		}

		GeometryMultiPolygon pieces;

		// Degenerate input that the overlay cannot handle gives no polygon instead of an exception.
		if (not detail::TryGeometry([&] { pieces = Repair(outer, holes); }))
		{
			return result;
		}

		for (detail::GeometryPolygon& piece : pieces)
		{
			detail::OpenRings(piece);
			Array<Array<Vec2>> inners(piece.inners().begin(), piece.inners().end());

			if (detail::ValidatePolygonRings(piece.outer().data(), piece.outer().size(), inners) ==
				PolygonValidationResult::Valid)
			{
				AddIfBuilt(result, Polygon{ piece.outer(), std::move(inners) });
			}
		}

		return result;
	}

	Polygon CorrectToLargestPolygon(const Array<Vec2>& outer, const Array<Array<Vec2>>& holes)
	{
		Array<Polygon> pieces = BuildCorrectedPolygons(outer, holes);
		size_t best = 0;
		double bestArea = -1.0;

		for (size_t i = 0; i < pieces.size(); ++i)
		{
			const double area = pieces[i].area();

			if (bestArea < area)
			{
				best = i;
				bestArea = area;
			}
		}

		return (pieces.isEmpty() ? Polygon{} : std::move(pieces[best]));
	}

	// Clockwise rings are outlines and are repaired on their own; every other ring is a hole, added to the outline
	// that holds its first point and whose edges lie nearest to it, so a counter inside the inner of two nested
	// outlines goes to the inner one. A hole that no outline holds is dropped.
	Array<Polygon> RingsToPolygons(const Array<Array<Vec2>>& rings)
	{
		Array<Polygon> result;
		Array<const Array<Vec2>*> holes;

		for (const Array<Vec2>& ring : rings)
		{
			if (detail::IsClockwise(ring.data(), ring.size()))
			{
				for (Polygon& piece : BuildCorrectedPolygons(ring, {}))
				{
					result.push_back(std::move(piece));
				}
			}
			else
			{
				holes.push_back(&ring);
			}
		}

		// The outlines as first built, before any hole is added.
		const Array<Polygon> outlines = result;

		for (const Array<Vec2>* hole : holes)
		{
			if (hole->isEmpty())
			{
				continue;
			}

			const Vec2 q = hole->front();
			size_t best = outlines.size();
			double bestDistance = std::numeric_limits<double>::infinity();

			for (size_t k = 0; k < outlines.size(); ++k)
			{
				if (not Intersects_Vec2_Polygon(q, outlines[k]))
				{
					continue;
				}

				const Array<Vec2>& ring = outlines[k].outer();
				double distance = std::numeric_limits<double>::infinity();

				for (size_t i = 0, j = (ring.size() - 1); i < ring.size(); j = i++)
				{
					distance = std::min(distance, PointSegmentDistance(q, Line{ ring[j], ring[i] }));
				}

				if ((best == outlines.size()) || (distance < bestDistance))
				{
					best = k;
					bestDistance = distance;
				}
			}

			if (best < outlines.size())
			{
				result[best].addHole(*hole);
			}
		}

		return result;
	}
}
