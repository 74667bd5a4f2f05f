// velkor: internal
#pragma once
// Operators given constants the library's compiler stops the program on, found before a build. AngelScript 2.35
// reports that a constant cannot be converted for an operator and then folds the two constants all the same,
// failing an assertion (`true & 1`, `"s" | -2`, `1 >> !true`, `true < false`, `true & int8(1)`); `-null`, `~null`
// and `null++` crash it. Such code never builds, so refusing it first loses nothing. The check types each operand as
// the compiler does: literals (a character literal is an integer), the unary operators, casts to primitives and
// brackets over them, lambdas, the values of enumerations, and names declared `const` with a constant value, seen
// from where they are read. Anything else is no constant, so nothing the library builds is refused.
// A binary operator other than `==`, `!=`, `is` and `!is` between null (bare, bracketed, `@null`, `cast<T>(null)`,
// `c ? null : null`) and a script object, handle or array stops it too (`g - null`, `list + null`, `g && null`),
// whatever the object's operators take; with any other operand it is an error. The check cannot know the other
// operand's type, so it refuses the operator whatever that is, which refuses nothing the library builds.
// Null as the target of `=` (`null = 1`, `(null) = h`, `c ? null : null = x`) crashes it whatever the value; marked
// a handle (`@null = h`, `cast<T>(null) = h`), or with a compound assignment, it is an error.
#include <optional>
#include <vector>
#include "engine/script/detail/ScriptTokens.hpp"

namespace AngelScript
{
	class asIScriptEngine;
}

namespace vlk::detail
{
	struct ConstantOperandsFinding : ScriptCodeFinding
	{
		/// Refused for a null operand, the other's type unknown.
		bool null = false;

		/// Refused for null (not marked a handle) as the target of `=`.
		bool target = false;
	};

	/// The first operator among the tokens given constants that would stop the library's compiler. The engine, when
	/// given, tells the values of the enumerations the application registered.
	[[nodiscard]] std::optional<ConstantOperandsFinding> FindConstantOperands(
		const std::vector<ScriptToken>& tokens, AngelScript::asIScriptEngine* engine = nullptr);
}
