/*
 * Edits and converts a polyline held in its array base class. The in-place forms moveBy, scale and
 * scaleAt narrow down to their Vec2 overloads, which hold the loops; movedBy, scaled and scaledAt
 * run the same code on a copy and leave the original alone. Mutators return the line itself, so
 * calls can be chained.
 */
#include "engine/geometry2d/LineString.hpp"
#include <algorithm>
#include "engine/geometry2d/PolygonBuilder.hpp"
#include "engine/geometry2d/RectF.hpp"
#include "engine/geometry2d/ShapeText.hpp"
#include "engine/geometry2d/Spline2D.hpp"
#include "engine/text/Format.hpp"

namespace vlk
{
	LineString& LineString::operator=(const Array<Point>& points)
	{
		assign(points);
		return *this;
	}

	LineString& LineString::operator=(const base_type& points)
	{
		// The qualified name selects the array's assignment; a plain assignment of points would
		// call this operator again without end.
		base_type::operator=(points);
		return *this;
	}

	LineString& LineString::operator=(base_type&& points) noexcept
	{
		base_type::operator=(std::move(points));
		return *this;
	}

	void LineString::assign(const Array<Point>& points)
	{
		// The iterator range lets each integer Point be converted to a Vec2 as it is stored.
		base_type::assign(points.begin(), points.end());
	}

	void LineString::assign(const base_type& points)
	{
		base_type::assign(points.begin(), points.end());
	}

	LineString& LineString::operator<<(const Vec2& point)
	{
		push_back(point);
		return *this;
	}

	RectF LineString::computeBoundingRect() const noexcept
	{
		return detail::BoundingRectOf(data(), size());
	}

	Spline2D LineString::asSpline(const CloseRing closeRing) const
	{
		return Spline2D{ *this, closeRing, 0.0 };
	}

	LineString LineString::movedBy(const double x, const double y) const
	{
		return LineString{ *this }.moveBy(x, y);
	}

	LineString LineString::movedBy(const Vec2 v) const
	{
		return LineString{ *this }.moveBy(v);
	}

	LineString& LineString::moveBy(const double x, const double y) noexcept
	{
		return moveBy(Vec2{ x, y });
	}

	// v is taken by value, so passing one of the line's own points still moves every point by the
	// same amount.
	LineString& LineString::moveBy(const Vec2 v) noexcept
	{
		for (Vec2& p : *this)
		{
			p = (p + v);
		}

		return *this;
	}

	LineString LineString::scaled(const double s) const
	{
		return LineString{ *this }.scale(s);
	}

	LineString LineString::scaled(const double sx, const double sy) const
	{
		return LineString{ *this }.scale(sx, sy);
	}

	LineString LineString::scaled(const Vec2 s) const
	{
		return LineString{ *this }.scale(s);
	}

	LineString& LineString::scale(const double s) noexcept
	{
		return scale(Vec2{ s, s });
	}

	LineString& LineString::scale(const double sx, const double sy) noexcept
	{
		return scale(Vec2{ sx, sy });
	}

	LineString& LineString::scale(const Vec2 s) noexcept
	{
		for (Vec2& p : *this)
		{
			// Scales about the origin, so a line away from it also changes position; scaleAt keeps
			// a chosen point fixed instead.
			p = { (p.x * s.x), (p.y * s.y) };
		}

		return *this;
	}

	LineString LineString::scaledAt(const Vec2 pos, const double s) const
	{
		return LineString{ *this }.scaleAt(pos, s);
	}

	LineString LineString::scaledAt(const Vec2 pos, const double sx, const double sy) const
	{
		return LineString{ *this }.scaleAt(pos, sx, sy);
	}

	LineString LineString::scaledAt(const Vec2 pos, const Vec2 s) const
	{
		return LineString{ *this }.scaleAt(pos, s);
	}

	LineString& LineString::scaleAt(const Vec2 pos, const double s) noexcept
	{
		return scaleAt(pos, Vec2{ s, s });
	}

	LineString& LineString::scaleAt(const Vec2 pos, const double sx, const double sy) noexcept
	{
		return scaleAt(pos, Vec2{ sx, sy });
	}

	LineString& LineString::scaleAt(const Vec2 pos, const Vec2 s) noexcept
	{
		for (Vec2& p : *this)
		{
			// Scales the offset from pos and adds pos back, so a point at pos stays there. With
			// pos (1, 1) and s (2, 3), the point (3, 5) has offset (2, 4) and becomes (5, 13).
			p = { (((p.x - pos.x) * s.x) + pos.x), (((p.y - pos.y) * s.y) + pos.y) };
		}

		return *this;
	}

	LineString& LineString::fill(const Vec2& v) noexcept
	{
		std::fill(begin(), end(), v);
		return *this;
	}

	LineString& LineString::reverse() noexcept
	{
		std::reverse(begin(), end());
		return *this;
	}

	// std::unique moves the kept points forward and erase cuts off the rest. Only neighbours are
	// compared: A, A, B, B, A becomes A, B, A, so a last point equal to the first remains.
	LineString& LineString::removeConsecutiveDuplicates() noexcept
	{
		// Exact comparison: a NaN point never equals the one before it, so it always stays.
		erase(std::unique(begin(), end()), end());
		return *this;
	}

	LineString& LineString::append(const Array<Vec2>& points)
	{
		// Compares addresses, not contents: only appending the line to itself needs the temporary
		// copy, and the line then holds its points twice.
		if (&points == this)
		{
			// Inserting a vector's own range into it is undefined.
			const Array<Vec2> copy{ points };
			insert(end(), copy.begin(), copy.end());
			return *this;
		}

		insert(end(), points.begin(), points.end());
		return *this;
	}

	void FormatValueInto(FormatBuffer& buffer, const LineString& value)
	{
		buffer.text.push_back(U'{');

		for (size_t i = 0; i < value.size(); ++i)
		{
			// Written before every point but the first, which leaves no separator at the end and
			// gives just the braces for an empty line.
			if (i != 0)
			{
				buffer.text.append(U", ", 2);
			}

			// Picks the overload for a single point, which writes into the same buffer.
			FormatValueInto(buffer, value[i]);
		}

		buffer.text.push_back(U'}');
	}
}
