/*
 * Interpolates and remaps compound values by applying the scalar functions of the header to each
 * component. Line, Triangle and Quad go through the Vec2 overload for their points. Color is the
 * exception: its 8-bit channels go through LerpChannel, which saturates and truncates. The factor
 * t is not clamped, so values outside 0 to 1 extrapolate.
 */
#include "engine/geometry2d/ScalarMath.hpp"
#include "engine/geometry2d/Circle.hpp"
#include "engine/geometry2d/Ellipse.hpp"
#include "engine/geometry2d/Line.hpp"
#include "engine/geometry2d/Quad.hpp"
#include "engine/geometry2d/RectF.hpp"
#include "engine/geometry2d/Triangle.hpp"
#include "engine/geometry2d/Vector3D.hpp"
#include "engine/geometry2d/Vector4D.hpp"
#include "engine/image/Color.hpp"

namespace vlk::Math
{
	namespace
	{
		[[nodiscard]] uint8 LerpChannel(const uint8 a, const uint8 b, const double t) noexcept
		{
			// The channels are promoted to int before the subtraction, so a falling channel works:
			// 200 to 100 at t = 0.25 gives 175.
			const double value = a + (b - a) * t;

			// Outside the channel's range the conversion would be undefined; NaN gives 0.
			if (!(value > 0.0))
			{
				// NaN fails every comparison, so the negated test catches it, where value <= 0.0
				// would let it through to the cast.
				return 0;
			}

			if (value >= 255.0)
			{
				return 255;
			}

			return static_cast<uint8>(value);
		}
	}

	Vec3 Lerp(const Vec3& a, const Vec3& b, const double t) noexcept
	{
		return { Lerp(a.x, b.x, t), Lerp(a.y, b.y, t), Lerp(a.z, b.z, t) };
	}

	Vec4 Lerp(const Vec4& a, const Vec4& b, const double t) noexcept
	{
		return { Lerp(a.x, b.x, t), Lerp(a.y, b.y, t), Lerp(a.z, b.z, t), Lerp(a.w, b.w, t) };
	}

	Color Lerp(const Color& a, const Color& b, const double t) noexcept
	{
		return Color{ LerpChannel(a.r, b.r, t), LerpChannel(a.g, b.g, t), LerpChannel(a.b, b.b, t),
			LerpChannel(a.a, b.a, t) };
	}

	ColorF Lerp(const ColorF& a, const ColorF& b, const double t) noexcept
	{
		// Unlike Color, the channels are not saturated, so extrapolation can leave the range of
		// the two inputs.
		return ColorF{ Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t) };
	}

	HSV Lerp(const HSV& a, const HSV& b, const double t) noexcept
	{
		// Hues of 350 and 10 at t = 0.5 give 180, the long way round, not 0.
		return HSV{ Lerp(a.h, b.h, t), Lerp(a.s, b.s, t), Lerp(a.v, b.v, t), Lerp(a.a, b.a, t) };
	}

	Line Lerp(const Line& a, const Line& b, const double t) noexcept
	{
		return Line{ Lerp(a.begin, b.begin, t), Lerp(a.end, b.end, t) };
	}

	RectF Lerp(const RectF& a, const RectF& b, const double t) noexcept
	{
		// Position and size are interpolated separately, so extrapolating can turn a size
		// negative: a width from 10 to 0 at t = 1.5 gives -5.
		return RectF{ Lerp(a.x, b.x, t), Lerp(a.y, b.y, t), Lerp(a.w, b.w, t), Lerp(a.h, b.h, t) };
	}

	Circle Lerp(const Circle& a, const Circle& b, const double t) noexcept
	{
		return Circle{ Lerp(a.x, b.x, t), Lerp(a.y, b.y, t), Lerp(a.r, b.r, t) };
	}

	Ellipse Lerp(const Ellipse& a, const Ellipse& b, const double t) noexcept
	{
		return Ellipse{ Lerp(a.x, b.x, t), Lerp(a.y, b.y, t), Lerp(a.a, b.a, t), Lerp(a.b, b.b, t) };
	}

	Triangle Lerp(const Triangle& a, const Triangle& b, const double t) noexcept
	{
		// Corners are paired by index, so two triangles listed from different starting corners
		// turn or fold on the way.
		return Triangle{ Lerp(a.p0, b.p0, t), Lerp(a.p1, b.p1, t), Lerp(a.p2, b.p2, t) };
	}

	Quad Lerp(const Quad& a, const Quad& b, const double t) noexcept
	{
		return Quad{ Lerp(a.p0, b.p0, t), Lerp(a.p1, b.p1, t), Lerp(a.p2, b.p2, t), Lerp(a.p3, b.p3, t) };
	}

	Vec2 Remap(const double value, const double a, const double b, const Vec2& s, const Vec2& e) noexcept
	{
		// The value's place in a..b is applied to each component: 5 in 0..10 onto (0, 100)..(20,
		// 0) gives (10, 50). Values outside a..b extrapolate, and a == b divides by zero, as in
		// the scalar form.
		return { Remap(value, a, b, s.x, e.x), Remap(value, a, b, s.y, e.y) };
	}

	Vec3 Remap(const double value, const double a, const double b, const Vec3& s, const Vec3& e) noexcept
	{
		return { Remap(value, a, b, s.x, e.x), Remap(value, a, b, s.y, e.y), Remap(value, a, b, s.z, e.z) };
	}

	Vec4 Remap(const double value, const double a, const double b, const Vec4& s, const Vec4& e) noexcept
	{
		return { Remap(value, a, b, s.x, e.x), Remap(value, a, b, s.y, e.y), Remap(value, a, b, s.z, e.z),
			Remap(value, a, b, s.w, e.w) };
	}
}
