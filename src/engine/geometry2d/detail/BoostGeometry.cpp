// The geometry library's measures and overlays (union, difference), instantiated here once for the engine's models.
#include "engine/geometry2d/detail/BoostGeometry.hpp"
#include <boost/geometry/algorithms/area.hpp>
#include <boost/geometry/algorithms/centroid.hpp>
#include <boost/geometry/algorithms/convex_hull.hpp>
#include <boost/geometry/algorithms/correct.hpp>
#include <boost/geometry/algorithms/difference.hpp>
#include <boost/geometry/algorithms/union.hpp>
#include <boost/geometry/geometries/box.hpp>
#include <boost/geometry/strategies/strategies.hpp>
#include "engine/geometry2d/detail/BoostFailure.hpp"
#include "engine/geometry2d/detail/BoostModels.hpp"

namespace vlk::detail
{
	namespace
	{
		namespace bg = boost::geometry;

		using GeometryBox = bg::model::box<Vec2>;

		// Serves every union below: A and B can be a polygon, a multi-polygon or a box, and the
		// pieces go into a fresh result, since the library adds to its output.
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
		// Signed: the ring (0,0), (2,0), (2,2), (0,2) gives 4, and the reverse order gives -4.
		return Translated([&] { return bg::area(ring); });
	}

	double Area(const GeometryPolygon& polygon)
	{
		// Holes count with their own sign, so a 10 by 10 outer ring with a 2 by 2 hole gives 96
		// only when the hole runs the opposite way.
		return Translated([&] { return bg::area(polygon); });
	}

	void Correct(GeometryPolygon& polygon)
	{
		// Reverses rings in place where needed; the overlays rely on this orientation.
		Translated([&] { bg::correct(polygon); });
	}

	Vec2 Centroid(const Array<Vec2>& ring)
	{
		return Translated([&] {
			Vec2 result{ 0.0, 0.0 };
			// An empty ring makes the library throw, so the zero start value is not returned for
			// it.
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
		// The box is not normalised: min must not exceed max on either axis.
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
			// Order matters: this keeps a without b, and left stays empty when b covers a.
			bg::difference(a, b, left);
			return left;
		});
	}
}
