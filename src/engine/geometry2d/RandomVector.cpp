// The vector draws. Draws of several components are separate statements: the order of argument evaluation would
// otherwise be the compiler's choice, and scripts and tests rely on the sequence a seed gives. A quad picks one of its
// two triangles by area through a two-column alias table compared exactly, 32 bits at a time.
#include "engine/geometry2d/RandomVector.hpp"
#include <cmath>
#include "engine/core/Random.hpp"
#include "engine/core/Saturating.hpp"
#include "engine/geometry2d/Circle.hpp"
#include "engine/geometry2d/Line.hpp"
#include "engine/geometry2d/Quad.hpp"
#include "engine/geometry2d/RectF.hpp"
#include "engine/geometry2d/Triangle.hpp"
#include "engine/geometry2d/Vector2D.hpp"
#include "engine/geometry2d/Vector3D.hpp"
#include "engine/geometry2d/Vector4D.hpp"

namespace vlk
{
	namespace
	{
		constexpr double TwoPi = 6.283185307179586;
		constexpr double Pi = 3.141592653589793;

		[[nodiscard]] uint64 Draw()
		{
			return GetDefaultRNG()();
		}

		[[nodiscard]] double Unit()
		{
			return detail::Unit53(Draw());
		}

		[[nodiscard]] double Closed(const double a, const double b)
		{
			return detail::SteppedClosed(a, b, GetDefaultRNG());
		}

		[[nodiscard]] double Closed(const Vec2& minMax)
		{
			return Closed(minMax.x, minMax.y);
		}

		[[nodiscard]] Vec2 PointInTriangle(const Vec2& q0, const Vec2& q1, const Vec2& q2)
		{
			double f = Unit();
			double g = Unit();
			// f and g span a parallelogram, and a sum above 1 lies in the half beyond the side q1
			// q2. Mirroring brings it back: (0.9, 0.6) becomes (0.1, 0.4). Unlike a redraw, this
			// keeps the cost at two draws per point.
			if (f + g > 1.0)
			{
				f = 1.0 - f;
				g = 1.0 - g;
			}
			return Vec2{ (q1.x - q0.x) * f + q0.x + (q2.x - q0.x) * g, (q1.y - q0.y) * f + q0.y + (q2.y - q0.y) * g };
		}

		/// A two-column alias table over the weights; draws a column and keeps it or takes its alias.
		[[nodiscard]] size_t PickColumn(double wa, double wb)
		{
			constexpr size_t N = 2;
			const double sum = wa + wb;
			// The weights are brought to a sum of 1, so areas of any size will do: 3 and 1 become
			// 0.75 and 0.25. A sum already within 1e-6 of 1 is left as it is.
			if (std::abs(sum - 1.0) > 1e-6)
			{
				wa /= sum;
				wb /= sum;
			}
			// Scaled by N, an average column holds exactly 1. The weights 0.75 and 0.25 become 1.5
			// and 0.5, so column 0 has a surplus to give to column 1.
			double probability[N] = { N * wa, N * wb };
			size_t alias[N] = { 0, 0 };
			size_t small[N];
			size_t large[N];
			size_t smallCount = 0;
			size_t largeCount = 0;
			for (size_t i = 0; i < N; ++i)
			{
				if (probability[i] < 1.0)
				{
					small[smallCount++] = i;
				}
				else
				{
					large[largeCount++] = i;
				}
			}
			// Each pass takes one column from both lists and puts one back, so the loop ends. In
			// the example column 1 gets alias 0, and column 0 keeps 1.5 - 0.5 = 1. Column 0 is
			// then chosen with 1/2 + 1/4 = 3/4, its weight.
			while ((smallCount > 0) && (largeCount > 0))
			{
				const size_t a = small[--smallCount];
				const size_t g = large[--largeCount];
				alias[a] = g;
				probability[g] = probability[g] - (1.0 - probability[a]);
				if (probability[g] < 1.0)
				{
					small[smallCount++] = g;
				}
				else
				{
					large[largeCount++] = g;
				}
			}
			// NaN weights end here too (every comparison with 1 fails), so the drawn column is kept.
			for (size_t k = 0; k < smallCount; ++k)
			{
				// A column left without a partner is full. Setting it to exactly 1 removes
				// rounding error and means that it is kept whenever it is drawn.
				probability[small[k]] = 1.0;
				alias[small[k]] = small[k];
			}
			for (size_t k = 0; k < largeCount; ++k)
			{
				probability[large[k]] = 1.0;
				alias[large[k]] = large[k];
			}

			const auto column = static_cast<size_t>(detail::DrawBetween<uint64>(0, N - 1, GetDefaultRNG()));
			// The fraction compared 32 bits at a time, exactly.
			double q = probability[column];
			for (;;)
			{
				// A full column gives k = 2^32, above every 32-bit c, so it is kept at once. For q
				// = 0.5, k is 2^31: smaller draws keep the column and larger ones take the alias.
				const int64 k = detail::SaturatingToInt64(q * 0x1p32);
				const auto c = static_cast<int64>(Draw() & 0xFFFF'FFFFu);
				if (c < k)
				{
					return column;
				}
				if (c > k)
				{
					return alias[column];
				}
				// On a tie the part already compared is removed and the next 32 bits move up. A
				// remainder of zero means that the draw is not below q, so the alias is taken; a
				// column of weight 0 is therefore not returned.
				q = (q - static_cast<double>(k) * 0x1p-32) * 0x1p32;
				if (!(q != 0.0))
				{
					return alias[column];
				}
			}
		}

		/// One coordinate: a fixed value or a closed range.
		struct Coordinate
		{
			double fixed;
			// When null, the fixed value is used and nothing is drawn. Otherwise it points at the
			// caller's Vec2, so a Coordinate must not outlive that argument.
			const Vec2* range;

			[[nodiscard]] double operator()() const { return range ? Closed(*range) : fixed; }
		};

		// Draws in the order x, y, z. A fixed coordinate takes nothing from the generator, so the
		// overload called decides how far the sequence advances.
		[[nodiscard]] Vec3 Make3(const Coordinate& cx, const Coordinate& cy, const Coordinate& cz)
		{
			const double x = cx();
			const double y = cy();
			const double z = cz();
			return Vec3{ x, y, z };
		}
	}

	// ---- Vec2 ----

	Vec2 RandomVec2()
	{
		const double angle = Random(0.0, TwoPi);
		return Vec2{ std::cos(angle), std::sin(angle) };
	}

	Vec2 RandomVec2(const double length)
	{
		const double angle = Random(0.0, TwoPi);
		// A negative length gives the opposite direction, and the angle is drawn even when the
		// length is 0.
		return Vec2{ std::cos(angle) * length, std::sin(angle) * length };
	}

	Vec2 RandomVec2(const double x, const Vec2& yMinMax)
	{
		return Vec2{ x, Closed(yMinMax) };
	}

	Vec2 RandomVec2(const Vec2& xMinMax, const double y)
	{
		return Vec2{ Closed(xMinMax), y };
	}

	Vec2 RandomVec2(const Vec2& xMinMax, const Vec2& yMinMax)
	{
		const double px = Closed(xMinMax);
		const double py = Closed(yMinMax);
		return Vec2{ px, py };
	}

	Vec2 RandomVec2(const double xMax, const double yMax)
	{
		const double px = Closed(0.0, xMax);
		const double py = Closed(0.0, yMax);
		return Vec2{ px, py };
	}

	Vec2 RandomVec2(const Line& line)
	{
		const double t = Closed(0.0, 1.0);
		// One t serves both coordinates, which keeps the point on the line: from (0, 0) to (10,
		// 4), t = 0.25 gives (2.5, 1).
		return Vec2{ (line.end.x - line.begin.x) * t + line.begin.x, (line.end.y - line.begin.y) * t + line.begin.y };
	}

	Vec2 RandomVec2(const Circle& circle)
	{
		// Area grows with the square of the radius, so the square root spreads the points evenly.
		// A draw of 0.25 gives half the radius, and the disc of that radius holds a quarter of the
		// area.
		const double distance = std::sqrt(Unit()) * circle.r;
		const double angle = Random(0.0, TwoPi);
		return Vec2{ circle.x + std::cos(angle) * distance, circle.y + std::sin(angle) * distance };
	}

	Vec2 RandomVec2(const RectF& rect)
	{
		const double px = Random(rect.x, rect.x + rect.w);
		const double py = Random(rect.y, rect.y + rect.h);
		return Vec2{ px, py };
	}

	Vec2 RandomVec2(const Triangle& triangle)
	{
		return PointInTriangle(triangle.p0, triangle.p1, triangle.p2);
	}

	Vec2 RandomVec2(const Quad& quad)
	{
		const Vec2& p0 = quad.p0;
		const Vec2& p1 = quad.p1;
		const Vec2& p2 = quad.p2;
		const Vec2& p3 = quad.p3;
		// Choosing a triangle by its area keeps the density equal over both. For (0, 0), (2, 0),
		// (6, 2), (0, 2) the areas are 2 and 6, so the second is taken three times in four.
		double areaA = std::abs((p0.x - p3.x) * (p1.y - p0.y) - (p0.x - p1.x) * (p3.y - p0.y)) * 0.5;
		double areaB = std::abs((p1.y - p3.y) * (p3.x - p2.x) - (p2.y - p3.y) * (p3.x - p1.x)) * 0.5;
		if ((areaA == 0.0) && (areaB == 0.0))
		{
			// A quad collapsed to a line or a point: 0 / 0 would make the weights NaN.
			areaA = 1.0;
		}
		return (PickColumn(areaA, areaB) == 0) ? PointInTriangle(p0, p1, p3) : PointInTriangle(p3, p1, p2);
	}

	// ---- Vec3 ----

	Vec3 RandomVec3()
	{
		return RandomVec3OnUnitSphere();
	}

	Vec3 RandomVec3OnUnitSphere()
	{
		const double theta = Random(0.0, Pi);
		const double phi = Random(0.0, TwoPi);
		// theta is the angle from the z axis and phi the turn around it; theta = 0 gives (0, 0, 1)
		// whatever phi is.
		return Vec3{ std::cos(phi) * std::sin(theta), std::sin(phi) * std::sin(theta), std::cos(theta) };
	}

	Vec3 RandomVec3InsideUnitSphere()
	{
		// Points of the surrounding cube are drawn until one falls inside the sphere. About 52
		// percent do, so the number of draws, three per round, varies with the seed.
		for (;;)
		{
			const double x = 2.0 * Unit() - 1.0;
			const double y = 2.0 * Unit() - 1.0;
			const double z = 2.0 * Unit() - 1.0;
			if (x * x + y * y + z * z < 1.0)
			{
				return Vec3{ x, y, z };
			}
		}
	}

	Vec3 RandomVec3(const double length)
	{
		const Vec3 unit = RandomVec3OnUnitSphere();
		return Vec3{ unit.x * length, unit.y * length, unit.z * length };
	}

	Vec3 RandomVec3(const double x, const double y, const Vec2& zMinMax)
	{
		// The 0 beside a range is only a filler, since a non-null range takes precedence.
		return Make3({ x, nullptr }, { y, nullptr }, { 0, &zMinMax });
	}

	Vec3 RandomVec3(const double x, const Vec2& yMinMax, const double z)
	{
		return Make3({ x, nullptr }, { 0, &yMinMax }, { z, nullptr });
	}

	Vec3 RandomVec3(const Vec2& xMinMax, const double y, const double z)
	{
		return Make3({ 0, &xMinMax }, { y, nullptr }, { z, nullptr });
	}

	Vec3 RandomVec3(const double x, const Vec2& yMinMax, const Vec2& zMinMax)
	{
		return Make3({ x, nullptr }, { 0, &yMinMax }, { 0, &zMinMax });
	}

	Vec3 RandomVec3(const Vec2& xMinMax, const double y, const Vec2& zMinMax)
	{
		return Make3({ 0, &xMinMax }, { y, nullptr }, { 0, &zMinMax });
	}

	Vec3 RandomVec3(const Vec2& xMinMax, const Vec2& yMinMax, const double z)
	{
		return Make3({ 0, &xMinMax }, { 0, &yMinMax }, { z, nullptr });
	}

	Vec3 RandomVec3(const Vec2& xMinMax, const Vec2& yMinMax, const Vec2& zMinMax)
	{
		return Make3({ 0, &xMinMax }, { 0, &yMinMax }, { 0, &zMinMax });
	}

	Vec3 RandomVec3(const double xMax, const double yMax, const double zMax)
	{
		const double px = Closed(0.0, xMax);
		const double py = Closed(0.0, yMax);
		const double pz = Closed(0.0, zMax);
		return Vec3{ px, py, pz };
	}

	// ---- Vec4 ----

	Vec4 RandomVec4(const Vec2& xMinMax, const Vec2& yMinMax, const Vec2& zMinMax, const Vec2& wMinMax)
	{
		const double px = Closed(xMinMax);
		const double py = Closed(yMinMax);
		const double pz = Closed(zMinMax);
		const double pw = Closed(wMinMax);
		return Vec4{ px, py, pz, pw };
	}

	Vec4 RandomVec4(const double xMax, const double yMax, const double zMax, const double wMax)
	{
		// Swapping two of these lines would hand the same draws to other components and change the
		// vectors that a seed gives.
		const double px = Closed(0.0, xMax);
		const double py = Closed(0.0, yMax);
		const double pz = Closed(0.0, zMax);
		const double pw = Closed(0.0, wMax);
		return Vec4{ px, py, pz, pw };
	}
}
