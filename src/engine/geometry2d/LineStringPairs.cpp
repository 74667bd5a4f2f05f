/*
 * Tests whether a line string meets another shape by handing each pair to the ShapeMath function
 * for it. Those functions take their arguments in a fixed order, which their names spell out: the
 * line string comes second, except against the two Bezier curves, where it comes first. No
 * geometry is worked out here, so a change to how a pair is tested belongs in ShapeMath.
 */
#include "engine/geometry2d/Bezier.hpp"
#include "engine/geometry2d/Ellipse.hpp"
#include "engine/geometry2d/LineString.hpp"
#include "engine/geometry2d/Polygon.hpp"
#include "engine/geometry2d/Quad.hpp"
#include "engine/geometry2d/Rect.hpp"
#include "engine/geometry2d/RoundRect.hpp"
#include "engine/geometry2d/ShapeMath.hpp"
#include "engine/geometry2d/Triangle.hpp"

namespace vlk
{
	bool LineString::intersects(const Point& other) const
	{
		// Converted to Vec2, the point takes the same test as the Vec2 overload, so the two agree.
		return ShapeMath::Intersects_Vec2_LineString(Vec2{ other }, *this);
	}

	bool LineString::intersects(const Vec2& other) const
	{
		return ShapeMath::Intersects_Vec2_LineString(other, *this);
	}

	bool LineString::intersects(const Line& other) const
	{
		return ShapeMath::Intersects_Line_LineString(other, *this);
	}

	bool LineString::intersects(const Bezier2& other) const
	{
		// The line string goes first here, as in the function's name.
		return ShapeMath::Intersects_LineString_Bezier2(*this, other);
	}

	bool LineString::intersects(const Bezier3& other) const
	{
		return ShapeMath::Intersects_LineString_Bezier3(*this, other);
	}

	bool LineString::intersects(const Rect& other) const
	{
		// The RectF copy lets both rectangle types share one test.
		return ShapeMath::Intersects_RectF_LineString(RectF{ other }, *this);
	}

	bool LineString::intersects(const RectF& other) const
	{
		return ShapeMath::Intersects_RectF_LineString(other, *this);
	}

	bool LineString::intersects(const Circle& other) const
	{
		return ShapeMath::Intersects_Circle_LineString(other, *this);
	}

	bool LineString::intersects(const Ellipse& other) const
	{
		return ShapeMath::Intersects_Ellipse_LineString(other, *this);
	}

	bool LineString::intersects(const Triangle& other) const
	{
		return ShapeMath::Intersects_Triangle_LineString(other, *this);
	}

	bool LineString::intersects(const Quad& other) const
	{
		return ShapeMath::Intersects_Quad_LineString(other, *this);
	}

	bool LineString::intersects(const RoundRect& other) const
	{
		return ShapeMath::Intersects_RoundRect_LineString(other, *this);
	}

	bool LineString::intersects(const Polygon& other) const
	{
		return ShapeMath::Intersects_Polygon_LineString(other, *this);
	}

	bool LineString::intersects(const LineString& other) const
	{
		// Both arguments have the same type, so the compiler would accept them in either order;
		// this line string goes first.
		return ShapeMath::Intersects_LineString_LineString(*this, other);
	}
}
