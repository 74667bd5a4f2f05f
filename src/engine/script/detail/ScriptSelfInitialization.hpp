// velkor: internal
#pragma once
// Variables read in their own initialization, found before a build. The library declares a variable before it
// compiles the initializer, and warns of a read of one not yet set only for primitives: `Image img = img.mirrored();`
// or `String s(s);` builds, and runs the method on stack memory no constructor has touched. The scan walks the
// library's own tokens, so strings and comments never count.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace AngelScript
{
	class asIScriptEngine;
}

namespace vlk::detail
{
	struct SelfInitialization
	{
		/// Where the read is, in bytes from the start of the code.
		std::size_t position = 0;

		std::string name;
	};

	/// The first declaration of `code` whose initializer (after `=`, or the arguments of `name(...)`) names the
	/// variable itself other than as a member (`x.name`, `N::name`), a named argument (`name: 1`) or a lambda's own
	/// parameter.
	[[nodiscard]] std::optional<SelfInitialization> FindSelfInitialization(
		AngelScript::asIScriptEngine* engine, std::string_view code);
}
