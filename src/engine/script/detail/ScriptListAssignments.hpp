// velkor: internal
#pragma once
// Assignments and conditionals that stand as elements of an initialisation list (`Array<int> a = { x = 1, c ? 2 : 3 };`),
// put in brackets before a build. AngelScript 2.35 compiles such an element and goes on with its value even when it
// failed; where the failure left the value without a type (`{ 3 = 1 }`, `{ s = 1 }` with `s` a String, `{ h += 1 }`
// with `h` a handle, `{ c ? 1 : "s" }`) it then fails an assertion and stops the program. In brackets the failed
// element gets the compiler's placeholder value, and its error is all. A bracketed expression has the same value as a
// bare one, so nothing that builds changes. The brackets take the place of a space or tab beside the element where
// there is one, so that columns stay where the author wrote them; line breaks are never touched.
#include <string>
#include <vector>
#include "engine/script/detail/ScriptTokens.hpp"

namespace vlk::detail
{
	/// `code` with each element of an initialisation list whose outermost operator is an assignment or a conditional
	/// in brackets.
	/// `tokens` are the significant tokens of `code`. A list whose brackets do not match inside it, or that holds a
	/// `;` outside any brackets, is left as it is: the library cannot parse it, so it compiles none of it.
	[[nodiscard]] std::string BracketListAssignments(const std::string& code, const std::vector<ScriptToken>& tokens);
}
