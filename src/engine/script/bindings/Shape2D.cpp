// The edge rectangle in single precision that the textured shapes take.
#include <angelscript.h>
#include <cstddef>
#include "engine/geometry2d/FloatRect.hpp"
#include "engine/script/bindings/Shape2DBindings.hpp"
#include "engine/script/detail/BindingHelpers.hpp"

using namespace AngelScript;

namespace vlk::detail
{
	void RegisterFloatRect(asIScriptEngine* engine)
	{
		constexpr const char* type = "FloatRect";
		engine->RegisterObjectProperty(type, "float left", offsetof(FloatRect, left));
		engine->RegisterObjectProperty(type, "float top", offsetof(FloatRect, top));
		engine->RegisterObjectProperty(type, "float right", offsetof(FloatRect, right));
		engine->RegisterObjectProperty(type, "float bottom", offsetof(FloatRect, bottom));
		engine->RegisterObjectBehaviour(type, asBEHAVE_CONSTRUCT, "void f(const FloatRect &in)",
			asFUNCTION(CopyConstruct<FloatRect>), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectBehaviour(type, asBEHAVE_CONSTRUCT, "void f(float, float, float, float)",
			asFUNCTION((ValueConstruct<FloatRect, float, float, float, float>)), asCALL_CDECL_OBJLAST);
	}
}
