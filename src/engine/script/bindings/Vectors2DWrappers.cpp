// Point, Vec2 and Float2 for scripts: the engine's own operations bound directly, with wrappers only where the
// script form differs (scalar on the left, ==, the list constructors, and Point's integer division, which must
// raise a script exception rather than a processor trap on a zero divisor).
#include <angelscript.h>
#include <cstddef>
#include "engine/geometry2d/Circle.hpp"
#include "engine/geometry2d/Vector2D.hpp"
#include "engine/geometry2d/Vector3D.hpp"
#include "engine/script/detail/BindingHelpers.hpp"
#include "engine/script/detail/ValueMembers.hpp"

using namespace AngelScript;

namespace vlk::detail
{
	namespace
	{
		// The text the script language itself raises for an integer 1 / 0.
		constexpr const char* DivideByZero = "Divide by zero";

		/// "T opMul_r(S) const": the scalar on the left.
		template <class Result, class Scalar, class Type>
		Result ScalarTimes(const Scalar s, const Type* self)
		{
			return (s * *self);
		}

		// ---- Point's integer division ----

		Point PointDivInt(const int32 n, const Point* self)
		{
			if (n == 0)
			{
				SetScriptException(DivideByZero);
				return *self;
			}
			return (*self / n);
		}

		Point PointDivPoint(const Point& p, const Point* self)
		{
			if ((p.x == 0) || (p.y == 0))
			{
				SetScriptException(DivideByZero);
				return *self;
			}
			return (*self / p);
		}

		Point& PointDivAssignInt(const int32 n, Point* self)
		{
			if (n == 0)
			{
				SetScriptException(DivideByZero);
				return *self;
			}
			return (*self /= n);
		}
	}
}

#include "vectors2d.inc"
