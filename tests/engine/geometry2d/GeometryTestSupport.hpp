#pragma once
#include <initializer_list>
#include <limits>
#include <stdexcept>
#include <string>
#include <gtest/gtest.h>
#include "engine/core/Array.hpp"
#include "engine/geometry2d/Vector2D.hpp"

namespace vlk::test
{
	inline constexpr double Pi = 3.141592653589793;
	inline constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
	inline constexpr double Inf = std::numeric_limits<double>::infinity();
	inline constexpr int32 Int32Max = std::numeric_limits<int32>::max();
	inline constexpr int32 Int32Min = std::numeric_limits<int32>::min();

	/// The text of the std::out_of_range the call throws, or "no exception".
	template <class Call>
	[[nodiscard]] std::string OutOfRangeText(Call&& call)
	{
		try
		{
			(void)call();
		}
		catch (const std::out_of_range& e)
		{
			return e.what();
		}

		return "no exception";
	}

	inline void ExpectNear(const Vec2 actual, const Vec2 expected, const double tolerance)
	{
		EXPECT_NEAR(actual.x, expected.x, tolerance);
		EXPECT_NEAR(actual.y, expected.y, tolerance);
	}

	/// The points of a line string, ring or vertex array, one by one.
	template <class Point>
	void ExpectPoints(const Array<Point>& actual, std::initializer_list<Vec2> expected, const double tolerance)
	{
		ASSERT_EQ(actual.size(), expected.size());
		size_t i = 0;

		for (const Vec2 e : expected)
		{
			EXPECT_NEAR(actual[i].x, e.x, tolerance) << "point " << i;
			EXPECT_NEAR(actual[i].y, e.y, tolerance) << "point " << i;
			++i;
		}
	}

	/// The call throws std::out_of_range with exactly this message.
	template <class Function>
	void ExpectOutOfRange(Function function, const std::string& message)
	{
		try
		{
			function();
			ADD_FAILURE() << "no exception: " << message;
		}
		catch (const std::out_of_range& e)
		{
			EXPECT_EQ(std::string{ e.what() }, message);
		}
	}

	/// Twice the signed area of the corner a, b, c: positive when it turns clockwise on screen (y down).
	[[nodiscard]] inline double ScreenTurn(const Vec2 a, const Vec2 b, const Vec2 c) noexcept
	{
		return (b - a).cross(c - a);
	}
}
