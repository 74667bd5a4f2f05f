// The geometry library's buffers, simplification and densification, instantiated here once for the engine's models.
// The validity test and the relations live here too: they share most of their instantiations with the buffer's
// (turns between rings, point in ring), so they cost little in this object and much more in any other.
#include "engine/geometry2d/detail/BoostGeometry.hpp"
#include <exception>
#include <boost/geometry/algorithms/buffer.hpp>
#include <boost/geometry/algorithms/correct.hpp>
#include <boost/geometry/algorithms/densify.hpp>
#include <boost/geometry/algorithms/disjoint.hpp>
#include <boost/geometry/algorithms/intersects.hpp>
#include <boost/geometry/algorithms/is_valid.hpp>
#include <boost/geometry/algorithms/simplify.hpp>
#include <boost/geometry/algorithms/within.hpp>
#include <boost/geometry/core/exception.hpp>
#include <boost/geometry/geometries/box.hpp>
#include <boost/geometry/geometries/linestring.hpp>
#include <boost/geometry/strategies/buffer.hpp>
#include <boost/geometry/strategies/strategies.hpp>
#include "engine/geometry2d/detail/BoostFailure.hpp"
#include "engine/geometry2d/detail/BoostModels.hpp"

namespace vlk::detail
{
	namespace
	{
		namespace bg = boost::geometry;
		namespace bs = boost::geometry::strategy::buffer;

		using GeometryLine = bg::model::linestring<Vec2, Array>;

		using GeometryBox = bg::model::box<Vec2>;

		// Lets the relations below be noexcept: an exception derived from std::exception becomes
		// false, so false means either that the relation does not hold or that it could not be
		// computed. Anything else thrown would end the program at the noexcept boundary.
		template <class Test>
		[[nodiscard]] bool Guarded(const Test& test) noexcept
		{
			try
			{
				return test();
			}
			catch (const std::exception&)
			{
				return false;
			}
		}

		// Maps one to one and has no default label; a value without a case leaves the switch and
		// becomes OtherFailure.
		[[nodiscard]] PolygonValidationResult FromFailure(const bg::validity_failure_type failure) noexcept
		{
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

		/// The line model over the points, without copying them.
		[[nodiscard]] GeometryLine ToLine(Array<Vec2>&& points) noexcept
		{
			GeometryLine line;
			// The library's linestring derives from its container, so a move through the base
			// reference hands over the points. The caller's array must not be read for its old
			// contents afterwards.
			static_cast<Array<Vec2>&>(line) = std::move(points);
			return line;
		}

		// Shared by the four buffer functions, which differ only in their strategies. The distance
		// applies to each side, so a line buffered by 2 becomes a strip 4 wide; for a polygon a
		// negative distance shrinks it. The result may hold several pieces or none.
		template <class Geometry, class Join, class End, class PointStrategy>
		[[nodiscard]] GeometryMultiPolygon Buffer(const Geometry& geometry, const double distance, const Join& join,
			const End& end, const PointStrategy& point)
		{
			return Translated([&] {
				GeometryMultiPolygon pieces;
				bg::buffer(geometry, pieces, bs::distance_symmetric<double>{ distance }, bs::side_straight{}, join, end,
					point);
				return pieces;
			});
		}
	}

	GeometryMultiPolygon BufferLineMitered(Array<Vec2>&& line, const double distance)
	{
		// The miter limit is a multiple of the distance: at distance 2 a sharp corner reaches at
		// most 10 from its vertex. Flat ends stop at the line's end points, and the square applies
		// when the line collapses to a single point.
		return Buffer(ToLine(std::move(line)), distance, bs::join_miter{ 5.0 }, bs::end_flat{}, bs::point_square{});
	}

	// The three counts are points per full circle. An endPoints of 0 selects flat ends instead of
	// round ones.
	GeometryMultiPolygon BufferLineRounded(Array<Vec2>&& line, const double distance, const uint32 joinPoints,
		const uint32 endPoints, const uint32 pointPoints)
	{
		const GeometryLine geometry = ToLine(std::move(line));
		const bs::join_round join{ joinPoints };
		const bs::point_circle point{ pointPoints };

		// Each end strategy is a type of its own, so the choice needs two separate instantiations
		// of Buffer.
		if (endPoints != 0)
		{
			return Buffer(geometry, distance, join, bs::end_round{ endPoints }, point);
		}

		return Buffer(geometry, distance, join, bs::end_flat{}, point);
	}

	GeometryMultiPolygon BufferAreaRounded(const GeometryPolygon& polygon, const double distance)
	{
		// The join halves a corner's arc repeatedly, to a fixed depth, so its point count does not
		// follow the angle. A polygon has no ends, but the library call takes an end strategy
		// anyway.
		return Buffer(polygon, distance, bs::join_round_by_divide{ 4 }, bs::end_round{ 4 }, bs::point_circle{ 3 });
	}

	GeometryMultiPolygon BufferAreaMitered(const GeometryPolygon& polygon, const double distance, const double miterLimit)
	{
		return Buffer(polygon, distance, bs::join_miter{ miterLimit }, bs::end_round{ 4 }, bs::point_circle{ 3 });
	}

	// Drops points that lie within maxDistance of the simplified line and keeps both end points:
	// (0,0), (5,0.1), (10,0) with 0.5 gives (0,0), (10,0). The input is copied, not changed.
	Array<Vec2> SimplifyLine(const Vec2* points, const size_t count, const double maxDistance)
	{
		const GeometryLine line(points, (points + count));
		GeometryLine out;
		bg::simplify(line, out, maxDistance);
		return Array<Vec2>(out.begin(), out.end());
	}

	// Splits each segment longer than maxDistance into equal parts and keeps the original points:
	// length 10 with maxDistance 4 gives three parts of about 3.33.
	Array<Vec2> DensifyLine(Array<Vec2>&& line, const double maxDistance, const size_t capacity)
	{
		const GeometryLine geometry = ToLine(std::move(line));
		GeometryLine out;
		// Only saves reallocations; a capacity that is too small does not change the result.
		out.reserve(capacity);
		bg::densify(geometry, out, maxDistance);
		return std::move(static_cast<Array<Vec2>&>(out));
	}

	void ThrowInvalidInput()
	{
		// This type derives from std::exception, so Guarded would turn it into false.
		BOOST_THROW_EXCEPTION(bg::invalid_input_exception());
	}

	PolygonValidationResult LibraryValidity(const GeometryPolygon& polygon)
	{
		return Translated([&] {
			bg::validity_failure_type failure = bg::no_failure;

			if (bg::is_valid(polygon, failure))
			{
				return PolygonValidationResult::Valid;
			}

			const PolygonValidationResult result = FromFailure(failure);
			// The library reports nothing more specific for some failures; a result must never read as valid.
			return ((result == PolygonValidationResult::Valid) ? PolygonValidationResult::OtherFailure : result);
		});
	}

	bool IntersectsBox(const GeometryPolygon& polygon, const Vec2 min, const Vec2 max) noexcept
	{
		return Guarded([&] {
			// The box keeps its corners as given, so min must hold the smaller x and y.
			const GeometryBox box{ min, max };
			return bg::intersects(polygon, box);
		});
	}

	bool Intersects(const GeometryPolygon& a, const GeometryPolygon& b) noexcept
	{
		// Touching at one boundary point counts as intersecting, and so does one polygon lying
		// inside the other.
		return Guarded([&] { return (not bg::disjoint(a, b)); });
	}

	bool Within(const GeometryPolygon& inner, const GeometryPolygon& outer) noexcept
	{
		// The inner polygon may touch the outer one's boundary from inside.
		return Guarded([&] { return bg::within(inner, outer); });
	}

	bool RingWithin(const Vec2* ring, const size_t count, const GeometryPolygon& polygon) noexcept
	{
		return Guarded([&] {
			GeometryPolygon inner;
			inner.outer().assign(ring, (ring + count));
			// The ring may arrive in either direction; correct() reverses or closes the copy as
			// the polygon model requires, which within() relies on.
			bg::correct(inner);
			return bg::within(inner, polygon);
		});
	}
}
