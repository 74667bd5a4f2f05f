// The intersects and contains members of Vec2, Rect, RectF and Line against GEOS's answers for seeded cases written
// at build time, with every boundary more than 1e-6 away (1e-3 from a circle's rim), so that the engine's
// half-open and closed conventions do not decide.
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <variant>
#include <gtest/gtest.h>
#include "engine/geometry2d/Circle.hpp"
#include "engine/geometry2d/Line.hpp"
#include "engine/geometry2d/Polygon.hpp"
#include "engine/geometry2d/Quad.hpp"
#include "engine/geometry2d/Rect.hpp"
#include "engine/geometry2d/RectF.hpp"
#include "engine/geometry2d/Triangle.hpp"

using namespace vlk;

namespace
{
	using CaseShape = std::variant<Rect, RectF, Line, Circle, Triangle, Quad, Polygon>;

	// A failed read sets the stream's fail flag, which stays set. The readers here don't check it;
	// the tests do so once, after the last field of a line.
	Vec2 ReadCasePoint(std::istream& in)
	{
		Vec2 p;
		in >> p.x >> p.y;
		return p;
	}

	Array<Vec2> ReadCasePoints(std::istream& in, const size_t n)
	{
		Array<Vec2> points;

		for (size_t i = 0; i < n; ++i)
		{
			points.push_back(ReadCasePoint(in));
		}

		return points;
	}

	/// The kind's word, then its numbers (see make_member_pair_cases.py).
	CaseShape ReadCaseShape(std::istream& in)
	{
		std::string kind;
		in >> kind;

		if (kind == "rect")
		{
			Rect r;
			in >> r.x >> r.y >> r.w >> r.h;
			return r;
		}

		if (kind == "rectf")
		{
			RectF r;
			in >> r.x >> r.y >> r.w >> r.h;
			return r;
		}

		if (kind == "line")
		{
			const Vec2 a = ReadCasePoint(in);
			return Line{ a, ReadCasePoint(in) };
		}

		if (kind == "circle")
		{
			Circle c;
			in >> c.x >> c.y >> c.r;
			return c;
		}

		if (kind == "tri")
		{
			const Array<Vec2> p = ReadCasePoints(in, 3);
			return Triangle{ p[0], p[1], p[2] };
		}

		if (kind == "quad")
		{
			const Array<Vec2> p = ReadCasePoints(in, 4);
			return Quad{ p[0], p[1], p[2], p[3] };
		}

		// Any word not matched above is read as a polygon: a count and the outer points, then a
		// second count and the points of one hole. A second count of zero means that there is no
		// hole.
		size_t n = 0, m = 0;
		in >> n;
		const Array<Vec2> outer = ReadCasePoints(in, n);
		in >> m;
		Array<Array<Vec2>> holes;

		if (m != 0)
		{
			holes.push_back(ReadCasePoints(in, m));
		}

		return Polygon{ outer, holes };
	}

	std::string CaseKind(const CaseShape& shape)
	{
		// The names stand in the order of the variant's alternatives, because index() selects
		// them. A change to CaseShape must be made here as well, or the tallies go to the wrong
		// kind.
		static const char* const Names[] = { "rect", "rectf", "line", "circle", "tri", "quad", "poly" };
		return Names[shape.index()];
	}

	/// Tallies per pair of kinds, so that a miss names the member that disagrees.
	struct CaseTally
	{
		size_t cases = 0;
		size_t misses = 0;
	};
}

TEST(ShapeMembersOracle, Vec2IntersectsAgreesWithGeos)
{
	std::ifstream file{ VELKOR_MEMBER_PAIR_CASES_FILE };
	ASSERT_TRUE(file.good());
	std::string text;
	std::map<std::string, CaseTally> tallies;

	while (std::getline(file, text))
	{
		std::istringstream line{ text };
		std::string what;
		line >> what;

		// The file mixes lines for single points with lines for pairs of shapes. Each test takes
		// its own kind and skips the rest.
		if (what != "point")
		{
			continue;
		}

		const CaseShape shape = ReadCaseShape(line);
		const Vec2 p = ReadCasePoint(line);
		int expected = 0;
		line >> expected;
		// This one check covers all reads of the line, those in the helpers included. A malformed
		// line ends the test instead of being compared with default values.
		ASSERT_FALSE(line.fail()) << text;
		// The generic lambda is compiled for all seven kinds, so Vec2 needs an intersects member
		// for each of them, including Line, which the totals below leave out.
		const bool actual = std::visit([&](const auto& s) { return p.intersects(s); }, shape);
		CaseTally& tally = tallies[CaseKind(shape)];
		++tally.cases;

		if (actual != (expected != 0))
		{
			++tally.misses;
			ADD_FAILURE() << "Vec2 against " << CaseKind(shape) << ": " << text;
		}
	}

	for (const char* kind : { "rect", "rectf", "circle", "tri", "quad", "poly" })
	{
		// The minimum keeps an empty or shortened file from passing with nothing compared. A kind
		// that never occurred gets a zero tally from operator[] and fails here.
		EXPECT_GE(tallies[kind].cases, 1000u) << kind;
		EXPECT_EQ(tallies[kind].misses, 0u) << kind;
	}
}

TEST(ShapeMembersOracle, RectRectFAndLineAgreeWithGeos)
{
	std::ifstream file{ VELKOR_MEMBER_PAIR_CASES_FILE };
	ASSERT_TRUE(file.good());
	std::string text;
	std::map<std::string, CaseTally> tallies;
	size_t meetingPoints = 0;

	while (std::getline(file, text))
	{
		std::istringstream line{ text };
		std::string what;
		line >> what;

		if (what != "pair")
		{
			continue;
		}

		const CaseShape a = ReadCaseShape(line);
		const CaseShape b = ReadCaseShape(line);
		int intersects = 0;
		// These are read as text because a dash stands for a question that was not put to this
		// pair.
		std::string contains, atX, atY;
		line >> intersects >> contains >> atX >> atY;
		ASSERT_FALSE(line.fail()) << text;
		const std::string pair = (CaseKind(a) + " " + CaseKind(b));
		CaseTally& tally = tallies[pair];
		++tally.cases;

		// Both variants are visited together, so all 49 ordered combinations must compile,
		// although the totals below ask for only 21 of them.
		const bool actualIntersects =
			std::visit([](const auto& first, const auto& second) { return first.intersects(second); }, a, b);
		EXPECT_EQ(actualIntersects, (intersects != 0)) << pair << " intersects: " << text;
		bool miss = (actualIntersects != (intersects != 0));

		if (contains != "-")
		{
			const bool actualContains = std::visit(
				[](const auto& first, const auto& second) {
					// Not all combinations need a contains member. The check lets those without
					// one compile, and they fail the test only when the file holds an answer for
					// them.
					if constexpr (requires { first.contains(second); })
					{
						return first.contains(second);
					}
					else
					{
						ADD_FAILURE() << "no contains member";
						return false;
					}
				},
				a, b);
			EXPECT_EQ(actualContains, (contains == "1")) << pair << " contains: " << text;
			miss = (miss || (actualContains != (contains == "1")));
		}

		if (atX != "-")
		{
			// Meeting points belong to pairs of lines only; std::get throws for any other kind.
			const Optional<Vec2> at = std::get<Line>(a).intersectsAt(std::get<Line>(b));
			const Vec2 expected{ std::stod(atX), std::stod(atY) };
			EXPECT_TRUE(at.has_value()) << text;

			// The expectation above does not stop the test, so the value is tested again before it
			// is read.
			if (at)
			{
				EXPECT_NEAR(at->x, expected.x, 1e-9) << text;
				EXPECT_NEAR(at->y, expected.y, 1e-9) << text;
			}

			++meetingPoints;
		}

		tally.misses += (miss ? 1 : 0);
	}

	for (const char* first : { "rect", "rectf", "line" })
	{
		// Three first kinds and seven second kinds make 21 ordered pairs. "rect line" and "line
		// rect" are tallied apart because they call members of different classes.
		for (const char* second : { "rect", "rectf", "line", "tri", "quad", "poly", "circle" })
		{
			const std::string pair = (std::string{ first } + " " + second);
			EXPECT_GE(tallies[pair].cases, 400u) << pair;
			EXPECT_EQ(tallies[pair].misses, 0u) << pair;
		}
	}

	// Pairs of lines that don't meet carry a dash, so the tallies alone would not show that
	// intersectsAt was ever compared.
	EXPECT_GE(meetingPoints, 50u);
}
