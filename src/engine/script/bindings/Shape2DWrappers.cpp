// The ready-triangulated shapes with their builders, and the edge rectangle in single precision that the textured
// shapes take.
#include <angelscript.h>
#include <cstddef>
#include <new>
#include <utility>
#include "engine/geometry2d/FloatRect.hpp"
#include "engine/geometry2d/Line.hpp"
#include "engine/geometry2d/Polygon.hpp"
#include "engine/geometry2d/RectF.hpp"
#include "engine/geometry2d/Shape2D.hpp"
#include "engine/script/ScriptArray.hpp"
#include "engine/script/detail/BindingHelpers.hpp"
#include "engine/script/detail/ValueMembers.hpp"

using namespace AngelScript;

namespace vlk::detail
{
	namespace
	{
		/// The engine takes the arrays unchecked and later reads vertices through the indices; an index past the
		/// vertices makes the empty shape instead.
		void FromArrays(const CScriptArray& vertices, const CScriptArray& indices, Shape2D* self)
		{
			Array<Float2> points = FromScriptArray<Float2>(vertices);
			Array<TriangleIndex> triangles = FromScriptArray<TriangleIndex>(indices);
			const std::size_t count = points.size();
			for (const TriangleIndex& t : triangles)
			{
				if ((t.i0 >= count) || (t.i1 >= count) || (t.i2 >= count))
				{
					new (self) Shape2D();
					return;
				}
			}
			new (self) Shape2D(std::move(points), std::move(triangles));
		}

		/// A negative count of steps makes no staircase.
		Shape2D Stairs(const Vec2& base, const double w, const double h, const int32 steps, const bool upStairs)
		{
			return Shape2D::Stairs(base, w, h, (steps < 0) ? 0u : static_cast<uint32>(steps), upStairs);
		}
	}
}

#include "shape2d.inc"
