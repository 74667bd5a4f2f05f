// Stand-ins for registration steps whose bindings are still to come: each gives its types only the behaviours
// that every build needs, bound to the engine types, so that other families' declarations naming them work.
#include <angelscript.h>
#include <algorithm>
#include <iterator>
#include <string>
#include "engine/render/2d/ScopedViewport2D.hpp"
#include "engine/script/detail/BindingHelpers.hpp"
#include "engine/script/detail/Placeholders.hpp"

using namespace AngelScript;

namespace vlk::detail
{
	namespace
	{
		/// A value type kept alive by copies: the copy constructor and the destructor.
		template <class Type>
		void CopyAndDestroy(asIScriptEngine* engine, const char* name)
		{
			const std::string copy = std::string{ "void f(const " } + name + "&in)";
			engine->RegisterObjectBehaviour(name, asBEHAVE_CONSTRUCT, copy.c_str(), asFUNCTION(CopyConstruct<Type>),
				asCALL_CDECL_OBJLAST);
			engine->RegisterObjectBehaviour(name, asBEHAVE_DESTRUCT, "void f()", asFUNCTION(Destruct<Type>),
				asCALL_CDECL_OBJLAST);
		}

		/// No factory exists yet, so no object of this reference type can be made: releasing does nothing.
		void NoCount(void*) {}
	}

	void PlaceholderNothing(asIScriptEngine*) {}

	void PlaceholderScopedViewport2D(asIScriptEngine* engine)
	{
		// The engine guard has no "set nothing" constructor; the one from a rectangle stands in.
		engine->RegisterObjectBehaviour("ScopedViewport2D", asBEHAVE_CONSTRUCT, "void f(const Rect&in) explicit",
			asFUNCTION((ConvertConstruct<ScopedViewport2D, Rect>)), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectBehaviour("ScopedViewport2D", asBEHAVE_DESTRUCT, "void f()",
			asFUNCTION(Destruct<ScopedViewport2D>), asCALL_CDECL_OBJLAST);
	}

	void PlaceholderTransformer2D(asIScriptEngine* engine)
	{
		engine->RegisterObjectBehaviour("Transformer2D", asBEHAVE_RELEASE, "void f()", asFUNCTION(NoCount),
			asCALL_CDECL_OBJLAST);
	}

	bool IsPlaceholder(void (*function)(asIScriptEngine*)) noexcept
	{
		// Each family's registration takes its stand-in out of this list with the stand-in itself.
		constexpr void (*standIns[])(asIScriptEngine*) = {
			&PlaceholderNothing,
			&PlaceholderScopedViewport2D,
			&PlaceholderTransformer2D,
		};
		return std::find(std::begin(standIns), std::end(standIns), function) != std::end(standIns);
	}
}
