// Polygon for scripts: the engine's polygon, its members bound directly; construction, the truth test, the array
// results and the hole from a script array are small wrappers.
#include <angelscript.h>
#include <utility>
#include "engine/geometry2d/Circle.hpp"
#include "engine/geometry2d/Ellipse.hpp"
#include "engine/geometry2d/Line.hpp"
#include "engine/geometry2d/LineString.hpp"
#include "engine/geometry2d/Polygon.hpp"
#include "engine/geometry2d/Quad.hpp"
#include "engine/geometry2d/Rect.hpp"
#include "engine/geometry2d/RectF.hpp"
#include "engine/geometry2d/RoundRect.hpp"
#include "engine/geometry2d/Shape2D.hpp"
#include "engine/geometry2d/Triangle.hpp"
#include "engine/script/ScriptArray.hpp"
#include "engine/script/detail/BindingHelpers.hpp"
#include "engine/script/detail/ShapeRegistrar.hpp"

using namespace AngelScript;

namespace vlk::detail
{
	namespace
	{
		[[nodiscard]] bool NotEmpty(const Polygon* self)
		{
			return !self->isEmpty();
		}

		[[nodiscard]] CScriptArray* Outer(const Polygon* self)
		{
			return ToScriptArray(self->outer(), "Array<Vec2>");
		}

		[[nodiscard]] CScriptArray* Vertices(const Polygon* self)
		{
			return ToScriptArray(self->vertices(), "Array<Float2>");
		}

		[[nodiscard]] CScriptArray* Indices(const Polygon* self)
		{
			return ToScriptArray(self->indices(), "Array<TriangleIndex>");
		}

		bool AddHoleRing(const CScriptArray& ring, Polygon* self)
		{
			return self->addHole(FromScriptArray<Vec2>(ring));
		}
	}
}

#include "polygon.inc"
