#pragma once
#include "engine/geometry2d/Vector2D.hpp"
#include "engine/text/Fmt.hpp"

// Text forms of the 2D value types, written by Format and the other FormatBuffer users; every double follows the
// buffer's decimal places. Point also prints through {fmt} placeholders.

namespace vlk
{
	struct FormatBuffer;
	struct Float3;
	struct Float4;
	struct Vec3;
	struct Vec4;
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

	/// "(x, y)"
	void FormatValueInto(FormatBuffer& buffer, const Point& value);

	/// "(x, y)"
	void FormatValueInto(FormatBuffer& buffer, const Vec2& value);

	/// "(x, y)"
	void FormatValueInto(FormatBuffer& buffer, const Float2& value);

	/// "(x, y, z)"
	void FormatValueInto(FormatBuffer& buffer, const Vec3& value);

	/// "(x, y, z)"
	void FormatValueInto(FormatBuffer& buffer, const Float3& value);

	/// "(x, y, z, w)"
	void FormatValueInto(FormatBuffer& buffer, const Vec4& value);

	/// "(x, y, z, w)"
	void FormatValueInto(FormatBuffer& buffer, const Float4& value);

	/// "((_11, _12),(_21, _22),(_31, _32))"
	void FormatValueInto(FormatBuffer& buffer, const Mat3x2& value);

	/// "(x, y, w, h)"
	void FormatValueInto(FormatBuffer& buffer, const Rect& value);

	/// "(x, y, w, h)"
	void FormatValueInto(FormatBuffer& buffer, const RectF& value);

	/// "(x, y, r)"
	void FormatValueInto(FormatBuffer& buffer, const Circle& value);

	/// "(x, y, a, b)"
	void FormatValueInto(FormatBuffer& buffer, const Ellipse& value);

	/// "((x0, y0), (x1, y1))"
	void FormatValueInto(FormatBuffer& buffer, const Line& value);

	/// "((x0, y0), (x1, y1), (x2, y2))"
	void FormatValueInto(FormatBuffer& buffer, const Triangle& value);

	/// "((x0, y0), (x1, y1), (x2, y2))"
	void FormatValueInto(FormatBuffer& buffer, const Bezier2& value);

	/// "((x0, y0), (x1, y1), (x2, y2), (x3, y3))"
	void FormatValueInto(FormatBuffer& buffer, const Bezier3& value);

	/// "((x0, y0), (x1, y1), (x2, y2), (x3, y3))"
	void FormatValueInto(FormatBuffer& buffer, const Quad& value);

	/// "(x, y, w, h, r)"
	void FormatValueInto(FormatBuffer& buffer, const RoundRect& value);

	/// "(r, theta)"
	void FormatValueInto(FormatBuffer& buffer, const Circular& value);

	/// "(center x, center y, r, theta)"
	void FormatValueInto(FormatBuffer& buffer, const OffsetCircular& value);

	namespace detail
	{
		/// "(x, y, z)", each float widened to double.
		void FormatFloat3(FormatBuffer& buffer, const Float3& value);

		/// "(x, y, z, w)", each float widened to double.
		void FormatFloat4(FormatBuffer& buffer, const Float4& value);

		/// "((x0, y0), (x1, y1), (x2, y2), (x3, y3))": the form of Quad and Bezier3.
		void FormatValue_Vec2x4(FormatBuffer& buffer, const Vec2& p0, const Vec2& p1, const Vec2& p2, const Vec2& p3);

		/// "(x, y, w, h, r)"
		void FormatValue_RoundRect(FormatBuffer& buffer, const RoundRect& value);
	}
}

/// Point prints as "(x, y)"; a format spec applies to each coordinate: "{:>3}" gives "(  1,   2)".
template <>
struct fmt::formatter<vlk::Point, char32_t> : vlk::detail::CopiedSpecFormatter
{
	vlk::FmtContext::iterator format(const vlk::Point& value, vlk::FmtContext& ctx) const;
};
