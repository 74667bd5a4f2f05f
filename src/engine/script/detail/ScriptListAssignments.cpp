#include "engine/script/detail/ScriptListAssignments.hpp"
#include <algorithm>
#include <angelscript.h>
#include <cstdint>
#include <string_view>

using namespace AngelScript;

namespace vlk::detail
{
	namespace
	{
		using Token = ScriptToken;

		[[nodiscard]] bool Is(const Token& token, const std::string_view text) { return IsScriptKeyword(token, text); }

		/// Whether an operand is parsed right after the token: after it a `{` opens a list, not a block.
		[[nodiscard]] bool OperandFollows(const Token& token)
		{
			constexpr std::string_view texts[] = { "+", "-", "*", "/", "%", "**", "&", "|", "^", "<<", ">>", ">>>", "<", ">",
				"<=", ">=", "==", "!=", "&&", "||", "^^", "is", "!is", "and", "or", "xor", "!", "~", "@", "++", "--", "not", "(",
				"[", ",", "?", "return" };
			return IsScriptAssignment(token) ||
				   ((token.kind == asTC_KEYWORD) &&
					   std::any_of(std::begin(texts), std::end(texts), [&](std::string_view t) { return token.text == t; }));
		}

		struct Edit
		{
			std::size_t position;

			char bracket;

			/// Takes the place of the space or tab at `position` rather than going in before it.
			bool replaces;
		};

		class Lists
		{
		public:
			Lists(const std::string& code, const std::vector<Token>& tokens) : m_code{ code }, m_tokens{ tokens } {}

			[[nodiscard]] std::vector<Edit> edits();

		private:
			const std::string& m_code;

			const std::vector<Token>& m_tokens;

			/// Per `{`: the index of its `}` by braces alone (as the library finds a body's end), or the end; per `}`:
			/// the index of its `{`, or the end.
			std::vector<std::size_t> m_match;

			/// Per `{`: whether it opens a list.
			std::vector<std::uint8_t> m_isList;

			/// Whether the `:` at `colon` is a conditional's or a named argument's, not a label's.
			[[nodiscard]] bool colonTakesOperand(std::size_t colon) const;

			/// The edits that bracket the assignments and conditionals among the elements of the list whose `{` is at
			/// `open`; none when it is no list the library can parse.
			void bracketElements(std::size_t open, std::vector<Edit>& out) const;
		};

		bool Lists::colonTakesOperand(const std::size_t colon) const
		{
			// Back to the start of the statement at this depth: a `?` makes it a conditional's, an open bracket a
			// named argument's (or a conditional's inside it).
			int depth = 0;
			for (std::size_t k = colon; k-- > 0;)
			{
				const Token& token = m_tokens[k];
				if (Is(token, ")") || Is(token, "]"))
				{
					++depth;
				}
				else if (Is(token, "(") || Is(token, "["))
				{
					if (--depth < 0)
					{
						return true;
					}
				}
				else if (Is(token, "}") && (m_match[k] < k) && m_isList[m_match[k]])
				{
					// A list is an operand: over it.
					k = m_match[k];
				}
				else if (Is(token, ";") || Is(token, "{") || Is(token, "}"))
				{
					return false;
				}
				else if ((depth == 0) && Is(token, "?"))
				{
					return true;
				}
			}
			return false;
		}

		void Lists::bracketElements(const std::size_t open, std::vector<Edit>& out) const
		{
			const std::size_t close = m_match[open];
			if (close >= m_tokens.size())
			{
				return;
			}
			std::vector<Edit> edits;
			std::vector<char> stack;
			std::size_t first = open + 1;
			bool bracket = false;
			const auto element = [&](const std::size_t end) {
				if (bracket && (end > first))
				{
					const Token& start = m_tokens[first];
					const std::size_t before = start.position;
					const bool spaceBefore = (before > 0) && ((m_code[before - 1] == ' ') || (m_code[before - 1] == '\t'));
					edits.push_back({ spaceBefore ? (before - 1) : before, '(', spaceBefore });
					const Token& last = m_tokens[end - 1];
					const std::size_t after = last.position + last.text.size();
					const bool spaceAfter = (after < m_tokens[end].position) && ((m_code[after] == ' ') || (m_code[after] == '\t'));
					edits.push_back({ after, ')', spaceAfter });
				}
				first = end + 1;
				bracket = false;
			};
			for (std::size_t i = open + 1; i < close; ++i)
			{
				const Token& token = m_tokens[i];
				if (Is(token, "(") || Is(token, "[") || Is(token, "{"))
				{
					stack.push_back(token.text[0]);
				}
				else if (Is(token, ")") || Is(token, "]") || Is(token, "}"))
				{
					const char expected = Is(token, ")") ? '(' : Is(token, "]") ? '[' : '{';
					if (stack.empty() || (stack.back() != expected))
					{
						return;
					}
					stack.pop_back();
				}
				else if (stack.empty())
				{
					if (Is(token, ";"))
					{
						return;
					}
					if (Is(token, ","))
					{
						element(i);
					}
					else if (IsScriptAssignment(token) || Is(token, "?"))
					{
						bracket = true;
					}
				}
			}
			if (!stack.empty())
			{
				return;
			}
			element(close);
			out.insert(out.end(), edits.begin(), edits.end());
		}

		std::vector<Edit> Lists::edits()
		{
			m_match.assign(m_tokens.size(), m_tokens.size());
			std::vector<std::size_t> open;
			for (std::size_t i = 0; i < m_tokens.size(); ++i)
			{
				if (Is(m_tokens[i], "{"))
				{
					open.push_back(i);
				}
				else if (Is(m_tokens[i], "}") && !open.empty())
				{
					m_match[open.back()] = i;
					m_match[i] = open.back();
					open.pop_back();
				}
			}
			// Which `{` opens a list: one where an operand is parsed, and one that is an element of a list.
			m_isList.assign(m_tokens.size(), 0);
			std::vector<Edit> edits;
			for (std::size_t i = 1; i < m_tokens.size(); ++i)
			{
				if (!Is(m_tokens[i], "{"))
				{
					continue;
				}
				const Token& before = m_tokens[i - 1];
				if (OperandFollows(before) || (Is(before, "{") && m_isList[i - 1]) ||
					(Is(before, ":") && colonTakesOperand(i - 1)))
				{
					m_isList[i] = 1;
					bracketElements(i, edits);
				}
			}
			return edits;
		}
	}

	std::string BracketListAssignments(const std::string& code, const std::vector<ScriptToken>& tokens)
	{
		std::vector<Edit> edits = Lists{ code, tokens }.edits();
		if (edits.empty())
		{
			return code;
		}
		std::stable_sort(edits.begin(), edits.end(), [](const Edit& a, const Edit& b) { return a.position < b.position; });
		std::string out;
		out.reserve(code.size() + edits.size());
		std::size_t copied = 0;
		for (const Edit& edit : edits)
		{
			out.append(code, copied, edit.position - copied);
			out.push_back(edit.bracket);
			copied = edit.position + (edit.replaces ? 1 : 0);
		}
		out.append(code, copied, std::string::npos);
		return out;
	}
}
