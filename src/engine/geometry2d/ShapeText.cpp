/*
 * Turns each shape into bracketed text by appending to the caller's buffer.text. An overload of
 * FormatValueInto picks the fields and their order, then passes them to FormatList or to a shared
 * helper for three or four numbers. Shapes made of points pass Vec2 values, so FormatList calls
 * back into the Vec2 overload and the brackets nest. Point has a second path at the end, a {fmt}
 * formatter that uses no FormatBuffer and writes to the format context instead.
 */
#include "engine/geometry2d/ShapeText.hpp"
#include <initializer_list>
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
#include "engine/geometry2d/Triangle.hpp"
#include "engine/geometry2d/Vector3D.hpp"
#include "engine/geometry2d/Vector4D.hpp"
#include "engine/text/Format.hpp"

namespace vlk
{
	namespace
	{
		/// "(" the values joined by ", " ")".
		template <class Type>
		void FormatList(FormatBuffer& buffer, const std::initializer_list<Type> values)
		{
			// Text already in the buffer stays in front, which is what lets nested shapes build up
			// one string. An empty list would give "()".
			buffer.text.push_back(U'(');
			bool first = true;

			for (const Type& value : values)
			{
				// The separator goes before every value but the first, so none trails: 1, 2, 3
				// become "(1, 2, 3)".
				if (not first)
				{
					buffer.text.append(U", ", 2);
				}

				// The overload is chosen by Type: a number is written directly, while a Vec2 comes
				// back through FormatList<double> and brings its own brackets.
				FormatValueInto(buffer, value);
				first = false;
			}

			buffer.text.push_back(U')');
		}
	}

	void FormatValueInto(FormatBuffer& buffer, const Point& value)
	{
		FormatList<int32>(buffer, { value.x, value.y });
	}

	void FormatValueInto(FormatBuffer& buffer, const Vec2& value)
	{
		FormatList<double>(buffer, { value.x, value.y });
	}

	void FormatValueInto(FormatBuffer& buffer, const Float2& value)
	{
		// Naming double widens the two floats, so they take the same number path as a Vec2.
		FormatList<double>(buffer, { value.x, value.y });
	}

	void FormatValueInto(FormatBuffer& buffer, const Vec3& value)
	{
		FormatValue_Double3(buffer, value.x, value.y, value.z);
	}

	void FormatValueInto(FormatBuffer& buffer, const Float3& value)
	{
		detail::FormatFloat3(buffer, value);
	}

	void FormatValueInto(FormatBuffer& buffer, const Vec4& value)
	{
		FormatValue_Double4(buffer, value.x, value.y, value.z, value.w);
	}

	void FormatValueInto(FormatBuffer& buffer, const Float4& value)
	{
		detail::FormatFloat4(buffer, value);
	}

	void FormatValueInto(FormatBuffer& buffer, const Mat3x2& value)
	{
		// Three pairs joined by a bare ",".
		buffer.text.push_back(U'(');
		// Each row goes through a temporary Float2, so the pairs keep ", " inside while the commas
		// between them have no space. FormatList would put a space there too, hence the brackets
		// written by hand.
		FormatValueInto(buffer, Float2{ value._11, value._12 });
		buffer.text.push_back(U',');
		FormatValueInto(buffer, Float2{ value._21, value._22 });
		buffer.text.push_back(U',');
		FormatValueInto(buffer, Float2{ value._31, value._32 });
		buffer.text.push_back(U')');
	}

	void FormatValueInto(FormatBuffer& buffer, const Rect& value)
	{
		FormatList<int32>(buffer, { value.x, value.y, value.w, value.h });
	}

	void FormatValueInto(FormatBuffer& buffer, const RectF& value)
	{
		// The last two numbers are the size, not the opposite corner: a box from (1, 2) to (4, 6)
		// lists 1, 2, 3, 4.
		FormatValue_Double4(buffer, value.x, value.y, value.w, value.h);
	}

	void FormatValueInto(FormatBuffer& buffer, const Circle& value)
	{
		FormatList<double>(buffer, { value.x, value.y, value.r });
	}

	void FormatValueInto(FormatBuffer& buffer, const Ellipse& value)
	{
		FormatValue_Double4(buffer, value.x, value.y, value.a, value.b);
	}

	void FormatValueInto(FormatBuffer& buffer, const Line& value)
	{
		FormatList<Vec2>(buffer, { value.begin, value.end });
	}

	void FormatValueInto(FormatBuffer& buffer, const Triangle& value)
	{
		FormatList<Vec2>(buffer, { value.p0, value.p1, value.p2 });
	}

	void FormatValueInto(FormatBuffer& buffer, const Bezier2& value)
	{
		FormatList<Vec2>(buffer, { value.p0, value.p1, value.p2 });
	}

	void FormatValueInto(FormatBuffer& buffer, const Bezier3& value)
	{
		detail::FormatValue_Vec2x4(buffer, value.p0, value.p1, value.p2, value.p3);
	}

	void FormatValueInto(FormatBuffer& buffer, const Quad& value)
	{
		detail::FormatValue_Vec2x4(buffer, value.p0, value.p1, value.p2, value.p3);
	}

	void FormatValueInto(FormatBuffer& buffer, const RoundRect& value)
	{
		detail::FormatValue_RoundRect(buffer, value);
	}

	void FormatValueInto(FormatBuffer& buffer, const Circular& value)
	{
		// The polar fields are written as stored, with no conversion to x and y.
		FormatList<double>(buffer, { value.r, value.theta });
	}

	void FormatValueInto(FormatBuffer& buffer, const OffsetCircular& value)
	{
		// The centre is flattened into the list rather than nested: centre (1, 2), r 3, theta 4
		// lists four plain numbers in that order.
		FormatValue_Double4(buffer, value.center.x, value.center.y, value.r, value.theta);
	}

	namespace detail
	{
		void FormatFloat3(FormatBuffer& buffer, const Float3& value)
		{
			FormatValue_Double3(buffer, value.x, value.y, value.z);
		}

		void FormatFloat4(FormatBuffer& buffer, const Float4& value)
		{
			FormatValue_Double4(buffer, value.x, value.y, value.z, value.w);
		}

		void FormatValue_Vec2x4(FormatBuffer& buffer, const Vec2& p0, const Vec2& p1, const Vec2& p2, const Vec2& p3)
		{
			FormatList<Vec2>(buffer, { p0, p1, p2, p3 });
		}

		void FormatValue_RoundRect(FormatBuffer& buffer, const RoundRect& value)
		{
			FormatList<double>(buffer, { value.x, value.y, value.w, value.h, value.r });
		}
	}
}

vlk::FmtContext::iterator fmt::formatter<vlk::Point, char32_t>::format(
	const vlk::Point& value, vlk::FmtContext& ctx) const
{
	// Without a spec a fixed pattern will do, and no string has to be built.
	if (m_spec.size() == 0)
	{
		return vlk::detail::VFormatToContext(
			ctx, U"({}, {})", fmt::make_format_args<vlk::FmtContext>(value.x, value.y));
	}

	// The spec is pasted into both placeholders, so ">3" makes the pattern "({:>3}, {:>3})". The
	// counts passed to append are the literals' lengths and must change with them.
	const vlk::StringView spec{ m_spec.data(), m_spec.size() };
	vlk::String pattern;
	pattern.append(U"({:", 3);
	pattern.append(spec.data(), spec.size());
	pattern.append(U"}, {:", 5);
	pattern.append(spec.data(), spec.size());
	pattern.append(U"})", 2);
	return vlk::detail::VFormatToContext(ctx, pattern, fmt::make_format_args<vlk::FmtContext>(value.x, value.y));
}
