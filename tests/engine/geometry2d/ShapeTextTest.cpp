/*
 * Checks the exact text written for points, vectors, matrices and shapes. Values go either through
 * Format, which uses the default number of decimal places, or into a FormatBuffer whose
 * decimalPlaces is set first. Expected strings are compared whole, so brackets, spacing, rounding
 * and dropped trailing zeros are all fixed. The last test covers Fmt placeholders for Point.
 */
#include <limits>
#include <fmt/format.h>
#include <gtest/gtest.h>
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
#include "engine/geometry2d/ShapeText.hpp"
#include "engine/geometry2d/Triangle.hpp"
#include "engine/geometry2d/Vector3D.hpp"
#include "engine/geometry2d/Vector4D.hpp"
#include "engine/text/Format.hpp"

using namespace vlk;

namespace
{
	// The number of places is state of the buffer, so it has to be set before the value is
	// written.
	template <class Type>
	String WithPlaces(const Type& value, const int32 decimalPlaces)
	{
		FormatBuffer buffer;
		buffer.decimalPlaces = decimalPlaces;
		FormatValueInto(buffer, value);
		return buffer.text;
	}
}

TEST(ShapeText, VectorsAndPoints)
{
	EXPECT_EQ(Format(Point{ -3, 4 }), U"(-3, 4)");
	EXPECT_EQ(Format(Vec2{ -1.25, 0 }), U"(-1.25, 0)");
	EXPECT_EQ(Format(Float2{ 0.5f, 2.0f }), U"(0.5, 2)");
	EXPECT_EQ(Format(Vec3{ 1, 2.5, -3 }), U"(1, 2.5, -3)");
	EXPECT_EQ(Format(Float3{ 1, 2.5f, -3 }), U"(1, 2.5, -3)");
	EXPECT_EQ(Format(Vec4{ 1, 2, 3, 0.125 }), U"(1, 2, 3, 0.125)");
	EXPECT_EQ(Format(Float4{ 1, 2, 3, 0.125f }), U"(1, 2, 3, 0.125)");
	EXPECT_EQ(Format(Vec2{ std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN() }),
		U"(inf, nan)");
	EXPECT_EQ(Format(U"at ", Point{ 1, 2 }, U"!"), U"at (1, 2)!");
}

TEST(ShapeText, DecimalPlacesOfTheBuffer)
{
	// -0.001 rounds to zero at two places and is written without a minus sign.
	EXPECT_EQ(WithPlaces(Vec2{ 1.23456, -0.001 }, 2), U"(1.23, 0)");
	EXPECT_EQ(WithPlaces(Vec2{ 1.23456, 2.7 }, 0), U"(1, 3)");
	EXPECT_EQ(WithPlaces(RectF{ 0.123456789, 1, 2, 3 }, 7), U"(0.1234568, 1, 2, 3)");
	// A float is widened first, so its binary value shows with enough places.
	EXPECT_EQ(WithPlaces(Float2{ 0.1f, 0 }, 10), U"(0.1000000015, 0)");
}

TEST(ShapeText, FloatVectorsAndCircularTypes)
{
	// Each float widened to double, then written by the buffer's double rule.
	FormatBuffer three;
	detail::FormatFloat3(three, Float3{ 1.5f, -0.0f, 2 });
	EXPECT_EQ(three.text, U"(1.5, 0, 2)");
	FormatBuffer four;
	// 0.000001f comes out as 0, so the default keeps fewer than six places.
	detail::FormatFloat4(four, Float4{ 0.25f, 1, -2, 0.000001f });
	EXPECT_EQ(four.text, U"(0.25, 1, -2, 0)");
	EXPECT_EQ(WithPlaces(Float3{ 0.1f, 0, 0 }, 10), U"(0.1000000015, 0, 0)");
	FormatBuffer doubles;
	FormatValue_Double3(doubles, 1, -2.5, 1e-9);
	EXPECT_EQ(doubles.text, U"(1, -2.5, 0)");

	EXPECT_EQ(Format(Circular{ 10, 1.5 }), U"(10, 1.5)");
	EXPECT_EQ(Format(OffsetCircular{ Vec2{ 100, -100 }, 10, 0.25 }), U"(100, -100, 10, 0.25)");
	EXPECT_EQ(WithPlaces(Circular{ 1, 3.14159265 }, 2), U"(1, 3.14)");
}

TEST(ShapeText, Matrix)
{
	// The matrix rows are joined by a bare comma, while the corners of the shapes below are joined
	// by a comma and a space.
	EXPECT_EQ(Format(Mat3x2::Identity()), U"((1, 0),(0, 1),(0, 0))");
	EXPECT_EQ(Format(Mat3x2{ 1, 2, 3, 4, 5.5f, -6 }), U"((1, 2),(3, 4),(5.5, -6))");
}

TEST(ShapeText, Shapes)
{
	EXPECT_EQ(Format(Rect{ 1, -2, 30, 40 }), U"(1, -2, 30, 40)");
	EXPECT_EQ(Format(RectF{ 0.5, 1, 2, 3.25 }), U"(0.5, 1, 2, 3.25)");
	EXPECT_EQ(Format(Circle{ 1, 2, 3.5 }), U"(1, 2, 3.5)");
	EXPECT_EQ(Format(Ellipse{ 1, 2, 3, 4 }), U"(1, 2, 3, 4)");
	EXPECT_EQ(Format(Line{ 0, 0, 10, 0.5 }), U"((0, 0), (10, 0.5))");
	EXPECT_EQ(Format(Triangle{ 0, 0, 10, 0, 0, 10 }), U"((0, 0), (10, 0), (0, 10))");
	EXPECT_EQ(Format(Bezier2{ { 0, 0 }, { 5, 10 }, { 10, 0 } }), U"((0, 0), (5, 10), (10, 0))");
	// A Quad made from a rectangle lists its corners clockwise on screen from the top left.
	EXPECT_EQ(Format(Quad{ RectF{ 0, 0, 10, 20 } }), U"((0, 0), (10, 0), (10, 20), (0, 20))");
	EXPECT_EQ(Format(Bezier3{ { 0, 0 }, { 1, 2 }, { 3, 4 }, { 5, 6 } }), U"((0, 0), (1, 2), (3, 4), (5, 6))");
	EXPECT_EQ(Format(RoundRect{ 0, 0, 100, 50, 10.5 }), U"(0, 0, 100, 50, 10.5)");

	FormatBuffer buffer;
	buffer.decimalPlaces = 1;
	// Both calls append to one buffer, so the texts run together. At one place 7.75 becomes 7.8,
	// but 5.55 becomes 5.5, because the nearest double lies just below 5.55.
	detail::FormatValue_Vec2x4(buffer, { 0.24, 1 }, { 2, 3 }, { 4, 5 }, { 6, 7.75 });
	detail::FormatValue_RoundRect(buffer, RoundRect{ 1, 2, 3, 4, 5.55 });
	EXPECT_EQ(buffer.text, U"((0.2, 1), (2, 3), (4, 5), (6, 7.8))(1, 2, 3, 4, 5.5)");
}

TEST(ShapeText, PointPlaceholder)
{
	EXPECT_EQ(Fmt(U"{}", Point{ 1, -2 }), U"(1, -2)");
	// The specification applies to each coordinate, not to the finished text: width 3 pads 1 and 2
	// separately.
	EXPECT_EQ(Fmt(U"{:>3}", Point{ 1, 2 }), U"(  1,   2)");
	EXPECT_EQ(Fmt(U"{:#x}", Point{ 10, 20 }), U"(0xa, 0x14)");
	EXPECT_EQ(Fmt(U"{1} {0}", Point{ 1, 2 }, Point{ 3, 4 }), U"(3, 4) (1, 2)");
	// A string specification does not fit integer coordinates and is reported by an exception when
	// the call runs.
	EXPECT_THROW((void)Fmt(U"{:s}", Point{ 1, 2 }), fmt::format_error);
}
