// Stand-ins for registration steps whose bindings are still to come: each gives its types only the behaviours
// that every build needs, bound to the engine types, so that other families' declarations naming them work.
#include <angelscript.h>
#include <algorithm>
#include <iterator>
#include "engine/script/detail/Placeholders.hpp"

using namespace AngelScript;

namespace vlk::detail
{
	void PlaceholderNothing(asIScriptEngine*) {}

	bool IsPlaceholder(void (*function)(asIScriptEngine*)) noexcept
	{
		// Each family's registration takes its stand-in out of this list with the stand-in itself.
		constexpr void (*standIns[])(asIScriptEngine*) = {
			&PlaceholderNothing,
		};
		return std::find(std::begin(standIns), std::end(standIns), function) != std::end(standIns);
	}
}
