// velkor: internal
#pragma once
// The library's own tokens of script code, without white space and comments, for the checks made before a build.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace AngelScript
{
	class asIScriptEngine;
}

namespace vlk::detail
{
	struct ScriptToken
	{
		/// In bytes from the start of the code.
		std::size_t position;

		std::string_view text;

		/// The library's token class (asTC_IDENTIFIER, asTC_KEYWORD, asTC_VALUE, ...).
		int kind;
	};

	/// What a check before a build found, and where.
	struct ScriptCodeFinding
	{
		/// In bytes from the start of the code.
		std::size_t position = 0;

		/// The variable's name, or the operator.
		std::string text;
	};

	[[nodiscard]] std::vector<ScriptToken> SignificantScriptTokens(
		AngelScript::asIScriptEngine* engine, std::string_view code);

	/// The library's class of keywords and operators (asTC_KEYWORD), for the inline test below.
	inline constexpr int ScriptKeywordClass = 1;

	/// Whether the token is the keyword or operator `text`. Inline, and on the first byte before the rest: the
	/// checks before a build ask it several times of every token.
	[[nodiscard]] inline bool IsScriptKeyword(const ScriptToken& token, const std::string_view text)
	{
		return (token.kind == ScriptKeywordClass) && (token.text.size() == text.size()) && !text.empty() &&
			   (token.text[0] == text[0]) && ((text.size() == 1) || (token.text.substr(1) == text.substr(1)));
	}

	/// Whether the token is `=` or a compound assignment (`+=`, `>>>=`, ...).
	[[nodiscard]] bool IsScriptAssignment(const ScriptToken& token);
}
