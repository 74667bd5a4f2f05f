// Rect and RectF for scripts: the engine's rectangles with their own members bound directly (api/rect.txt);
// wrappers only for the centred constructors, outline's yes/no option and RectF's point test, which takes its
// Vec2 by value.
#include <angelscript.h>
#include <cstddef>
#include "engine/core/Anchor.hpp"
#include "engine/geometry2d/Line.hpp"
#include "engine/geometry2d/LineString.hpp"
#include "engine/geometry2d/Polygon.hpp"
#include "engine/geometry2d/Quad.hpp"
#include "engine/geometry2d/Rect.hpp"
#include "engine/geometry2d/RectF.hpp"
#include "engine/geometry2d/RoundRect.hpp"
#include "engine/geometry2d/Triangle.hpp"
#include "engine/render/texture/TexturedQuad.hpp"
#include "engine/script/detail/ValueMembers.hpp"
#include "engine/script/detail/BindingHelpers.hpp"
#include "engine/script/detail/ScriptTagTypes.hpp"

using namespace AngelScript;

namespace vlk::detail
{
	namespace
	{
		/// Centred on the centre truncated to integers, with integer sizes (the engine's rule for each type).
		template <class R>
		void ConstructCenteredSquare(const ArgCenterVec2 center, const int32 size, R* self)
		{
			new (self) R(Arg::center{ center.value }, size);
		}

		template <class R>
		void ConstructCentered(const ArgCenterVec2 center, const int32 w, const int32 h, R* self)
		{
			new (self) R(Arg::center{ center.value }, w, h);
		}

		template <class R>
		void ConstructCenteredOfSize(const ArgCenterVec2 center, const Point& size, R* self)
		{
			new (self) R(Arg::center{ center.value }, size);
		}

		template <class R>
		LineString Outline(const bool closeRing, const R* self)
		{
			return self->outline(CloseRing{ closeRing });
		}

		bool RectFIntersectsVec2(const Vec2& p, const RectF* self) { return self->intersects(p); }
	}
}

#include "rect.inc"
