// velkor: internal
#pragma once
// Operators given constants the library's compiler stops the program on, found before a build. AngelScript 2.35
// reports that a constant `bool`, string, `null` or lambda cannot be converted for a bitwise operator, a shift or a
// comparison and then folds the two constants all the same, failing an assertion (`true & 1`, `"s" | 2`,
// `1 >> true`, `true < false`, `null + null`); `-null`, `~null` and `null++` crash it. Such code never builds, so
// refusing it first loses nothing. The operands are judged by their tokens (a literal, possibly in parentheses, or
// a lambda), so a constant variable (`const bool t = true; t & t`) still reaches the library.
#include <optional>
#include <vector>
#include "engine/script/detail/ScriptTokens.hpp"

namespace vlk::detail
{
	/// The first operator among the tokens given constants that would stop the library's compiler.
	[[nodiscard]] std::optional<ScriptCodeFinding> FindConstantOperands(const std::vector<ScriptToken>& tokens);
}
