/*
 * Checks how Polygon behaves as a value: built from ready-made triangles or from a Shape2D, then
 * copied, moved, swapped and indexed. SquarePolygon supplies a small valid sample, and ExpectEmpty
 * spells out the one empty state that refused input, default construction and moving from must all
 * lead to.
 */
#include <stdexcept>
#include <string>
#include <utility>
#include <gtest/gtest.h>
#include "engine/geometry2d/Polygon.hpp"
#include "engine/geometry2d/Shape2D.hpp"
#include "engine/geometry2d/Triangle.hpp"
#include "engine/geometry2d/detail/PolygonDetail.hpp"

using namespace vlk;

namespace
{
	// The two triangles share the diagonal from corner 1 to corner 3, and both run clockwise on
	// screen.
	Polygon SquarePolygon()
	{
		const Array<Vec2> outer = { { 0, 0 }, { 10, 0 }, { 10, 10 }, { 0, 10 } };
		const Array<TriangleIndex> indices = { { 0, 1, 3 }, { 3, 1, 2 } };
		return Polygon{ outer, indices, RectF{ 0, 0, 10, 10 }, SkipValidation::Yes };
	}

	void ExpectEmpty(const Polygon& p)
	{
		EXPECT_FALSE(p);
		EXPECT_TRUE(p.isEmpty());
		EXPECT_EQ(p.boundingRect(), (RectF{ 0, 0, 0, 0 }));
		EXPECT_EQ(p.num_triangles(), 0u);
		EXPECT_TRUE(p.outer().isEmpty());
		EXPECT_TRUE(p.vertices().isEmpty());
	}
}

TEST(Polygon, DefaultAndTooFewPointsAreEmpty)
{
	ExpectEmpty(Polygon{});

	for (size_t n = 0; n < 3; ++n)
	{
		const Array<Vec2> outer(n, Vec2{ 1, 1 });
		// The rectangle passed in isn't empty, so this also shows that a refused polygon doesn't
		// keep it.
		ExpectEmpty(Polygon{ outer, {}, RectF{ 1, 1, 5, 5 }, SkipValidation::Yes });
	}
}

TEST(Polygon, IndexConstructorTakesTheGivenData)
{
	const Polygon p = SquarePolygon();
	ASSERT_TRUE(p);
	EXPECT_EQ(p.outer().size(), 4u);
	EXPECT_EQ(p.vertices()[2], (Float2{ 10, 10 }));
	EXPECT_EQ(p.boundingRect(), (RectF{ 0, 0, 10, 10 }));
	// Indices { 3, 1, 2 } give (0, 10), (10, 0), (10, 10): corners come back in index order,
	// unsorted.
	EXPECT_EQ(p.triangle(1), (Triangle{ 0, 10, 10, 0, 10, 10 }));
	EXPECT_TRUE(p._detail().m_holes.isEmpty());
	EXPECT_TRUE(p._detail().m_polygon.inners().empty());

	// The bounding rectangle is taken as given, not recomputed.
	const Array<Vec2> outer = { { 0, 0 }, { 10, 0 }, { 0, 10 } };
	EXPECT_EQ((Polygon{ outer, { { 0, 1, 2 } }, RectF{ 1, 2, 3, 4 }, SkipValidation::Yes }).boundingRect(),
		(RectF{ 1, 2, 3, 4 }));

	// A triangle pointing past the points is refused instead of being read out of bounds.
	ExpectEmpty(Polygon{ outer, { { 0, 1, 3 } }, RectF{}, SkipValidation::Yes });

	// With the check, the ring alone is validated: clockwise is kept, the reverse order refused.
	EXPECT_TRUE((Polygon{ outer, { { 0, 1, 2 } }, RectF{ 0, 0, 10, 10 }, SkipValidation::No }));
	const Array<Vec2> reversed = { { 0, 0 }, { 0, 10 }, { 10, 0 } };
	ExpectEmpty(Polygon{ reversed, { { 0, 1, 2 } }, RectF{ 0, 0, 10, 10 }, SkipValidation::No });
	// Skipping the check lets the reversed order through, whereas the index range test above
	// applies even with Yes.
	EXPECT_TRUE((Polygon{ reversed, { { 0, 1, 2 } }, RectF{ 0, 0, 10, 10 }, SkipValidation::Yes }));
}

TEST(Polygon, TriangleIndexOutOfRange)
{
	const Polygon p = SquarePolygon();

	// Caught by hand because the message is compared too. Index 2 is the first one past the
	// square's two triangles.
	try
	{
		(void)p.triangle(p.num_triangles());
		ADD_FAILURE() << "no exception";
	}
	catch (const std::out_of_range& e)
	{
		EXPECT_EQ(std::string{ e.what() }, "Polygon::triangle(): index out of range");
	}

	EXPECT_THROW((void)Polygon{}.triangle(0), std::out_of_range);
}

TEST(Polygon, CopyMoveSwap)
{
	Polygon a = SquarePolygon();
	Polygon copy = a;
	EXPECT_EQ(copy.outer(), a.outer());
	// The copy needs its own detail object, as a is moved from below and then refilled from the
	// copy.
	EXPECT_NE(&copy._detail(), &a._detail());

	Polygon moved = std::move(a);
	EXPECT_EQ(moved.outer().size(), 4u);
	// A moved-from polygon is empty but usable.
	ExpectEmpty(a);
	a = copy;
	EXPECT_EQ(a.outer().size(), 4u);

	Polygon b;
	swap(a, b);
	ExpectEmpty(a);
	EXPECT_EQ(b.outer().size(), 4u);

	b = std::move(moved);
	EXPECT_EQ(b.num_triangles(), 2u);
	ExpectEmpty(moved);
	// Self-assignment must not release the data before reading it.
	b = b;
	EXPECT_EQ(b.num_triangles(), 2u);
}

TEST(Polygon, FromShape)
{
	const Shape2D shape{ { { 0, 0 }, { 10, 0 }, { 0, 10 } }, { { 0, 1, 2 } } };
	const Polygon p{ shape };
	ASSERT_TRUE(p);
	EXPECT_EQ(p.vertices(), shape.vertices());
	EXPECT_EQ(p.indices(), shape.indices());
	EXPECT_EQ(p.boundingRect(), (RectF{ 0, 0, 10, 10 }));
	EXPECT_EQ(p.outer()[1], (Vec2{ 10, 0 }));
	EXPECT_EQ(shape.asPolygon().outer(), p.outer());

	ExpectEmpty(Polygon{ Shape2D{ { { 0, 0 }, { 1, 0 } }, {} } });
	// Index 3 with three vertices is refused, just as in the index constructor.
	ExpectEmpty(Polygon{ Shape2D{ { { 0, 0 }, { 10, 0 }, { 0, 10 } }, { { 0, 1, 3 } } } });
}
