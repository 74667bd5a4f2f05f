// velkor: internal
#pragma once

namespace AngelScript
{
	class asIScriptEngine;
}

namespace vlk::detail
{
	// Stand-ins for the registration steps whose bindings do not exist yet. Each gives the types of its step only
	// the behaviours without which no build succeeds (construction from a copy, or the first constructor, and
	// destruction for values; reference counting for reference types), so that other families' declarations that
	// take or return these types register and run. Each family's own registration replaces its stand-in.

	/// Whether a registration function is one of the stand-ins below.
	[[nodiscard]] bool IsPlaceholder(void (*function)(AngelScript::asIScriptEngine*)) noexcept;

	/// A step whose types need nothing (enums, plain data, namespaces).
	void PlaceholderNothing(AngelScript::asIScriptEngine* engine);
}
