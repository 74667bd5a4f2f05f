#pragma once
// Reading the 2D and vector value types from a wide text stream, the form Parse<T> uses: an opening character,
// then each field followed by one separator character ("(x, y)"; nested points for the shapes made of points).
// The separators are read but not checked, so "[1;2]" is the Vec2 (1, 2). A value is changed only when its whole
// form was read.
#include <iosfwd>
#include "engine/text/TypeName.hpp"

namespace vlk
{
	struct Point;
	struct Vec2;
	struct Float2;
	struct Vec3;
	struct Float3;
	struct Vec4;
	struct Float4;
	struct Mat3x2;
	struct Rect;
	struct RectF;
	struct Circle;
	struct Ellipse;
	struct Line;
	struct Triangle;
	struct Quad;
	struct RoundRect;
	struct Bezier2;
	struct Bezier3;
	struct Circular;
	struct OffsetCircular;

	/// (x, y) as int32
	std::wistream& operator>>(std::wistream& input, Point& value);

	/// (x, y)
	std::wistream& operator>>(std::wistream& input, Vec2& value);

	/// (x, y) as float
	std::wistream& operator>>(std::wistream& input, Float2& value);

	/// (x, y, z)
	std::wistream& operator>>(std::wistream& input, Vec3& value);

	/// (x, y, z) as float
	std::wistream& operator>>(std::wistream& input, Float3& value);

	/// (x, y, z, w)
	std::wistream& operator>>(std::wistream& input, Vec4& value);

	/// (x, y, z, w) as float
	std::wistream& operator>>(std::wistream& input, Float4& value);

	/// ((_11, _12), (_21, _22), (_31, _32)) as float
	std::wistream& operator>>(std::wistream& input, Mat3x2& value);

	/// (x, y, w, h) as int32
	std::wistream& operator>>(std::wistream& input, Rect& value);

	/// (x, y, w, h)
	std::wistream& operator>>(std::wistream& input, RectF& value);

	/// (x, y, r)
	std::wistream& operator>>(std::wistream& input, Circle& value);

	/// (x, y, a, b)
	std::wistream& operator>>(std::wistream& input, Ellipse& value);

	/// ((x0, y0), (x1, y1))
	std::wistream& operator>>(std::wistream& input, Line& value);

	/// (p0, p1, p2), each point (x, y)
	std::wistream& operator>>(std::wistream& input, Triangle& value);

	/// (p0, p1, p2, p3), each point (x, y)
	std::wistream& operator>>(std::wistream& input, Quad& value);

	/// (x, y, w, h, r)
	std::wistream& operator>>(std::wistream& input, RoundRect& value);

	/// (p0, p1, p2), each point (x, y)
	std::wistream& operator>>(std::wistream& input, Bezier2& value);

	/// (p0, p1, p2, p3), each point (x, y)
	std::wistream& operator>>(std::wistream& input, Bezier3& value);

	/// (r, theta)
	std::wistream& operator>>(std::wistream& input, Circular& value);

	/// (center x, center y, r, theta)
	std::wistream& operator>>(std::wistream& input, OffsetCircular& value);

	/// "(r, theta)" in the stream's number form.
	std::wostream& operator<<(std::wostream& output, const Circular& value);

	/// "(center x, center y, r, theta)" in the stream's number form.
	std::wostream& operator<<(std::wostream& output, const OffsetCircular& value);

	// The vector types carry the names of their template form in messages, the same on every platform.

	template <>
	struct detail::TypeNameOf<Vec2>
	{
		[[nodiscard]] static String get() { return U"struct vlk::Vector2D<double>"; }
	};

	template <>
	struct detail::TypeNameOf<Float2>
	{
		[[nodiscard]] static String get() { return U"struct vlk::Vector2D<float>"; }
	};

	template <>
	struct detail::TypeNameOf<Vec3>
	{
		[[nodiscard]] static String get() { return U"struct vlk::Vector3D<double>"; }
	};

	template <>
	struct detail::TypeNameOf<Float3>
	{
		[[nodiscard]] static String get() { return U"struct vlk::Vector3D<float>"; }
	};

	template <>
	struct detail::TypeNameOf<Vec4>
	{
		[[nodiscard]] static String get() { return U"struct vlk::Vector4D<double>"; }
	};

	template <>
	struct detail::TypeNameOf<Float4>
	{
		[[nodiscard]] static String get() { return U"struct vlk::Vector4D<float>"; }
	};

	template <>
	struct detail::TypeNameOf<Circular>
	{
		[[nodiscard]] static String get() { return U"struct vlk::CircularBase<double,0>"; }
	};

	template <>
	struct detail::TypeNameOf<OffsetCircular>
	{
		[[nodiscard]] static String get() { return U"struct vlk::OffsetCircularBase<double,0>"; }
	};
}
