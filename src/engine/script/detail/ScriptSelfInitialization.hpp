// velkor: internal
#pragma once
// Variables read in their own initialization, found before a build. The library declares a variable before it
// compiles the initializer, and warns of a read of one not yet set only for primitives: `Image img = img.mirrored();`
// or `String s(s);` builds, and runs the method on stack memory no constructor has touched. The scan walks the
// library's own tokens, so strings and comments never count.
#include <optional>
#include <vector>
#include "engine/script/detail/ScriptTokens.hpp"

namespace vlk::detail
{
	/// The first declaration among the tokens whose initializer (after `=`, or the arguments of `name(...)`) names the
	/// variable itself other than as a member (`x.name`, `N::name`), a named argument (`name: 1`) or a lambda's own
	/// parameter.
	[[nodiscard]] std::optional<ScriptCodeFinding> FindSelfInitialization(const std::vector<ScriptToken>& tokens);
}
