// Stand-ins for registration steps whose bindings are still to come: each gives its types only the behaviours
// that every build needs, bound to the engine types, so that other families' declarations naming them work.
#include <angelscript.h>
#include <algorithm>
#include <iterator>
#include <string>
#include "engine/font/DrawableText.hpp"
#include "engine/font/Font.hpp"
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
	}

	void PlaceholderNothing(asIScriptEngine*) {}

	void PlaceholderFont(asIScriptEngine* engine) { CopyAndDestroy<Font>(engine, "Font"); }

	void PlaceholderDrawableText(asIScriptEngine* engine) { CopyAndDestroy<DrawableText>(engine, "DrawableText"); }

	bool IsPlaceholder(void (*function)(asIScriptEngine*)) noexcept
	{
		// Each family's registration takes its stand-in out of this list with the stand-in itself.
		constexpr void (*standIns[])(asIScriptEngine*) = {
			&PlaceholderDrawableText,
			&PlaceholderFont,
			&PlaceholderNothing,
		};
		return std::find(std::begin(standIns), std::end(standIns), function) != std::end(standIns);
	}
}
