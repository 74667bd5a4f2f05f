/*
 * Turns the engine's point arrays into Boost.Geometry multi-polygons or multi-linestrings and
 * answers intersection, distance and containment questions on them. Each factory builds its
 * geometry locally, then moves it into a shared const model. The predicates unpack the stored
 * variants with std::visit, so one generic lambda serves each pairing of areas and lines. A
 * default-constructed shape has a null model pointer, so a shape must come from a factory before a
 * predicate reads it.
 */
#include "LibraryOracle.hpp"
#include <algorithm>
#include <cmath>
#include <variant>
#include <boost/geometry/algorithms/correct.hpp>
#include <boost/geometry/algorithms/distance.hpp>
#include <boost/geometry/algorithms/envelope.hpp>
#include <boost/geometry/algorithms/intersects.hpp>
#include <boost/geometry/algorithms/within.hpp>
#include <boost/geometry/core/exception.hpp>
#include <boost/geometry/geometries/box.hpp>
#include <boost/geometry/geometries/linestring.hpp>
#include <boost/geometry/geometries/multi_linestring.hpp>
#include <boost/geometry/geometries/multi_polygon.hpp>
#include <boost/geometry/geometries/polygon.hpp>
#include <boost/geometry/strategies/strategies.hpp>
#include "engine/geometry2d/detail/BoostModels.hpp"

namespace bg = boost::geometry;

namespace vlk::test
{
	namespace
	{
		using BgPolygon = bg::model::polygon<Vec2>;
		using BgArea = bg::model::multi_polygon<BgPolygon>;
		using BgLine = bg::model::linestring<Vec2>;
		using BgLines = bg::model::multi_linestring<BgLine>;
	}

	struct LibraryShape::Model
	{
		// Both alternatives are collections, so a single polygon or line is stored as a collection
		// of one.
		std::variant<BgArea, BgLines> shape;
	};

	LibraryShape LibraryShape::Area(const std::initializer_list<Array<Vec2>> rings)
	{
		BgArea area;

		for (const Array<Vec2>& ring : rings)
		{
			BgPolygon p;
			p.outer().assign(ring.begin(), ring.end());
			// Closes the ring and reverses it if it winds the wrong way, so callers may pass
			// either order: (0,0), (1,0), (1,1) becomes (0,0), (1,1), (1,0), (0,0).
			bg::correct(p);
			area.push_back(std::move(p));
		}

		LibraryShape result;
		result.m_model = std::make_shared<const Model>(Model{ std::move(area) });
		return result;
	}

	LibraryShape LibraryShape::Polygon(const Array<Vec2>& outer, const Array<Array<Vec2>>& inners)
	{
		BgPolygon p;
		p.outer().assign(outer.begin(), outer.end());

		for (const Array<Vec2>& inner : inners)
		{
			p.inners().emplace_back(inner.begin(), inner.end());
		}

		// Runs after the holes are in, because they must wind opposite to the outer ring.
		bg::correct(p);
		LibraryShape result;
		result.m_model = std::make_shared<const Model>(Model{ BgArea{ std::move(p) } });
		return result;
	}

	LibraryShape LibraryShape::Lines(const Array<Vec2>& points)
	{
		BgLines lines;
		lines.emplace_back(points.begin(), points.end());
		LibraryShape result;
		result.m_model = std::make_shared<const Model>(Model{ std::move(lines) });
		return result;
	}

	bool LibraryIntersects(const LibraryShape& a, const LibraryShape& b)
	{
		return std::visit([](const auto& x, const auto& y) { return bg::intersects(x, y); }, a.model().shape,
			b.model().shape);
	}

	bool LibraryIntersectsGrown(const LibraryShape& a, const LibraryShape& b, const double grow)
	{
		if (LibraryIntersects(a, b))
		{
			return true;
		}

		// Shapes that touch have already counted as intersecting, so a zero distance can add
		// nothing.
		if (grow == 0.0)
		{
			return false;
		}

		const auto box = [](const LibraryShape& shape) {
			return std::visit([](const auto& g) { return bg::return_envelope<bg::model::box<Vec2>>(g); },
				shape.model().shape);
		};
		const auto ba = box(a), bb = box(b);
		// The gap between the boxes along one axis, 0 where they overlap: x spans 0..2 and 5..6
		// give max(0, 5 - 2, 0 - 6) = 3.
		const double dx =
			std::max({ 0.0, (bb.min_corner().x - ba.max_corner().x), (ba.min_corner().x - bb.max_corner().x) });
		const double dy =
			std::max({ 0.0, (bb.min_corner().y - ba.max_corner().y), (ba.min_corner().y - bb.max_corner().y) });

		// The box distance is a lower bound of the shape distance, so this rejects only pairs that
		// are too far apart: gaps of 3 and 4 give 5, which a grow of 4 cannot bridge.
		if (grow < std::hypot(dx, dy))
		{
			return false;
		}

		return (std::visit([](const auto& x, const auto& y) { return bg::distance(x, y); }, a.model().shape,
					b.model().shape) <= grow);
	}

	bool LibraryWithin(const LibraryShape& inner, const LibraryShape& container)
	{
		const BgArea* area = std::get_if<BgArea>(&container.model().shape);

		if (area == nullptr)
		{
			return false;
		}

		return std::visit([&](const auto& x) { return bg::within(x, *area); }, inner.model().shape);
	}

	::testing::AssertionResult ThrowsLibraryInvalidInput(const std::function<void()>& call)
	{
		const char* const expected = "throws an exception of type boost::geometry::invalid_input_exception";

		try
		{
			call();
		}
		catch (const bg::invalid_input_exception&)
		{
			// This handler has to stand before the catch-all, which would otherwise take the
			// expected exception too.
			return ::testing::AssertionSuccess();
		}
		catch (...)
		{
			return ::testing::AssertionFailure() << "Expected: the call " << expected
												 << ".\n  Actual: it throws a different type.";
		}

		return ::testing::AssertionFailure() << "Expected: the call " << expected << ".\n  Actual: it throws nothing.";
	}
}
