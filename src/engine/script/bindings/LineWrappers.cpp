// Line for scripts: the engine's segment with its own members bound directly; wrappers only for ==, the
// constructors and intersectsAt, whose engine optional becomes a script Optional<Vec2>.
#include <angelscript.h>
#include <cstddef>
#include "engine/geometry2d/Line.hpp"
#include "engine/geometry2d/RectF.hpp"
#include "engine/script/ScriptOptional.hpp"
#include "engine/script/detail/ValueMembers.hpp"
#include "engine/script/detail/BindingHelpers.hpp"

using namespace AngelScript;

namespace vlk::detail
{
	namespace
	{
		OptionalValueBox LineIntersectsAt(const Line& other, const Line* self)
		{
			return ToScriptOptional(self->intersectsAt(other), "Optional<Vec2>");
		}
	}
}

#include "line.inc"
