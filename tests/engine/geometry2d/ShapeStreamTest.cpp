/*
 * Reads shapes from text and writes them back, checking the values, the failure messages and the
 * state left behind by a failed read. In the table tests Parsed<T> turns either outcome of a
 * parse, value or error, into one string, so that rows of different types fit one list and
 * ExpectAll can compare them. The other tests call the parse functions or the wide streams
 * directly, where leftovers in the stream and an unchanged target matter.
 */
#include <gtest/gtest.h>
#include <functional>
#include <sstream>
#include <string>
#include <vector>
#include "engine/core/Error.hpp"
#include "engine/geometry2d/Bezier.hpp"
#include "engine/geometry2d/Circle.hpp"
#include "engine/geometry2d/Circular.hpp"
#include "engine/geometry2d/Ellipse.hpp"
#include "engine/geometry2d/Line.hpp"
#include "engine/geometry2d/Mat3x2.hpp"
#include "engine/geometry2d/Quad.hpp"
#include "engine/geometry2d/Rect.hpp"
#include "engine/geometry2d/RectF.hpp"
#include "engine/geometry2d/RoundRect.hpp"
#include "engine/geometry2d/ShapeStream.hpp"
#include "engine/geometry2d/ShapeText.hpp"
#include "engine/geometry2d/Triangle.hpp"
#include "engine/geometry2d/Vector3D.hpp"
#include "engine/geometry2d/Vector4D.hpp"
#include "engine/text/Format.hpp"
#include "engine/text/ParseValue.hpp"

using namespace vlk;

namespace
{
	/// What Parse<T> gave for a text: the value's text form, or the failure message.
	struct ParseCase
	{
		String text;

		// Holds the type to parse as, hidden behind a common signature so that one vector can mix
		// all the shapes.
		std::function<std::string(StringView)> parse;

		// UTF-8 text: the formatted value on success, or "error: " and the exception's message on
		// failure.
		std::string expected;
	};

	// Gives a function that parses a text as T and formats the result again. A row therefore
	// depends on both directions, and a fault in the writing would show as a failed parse row.
	template <class T>
	std::function<std::string(StringView)> Parsed()
	{
		return [](const StringView text) -> std::string {
			try
			{
				return Format(Parse<T>(text)).toUTF8();
			}
			catch (const ParseError& error)
			{
				// The prefix keeps a failure from being mistaken for a value. Exceptions other
				// than ParseError are not caught and fail the test.
				return "error: " + error.what().toUTF8();
			}
		};
	}

	void ExpectAll(const std::vector<ParseCase>& cases)
	{
		for (const ParseCase& c : cases)
		{
			// A mismatch does not stop the loop, so one run reports every bad row, each with its
			// input text.
			EXPECT_EQ(c.parse(c.text), c.expected) << c.text.toUTF8();
		}
	}
}

TEST(ShapeStream, EveryTypeReadsItsForm)
{
	// The expected text is the written form, which may differ from the input: Mat3x2 is written
	// without spaces between its rows, and odd separators come back as commas and parentheses.
	const std::vector<ParseCase> cases{
		{ U"(1, -2)", Parsed<Point>(), "(1, -2)" },
		{ U"(1.5, -2.25)", Parsed<Vec2>(), "(1.5, -2.25)" },
		{ U"(0.5, 4)", Parsed<Float2>(), "(0.5, 4)" },
		{ U"(1, 2, 3)", Parsed<Vec3>(), "(1, 2, 3)" },
		{ U"(1, 2, 3.5)", Parsed<Float3>(), "(1, 2, 3.5)" },
		{ U"(1, 2, 3, 4)", Parsed<Vec4>(), "(1, 2, 3, 4)" },
		{ U"(1, 2, 3, -4)", Parsed<Float4>(), "(1, 2, 3, -4)" },
		{ U"((1, 2), (3, 4), (5, 6))", Parsed<Mat3x2>(), "((1, 2),(3, 4),(5, 6))" },
		{ U"(1, 2, 30, 40)", Parsed<Rect>(), "(1, 2, 30, 40)" },
		{ U"(1, 2, 30.5, 40)", Parsed<RectF>(), "(1, 2, 30.5, 40)" },
		{ U"(1, 2, 3)", Parsed<Circle>(), "(1, 2, 3)" },
		{ U"(1, 2, 3, 4)", Parsed<Ellipse>(), "(1, 2, 3, 4)" },
		{ U"((0, 0), (10, 5))", Parsed<Line>(), "((0, 0), (10, 5))" },
		{ U"((0, 0), (10, 0), (0, 10))", Parsed<Triangle>(), "((0, 0), (10, 0), (0, 10))" },
		{ U"((0, 0), (10, 0), (10, 10), (0, 10))", Parsed<Quad>(), "((0, 0), (10, 0), (10, 10), (0, 10))" },
		{ U"(0, 0, 100, 50, 10)", Parsed<RoundRect>(), "(0, 0, 100, 50, 10)" },
		{ U"((0, 0), (5, 10), (10, 0))", Parsed<Bezier2>(), "((0, 0), (5, 10), (10, 0))" },
		{ U"((0, 0), (5, 10), (10, 0), (15, 5))", Parsed<Bezier3>(), "((0, 0), (5, 10), (10, 0), (15, 5))" },
		{ U"(10, 1.5)", Parsed<Circular>(), "(10, 1.5)" },
		{ U"(100, -100, 10, 0.25)", Parsed<OffsetCircular>(), "(100, -100, 10, 0.25)" },
		// The separators are read, not checked; white space before each part is skipped; text after the form is left.
		{ U"[1;2]", Parsed<Vec2>(), "(1, 2)" },
		{ U"  (  1 ,2 )xyz", Parsed<Vec2>(), "(1, 2)" },
		{ U"(1,2)(3,4)", Parsed<Vec2>(), "(1, 2)" },
		// An integer stops at the point, which is then taken as the separator.
		{ U"(1.5, 2)", Parsed<Point>(), "(1, 5)" },
		{ U"<(1|2)-(3|4)>", Parsed<Line>(), "((1, 2), (3, 4))" },
	};
	ExpectAll(cases);
}

// The message names the full type rather than its alias, and quotes the whole input, even when the
// read stopped early.
TEST(ShapeStream, ShortOrGarbledFormsFailWithTheTypesName)
{
	// Since separators are not checked, some rows fail later than they seem to. In "(1 2 3 4)" the
	// 2 and the 4 are taken as separators, and the closing parenthesis then stands where a number
	// is due. In "((0, 0), 10, 5)" the 1 passes as the second point's opening mark, 0 and 5 as its
	// coordinates, and the final parenthesis of the line is missing. 3000000000 is well formed but
	// above the 32-bit signed maximum 2147483647.
	const std::vector<ParseCase> cases{
		{ U"(1, 2", Parsed<Vec2>(), "error: Parse<struct vlk::Vector2D<double>>(\"(1, 2\") failed" },
		{ U"(1, x)", Parsed<Float2>(), "error: Parse<struct vlk::Vector2D<float>>(\"(1, x)\") failed" },
		{ U"(1, 2)", Parsed<Vec3>(), "error: Parse<struct vlk::Vector3D<double>>(\"(1, 2)\") failed" },
		{ U"", Parsed<Float3>(), "error: Parse<struct vlk::Vector3D<float>>(\"\") failed" },
		{ U"(1, 2, 3)", Parsed<Vec4>(), "error: Parse<struct vlk::Vector4D<double>>(\"(1, 2, 3)\") failed" },
		{ U"abc", Parsed<Float4>(), "error: Parse<struct vlk::Vector4D<float>>(\"abc\") failed" },
		{ U"(3000000000, 1)", Parsed<Point>(), "error: Parse<struct vlk::Point>(\"(3000000000, 1)\") failed" },
		{ U"(1, 2, 3)", Parsed<Rect>(), "error: Parse<struct vlk::Rect>(\"(1, 2, 3)\") failed" },
		{ U"(1, 2, 3, 4", Parsed<RectF>(), "error: Parse<struct vlk::RectF>(\"(1, 2, 3, 4\") failed" },
		{ U"(1, 2)", Parsed<Circle>(), "error: Parse<struct vlk::Circle>(\"(1, 2)\") failed" },
		{ U"(1 2 3 4)", Parsed<Ellipse>(), "error: Parse<struct vlk::Ellipse>(\"(1 2 3 4)\") failed" },
		{ U"((0, 0), 10, 5)", Parsed<Line>(), "error: Parse<struct vlk::Line>(\"((0, 0), 10, 5)\") failed" },
		{ U"((0, 0), (10, 0))", Parsed<Triangle>(),
			"error: Parse<struct vlk::Triangle>(\"((0, 0), (10, 0))\") failed" },
		{ U"((0, 0), (1, 0), (1, 1))", Parsed<Quad>(),
			"error: Parse<struct vlk::Quad>(\"((0, 0), (1, 0), (1, 1))\") failed" },
		{ U"(0, 0, 100, 50)", Parsed<RoundRect>(), "error: Parse<struct vlk::RoundRect>(\"(0, 0, 100, 50)\") failed" },
		{ U"((1, 2), (3, 4))", Parsed<Mat3x2>(), "error: Parse<struct vlk::Mat3x2>(\"((1, 2), (3, 4))\") failed" },
		{ U"{}", Parsed<Bezier2>(), "error: Parse<struct vlk::Bezier2>(\"{}\") failed" },
		{ U"((0, 0), (5, 10), (10, 0))", Parsed<Bezier3>(),
			"error: Parse<struct vlk::Bezier3>(\"((0, 0), (5, 10), (10, 0))\") failed" },
		{ U"(1, 2", Parsed<Circular>(), "error: Parse<struct vlk::CircularBase<double,0>>(\"(1, 2\") failed" },
		{ U"", Parsed<Circular>(), "error: Parse<struct vlk::CircularBase<double,0>>(\"\") failed" },
		{ U"(1, 2, 3)", Parsed<OffsetCircular>(),
			"error: Parse<struct vlk::OffsetCircularBase<double,0>>(\"(1, 2, 3)\") failed" },
	};
	ExpectAll(cases);
}

TEST(ShapeStream, OptionalAndDefaultForms)
{
	EXPECT_EQ(ParseOr<Vec2>(U"abc", Vec2{ 5, 5 }), (Vec2{ 5, 5 }));
	EXPECT_EQ(ParseOr<Vec2>(U"(1, 2)", Vec2{ 5, 5 }), (Vec2{ 1, 2 }));
	EXPECT_FALSE(ParseOpt<Quad>(U"((0, 0), (1, 0), (1, 1))").has_value());
	// The optional is compared with a plain value, so an empty result counts as unequal and fails
	// the check.
	EXPECT_EQ(ParseOpt<RoundRect>(U"(1, 2, 3, 4, 5)"), (RoundRect{ 1, 2, 3, 4, 5 }));
}

TEST(ShapeStream, AFailedReadLeavesTheValueAndTheNextReadsFollowOn)
{
	std::wistringstream cut{ L"(1, 2" };
	Vec2 kept{ 7, 8 };
	// Both numbers can be read and just the closing parenthesis is missing. The target must be
	// assigned after the whole form has been read, or kept would become (1, 2) here.
	cut >> kept;
	EXPECT_TRUE(cut.fail());
	EXPECT_EQ(kept, (Vec2{ 7, 8 }));

	std::wistringstream both{ L"(1, 2) ((3, 4), (5, 6)) (7, 8, 9)" };
	Vec2 point;
	Line line;
	Circle circle;
	// Each read has to consume its own closing parenthesis and nothing beyond it; otherwise the
	// next shape would take a leftover character as its opening mark.
	both >> point >> line >> circle;
	EXPECT_FALSE(both.fail());
	EXPECT_EQ(point, (Vec2{ 1, 2 }));
	EXPECT_EQ(line, (Line{ 3, 4, 5, 6 }));
	EXPECT_EQ(circle, (Circle{ 7, 8, 9 }));
}

TEST(ShapeStream, TextFormsReadBack)
{
	// The fractions here and in the quad and matrix below are exact in binary, so comparing with
	// == is sound.
	const RoundRect roundRect{ -1.25, 2.5, 100, 50.75, 10 };
	EXPECT_EQ(Parse<RoundRect>(Format(roundRect)), roundRect);
	const Quad quad{ Vec2{ 0.5, -3 }, Vec2{ 10, 0 }, Vec2{ 10, 10.125 }, Vec2{ -7, 10 } };
	EXPECT_EQ(Parse<Quad>(Format(quad)), quad);
	const Mat3x2 matrix{ 1.5f, -2, 0.25f, 4, 100, -200 };
	EXPECT_EQ(Parse<Mat3x2>(Format(matrix)), matrix);
	const Rect rect{ -5, 7, 300, 20 };
	EXPECT_EQ(Parse<Rect>(Format(rect)), rect);
}

TEST(ShapeStream, CircularTypesWriteAndReadBack)
{
	// These names appear in the parse error messages for the two types, so a change here changes
	// those texts as well.
	EXPECT_EQ(detail::TypeNameOf<Circular>::get(), U"struct vlk::CircularBase<double,0>");
	EXPECT_EQ(detail::TypeNameOf<OffsetCircular>::get(), U"struct vlk::OffsetCircularBase<double,0>");

	std::wostringstream written;
	// The offset type is written flat, as four numbers in one pair of parentheses, without an
	// inner pair around the centre.
	written << Circular{ 2.5, -0.75 } << L' ' << OffsetCircular{ Vec2{ 1, -2 }, 3.5, 0.125 };
	EXPECT_EQ(written.str(), L"(2.5, -0.75) (1, -2, 3.5, 0.125)");

	// Feeds the written text straight back in, so the space between the two forms also tests that
	// white space is skipped.
	std::wistringstream read{ written.str() };
	Circular c;
	OffsetCircular o;
	read >> c >> o;
	EXPECT_FALSE(read.fail());
	EXPECT_EQ(c, (Circular{ 2.5, -0.75 }));
	EXPECT_EQ(o, (OffsetCircular{ Vec2{ 1, -2 }, 3.5, 0.125 }));

	// A cut form changes nothing.
	std::wistringstream cut{ L"(9, 9, 9" };
	// Three of the four numbers are present, yet none of them may reach o, which still holds the
	// values read above.
	cut >> o;
	EXPECT_TRUE(cut.fail());
	EXPECT_EQ(o, (OffsetCircular{ Vec2{ 1, -2 }, 3.5, 0.125 }));

	// 1e-3 has no exact binary form, so this passes only if the text carries enough digits to give
	// the same double again.
	const OffsetCircular exact{ Vec2{ -1.25, 1e-3 }, 7, -3.0625 };
	EXPECT_EQ(Parse<OffsetCircular>(Format(exact)), exact);
	EXPECT_EQ(ParseOr<Circular>(U"x", Circular{ 1, 2 }), (Circular{ 1, 2 }));
}
