// The geometry library's measures, overlays, relations and validity test, instantiated here once for the engine's
// models.
#include "engine/geometry2d/detail/BoostGeometry.hpp"
#include <exception>
#include <boost/geometry/algorithms/area.hpp>
#include <boost/geometry/algorithms/centroid.hpp>
#include <boost/geometry/algorithms/convex_hull.hpp>
#include <boost/geometry/algorithms/correct.hpp>
#include <boost/geometry/algorithms/difference.hpp>
#include <boost/geometry/algorithms/disjoint.hpp>
#include <boost/geometry/algorithms/intersects.hpp>
#include <boost/geometry/algorithms/is_valid.hpp>
#include <boost/geometry/algorithms/union.hpp>
#include <boost/geometry/algorithms/within.hpp>
#include <boost/geometry/core/exception.hpp>
#include <boost/geometry/geometries/box.hpp>
#include <boost/geometry/strategies/strategies.hpp>
#include <boost/numeric/conversion/converter_policies.hpp>
#include "engine/geometry2d/detail/BoostModels.hpp"

namespace vlk::detail
{
	namespace
	{
		namespace bg = boost::geometry;

		using GeometryBox = bg::model::box<Vec2>;

		/// The library's exceptions become GeometryFailure; every other one passes as it is.
		template <class Function>
		decltype(auto) Translated(Function&& function)
		{
			try
			{
				return function();
			}
			catch (const bg::exception&)
			{
				throw GeometryFailure{};
			}
			catch (const boost::numeric::bad_numeric_cast&)
			{
				throw GeometryFailure{};
			}
		}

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

		template <class A, class B>
		[[nodiscard]] GeometryMultiPolygon UnionOf(const A& a, const B& b)
		{
			return Translated([&] {
				GeometryMultiPolygon united;
				bg::union_(a, b, united);
				return united;
			});
		}
	}

	double Area(const Array<Vec2>& ring)
	{
		return Translated([&] { return bg::area(ring); });
	}

	double Area(const GeometryPolygon& polygon)
	{
		return Translated([&] { return bg::area(polygon); });
	}

	void Correct(GeometryPolygon& polygon)
	{
		Translated([&] { bg::correct(polygon); });
	}

	Vec2 Centroid(const Array<Vec2>& ring)
	{
		return Translated([&] {
			Vec2 result{ 0.0, 0.0 };
			bg::centroid(ring, result);
			return result;
		});
	}

	Array<Vec2> ConvexHull(const Array<Vec2>& ring)
	{
		return Translated([&] {
			Array<Vec2> hull;
			bg::convex_hull(ring, hull);
			return hull;
		});
	}

	GeometryMultiPolygon Union(const GeometryPolygon& a, const GeometryPolygon& b)
	{
		return UnionOf(a, b);
	}

	GeometryMultiPolygon UnionWithBox(const GeometryPolygon& polygon, const Vec2 min, const Vec2 max)
	{
		return UnionOf(polygon, GeometryBox{ min, max });
	}

	GeometryMultiPolygon Union(const GeometryMultiPolygon& a, const GeometryPolygon& b)
	{
		return UnionOf(a, b);
	}

	GeometryMultiPolygon Union(const GeometryMultiPolygon& a, const GeometryMultiPolygon& b)
	{
		return UnionOf(a, b);
	}

	GeometryMultiPolygon Difference(const GeometryMultiPolygon& a, const GeometryMultiPolygon& b)
	{
		return Translated([&] {
			GeometryMultiPolygon left;
			bg::difference(a, b, left);
			return left;
		});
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
			const GeometryBox box{ min, max };
			return bg::intersects(polygon, box);
		});
	}

	bool Intersects(const GeometryPolygon& a, const GeometryPolygon& b) noexcept
	{
		return Guarded([&] { return (not bg::disjoint(a, b)); });
	}

	bool Within(const GeometryPolygon& inner, const GeometryPolygon& outer) noexcept
	{
		return Guarded([&] { return bg::within(inner, outer); });
	}

	bool RingWithin(const Vec2* ring, const size_t count, const GeometryPolygon& polygon) noexcept
	{
		return Guarded([&] {
			GeometryPolygon inner;
			inner.outer().assign(ring, (ring + count));
			bg::correct(inner);
			return bg::within(inner, polygon);
		});
	}
}
