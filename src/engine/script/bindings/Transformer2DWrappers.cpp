// ScopedViewport2D for scripts: the engine guard itself lives in the script's memory, so the viewport it saved is
// set again when the script variable ends.
#include <angelscript.h>
#include <new>
#include "engine/render/2d/ScopedViewport2D.hpp"
#include "engine/script/ScriptOptional.hpp"
#include "engine/script/detail/BindingHelpers.hpp"
#include "engine/script/detail/ValueMembers.hpp"

using namespace AngelScript;

namespace vlk::detail
{
	namespace
	{
		void FromOptional(const OptionalValueBox& viewport, ScopedViewport2D* self)
		{
			new (self) ScopedViewport2D(FromScriptOptional<Rect>(viewport));
		}

		void FromNone(ScriptNoneArgument, ScopedViewport2D* self) { new (self) ScopedViewport2D(none); }

		void FromPositionAndSize(const Point& pos, const Point& size, ScopedViewport2D* self)
		{
			new (self) ScopedViewport2D(Rect{ pos, size });
		}
	}

}

#include "transformer2d.inc"
