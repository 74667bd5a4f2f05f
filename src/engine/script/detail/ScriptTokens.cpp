/*
 * Cuts script code into tokens by asking the engine's own tokenizer at one byte offset after
 * another, and tells assignment operators from other tokens.
 */
#include "engine/script/detail/ScriptTokens.hpp"
#include <angelscript.h>

using namespace AngelScript;

namespace vlk::detail
{
	std::vector<ScriptToken> SignificantScriptTokens(asIScriptEngine* engine, const std::string_view code)
	{
		std::vector<ScriptToken> tokens;
		for (std::size_t pos = 0; pos < code.size();)
		{
			asUINT length = 0;
			const int kind = engine->ParseToken(code.data() + pos, code.size() - pos, &length);
			// A length of 0 still moves on by one byte, so the loop always ends.
			std::size_t size = (length == 0) ? 1 : length;
			size = (size > code.size() - pos) ? (code.size() - pos) : size;
			if ((kind != asTC_WHITESPACE) && (kind != asTC_COMMENT))
			{
				// The text is a view into `code`, which must outlive the tokens.
				tokens.push_back({ pos, code.substr(pos, size), kind });
			}
			pos += size;
		}
		return tokens;
	}

	bool IsScriptAssignment(const ScriptToken& token)
	{
		// `==` and `<=` pass this quick test too; the list below rules them out.
		if ((token.kind != asTC_KEYWORD) || token.text.empty() || (token.text.back() != '='))
		{
			return false;
		}
		constexpr std::string_view assignments[] = { "=", "+=", "-=", "*=", "/=", "%=", "**=", "&=", "|=", "^=", "<<=",
			">>=", ">>>=" };
		for (const std::string_view a : assignments)
		{
			if (token.text == a)
			{
				return true;
			}
		}
		return false;
	}

	static_assert(ScriptKeywordClass == asTC_KEYWORD);
}
