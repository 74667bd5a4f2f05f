// The closed-form pair tests against Boost.Geometry on polygonised shapes. A pair counts only when the library's
// answer is the same for the curved shapes inscribed and circumscribed (curves: sampled, and grown by twice their
// sampling error, measured as a distance rather than built as a buffer), so that polygonisation never decides.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <gtest/gtest.h>
#include "engine/geometry2d/Bezier.hpp"
#include "engine/geometry2d/Ellipse.hpp"
#include "engine/geometry2d/LineString.hpp"
#include "engine/geometry2d/Polygon.hpp"
#include "engine/geometry2d/Quad.hpp"
#include "engine/geometry2d/RoundRect.hpp"
#include "engine/geometry2d/ShapeMath.hpp"
#include "engine/geometry2d/Triangle.hpp"
#include "engine/geometry2d/detail/PolygonDetail.hpp"
#include "GeometryTestSupport.hpp"
#include "support/LibraryOracle.hpp"

using namespace vlk;

namespace
{
	using vlk::test::Pi;
	// Must stay a multiple of 4, because RoundRectRing gives each corner a quarter of these points
	// (64 of 256).
	constexpr int CurvePoints = 256;
	constexpr int PairsPerFamily = 2000;

	using vlk::test::LibraryIntersects;
	using vlk::test::LibraryIntersectsGrown;
	using vlk::test::LibraryShape;
	using vlk::test::LibraryWithin;

	/// The inscribed (or exact) and circumscribed forms; the outer one further grown by a distance (a curve by its
	/// sampling error, a segment by the one unit it reaches beyond its ends next to a curve).
	struct Forms
	{
		// Containment tests read only these two shapes and ignore the growth, so a curve has no
		// margin there; the Contains families therefore use no Bezier.
		LibraryShape inner;
		LibraryShape outer;
		double grow = 0.0;
	};

	LibraryShape Area(std::initializer_list<Array<Vec2>> rings)
	{
		return LibraryShape::Area(rings);
	}

	LibraryShape Lines(const Array<Vec2>& points)
	{
		return LibraryShape::Lines(points);
	}

	/// An ellipse polygon; scale 1 / cos(pi / n) circumscribes it (an affine image of the circle's case).
	Array<Vec2> EllipseRing(const Ellipse& e, const double scale)
	{
		// The first point is not repeated at the end: i stops at 255, one step short of the full
		// turn.
		Array<Vec2> ring;

		for (int i = 0; i < CurvePoints; ++i)
		{
			const double t = ((2.0 * Pi * i) / CurvePoints);
			ring.push_back(Vec2{ (e.x + (e.a * scale * std::cos(t))), (e.y + (e.b * scale * std::sin(t))) });
		}

		return ring;
	}

	Forms Of(const Ellipse& e)
	{
		// At scale 1 the vertices lie on the ellipse and the edges cut inside it. For 256 points
		// the outer scale is about 1.0000753, which moves each edge out until its midpoint touches
		// the ellipse; at a half-axis of 40 that is about 0.003 units.
		return { Area({ EllipseRing(e, 1.0) }), Area({ EllipseRing(e, (1.0 / std::cos(Pi / CurvePoints))) }) };
	}

	Forms Of(const Circle& c)
	{
		return Of(Ellipse{ c.center, c.r, c.r });
	}

	Array<Vec2> RoundRectRing(const RoundRect& rr, const bool circumscribed)
	{
		// The corners are listed in the order the angle below visits them. With y pointing down, c
		// = 0 sweeps from -90 to 0 degrees, which is the top right arc from its top to its right
		// end, and each further corner starts 90 degrees later. Another order would make the ring
		// cross itself.
		const RoundRectParts parts = ShapeMath::DecomposeRoundRect(rr);
		const Circle corners[] = { parts.topRight, parts.bottomRight, parts.bottomLeft, parts.topLeft };
		constexpr int PerCorner = (CurvePoints / 4);
		// Each corner has 64 points and so 63 steps, both ends included. The factor is 1 / cos of
		// half a step, about 1.0000777, which makes a chord between two scaled points touch the
		// arc at its middle.
		const double scale = (circumscribed ? (1.0 / std::cos((Pi / 2.0) / (PerCorner - 1) / 2.0)) : 1.0);
		Array<Vec2> ring;

		for (int c = 0; c < 4; ++c)
		{
			for (int i = 0; i < PerCorner; ++i)
			{
				const double t = (((-Pi / 2.0) + ((Pi / 2.0) * c)) + (((Pi / 2.0) * i) / (PerCorner - 1)));
				// The two end points of a corner keep the true radius, so they stay on the
				// straight sides. Scaling them too would push those sides outwards.
				const double r = (corners[c].r * (((i == 0) || (i == (PerCorner - 1))) ? 1.0 : scale));
				ring.push_back(Vec2{ (corners[c].x + (r * std::cos(t))), (corners[c].y + (r * std::sin(t))) });
			}
		}

		return ring;
	}

	Forms Of(const RoundRect& rr)
	{
		return { Area({ RoundRectRing(rr, false) }), Area({ RoundRectRing(rr, true) }) };
	}

	Forms Of(const Triangle& t)
	{
		// Straight-edged shapes are exact, so the same shape serves as both forms and the growth
		// stays 0.
		const LibraryShape a = Area({ Array<Vec2>{ t.p0, t.p1, t.p2 } });
		return { a, a };
	}

	/// The kernel's own decomposition: two triangles.
	Forms Of(const Quad& q)
	{
		// The split runs along the diagonal p1-p3. For a quad that is not convex, the other
		// diagonal could cover a different area, so this choice has to match the kernel's.
		const LibraryShape a = Area({ Array<Vec2>{ q.p0, q.p1, q.p3 }, Array<Vec2>{ q.p3, q.p1, q.p2 } });
		return { a, a };
	}

	Forms Of(const RectF& r)
	{
		const LibraryShape a = Area({ Array<Vec2>{ r.tl(), r.tr(), r.br(), r.bl() } });
		return { a, a };
	}

	Forms Of(const Line& l)
	{
		const LibraryShape a = Lines(Array<Vec2>{ l.begin, l.end });
		return { a, a };
	}

	Forms Of(const LineString& s)
	{
		const LibraryShape a = Lines(s);
		return { a, a };
	}

	Forms Of(const Polygon& p)
	{
		// Reads the rings the polygon itself holds, holes included, rather than the points it was
		// built from, so the library judges the same geometry as the kernel.
		const detail::GeometryPolygon& model = p._detail().m_polygon;
		const LibraryShape a = LibraryShape::Polygon(model.outer(), model.inners());
		return { a, a };
	}

	/// The sampled curve, and the same grown by twice its largest chord error.
	template <class Curve>
	Forms OfCurve(const Curve& curve)
	{
		const LineString s = curve.getLineString(CurvePoints);
		double error = 0.0;

		for (size_t i = 1; i < s.size(); ++i)
		{
			// The parameter halfway between two samples, taken as the place where the curve strays
			// furthest from its chord. It relies on sample i lying at i / CurvePoints: for i = 1
			// it is 0.5 / 256, about 0.00195.
			const double mid = ((static_cast<double>(i) - 0.5) / CurvePoints);
			error = std::max(error, ShapeMath::PointSegmentDistance(curve.getPos(mid), Line{ s[i - 1], s[i] }));
		}

		const LibraryShape lines = Lines(s);
		// Both forms are the same polyline, so only the growth tells them apart. The floor of 1e-9
		// keeps it above zero for a curve that is a straight line, where the measured error can be
		// 0.
		return { lines, lines, std::max((2.0 * error), 1e-9) };
	}

	Forms Of(const Bezier2& b)
	{
		return OfCurve(b);
	}

	Forms Of(const Bezier3& b)
	{
		return OfCurve(b);
	}

	/// Segments meet a curve's crossing up to one unit beyond their ends: their outer form is grown by one.
	Forms WithSegmentMargin(Forms f)
	{
		// Added to the growth already there, on a copy, so the caller has to use the returned
		// value.
		f.grow += 1.0;
		return f;
	}

	struct Generator
	{
		// The fixed seed makes the shapes repeat from run to run. All families draw from this one
		// stream, so adding, removing or reordering a family, or changing how many numbers a shape
		// draws, changes the shapes of every family after it.
		std::mt19937_64 rng{ 20261217 };

		/// Rules that walk the quad's four edges bound the same area as its two triangles only for a convex quad.
		bool convexQuads = false;

		double uniform(const double lo, const double hi)
		{
			return std::uniform_real_distribution<double>{ lo, hi }(rng);
		}

		// Braces fix the order of the two draws, x before y; the arguments of an ordinary call
		// could be evaluated in either order. The shapes below are built with braces too.
		Vec2 point() { return { uniform(-60, 60), uniform(-60, 60) }; }

		// Picks from a square of half-side r around c, not from a disc, so the distance can reach
		// r times the square root of 2.
		Vec2 near(const Vec2& c, const double r) { return { (c.x + uniform(-r, r)), (c.y + uniform(-r, r)) }; }

		// Has no general body: each shape used in a family needs its own specialisation below.
		template <class T>
		T make();
	};

	template <>
	Line Generator::make<Line>()
	{
		const Vec2 a = point();
		return Line{ a, near(a, 60) };
	}

	template <>
	Circle Generator::make<Circle>()
	{
		return Circle{ point(), uniform(3, 35) };
	}

	template <>
	Ellipse Generator::make<Ellipse>()
	{
		return Ellipse{ point(), uniform(3, 40), uniform(3, 40) };
	}

	template <>
	Triangle Generator::make<Triangle>()
	{
		const Vec2 c = point();
		return Triangle{ near(c, 35), near(c, 35), near(c, 35) };
	}

	template <>
	Quad Generator::make<Quad>()
	{
		// Convex or not, in either winding: the decomposition is what is compared.
		const Vec2 c = point();

		if (convexQuads)
		{
			// Four sorted angles on one circle give corners in order around it, hence a convex
			// quad. Unsorted, the edges could cross.
			double angles[4];

			for (double& a : angles)
			{
				a = uniform(0, (2.0 * Pi));
			}

			std::sort(std::begin(angles), std::end(angles));
			const double r = uniform(5, 35);
			const auto at = [&](const double a) {
				return Vec2{ (c.x + (r * std::cos(a))), (c.y + (r * std::sin(a))) };
			};
			return Quad{ at(angles[0]), at(angles[1]), at(angles[2]), at(angles[3]) };
		}

		return Quad{ near(c, 35), near(c, 35), near(c, 35), near(c, 35) };
	}

	template <>
	RectF Generator::make<RectF>()
	{
		return RectF{ point(), uniform(2, 60), uniform(2, 60) };
	}

	template <>
	RoundRect Generator::make<RoundRect>()
	{
		const double w = uniform(4, 60), h = uniform(4, 60);
		// The radius is at most half the shorter side, so the corner arcs cannot overlap: a 20 by
		// 10 rectangle gets at most 5.
		return RoundRect{ point(), w, h, uniform(0, (std::min(w, h) / 2.0)) };
	}

	template <>
	Bezier2 Generator::make<Bezier2>()
	{
		const Vec2 c = point();
		return Bezier2{ near(c, 40), near(c, 40), near(c, 40) };
	}

	template <>
	Bezier3 Generator::make<Bezier3>()
	{
		const Vec2 c = point();
		return Bezier3{ near(c, 40), near(c, 40), near(c, 40), near(c, 40) };
	}

	template <>
	LineString Generator::make<LineString>()
	{
		LineString s;
		Vec2 p = point();
		// The cast drops the fraction, so a line string has 2 to 6 points.
		const int n = static_cast<int>(uniform(2, 7));

		for (int i = 0; i < n; ++i)
		{
			s.push_back(p);
			p = near(p, 30);
		}

		return s;
	}

	template <>
	Polygon Generator::make<Polygon>()
	{
		// A star-shaped ring clockwise on screen, half of them with a small hole around the centre.
		const Vec2 c = point();
		const double r = uniform(10, 40);
		Array<Vec2> ring;

		for (int i = 0; i < 12; ++i)
		{
			const double t = ((2.0 * Pi * i) / 12);
			// Angles rise in fixed steps of 30 degrees and only the radius varies, between 0.5 r
			// and r, so the ring cannot cross itself.
			const double k = uniform(0.5, 1.0);
			ring.push_back(Vec2{ (c.x + (r * k * std::cos(t))), (c.y + (r * k * std::sin(t))) });
		}

		Array<Array<Vec2>> holes;

		if (uniform(0, 1) < 0.5)
		{
			// The hole always fits. Its corners are 0.3 r times the square root of 2, about 0.424
			// r, from the centre, while the ring comes no closer than 0.5 r times cos 15 degrees,
			// about 0.483 r. Its points run counter-clockwise on screen, opposite to the outer
			// ring.
			const double h = (r * 0.3);
			holes.push_back(Array<Vec2>{ { (c.x - h), (c.y - h) }, { (c.x - h), (c.y + h) }, { (c.x + h), (c.y + h) },
				{ (c.x + h), (c.y - h) } });
		}

		return Polygon{ ring, holes };
	}

	struct FamilyResult
	{
		int counted = 0;
		int disagreements = 0;
		std::string firstDisagreement;
	};

	/// The fields of a plain shape, for the failure message.
	template <class T>
	std::string Describe(const T& shape)
	{
		// Copies the object's bytes and reads them as doubles, which is meaningful only for shapes
		// made up of doubles. Shapes that own arrays are not trivially copyable and take the other
		// branch.
		if constexpr (std::is_trivially_copyable_v<T>)
		{
			std::string text;
			double fields[sizeof(T) / sizeof(double)];
			std::memcpy(fields, &shape, sizeof(fields));

			for (const double v : fields)
			{
				char number[32];
				// 17 significant digits are enough to restore a double exactly, so a failing pair
				// can be rebuilt from the message.
				std::snprintf(number, sizeof(number), " %.17g", v);
				text += number;
			}

			return text;
		}
		else
		{
			return " (not shown)";
		}
	}

	enum class Kind
	{
		Intersects,
		Contains,
	};

	// Draws PairsPerFamily pairs, asks the library about both forms of each, and compares the
	// kernel only where the two answers match. The kernel is called as kernel(a, b), and for
	// Contains A is the container.
	template <class A, class B, class Kernel>
	FamilyResult RunFamily(Generator& g, const Kind kind, const Kernel& kernel, const bool segmentMargin)
	{
		FamilyResult result;

		for (int i = 0; i < PairsPerFamily; ++i)
		{
			const A a = g.template make<A>();
			const B b = g.template make<B>();
			Forms fa = Of(a);
			Forms fb = Of(b);

			if (segmentMargin)
			{
				// The margin goes to the segments, not to the curve: to B when A is a Bezier,
				// otherwise to A. A family that sets the flag must therefore have a curve on
				// exactly one side.
				if constexpr (std::is_same_v<A, Bezier2> || std::is_same_v<A, Bezier3>)
				{
					fb = WithSegmentMargin(fb);
				}
				else
				{
					fa = WithSegmentMargin(fa);
				}
			}

			bool innerAnswer = false, outerAnswer = false;

			if (kind == Kind::Intersects)
			{
				innerAnswer = LibraryIntersects(fa.inner, fb.inner);
				// A hit between the inner forms settles the outer answer, so the distance is
				// measured only after a miss. Both growths are added: with a segment margin of 1,
				// a pair 0.5 apart misses inside but hits outside, and is skipped.
				outerAnswer = (innerAnswer || LibraryIntersectsGrown(fa.outer, fb.outer, (fa.grow + fb.grow)));
			}
			else
			{
				// Containment is decided the other way round for the container: inscribed holds less.
				innerAnswer = LibraryWithin(fb.outer, fa.inner);
				// The first test is the hardest to pass, the larger B in the smaller A; this one
				// is the easiest, the smaller B in the larger A. If both agree, the true shapes
				// give that answer too.
				outerAnswer = LibraryWithin(fb.inner, fa.outer);
			}

			if (innerAnswer != outerAnswer)
			{
				// A near-touching pair is left out of the count. The caller's lower bound on the
				// count keeps a family from passing by skipping most of its pairs.
				continue;
			}

			++result.counted;

			if (kernel(a, b) != innerAnswer)
			{
				// The old value is tested, so only the first disagreement writes the message while
				// later ones just raise the count.
				if (result.disagreements++ == 0)
				{
					result.firstDisagreement = ("pair " + std::to_string(i) + ":" + Describe(a) + " /" + Describe(b) +
						": library says " + (innerAnswer ? "true" : "false"));
				}
			}
		}

		return result;
	}

	// The std::function hides the shape types, so families over different pairs can share one
	// array and one loop.
	struct Family
	{
		const char* name;
		std::function<FamilyResult(Generator&)> run;
	};

// The function's name serves as both label and call, so it is written unqualified and needs
// ShapeMath's names in scope where the macro is used. Wrapping the call in a lambda with exact
// parameter types also lets an overloaded name resolve.
#define VLK_PAIR(kind, A, B, fn, margin) \
	Family \
	{ \
#fn, [](Generator& g) { return RunFamily<A, B>(g, Kind::kind, [](const A& a, const B& b) { return fn(a, b); }, margin); } \
	}

	/// A family whose rule walks the quad's edges.
	template <class Run>
	FamilyResult WithConvexQuads(Generator& g, const Run& run)
	{
		// The flag lives in the shared generator, so it is cleared after the run; otherwise the
		// later quad families would no longer see concave or crossing quads.
		g.convexQuads = true;
		const FamilyResult r = run(g);
		g.convexQuads = false;
		return r;
	}
}

TEST(ShapePairsOracle, ClosedFormsAgreeWithBoostGeometry)
{
	using namespace ShapeMath;
	const auto started = std::chrono::steady_clock::now();
	// The last argument is true where a Bezier meets a segment, a line string or a straight-edged
	// area, and false where it meets a circle or an ellipse.
	const Family families[] = {
		VLK_PAIR(Intersects, Line, Line, Intersects_Line_Line, false),
		VLK_PAIR(Intersects, Line, Circle, Intersects_Line_Circle, false),
		VLK_PAIR(Intersects, Line, Ellipse, Intersects_Line_Ellipse, false),
		VLK_PAIR(Intersects, Line, Bezier2, Intersects_Line_Bezier2, true),
		VLK_PAIR(Intersects, Line, Bezier3, Intersects_Line_Bezier3, true),
		VLK_PAIR(Intersects, Line, Triangle, Intersects_Line_Triangle, false),
		Family{ "Intersects_Line_Quad",
			[](Generator& g) {
				// Written out instead of using the macro, because the flag has to be set around
				// the whole run, before the first quad is drawn.
				return WithConvexQuads(g, [](Generator& h) {
					return RunFamily<Line, Quad>(
						h, Kind::Intersects,
						[](const Line& a, const Quad& b) { return ShapeMath::Intersects_Line_Quad(a, b); }, false);
				});
			} },
		VLK_PAIR(Intersects, Line, RectF, Intersects_Line_RectF, false),
		VLK_PAIR(Intersects, Line, RoundRect, Intersects_Line_RoundRect, false),
		VLK_PAIR(Intersects, Line, LineString, Intersects_Line_LineString, false),
		VLK_PAIR(Intersects, Line, Polygon, Intersects_Line_Polygon, false),
		VLK_PAIR(Intersects, Bezier2, Circle, Intersects_Bezier2_Circle, false),
		VLK_PAIR(Intersects, Bezier2, Ellipse, Intersects_Bezier2_Ellipse, false),
		VLK_PAIR(Intersects, Bezier2, Triangle, Intersects_Bezier2_Triangle, true),
		Family{ "Intersects_Bezier2_Quad",
			[](Generator& g) {
				return WithConvexQuads(g, [](Generator& h) {
					return RunFamily<Bezier2, Quad>(
						h, Kind::Intersects,
						[](const Bezier2& a, const Quad& b) { return ShapeMath::Intersects_Bezier2_Quad(a, b); }, true);
				});
			} },
		VLK_PAIR(Intersects, Bezier2, RectF, Intersects_Bezier2_RectF, true),
		VLK_PAIR(Intersects, Bezier3, Circle, Intersects_Bezier3_Circle, false),
		VLK_PAIR(Intersects, Bezier3, Ellipse, Intersects_Bezier3_Ellipse, false),
		VLK_PAIR(Intersects, Circle, Triangle, Intersects_Circle_Triangle, false),
		VLK_PAIR(Intersects, Circle, Quad, Intersects_Circle_Quad, false),
		VLK_PAIR(Intersects, Circle, Ellipse, Intersects_Circle_Ellipse, false),
		VLK_PAIR(Intersects, Circle, RoundRect, Intersects_Circle_RoundRect, false),
		VLK_PAIR(Intersects, Circle, LineString, Intersects_Circle_LineString, false),
		VLK_PAIR(Intersects, Circle, Polygon, Intersects_Circle_Polygon, false),
		VLK_PAIR(Intersects, RectF, Circle, Intersects_RectF_Circle, false),
		VLK_PAIR(Intersects, RectF, Ellipse, Intersects_RectF_Ellipse, false),
		VLK_PAIR(Intersects, Ellipse, Ellipse, Intersects_Ellipse_Ellipse, false),
		VLK_PAIR(Intersects, Ellipse, Triangle, Intersects_Ellipse_Triangle, false),
		VLK_PAIR(Intersects, Ellipse, Quad, Intersects_Ellipse_Quad, false),
		VLK_PAIR(Intersects, Ellipse, RoundRect, Intersects_Ellipse_RoundRect, false),
		VLK_PAIR(Intersects, Ellipse, LineString, Intersects_Ellipse_LineString, false),
		VLK_PAIR(Intersects, Ellipse, Polygon, Intersects_Ellipse_Polygon, false),
		VLK_PAIR(Intersects, Triangle, Triangle, Intersects_Triangle_Triangle, false),
		VLK_PAIR(Intersects, Triangle, Quad, Intersects_Triangle_Quad, false),
		VLK_PAIR(Intersects, Triangle, RoundRect, Intersects_Triangle_RoundRect, false),
		VLK_PAIR(Intersects, Triangle, LineString, Intersects_Triangle_LineString, false),
		VLK_PAIR(Intersects, Triangle, Polygon, Intersects_Triangle_Polygon, false),
		VLK_PAIR(Intersects, Quad, Quad, Intersects_Quad_Quad, false),
		VLK_PAIR(Intersects, Quad, RoundRect, Intersects_Quad_RoundRect, false),
		Family{ "Intersects_Quad_LineString",
			[](Generator& g) {
				// Here the quad is the first shape of the pair; the flag works the same, since it
				// acts in the generator and not on a position.
				return WithConvexQuads(g, [](Generator& h) {
					return RunFamily<Quad, LineString>(
						h, Kind::Intersects,
						[](const Quad& a, const LineString& b) { return ShapeMath::Intersects_Quad_LineString(a, b); },
						false);
				});
			} },
		VLK_PAIR(Intersects, Quad, Polygon, Intersects_Quad_Polygon, false),
		VLK_PAIR(Intersects, RectF, Triangle, Intersects_RectF_Triangle, false),
		VLK_PAIR(Intersects, RectF, Quad, Intersects_RectF_Quad, false),
		VLK_PAIR(Intersects, RectF, RoundRect, Intersects_RectF_RoundRect, false),
		VLK_PAIR(Intersects, RectF, LineString, Intersects_RectF_LineString, false),
		VLK_PAIR(Intersects, RoundRect, RoundRect, Intersects_RoundRect_RoundRect, false),
		VLK_PAIR(Intersects, RoundRect, LineString, Intersects_RoundRect_LineString, false),
		VLK_PAIR(Intersects, RoundRect, Polygon, Intersects_RoundRect_Polygon, false),
		VLK_PAIR(Intersects, LineString, LineString, Intersects_LineString_LineString, false),
		VLK_PAIR(Intersects, LineString, Bezier2, Intersects_LineString_Bezier2, true),
		VLK_PAIR(Intersects, LineString, Bezier3, Intersects_LineString_Bezier3, true),
		VLK_PAIR(Contains, Circle, Ellipse, Contains_Circle_Ellipse, false),
		VLK_PAIR(Contains, Circle, LineString, Contains_Circle_LineString, false),
		VLK_PAIR(Contains, Circle, Polygon, Contains_Circle_Polygon, false),
		VLK_PAIR(Contains, Ellipse, Ellipse, Contains_Ellipse_Ellipse, false),
		VLK_PAIR(Contains, Ellipse, Circle, Contains_Ellipse_Circle, false),
		VLK_PAIR(Contains, Polygon, Circle, Contains_Polygon_Circle, false),
		VLK_PAIR(Contains, RectF, Polygon, Contains_RectF_Polygon, false),
		VLK_PAIR(Contains, RectF, LineString, Contains_RectF_LineString, false),
	};
	// One generator for the whole loop, so each family continues the random stream where the one
	// before it stopped.
	Generator g;

	for (const Family& family : families)
	{
		const FamilyResult r = family.run(g);
		// At least 1600 of the 2000 pairs must be decided. Both checks are EXPECT, so a failing
		// family does not stop those after it.
		EXPECT_GE(r.counted, (PairsPerFamily * 8) / 10) << family.name << ": too few pairs decided by the library";
		EXPECT_EQ(r.disagreements, 0)
			<< family.name << " of " << r.counted << ", first " << r.firstDisagreement;
	}

	const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
	// The running time is only recorded with the test's results; no limit is checked.
	RecordProperty("seconds", std::to_string(seconds));
}
