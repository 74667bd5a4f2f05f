/*
 * Reads geometry values from wide text streams, and writes Circular and OffsetCircular. Each
 * extraction operator passes ReadValue a lambda listing the fields in text order; ReadForm then
 * alternates separators and fields, and a point among the fields leads back into ReadForm for its
 * own bracketed pair. Failure is reported through the stream's state alone.
 */
#include "engine/geometry2d/ShapeStream.hpp"
#include <istream>
#include <ostream>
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
#include "engine/geometry2d/Vector2D.hpp"
#include "engine/geometry2d/Vector3D.hpp"
#include "engine/geometry2d/Vector4D.hpp"

namespace vlk
{
	namespace
	{
		/// One character, white space skipped before it; which one it is does not matter.
		void SkipSeparator(std::wistream& input)
		{
			// "(1, 2)" and "[1; 2]" therefore read alike, but a separator must be there: in "(1
			// 2)" the 2 is swallowed as the separator and the next number fails on the bracket.
			wchar_t separator{};
			input >> separator;
		}

		// Fallback for plain numbers; the point overloads below are preferred when the field is a
		// Vec2 or Float2.
		template <class Number>
		void ReadField(std::wistream& input, Number& number)
		{
			input >> number;
		}

		// Declared ahead because the point overloads of ReadField call it while its definition
		// calls them.
		template <class... Fields>
		void ReadForm(std::wistream& input, Fields&... fields);

		void ReadField(std::wistream& input, Vec2& point)
		{
			ReadForm(input, point.x, point.y);
		}

		void ReadField(std::wistream& input, Float2& point)
		{
			ReadForm(input, point.x, point.y);
		}

		/// The opening character, then each field and the character after it. A failed stream reads nothing more.
		template <class... Fields>
		void ReadForm(std::wistream& input, Fields&... fields)
		{
			// The comma fold below runs left to right, so argument order is text order; n fields
			// take n + 1 separators.
			SkipSeparator(input);
			((ReadField(input, fields), SkipSeparator(input)), ...);
		}

		/// Reads the form into a copy, so that the value changes only when all of it was read.
		template <class Value, class Read>
		std::wistream& ReadValue(std::wistream& input, Value& value, Read&& read)
		{
			// A failed numeric extraction can store zero in its field, and earlier fields may
			// already have been overwritten, so the reading is done on a copy.
			Value copy = value;
			read(copy);
			// The closing character counts too: "(1, 2" at the end of the input fails on the last
			// separator and leaves value as it was.
			if (not input.fail())
			{
				value = copy;
			}
			return input;
		}
	}

	std::wistream& operator>>(std::wistream& input, Point& value)
	{
		return ReadValue(input, value, [&](Point& v) { ReadForm(input, v.x, v.y); });
	}

	std::wistream& operator>>(std::wistream& input, Vec2& value)
	{
		return ReadValue(input, value, [&](Vec2& v) { ReadForm(input, v.x, v.y); });
	}

	std::wistream& operator>>(std::wistream& input, Float2& value)
	{
		return ReadValue(input, value, [&](Float2& v) { ReadForm(input, v.x, v.y); });
	}

	std::wistream& operator>>(std::wistream& input, Vec3& value)
	{
		return ReadValue(input, value, [&](Vec3& v) { ReadForm(input, v.x, v.y, v.z); });
	}

	std::wistream& operator>>(std::wistream& input, Float3& value)
	{
		return ReadValue(input, value, [&](Float3& v) { ReadForm(input, v.x, v.y, v.z); });
	}

	std::wistream& operator>>(std::wistream& input, Vec4& value)
	{
		return ReadValue(input, value, [&](Vec4& v) { ReadForm(input, v.x, v.y, v.z, v.w); });
	}

	std::wistream& operator>>(std::wistream& input, Float4& value)
	{
		return ReadValue(input, value, [&](Float4& v) { ReadForm(input, v.x, v.y, v.z, v.w); });
	}

	std::wistream& operator>>(std::wistream& input, Mat3x2& value)
	{
		return ReadValue(input, value, [&](Mat3x2& v) {
			// Read as Float2 rows because each pair has its own brackets, as in "((1, 2), (3, 4),
			// (5, 6))". A flat list of six fails: the 1 is taken as the row's opening character
			// and the comma after it is no number.
			Float2 rows[3];
			ReadForm(input, rows[0], rows[1], rows[2]);
			v = Mat3x2{ rows[0].x, rows[0].y, rows[1].x, rows[1].y, rows[2].x, rows[2].y };
		});
	}

	// Four numbers in one pair of brackets, position before size; a negative size is stored as
	// read.
	std::wistream& operator>>(std::wistream& input, Rect& value)
	{
		return ReadValue(input, value, [&](Rect& v) { ReadForm(input, v.x, v.y, v.w, v.h); });
	}

	std::wistream& operator>>(std::wistream& input, RectF& value)
	{
		return ReadValue(input, value, [&](RectF& v) { ReadForm(input, v.x, v.y, v.w, v.h); });
	}

	std::wistream& operator>>(std::wistream& input, Circle& value)
	{
		return ReadValue(input, value, [&](Circle& v) { ReadForm(input, v.x, v.y, v.r); });
	}

	// The centre comes first, then the half axes along x and y, not the full widths.
	std::wistream& operator>>(std::wistream& input, Ellipse& value)
	{
		return ReadValue(input, value, [&](Ellipse& v) { ReadForm(input, v.x, v.y, v.a, v.b); });
	}

	// Nested brackets, as in "((0, 0), (3, 4))": each point consumes its own closing character,
	// then the outer form takes the one that follows.
	std::wistream& operator>>(std::wistream& input, Line& value)
	{
		return ReadValue(input, value, [&](Line& v) { ReadForm(input, v.begin, v.end); });
	}

	std::wistream& operator>>(std::wistream& input, Triangle& value)
	{
		return ReadValue(input, value, [&](Triangle& v) { ReadForm(input, v.p0, v.p1, v.p2); });
	}

	std::wistream& operator>>(std::wistream& input, Quad& value)
	{
		return ReadValue(input, value, [&](Quad& v) { ReadForm(input, v.p0, v.p1, v.p2, v.p3); });
	}

	// Five numbers in a row with no inner brackets around the rectangle. The radius is not
	// compared with the size.
	std::wistream& operator>>(std::wistream& input, RoundRect& value)
	{
		return ReadValue(input, value, [&](RoundRect& v) { ReadForm(input, v.x, v.y, v.w, v.h, v.r); });
	}

	std::wistream& operator>>(std::wistream& input, Bezier2& value)
	{
		return ReadValue(input, value, [&](Bezier2& v) { ReadForm(input, v.p0, v.p1, v.p2); });
	}

	std::wistream& operator>>(std::wistream& input, Bezier3& value)
	{
		return ReadValue(input, value, [&](Bezier3& v) { ReadForm(input, v.p0, v.p1, v.p2, v.p3); });
	}

	std::wistream& operator>>(std::wistream& input, Circular& value)
	{
		return ReadValue(input, value, [&](Circular& v) { ReadForm(input, v.r, v.theta); });
	}

	// The centre is passed as two plain numbers, not as a Vec2, which would demand brackets of its
	// own.
	std::wistream& operator>>(std::wistream& input, OffsetCircular& value)
	{
		return ReadValue(
			input, value, [&](OffsetCircular& v) { ReadForm(input, v.center.x, v.center.y, v.r, v.theta); });
	}

	// The form its extraction operator reads. Digits follow the stream's precision, so a value
	// read back may be rounded.
	std::wostream& operator<<(std::wostream& output, const Circular& value)
	{
		return output << L'(' << value.r << L", " << value.theta << L')';
	}

	// Written flat to match the extraction above; with a bracketed centre, the second bracket
	// would be met where a number is expected.
	std::wostream& operator<<(std::wostream& output, const OffsetCircular& value)
	{
		return output << L'(' << value.center.x << L", " << value.center.y << L", " << value.r << L", "
					  << value.theta << L')';
	}
}
