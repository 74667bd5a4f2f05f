/*
 * Checks the hover and button members of the 2D shapes against a scripted mouse and cursor. The
 * fixture creates an engine whose input services are test doubles; a test sets button states or
 * moves the cursor, calls a shape member, and compares the answer and, in several tests, how often
 * the cursor was read. Shapes of unrelated types are wrapped in std::function so that one loop can
 * run over them. The cursor has to be moved before the query, and the read count is expected to
 * start afresh with each move. The last test does without the fixture to see the answers given
 * when no engine exists.
 */
#include <array>
#include <functional>
#include <limits>
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include "engine/geometry2d/Circle.hpp"
#include "engine/geometry2d/Ellipse.hpp"
#include "engine/geometry2d/Polygon.hpp"
#include "engine/geometry2d/Quad.hpp"
#include "engine/geometry2d/Rect.hpp"
#include "engine/geometry2d/RectF.hpp"
#include "engine/geometry2d/RoundRect.hpp"
#include "engine/geometry2d/Triangle.hpp"
#include "engine/input/Cursor.hpp"
#include "engine/input/Mouse.hpp"
#include "support/InputDoubles.hpp"

using namespace vlk;

namespace
{
	/// An engine with the fake mouse and the counting cursor for the duration of each test.
	class ShapeMouse : public ::testing::Test
	{
	private:
		// Must stay the first member: the two references below are initialised from it, in
		// declaration order, and point to objects obtained through it.
		VelkorEngine m_engine{ test::ScriptedMouseTable() };

	protected:
		// The static_cast is unchecked and relies on ScriptedMouseTable() having put this double
		// into the mouse slot; with another table the reference would be invalid. The same holds
		// for the cursor below.
		test::ScriptedMouse& mouse = *static_cast<test::ScriptedMouse*>(m_engine.get<IVelkorMouse>());

		test::CountingCursor& cursor = *static_cast<test::CountingCursor*>(m_engine.get<IVelkorCursor>());
	};

	/// The seven mouse members of one shape value, in the order mouseOver, then left and right clicked, pressed,
	/// released.
	struct MouseMembers
	{
		// Used in failure messages, as the std::function members no longer tell which shape they
		// belong to.
		std::string name;

		std::function<bool()> mouseOver;

		// Indices 0 to 2 belong to the left button and 3 to 5 to the right, each half in the order
		// clicked, pressed, released. The button test derives button and state from the index, so
		// this order must not change.
		std::array<std::function<bool()>, 6> buttonTests;

		// Must differ from outside, because the loops recognise the inside position by comparing
		// with this value.
		Vec2 inside;

		// Several shapes use a point right on an excluded edge here, such as (10, 5) for the Rect,
		// so the boundary rule is exercised along with the button logic.
		Vec2 outside;
	};

	// Each closure keeps its own copy of the shape, so the result stays valid after the argument
	// is gone. The six button closures must follow the order of TestNames in the button test.
	template <class Shape>
	MouseMembers Members(std::string name, const Shape shape, const Vec2 inside, const Vec2 outside)
	{
		return { std::move(name), [shape] { return shape.mouseOver(); },
			{ [shape] { return shape.leftClicked(); }, [shape] { return shape.leftPressed(); },
				[shape] { return shape.leftReleased(); }, [shape] { return shape.rightClicked(); },
				[shape] { return shape.rightPressed(); }, [shape] { return shape.rightReleased(); } },
			inside, outside };
	}

	/// The square (0, 0)-(100, 100) with the hole (40, 40)-(60, 60).
	Polygon MouseSquareWithHole()
	{
		Polygon p{ Array<Vec2>{ { 0, 0 }, { 100, 0 }, { 100, 100 }, { 0, 100 } } };
		p.addHole(RectF{ 40, 40, 20, 20 });
		return p;
	}

	const std::vector<MouseMembers>& EveryShape()
	{
		// Built on the first call and shared by the tests after that. This works although each
		// test has its own engine, because the closures hold just shapes and ask for the input
		// state when they are called.
		static const std::vector<MouseMembers> Shapes{
			Members("Point", Point{ 3, 4 }, { 3.5, 4.5 }, { 4, 4 }),
			Members("Rect", Rect{ 0, 0, 10, 10 }, { 5, 5 }, { 10, 5 }),
			Members("RectF", RectF{ 0, 0, 10, 10 }, { 5, 5 }, { 5, 10 }),
			Members("Circle", Circle{ 0, 0, 10 }, { 6, 8 }, { 7.08, 7.08 }),
			Members("Ellipse", Ellipse{ 0, 0, 20, 10 }, { 20, 0 }, { 0, 10.5 }),
			Members("Triangle", Triangle{ 0, 0, 10, 0, 0, 10 }, { 1, 1 }, { 6, 6 }),
			Members("Quad", Quad{ RectF{ 0, 0, 10, 20 } }, { 5, 10 }, { 10, 25 }),
			Members("RoundRect", RoundRect{ 0, 0, 100, 50, 10 }, { 3, 3 }, { 1, 1 }),
			Members("Polygon", MouseSquareWithHole(), { 20, 50 }, { 50, 50 }),
		};
		return Shapes;
	}

	struct OverCase
	{
		std::string what;

		// A function instead of a finished bool, because the cursor has to be moved to the row's
		// position before the shape is asked.
		std::function<bool()> mouseOver;

		Vec2 cursor;

		bool expected;
	};

	template <class Shape>
	std::function<bool()> Over(const Shape shape)
	{
		return [shape] { return shape.mouseOver(); };
	}
}

TEST_F(ShapeMouse, MouseOverFollowsEachShapesBoundaryRule)
{
	constexpr int32 Max = std::numeric_limits<int32>::max();
	// With y growing downwards, RectF corners taken from the top left run clockwise. The next quad
	// has the same four corners in the opposite order, so differing answers on edges come from the
	// winding alone.
	const Quad clockwise{ RectF{ 0, 0, 10, 20 } };
	const Quad counterClockwise{ Vec2{ 0, 0 }, Vec2{ 0, 20 }, Vec2{ 10, 20 }, Vec2{ 10, 0 } };
	// The split runs from the second to the fourth corner. Here that line closes the notch, so the
	// triangle (0, 0), (-10, 10), (10, 10) covers (0, 5) although the outline does not. Starting
	// from another corner makes the split run from (0, -10) to (0, 0), inside the dart, and the
	// same point falls outside.
	const Quad dart{ Vec2{ 0, 0 }, Vec2{ -10, 10 }, Vec2{ 0, -10 }, Vec2{ 10, 10 } };
	const Quad dartRenumbered{ Vec2{ -10, 10 }, Vec2{ 0, -10 }, Vec2{ 10, 10 }, Vec2{ 0, 0 } };
	const Triangle clockwiseTriangle{ 0, 0, 10, 0, 0, 10 };
	const Triangle reversedTriangle{ 0, 0, 0, 10, 10, 0 };

	// Worked rows: the ellipse takes (14, 7) since 0.49 + 0.49 = 0.98, and rejects (14, 7.2) since
	// 0.49 + 0.5184 exceeds 1. The corner disc of the RoundRect has centre (10, 10) and radius 10:
	// (4, 2) gives 36 + 64 = 100, on the rim, while (2.9, 2.9) gives 100.82, outside. An ellipse
	// with a zero axis contains nothing, not even its centre, unlike a circle of radius 0. In the
	// reversed quad the diagonal belongs to neither triangle, so (5, 10) misses while (5, 9.9)
	// hits.
	const std::vector<OverCase> cases{
		// Half-open rectangles.
		{ "Rect top-left corner", Over(Rect{ 0, 0, 10, 10 }), { 0, 0 }, true },
		{ "Rect just left of the right edge", Over(Rect{ 0, 0, 10, 10 }), { 9.999, 5 }, true },
		{ "Rect right edge", Over(Rect{ 0, 0, 10, 10 }), { 10, 5 }, false },
		{ "Rect bottom edge", Over(Rect{ 0, 0, 10, 10 }), { 5, 10 }, false },
		{ "Rect left of the left edge", Over(Rect{ 0, 0, 10, 10 }), { -0.001, 5 }, false },
		{ "Rect negative width", Over(Rect{ 0, 0, -10, 10 }), { -5, 5 }, false },
		// x + w wraps in int32 to a negative right edge, so nothing is inside; a double sum would say otherwise.
		{ "Rect right edge wraps", Over(Rect{ Max - 5, 0, 10, 10 }), { Max - 1.0, 5 }, false },
		{ "RectF fractional corner", Over(RectF{ 0.5, 0.5, 10, 10 }), { 0.5, 0.5 }, true },
		{ "RectF just inside bottom-right", Over(RectF{ 0.5, 0.5, 10, 10 }), { 10.49, 10.49 }, true },
		{ "RectF right edge", Over(RectF{ 0.5, 0.5, 10, 10 }), { 10.5, 5 }, false },
		// Circles and ellipses include their rim.
		{ "Circle centre", Over(Circle{ 0, 0, 10 }), { 0, 0 }, true },
		{ "Circle rim on the axis", Over(Circle{ 0, 0, 10 }), { 10, 0 }, true },
		{ "Circle rim at the top", Over(Circle{ 0, 0, 10 }), { 0, -10 }, true },
		{ "Circle rim off the axes", Over(Circle{ 0, 0, 10 }), { 6, 8 }, true },
		{ "Circle just outside", Over(Circle{ 0, 0, 10 }), { 7.08, 7.08 }, false },
		{ "Circle of radius 0 at its centre", Over(Circle{ 5, 5, 0 }), { 5, 5 }, true },
		{ "Ellipse rim on the long axis", Over(Ellipse{ 0, 0, 20, 10 }), { 20, 0 }, true },
		{ "Ellipse rim on the short axis", Over(Ellipse{ 0, 0, 20, 10 }), { 0, 10 }, true },
		{ "Ellipse beyond the short axis", Over(Ellipse{ 0, 0, 20, 10 }), { 0, 10.5 }, false },
		{ "Ellipse inside off the axes", Over(Ellipse{ 0, 0, 20, 10 }), { 14, 7 }, true },
		{ "Ellipse outside off the axes", Over(Ellipse{ 0, 0, 20, 10 }), { 14, 7.2 }, false },
		{ "Ellipse zero vertical axis, centre", Over(Ellipse{ 0, 0, 10, 0 }), { 0, 0 }, false },
		{ "Ellipse zero vertical axis, on it", Over(Ellipse{ 0, 0, 10, 0 }), { 5, 0 }, false },
		{ "Ellipse zero horizontal axis", Over(Ellipse{ 0, 0, 0, 10 }), { 0, 0 }, false },
		// Triangle and quad edges count only for clockwise corners.
		{ "Triangle inside", Over(clockwiseTriangle), { 1, 1 }, true },
		{ "Triangle edge", Over(clockwiseTriangle), { 5, 0 }, true },
		{ "Triangle hypotenuse", Over(clockwiseTriangle), { 5, 5 }, true },
		{ "Triangle corner", Over(clockwiseTriangle), { 0, 0 }, true },
		{ "Triangle outside", Over(clockwiseTriangle), { 6, 6 }, false },
		{ "reversed Triangle inside", Over(reversedTriangle), { 1, 1 }, true },
		{ "reversed Triangle edge", Over(reversedTriangle), { 5, 0 }, false },
		{ "reversed Triangle hypotenuse", Over(reversedTriangle), { 5, 5 }, false },
		{ "Quad corner", Over(clockwise), { 0, 0 }, true },
		{ "Quad side", Over(clockwise), { 5, 0 }, true },
		{ "Quad diagonal", Over(clockwise), { 5, 10 }, true },
		{ "Quad outside", Over(clockwise), { 10, 25 }, false },
		{ "reversed Quad corner", Over(counterClockwise), { 0, 0 }, false },
		{ "reversed Quad side", Over(counterClockwise), { 5, 0 }, false },
		{ "reversed Quad diagonal", Over(counterClockwise), { 5, 10 }, false },
		{ "reversed Quad inside", Over(counterClockwise), { 5, 9.9 }, true },
		{ "dart notch (split along p1-p3)", Over(dart), { 0, 5 }, true },
		{ "renumbered dart notch", Over(dartRenumbered), { 0, 5 }, false },
		// Rounded rectangles: half-open outer rectangle, corner discs with their rim.
		{ "RoundRect centre", Over(RoundRect{ 0, 0, 100, 50, 10 }), { 50, 25 }, true },
		{ "RoundRect left edge", Over(RoundRect{ 0, 0, 100, 50, 10 }), { 0, 25 }, true },
		{ "RoundRect right edge", Over(RoundRect{ 0, 0, 100, 50, 10 }), { 100, 25 }, false },
		{ "RoundRect bottom edge", Over(RoundRect{ 0, 0, 100, 50, 10 }), { 50, 50 }, false },
		{ "RoundRect cut corner", Over(RoundRect{ 0, 0, 100, 50, 10 }), { 0, 0 }, false },
		{ "RoundRect beyond the corner arc", Over(RoundRect{ 0, 0, 100, 50, 10 }), { 2.9, 2.9 }, false },
		{ "RoundRect inside the corner arc", Over(RoundRect{ 0, 0, 100, 50, 10 }), { 3, 3 }, true },
		{ "RoundRect on the corner arc", Over(RoundRect{ 0, 0, 100, 50, 10 }), { 4, 2 }, true },
		// Polygons: their triangles with the clockwise edge rule inside a half-open bounding rectangle.
		{ "Polygon in the hole", Over(MouseSquareWithHole()), { 50, 50 }, false },
		{ "Polygon beside the hole", Over(MouseSquareWithHole()), { 39, 50 }, true },
		{ "Polygon top-left corner", Over(MouseSquareWithHole()), { 0, 0 }, true },
		{ "Polygon right edge", Over(MouseSquareWithHole()), { 100, 50 }, false },
		{ "empty Polygon", Over(Polygon{}), { 0, 0 }, false },
		// A point is under the cursor less than one unit away.
		{ "Point at the pixel centre", Over(Point{ 3, 4 }), { 3.5, 4.5 }, true },
		{ "Point exactly", Over(Point{ 3, 4 }), { 3, 4 }, true },
		{ "Point one unit away", Over(Point{ 3, 4 }), { 4, 4 }, false },
		{ "Point one unit above", Over(Point{ 3, 4 }), { 3, 3 }, false },
		{ "Point just under one unit", Over(Point{ 3, 4 }), { 2.01, 4 }, true },
	};

	for (const OverCase& c : cases)
	{
		cursor.moveTo(c.cursor);
		EXPECT_EQ(c.mouseOver(), c.expected) << c.what << " at (" << c.cursor.x << ", " << c.cursor.y << ")";
	}
}

TEST_F(ShapeMouse, MouseOverReadsTheCursorOnce)
{
	for (const MouseMembers& shape : EveryShape())
	{
		for (const Vec2 position : { shape.inside, shape.outside })
		{
			cursor.moveTo(position);
			EXPECT_EQ(shape.mouseOver(), (position == shape.inside)) << shape.name;
			// One read for each call, also for shapes tested as several triangles: they must fetch
			// the position once and reuse it, or their parts could be tested against different
			// positions.
			EXPECT_EQ(cursor.reads, 1) << shape.name;
		}
	}
}

TEST_F(ShapeMouse, ButtonTestsNeedTheirButtonsStateThenTheCursor)
{
	static constexpr const char* TestNames[6] = { "leftClicked", "leftPressed", "leftReleased", "rightClicked",
		"rightPressed", "rightReleased" };
	// Clicked goes with down, pressed with pressed and released with up, so the index here equals
	// the test index modulo 3 and the position in the states array below.
	static constexpr const char* StateNames[3] = { "down", "pressed", "up" };

	for (const MouseMembers& shape : EveryShape())
	{
		for (size_t test = 0; test < 6; ++test)
		{
			const uint8 testedButton = ((test < 3) ? MouseL.code() : MouseR.code());
			const size_t testedState = (test % 3);

			// Each state of each of the two buttons alone, and no state at all.
			for (int setting = -1; setting < 6; ++setting)
			{
				// Clears what the previous setting left behind, so at most one state of one button
				// is set in each round.
				mouse.buttons = {};
				const uint8 setButton = ((setting < 3) ? MouseL.code() : MouseR.code());
				// For setting -1 the remainder is -1 and turns into a huge size_t. Each use of
				// setState as an index must therefore stay behind a check that setting is not
				// negative.
				const size_t setState = static_cast<size_t>(setting % 3);
				if (setting >= 0)
				{
					bool* states[3] = { &mouse.buttons[setButton].down, &mouse.buttons[setButton].pressed,
						&mouse.buttons[setButton].up };
					*states[setState] = true;
				}
				// True for exactly one of the seven settings. For test 4, rightPressed, that is
				// setting 4: right button, state 1.
				const bool stateHolds = ((setting >= 0) && (setButton == testedButton) && (setState == testedState));

				for (const Vec2 position : { shape.inside, shape.outside })
				{
					cursor.moveTo(position);
					const bool inside = (position == shape.inside);
					SCOPED_TRACE(::testing::Message()
						<< shape.name << "::" << TestNames[test] << ", "
						<< ((setting < 0)						  ? "no button"
								   : (setButton == MouseL.code()) ? "MouseL "
																  : "MouseR ")
						<< ((setting < 0) ? "" : StateNames[setState]) << (inside ? ", inside" : ", outside"));

					EXPECT_EQ(shape.buttonTests[test](), (stateHolds && inside));
					// The button is checked first and the cursor is read just when its state
					// holds, even if the position then turns out to be outside. Swapping the two
					// checks would keep the answers but break this count.
					EXPECT_EQ(cursor.reads, (stateHolds ? 1 : 0));
				}
			}
		}
	}
}

TEST_F(ShapeMouse, ClickedIsFalseWithoutTheButtonGoingDownWhereverTheCursorIs)
{
	// MouseL held from an earlier frame and MouseR going down: no left click, even right over the shape.
	mouse.buttons[MouseL.code()].pressed = true;
	mouse.buttons[MouseR.code()].down = true;
	mouse.buttons[MouseR.code()].pressed = true;

	for (const Vec2 position : { Vec2{ 5, 5 }, Vec2{ 0, 0 }, Vec2{ -100, 1e9 } })
	{
		cursor.moveTo(position);
		EXPECT_FALSE(Rect(0, 0, 10, 10).leftClicked());
		EXPECT_FALSE(Quad(RectF{ 0, 0, 10, 10 }).leftClicked());
		EXPECT_FALSE(RoundRect(0, 0, 10, 10, 2).leftClicked());
		// Three calls without a single read show that the button check alone decided the answers,
		// whatever the position.
		EXPECT_EQ(cursor.reads, 0);
	}

	cursor.moveTo({ 5, 5 });
	// The counterpart of the loop above: with the same button states the held left button and the
	// right button going down do register, so the false answers did not come from a mouse that the
	// shapes ignore.
	EXPECT_TRUE(Rect(0, 0, 10, 10).leftPressed());
	EXPECT_TRUE(RoundRect(0, 0, 10, 10, 2).rightClicked());
}

// Needs a plain TEST and no engine left alive by another one. Both shapes contain the origin,
// where the cursor is reported, so the false button answers come from the buttons and not from the
// position.
TEST(ShapeMouseWithoutEngine, CursorIsAtTheOriginAndNoButtonHolds)
{
	EXPECT_TRUE(Circle(0, 0, 1).mouseOver());
	EXPECT_FALSE(Circle(0, 0, 1).leftClicked());
	EXPECT_FALSE(Rect(0, 0, 10, 10).rightPressed());
	EXPECT_EQ(Cursor::PosF(), (Vec2{ 0, 0 }));
}
