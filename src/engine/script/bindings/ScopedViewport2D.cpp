// ScopedViewport2D for scripts: the engine guard itself lives in the script's memory, so the viewport it saved is
// set again when the script variable ends.
#include <angelscript.h>
#include <new>
#include "engine/render/2d/ScopedViewport2D.hpp"
#include "engine/script/ScriptOptional.hpp"
#include "engine/script/detail/BindingHelpers.hpp"

using namespace AngelScript;

namespace vlk::detail
{
	namespace
	{
		// Constructs and destroys the engine's viewport guard directly in memory that the script
		// engine supplies. With asCALL_CDECL_OBJLAST that memory arrives as the last parameter,
		// and the wrappers here use placement new on it, so they allocate nothing.
		// ScopedViewport2D must already be registered as a type before its behaviours are added.
		void FromOptional(const OptionalValueBox& viewport, ScopedViewport2D* self)
		{
			new (self) ScopedViewport2D(FromScriptOptional<Rect>(viewport));
		}

		// The first parameter has no name because its value is not needed; its type alone selects
		// this constructor.
		void FromNone(ScriptNoneArgument, ScopedViewport2D* self) { new (self) ScopedViewport2D(none); }

		void FromPositionAndSize(const Point& pos, const Point& size, ScopedViewport2D* self)
		{
			// The two points are joined into one Rect first, the position before the size, so
			// swapping them would compile but give another viewport.
			new (self) ScopedViewport2D(Rect{ pos, size });
		}
	}

	void RegisterScopedViewport2D(asIScriptEngine* engine)
	{
		const char* t = "ScopedViewport2D";
		using V = ScopedViewport2D;
		engine->RegisterObjectBehaviour(t, asBEHAVE_CONSTRUCT, "void f()", asFUNCTION(DefaultConstruct<V>),
			asCALL_CDECL_OBJLAST);
		engine->RegisterObjectBehaviour(t, asBEHAVE_CONSTRUCT, "void f(const Optional<Rect>& in) explicit",
			asFUNCTION(FromOptional), asCALL_CDECL_OBJLAST);
		// The explicit mark stops a script from turning a Rect into a guard by implicit
		// conversion, which would change the viewport unasked.
		engine->RegisterObjectBehaviour(t, asBEHAVE_CONSTRUCT, "void f(const Rect& in) explicit",
			asFUNCTION((ConvertConstruct<V, Rect>)), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectBehaviour(t, asBEHAVE_CONSTRUCT, "void f(None_t) explicit", asFUNCTION(FromNone),
			asCALL_CDECL_OBJLAST);
		engine->RegisterObjectBehaviour(t, asBEHAVE_CONSTRUCT, "void f(int32, int32, int32, int32)",
			asFUNCTION((ValueConstruct<V, int32, int32, int32, int32>)), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectBehaviour(t, asBEHAVE_CONSTRUCT, "void f(const Point& in, int32, int32)",
			asFUNCTION((ValueConstruct<V, const Point&, int32, int32>)), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectBehaviour(t, asBEHAVE_CONSTRUCT, "void f(int32, int32, const Point& in)",
			asFUNCTION((ValueConstruct<V, int32, int32, const Point&>)), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectBehaviour(t, asBEHAVE_CONSTRUCT, "void f(const Point& in, const Point& in)",
			asFUNCTION(FromPositionAndSize), asCALL_CDECL_OBJLAST);
		// Ends the guard without freeing its memory, which still belongs to the script engine.
		engine->RegisterObjectBehaviour(t, asBEHAVE_DESTRUCT, "void f()", asFUNCTION(Destruct<V>),
			asCALL_CDECL_OBJLAST);
	}
}
