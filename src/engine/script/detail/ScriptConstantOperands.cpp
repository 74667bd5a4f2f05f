#include "engine/script/detail/ScriptConstantOperands.hpp"
#include <angelscript.h>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>
#include "engine/script/detail/ScriptTokens.hpp"

using namespace AngelScript;

namespace vlk::detail
{
	namespace
	{
		using Token = ScriptToken;

		/// What the compiler knows of an expression's value: a constant of one of these types, or nothing.
		enum class Kind : std::uint8_t
		{
			None,
			Bool,
			Int8,
			Int16,
			Int32,
			Int64,
			UInt8,
			UInt16,
			UInt32,
			UInt64,
			Float,
			Double,
			/// A value of an enumeration.
			Enum,
			String,
			Null,
			Lambda,
		};

		[[nodiscard]] constexpr bool IsInteger(const Kind kind) { return (kind >= Kind::Int8) && (kind <= Kind::UInt64); }

		[[nodiscard]] constexpr bool IsNumber(const Kind kind)
		{
			return IsInteger(kind) || (kind == Kind::Float) || (kind == Kind::Double) || (kind == Kind::Enum);
		}

		[[nodiscard]] constexpr bool IsSigned(const Kind kind)
		{
			return (kind >= Kind::Int8) && (kind <= Kind::Int64);
		}

		[[nodiscard]] bool Is(const Token& token, const std::string_view text) { return IsScriptKeyword(token, text); }

		/// The primitive type a keyword names, or None. On the first byte first: it is asked of most tokens.
		[[nodiscard]] Kind PrimitiveOf(const Token& token)
		{
			if ((token.kind != asTC_KEYWORD) || (token.text.size() < 3))
			{
				return Kind::None;
			}
			const std::string_view t = token.text;
			switch (t[0])
			{
			case 'b':
				return (t == "bool") ? Kind::Bool : Kind::None;
			case 'f':
				return (t == "float") ? Kind::Float : Kind::None;
			case 'd':
				return (t == "double") ? Kind::Double : Kind::None;
			case 'i':
			case 'u':
			{
				const bool u = (t[0] == 'u');
				const std::string_view bits = t.substr(u ? 4 : 3);
				if (t.substr(0, u ? 4 : 3) != (u ? "uint" : "int"))
				{
					return Kind::None;
				}
				if (bits.empty() || (bits == "32"))
				{
					return u ? Kind::UInt32 : Kind::Int32;
				}
				if (bits == "8")
				{
					return u ? Kind::UInt8 : Kind::Int8;
				}
				if (bits == "16")
				{
					return u ? Kind::UInt16 : Kind::Int16;
				}
				return (bits == "64") ? (u ? Kind::UInt64 : Kind::Int64) : Kind::None;
			}
			default:
				return Kind::None;
			}
		}

		/// The type the compiler gives a literal token, or None.
		[[nodiscard]] Kind LiteralOf(const Token& token)
		{
			if (Is(token, "true") || Is(token, "false"))
			{
				return Kind::Bool;
			}
			if (Is(token, "null"))
			{
				return Kind::Null;
			}
			if (token.kind != asTC_VALUE)
			{
				return Kind::None;
			}
			const std::string_view text = token.text;
			if (text.front() == '"')
			{
				return Kind::String;
			}
			if (text.front() == '\'')
			{
				// The engine reads a one-character literal as the character's code.
				return Kind::UInt32;
			}
			const bool bits = (text.size() > 2) && (text[0] == '0') &&
							  ((text[1] == 'x') || (text[1] == 'X') || (text[1] == 'b') || (text[1] == 'B') ||
								  (text[1] == 'o') || (text[1] == 'O'));
			if (!bits && (text.find_first_of(".eE") != std::string_view::npos))
			{
				return ((text.back() == 'f') || (text.back() == 'F')) ? Kind::Float : Kind::Double;
			}
			// Decimal values from 2^31 on are 64-bit, from 2^63 unsigned; other bases are unsigned, 64-bit past 2^32.
			std::size_t start = 0;
			int base = 10;
			if (bits || ((text.size() > 2) && (text[0] == '0') && ((text[1] == 'd') || (text[1] == 'D'))))
			{
				start = 2;
				base = ((text[1] | 0x20) == 'x') ? 16 : ((text[1] | 0x20) == 'b') ? 2 : ((text[1] | 0x20) == 'o') ? 8 : 10;
			}
			std::uint64_t value = 0;
			bool wide = false;
			for (std::size_t k = start; k < text.size(); ++k)
			{
				const char c = static_cast<char>(text[k] | 0x20);
				const int digit = ((c >= '0') && (c <= '9')) ? (c - '0') : ((c >= 'a') && (c <= 'f')) ? (c - 'a' + 10) : -1;
				if ((digit < 0) || (digit >= base))
				{
					continue;
				}
				if (value > (UINT64_MAX - static_cast<std::uint64_t>(digit)) / static_cast<std::uint64_t>(base))
				{
					wide = true;
				}
				value = value * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit);
			}
			if (bits)
			{
				return (wide || (value >> 32)) ? Kind::UInt64 : Kind::UInt32;
			}
			if (wide || (value >> 63))
			{
				return Kind::UInt64;
			}
			return (value >> 31) ? Kind::Int64 : Kind::Int32;
		}

		// What the compiler makes of an operator on constants: the type of the result, and whether it stops the
		// program on the way. Found by building every pair of literal forms with each operator (see the tests).
		struct Folded
		{
			Kind kind = Kind::None;
			bool stops = false;
		};

		[[nodiscard]] Folded FoldUnary(std::string_view op, Kind operand);

		[[nodiscard]] Folded FoldPostfix(std::string_view op, Kind operand);

		[[nodiscard]] Folded FoldCast(Kind to, Kind operand);

		[[nodiscard]] Folded FoldBinary(std::string_view op, Kind left, Kind right);

		/// The binary operator's precedence (higher binds first), or -1.
		[[nodiscard]] int PrecedenceOf(const Token& token)
		{
			const std::string_view t = token.text;
			if ((token.kind != asTC_KEYWORD) || t.empty() || (t.size() > 3))
			{
				return -1;
			}
			const char second = (t.size() > 1) ? t[1] : '\0';
			switch (t[0])
			{
			case '*':
				return (t.size() == 1) ? 10 : (t == "**") ? 11 : -1;
			case '/':
			case '%':
				return (t.size() == 1) ? 10 : -1;
			case '+':
			case '-':
				return (t.size() == 1) ? 9 : -1;
			case '<':
				return (t.size() == 1) ? 4 : (t == "<<") ? 8 : (t == "<=") ? 4 : -1;
			case '>':
				return (t.size() == 1) ? 4 : (t == ">>" || t == ">>>") ? 8 : (t == ">=") ? 4 : -1;
			case '&':
				return (t.size() == 1) ? 7 : (t == "&&") ? 2 : -1;
			case '^':
				return (t.size() == 1) ? 6 : (t == "^^") ? 3 : -1;
			case '|':
				return (t.size() == 1) ? 5 : (t == "||") ? 1 : -1;
			case '=':
				return (t == "==") ? 3 : -1;
			case '!':
				return (t == "!=" || t == "!is") ? 3 : -1;
			case 'i':
				return (t == "is") ? 3 : -1;
			case 'x':
				return (t == "xor") ? 3 : -1;
			case 'a':
				return (t == "and") ? 2 : -1;
			case 'o':
				return (second == 'r') && (t.size() == 2) ? 1 : -1;
			default:
				return -1;
			}
		}

		[[nodiscard]] bool IsPrefix(const Token& token)
		{
			const std::string_view t = token.text;
			if ((token.kind != asTC_KEYWORD) || t.empty() || (t.size() > 3))
			{
				return false;
			}
			switch (t[0])
			{
			case '-':
				return (t.size() == 1) || (t == "--");
			case '+':
				return (t.size() == 1) || (t == "++");
			case '!':
			case '~':
			case '@':
				return t.size() == 1;
			case 'n':
				return t == "not";
			default:
				return false;
			}
		}

		/// Whether a binary operator given null on one side stops the library when the other is an object: all but
		/// the comparisons of handles.
		[[nodiscard]] bool NullStops(const Token& op)
		{
			return !Is(op, "==") && !Is(op, "!=") && !Is(op, "is") && !Is(op, "!is");
		}

		/// Where each token sits: the `{` of the innermost brace around it (or none), and what that brace opens.
		struct Scopes
		{
			enum class Opens : std::uint8_t
			{
				Namespace,
				Class,
				Enum,
				Block,
			};

			static constexpr std::size_t Outside = SIZE_MAX;

			/// Per token: the index of the innermost `{` around it, or Outside.
			std::vector<std::size_t> brace;

			/// Per `{` token index: what it opens, and the index of its `}` (or the end).
			std::unordered_map<std::size_t, std::pair<Opens, std::size_t>> braces;
		};

		/// A declaration of a name the code declares a constant somewhere.
		struct Declaration
		{
			/// The token of the name.
			std::size_t at;

			/// The `{` whose braces bound where the name is seen, or Outside.
			std::size_t scope;

			/// Whether it is seen only after it (a local), not all over its scope (a global or a member).
			bool ordered;

			Kind kind;
		};

		class Checker
		{
		public:
			Checker(const std::vector<Token>& tokens, asIScriptEngine* engine) : m_tokens{ tokens }, m_engine{ engine } {}

			std::optional<ConstantOperandsFinding> run();

		private:
			const std::vector<Token>& m_tokens;

			asIScriptEngine* m_engine;

			Scopes m_scopes;

			/// The declarations of a name, by the `{` of their scope (or Outside), each scope's in order.
			struct Declarations
			{
				std::unordered_map<std::size_t, std::vector<Declaration>> byScope;

				/// The kind the declarations in the file or a namespace share, seen as `N::name`, or None.
				Kind global = Kind::None;

				bool anyGlobal = false;
			};

			/// Names declared constant somewhere, with every declaration of each.
			std::unordered_map<std::string_view, Declarations> m_names;

			/// Values of the code's own enumerations, as "Enumeration::Value".
			std::unordered_set<std::string> m_enumValues;

			/// Lambda bodies still to look through (their `{`).
			std::vector<std::size_t> m_bodies;

			std::optional<ConstantOperandsFinding> m_found;

			std::size_t m_at = 0;

			/// Past it, an expression ends (the end of the range being looked through).
			std::size_t m_end = 0;

			[[nodiscard]] bool atEnd() const { return (m_at >= m_end) || m_found.has_value(); }

			[[nodiscard]] bool at(const std::string_view text) const { return !atEnd() && Is(m_tokens[m_at], text); }

			void stop(const std::size_t op, const bool null = false)
			{
				if (!m_found)
				{
					m_found = ConstantOperandsFinding{ { m_tokens[op].position, std::string{ m_tokens[op].text } }, null };
				}
			}

			void mapScopes();

			/// Whether the `>`, `>>` or `>>>` at `close` ends a template's arguments (`Array<Array<int>>`).
			[[nodiscard]] bool closesTemplate(std::size_t close) const;

			void collectNames();

			[[nodiscard]] Kind resolve(std::size_t at) const;

			[[nodiscard]] Kind resolveQualified(std::size_t first, std::size_t last) const;

			/// From just past an opening bracket: the index of its match (or the end of the range).
			[[nodiscard]] std::size_t matching(std::size_t i) const;

			/// The `}` of the `{` at `open`, by braces alone: the library reads a body so before it parses it, so
			/// `function() { return ( } & 1` is a lambda given to `&`.
			[[nodiscard]] std::size_t bodyEnd(std::size_t open) const
			{
				const auto found = m_scopes.braces.find(open);
				return (found != m_scopes.braces.end()) ? found->second.second : m_tokens.size();
			}

			void scan(std::size_t begin, std::size_t end);

			Kind expression(int minimum);

			/// From the `?` after a condition, in brackets: null when both of its values are.
			[[gnu::noinline]] Kind conditionalRest(Kind condition);

			/// An expression that brackets or a conditional's branch hold, with a conditional of its own.
			Kind expressionOrConditional()
			{
				const Kind kind = expression(0);
				return at("?") ? conditionalRest(kind) : kind;
			}

			/// From a `(` that opens an operand.
			[[gnu::noinline]] Kind bracketed();

			/// `cast<T>(...)`, from its `cast`.
			[[gnu::noinline]] Kind castOf();

			Kind unary();

			Kind primary();

			/// The arguments of a call or an index, from just past its bracket, up to the closing one.
			void arguments(std::string_view closing);

			/// The index of the opening bracket of the closing one at `close`, or the end.
			[[nodiscard]] std::size_t opening(std::size_t close) const;

			/// Whether the tokens from `first` to before `last` are null that is not marked a handle: bare, in
			/// brackets, or a conditional whose two values are.
			[[nodiscard]] bool bareNull(std::size_t first, std::size_t last) const;

			/// Whether an assignment's target that begins at `start` begins there, not inside a larger operand.
			[[nodiscard]] bool targetStarts(std::size_t start) const;

			/// The first `=` whose target is null not marked a handle, or the end.
			[[nodiscard]] std::size_t nullTarget() const;
		};

		std::size_t Checker::opening(const std::size_t close) const
		{
			int depth = 0;
			for (std::size_t k = close + 1; k-- > 0;)
			{
				const Token& token = m_tokens[k];
				if (Is(token, ")") || Is(token, "]") || Is(token, "}"))
				{
					++depth;
				}
				else if ((Is(token, "(") || Is(token, "[") || Is(token, "{")) && (--depth == 0))
				{
					return k;
				}
			}
			return m_tokens.size();
		}

		bool Checker::bareNull(std::size_t first, std::size_t last) const
		{
			while ((last >= first + 2) && Is(m_tokens[first], "(") && (matching(first + 1) == last - 1))
			{
				++first;
				--last;
			}
			if (last == first + 1)
			{
				return Is(m_tokens[first], "null");
			}
			// `c ? null : null`: the first `?` outside brackets is the outermost conditional's.
			int depth = 0;
			int nested = 0;
			std::size_t question = last;
			for (std::size_t k = first; k < last; ++k)
			{
				const Token& token = m_tokens[k];
				if (Is(token, "(") || Is(token, "[") || Is(token, "{"))
				{
					++depth;
				}
				else if (Is(token, ")") || Is(token, "]") || Is(token, "}"))
				{
					--depth;
				}
				else if ((depth == 0) && Is(token, "?"))
				{
					if (question == last)
					{
						question = k;
					}
					else
					{
						++nested;
					}
				}
				else if ((depth == 0) && Is(token, ":") && (question != last))
				{
					if (nested == 0)
					{
						return (question > first) && bareNull(question + 1, k) && bareNull(k + 1, last);
					}
					--nested;
				}
			}
			return false;
		}

		bool Checker::targetStarts(const std::size_t start) const
		{
			if (start == 0)
			{
				return true;
			}
			// A conditional's values are assignments of their own (`c ? h : null = 1` assigns to null), as are a
			// label's statement and a named argument.
			const Token& before = m_tokens[start - 1];
			if (Is(before, ";") || Is(before, "{") || Is(before, "}") || Is(before, ",") || Is(before, "(") ||
				Is(before, "[") || Is(before, "?") || Is(before, ":") || Is(before, "return") || Is(before, "else") ||
				Is(before, "do") || IsScriptAssignment(before))
			{
				return true;
			}
			if (!Is(before, ")"))
			{
				return false;
			}
			// After a statement's head (`if (c) null = 1;`); after any other bracket it is a call's.
			const std::size_t open = opening(start - 1);
			return (open > 0) && (open < m_tokens.size()) &&
				   (Is(m_tokens[open - 1], "if") || Is(m_tokens[open - 1], "while") || Is(m_tokens[open - 1], "for") ||
					   Is(m_tokens[open - 1], "switch"));
		}

		std::size_t Checker::nullTarget() const
		{
			for (std::size_t e = 1; e < m_tokens.size(); ++e)
			{
				if (!Is(m_tokens[e], "="))
				{
					continue;
				}
				const Token& last = m_tokens[e - 1];
				std::size_t start = e - 1;
				if (Is(last, ")"))
				{
					start = opening(e - 1);
					if ((start >= m_tokens.size()) || !bareNull(start + 1, e - 1))
					{
						continue;
					}
				}
				else if (!Is(last, "null"))
				{
					continue;
				}
				if (targetStarts(start))
				{
					return e;
				}
			}
			return m_tokens.size();
		}

		std::size_t Checker::matching(std::size_t i) const
		{
			int depth = 1;
			for (; i < m_tokens.size(); ++i)
			{
				const Token& token = m_tokens[i];
				if (Is(token, "(") || Is(token, "[") || Is(token, "{"))
				{
					++depth;
				}
				else if ((Is(token, ")") || Is(token, "]") || Is(token, "}")) && (--depth == 0))
				{
					return i;
				}
			}
			return i;
		}

		bool Checker::closesTemplate(const std::size_t close) const
		{
			// Back to the `<` that opens it, over what a template's arguments are made of; `1 >> t` has none.
			int depth = 0;
			for (std::size_t k = close + 1; k-- > 0;)
			{
				const Token& token = m_tokens[k];
				if (Is(token, ">") || Is(token, ">>") || Is(token, ">>>"))
				{
					depth += static_cast<int>(token.text.size());
				}
				else if (Is(token, "<"))
				{
					if (--depth == 0)
					{
						return (k > 0) && (m_tokens[k - 1].kind == asTC_IDENTIFIER);
					}
				}
				else if (!((token.kind == asTC_IDENTIFIER) || (PrimitiveOf(token) != Kind::None) || Is(token, ",") ||
							   Is(token, "@") || Is(token, "::") || Is(token, "const") || Is(token, "[") ||
							   Is(token, "]") || Is(token, "auto")))
				{
					return false;
				}
			}
			return false;
		}

		void Checker::mapScopes()
		{
			m_scopes.brace.assign(m_tokens.size(), Scopes::Outside);
			std::vector<std::size_t> open;
			// The start of the current statement's head, to see what a `{` opens.
			std::size_t head = 0;
			for (std::size_t i = 0; i < m_tokens.size(); ++i)
			{
				const Token& token = m_tokens[i];
				m_scopes.brace[i] = open.empty() ? Scopes::Outside : open.back();
				if (Is(token, "{"))
				{
					Scopes::Opens opens = Scopes::Opens::Block;
					for (std::size_t k = head; k < i; ++k)
					{
						const std::string_view word = m_tokens[k].text;
						if ((word == "namespace") && (m_tokens[k].kind == asTC_KEYWORD || m_tokens[k].kind == asTC_IDENTIFIER))
						{
							opens = Scopes::Opens::Namespace;
						}
						else if ((word == "class") || (word == "interface") || (word == "mixin"))
						{
							opens = Scopes::Opens::Class;
						}
						else if (word == "enum")
						{
							opens = Scopes::Opens::Enum;
						}
						else if ((word == "(") || (word == "=") || (word == "function"))
						{
							// A function's or a lambda's body, a list, a block.
							opens = Scopes::Opens::Block;
							break;
						}
					}
					m_scopes.braces[i] = { opens, m_tokens.size() };
					open.push_back(i);
					head = i + 1;
				}
				else if (Is(token, "}"))
				{
					if (!open.empty())
					{
						m_scopes.braces[open.back()].second = i;
						open.pop_back();
					}
					head = i + 1;
				}
				else if (Is(token, ";"))
				{
					head = i + 1;
				}
			}
		}

		void Checker::collectNames()
		{
			// The names declared `const` of a primitive type, or `const auto`, and initialised: the compiler folds
			// their reads when the initial value is a constant. Per declarator token: the token of its type.
			std::unordered_map<std::size_t, std::size_t> constants;
			for (std::size_t i = 0; i + 3 < m_tokens.size(); ++i)
			{
				if (!Is(m_tokens[i], "const") || ((PrimitiveOf(m_tokens[i + 1]) == Kind::None) && !Is(m_tokens[i + 1], "auto")))
				{
					continue;
				}
				for (std::size_t j = i + 2; (j + 1 < m_tokens.size()) && (m_tokens[j].kind == asTC_IDENTIFIER);)
				{
					if (!Is(m_tokens[j + 1], "="))
					{
						break;
					}
					constants.emplace(j, i + 1);
					m_names.try_emplace(m_tokens[j].text);
					// Past the initial value to a `,` at its depth, or stop.
					std::size_t k = j + 2;
					int depth = 0;
					for (; k < m_tokens.size(); ++k)
					{
						const Token& token = m_tokens[k];
						if (Is(token, "(") || Is(token, "[") || Is(token, "{"))
						{
							++depth;
						}
						else if (Is(token, ")") || Is(token, "]") || Is(token, "}"))
						{
							if (--depth < 0)
							{
								break;
							}
						}
						else if ((depth == 0) && (Is(token, ";") || Is(token, ",")))
						{
							break;
						}
					}
					if ((k >= m_tokens.size()) || !Is(m_tokens[k], ","))
					{
						break;
					}
					j = k + 1;
				}
			}
			if (m_names.empty())
			{
				return;
			}
			// Every declaration of those names: a name after the end of a type, or a function's name.
			const auto where = [this](const std::size_t at) {
				// A parameter's scope is the body after its list.
				int depth = 0;
				for (std::size_t k = at; k-- > 0;)
				{
					const Token& token = m_tokens[k];
					if (Is(token, ")") || Is(token, "]"))
					{
						++depth;
					}
					else if ((Is(token, "(") || Is(token, "[")) && (--depth < 0))
					{
						const std::size_t close = matching(k + 1);
						std::size_t body = close + 1;
						while ((body < m_tokens.size()) && !Is(m_tokens[body], "{") && !Is(m_tokens[body], ";") &&
							   !Is(m_tokens[body], "}"))
						{
							++body;
						}
						return std::pair{ (body < m_tokens.size() && Is(m_tokens[body], "{")) ? body : m_scopes.brace[at],
							true };
					}
					else if (Is(token, "{") || Is(token, "}") || Is(token, ";"))
					{
						break;
					}
				}
				const std::size_t scope = m_scopes.brace[at];
				const bool ordered = (scope != Scopes::Outside) &&
									 (m_scopes.braces.at(scope).first == Scopes::Opens::Block);
				return std::pair{ scope, ordered };
			};
			for (std::size_t i = 1; i < m_tokens.size(); ++i)
			{
				const Token& token = m_tokens[i];
				if (token.kind != asTC_IDENTIFIER)
				{
					continue;
				}
				const auto found = m_names.find(token.text);
				if (found == m_names.end())
				{
					continue;
				}
				const Token& before = m_tokens[i - 1];
				const bool closes = Is(before, ">") || Is(before, ">>") || Is(before, ">>>");
				const bool declares = (before.kind == asTC_IDENTIFIER) || (PrimitiveOf(before) != Kind::None) ||
									  Is(before, "auto") || Is(before, "@") || Is(before, "]") || Is(before, "&") ||
									  Is(before, "in") || Is(before, "out") || Is(before, "inout") ||
									  Is(before, "const") || (closes && closesTemplate(i - 1));
				if (!declares || ((i + 1 < m_tokens.size()) && Is(m_tokens[i + 1], "::")))
				{
					continue;
				}
				// `t & t` is no declaration: after a bare `&`, only where a type surely ends (`int &t`).
				if (Is(before, "&") && (i >= 2) && (PrimitiveOf(m_tokens[i - 2]) == Kind::None) &&
					!Is(m_tokens[i - 2], ">") && !Is(m_tokens[i - 2], "]"))
				{
					continue;
				}
				const auto [scope, ordered] = where(i);
				const Scopes::Opens opens = (scope == Scopes::Outside) ? Scopes::Opens::Namespace
																	   : m_scopes.braces.at(scope).first;
				Kind kind = Kind::None;
				// A constant's kind, from its initial value, with the names before it known; a member is none.
				if (const auto constant = constants.find(i); (constant != constants.end()) && (opens != Scopes::Opens::Class))
				{
					const std::optional<ConstantOperandsFinding> finding = m_found;
					m_at = i + 2;
					m_end = m_tokens.size();
					const Kind value = expression(0);
					m_found = finding;
					const bool ends = (m_at < m_tokens.size()) && (Is(m_tokens[m_at], ";") || Is(m_tokens[m_at], ","));
					const Kind declared = Is(m_tokens[constant->second], "auto") ? value : PrimitiveOf(m_tokens[constant->second]);
					const bool fits = (value != Kind::None) && (declared != Kind::None) &&
									  ((declared == Kind::Bool) == (value == Kind::Bool)) &&
									  (IsNumber(value) == IsNumber(declared));
					kind = (ends && fits) ? declared : Kind::None;
				}
				Declarations& declarations = found->second;
				declarations.byScope[scope].push_back({ i, scope, ordered, kind });
				if (opens == Scopes::Opens::Namespace)
				{
					declarations.global = (declarations.anyGlobal && (declarations.global != kind)) ? Kind::None : kind;
					declarations.anyGlobal = true;
				}
			}
		}

		Kind Checker::resolve(const std::size_t at) const
		{
			const auto found = m_names.find(m_tokens[at].text);
			if (found == m_names.end())
			{
				return Kind::None;
			}
			// The declaration of the innermost scope around the read; a local one only from where it is made.
			for (std::size_t scope = m_scopes.brace[at];; scope = m_scopes.brace[scope])
			{
				if (const auto list = found->second.byScope.find(scope); list != found->second.byScope.end())
				{
					const Declaration* best = nullptr;
					bool differ = false;
					for (const Declaration& declaration : list->second)
					{
						if (declaration.ordered && (declaration.at > at))
						{
							break;
						}
						differ = differ || (!declaration.ordered && best && (best->kind != declaration.kind));
						best = &declaration;
					}
					if (best)
					{
						return differ ? Kind::None : best->kind;
					}
				}
				if (scope == Scopes::Outside)
				{
					return Kind::None;
				}
			}
		}

		Kind Checker::resolveQualified(const std::size_t first, const std::size_t last) const
		{
			// `E::A`: a value of the code's enumeration or of one the application registered.
			if (last >= first + 2)
			{
				const std::string key = std::string{ m_tokens[last - 2].text } + "::" + std::string{ m_tokens[last].text };
				if (m_enumValues.contains(key))
				{
					return Kind::Enum;
				}
				if (m_engine)
				{
					for (asUINT e = 0; e < m_engine->GetEnumCount(); ++e)
					{
						const asITypeInfo* type = m_engine->GetEnumByIndex(e);
						if (type->GetName() != m_tokens[last - 2].text)
						{
							continue;
						}
						for (asUINT v = 0; v < type->GetEnumValueCount(); ++v)
						{
							if (type->GetEnumValueByIndex(v, nullptr) == m_tokens[last].text)
							{
								return Kind::Enum;
							}
						}
					}
				}
			}
			// `N::t`, `::t`: a constant of a namespace.
			const auto found = m_names.find(m_tokens[last].text);
			return (found == m_names.end()) ? Kind::None : found->second.global;
		}

		void Checker::arguments(const std::string_view closing)
		{
			while (!atEnd() && !at(closing))
			{
				const std::size_t before = m_at;
				(void)expression(0);
				if (at(",") || at(":") || (m_at == before))
				{
					++m_at;
				}
				else if (!at(closing))
				{
					// Something the expressions do not take (a declaration, a named argument): looked through from
					// here on by the caller.
					return;
				}
			}
			if (at(closing))
			{
				++m_at;
			}
		}

		/// Whether an operand may begin at the token (after the prefix operators).
		[[nodiscard]] bool StartsOperand(const Token& token)
		{
			return (token.kind == asTC_IDENTIFIER) || (token.kind == asTC_VALUE) || Is(token, "(") || Is(token, "::") ||
				   Is(token, "true") || Is(token, "false") || Is(token, "null") || Is(token, "cast") ||
				   (PrimitiveOf(token) != Kind::None);
		}

		Kind Checker::primary()
		{
			const std::size_t start = m_at;
			const Token& token = m_tokens[m_at];
			if (Is(token, "("))
			{
				return bracketed();
			}
			if ((token.kind == asTC_IDENTIFIER) && (token.text == "function") && (m_at + 1 < m_end) &&
				Is(m_tokens[m_at + 1], "("))
			{
				const std::size_t close = matching(m_at + 2);
				if ((close + 1 < m_end) && Is(m_tokens[close + 1], "{"))
				{
					m_bodies.push_back(close + 1);
					m_at = bodyEnd(close + 1) + 1;
					return Kind::Lambda;
				}
				m_at = close + 1;
				return Kind::None;
			}
			if (const Kind to = PrimitiveOf(token); (to != Kind::None) && (m_at + 1 < m_end) && Is(m_tokens[m_at + 1], "("))
			{
				m_at += 2;
				const Kind inner = expression(0);
				if (!at(")"))
				{
					return Kind::None;
				}
				++m_at;
				const Folded folded = FoldCast(to, inner);
				if (folded.stops)
				{
					stop(start);
				}
				return folded.kind;
			}
			if (const Kind literal = LiteralOf(token); literal != Kind::None)
			{
				++m_at;
				return literal;
			}
			if ((token.kind == asTC_IDENTIFIER) || Is(token, "::"))
			{
				// A name, perhaps qualified.
				std::size_t last = m_at;
				bool qualified = Is(token, "::");
				m_at += qualified ? 1 : 0;
				while ((m_at < m_end) && (m_tokens[m_at].kind == asTC_IDENTIFIER))
				{
					last = m_at++;
					if ((m_at + 1 < m_end) && Is(m_tokens[m_at], "::") && (m_tokens[m_at + 1].kind == asTC_IDENTIFIER))
					{
						qualified = true;
						++m_at;
						continue;
					}
					break;
				}
				if (m_tokens[last].kind != asTC_IDENTIFIER)
				{
					return Kind::None;
				}
				return qualified ? resolveQualified(start, last) : resolve(last);
			}
			if (Is(token, "cast"))
			{
				return castOf();
			}
			++m_at;
			return Kind::None;
		}

		Kind Checker::bracketed()
		{
			++m_at;
			Kind inner = expressionOrConditional();
			if (!at(")"))
			{
				return Kind::None;
			}
			++m_at;
			return inner;
		}

		Kind Checker::castOf()
		{
			// `cast<T>(null)` is null to the compiler; no other cast is a constant.
			std::size_t close = m_at + 1;
			if ((close >= m_end) || !Is(m_tokens[close], "<"))
			{
				++m_at;
				return Kind::None;
			}
			while ((close < m_end) && !Is(m_tokens[close], ">") && !Is(m_tokens[close], "("))
			{
				++close;
			}
			if ((close + 1 >= m_end) || !Is(m_tokens[close], ">") || !Is(m_tokens[close + 1], "("))
			{
				++m_at;
				return Kind::None;
			}
			m_at = close + 2;
			Kind inner = expressionOrConditional();
			if (!at(")"))
			{
				return Kind::None;
			}
			++m_at;
			return (inner == Kind::Null) ? Kind::Null : Kind::None;
		}

		Kind Checker::unary()
		{
			// The prefix operators, applied from the innermost out.
			const std::size_t first = m_at;
			while (!atEnd() && IsPrefix(m_tokens[m_at]))
			{
				++m_at;
			}
			const std::size_t operand = m_at;
			if (atEnd() || !StartsOperand(m_tokens[m_at]))
			{
				m_at = first;
				return Kind::None;
			}
			Kind kind = primary();
			// Postfix: members, calls, indexes, increments.
			while (!atEnd())
			{
				if (at(".") && (m_at + 1 < m_end))
				{
					m_at += 2;
					kind = Kind::None;
				}
				else if (at("("))
				{
					++m_at;
					arguments(")");
					kind = Kind::None;
				}
				else if (at("["))
				{
					++m_at;
					arguments("]");
					kind = Kind::None;
				}
				else if (at("++") || at("--"))
				{
					const Folded folded = FoldPostfix(m_tokens[m_at].text, kind);
					if (folded.stops)
					{
						stop(m_at);
					}
					kind = folded.kind;
					++m_at;
				}
				else
				{
					break;
				}
			}
			// Prefix operators from the last (nearest the operand) to the first.
			for (std::size_t p = operand; p-- > first;)
			{
				const Folded folded = FoldUnary(m_tokens[p].text, kind);
				if (folded.stops)
				{
					stop(p);
				}
				kind = folded.kind;
			}
			return kind;
		}

		Kind Checker::conditionalRest(Kind)
		{
			++m_at;
			Kind yes = expressionOrConditional();
			if (!at(":"))
			{
				return Kind::None;
			}
			++m_at;
			Kind no = expressionOrConditional();
			return ((yes == Kind::Null) && (no == Kind::Null)) ? Kind::Null : Kind::None;
		}

		Kind Checker::expression(const int minimum)
		{
			const std::size_t leftStart = m_at;
			Kind left = unary();
			const bool operand = (m_at != leftStart);
			while (!atEnd())
			{
				const int precedence = PrecedenceOf(m_tokens[m_at]);
				if (precedence < minimum || precedence < 0)
				{
					break;
				}
				const std::size_t op = m_at++;
				const std::size_t rightStart = m_at;
				const Kind right = expression(precedence + 1);
				if (m_at == rightStart)
				{
					// No operand after it: looked through from here on by the caller.
					break;
				}
				const Folded folded = FoldBinary(m_tokens[op].text, left, right);
				if (folded.stops)
				{
					stop(op);
				}
				else if (operand && (((left == Kind::Null) && (right == Kind::None)) ||
										((left == Kind::None) && (right == Kind::Null))) &&
						 NullStops(m_tokens[op]) && !closesTemplate(op))
				{
					// Between null and what is no constant, the library stops the program when the other operand
					// is an object, a handle or an array, whatever its operators take; for the rest it is an error.
					stop(op, true);
				}
				left = folded.kind;
			}
			return left;
		}

		void Checker::scan(const std::size_t begin, const std::size_t end)
		{
			m_at = begin;
			m_end = end;
			while (!atEnd())
			{
				const std::size_t before = m_at;
				(void)expression(0);
				m_end = end;
				if (m_at == before)
				{
					++m_at;
				}
			}
		}

		std::optional<ConstantOperandsFinding> Checker::run()
		{
			mapScopes();
			// The code's own enumerations' values.
			for (std::size_t i = 0; i + 2 < m_tokens.size(); ++i)
			{
				if (!Is(m_tokens[i], "enum") || (m_tokens[i + 1].kind != asTC_IDENTIFIER) || !Is(m_tokens[i + 2], "{"))
				{
					continue;
				}
				const std::string type{ m_tokens[i + 1].text };
				int depth = 0;
				for (std::size_t k = i + 3; (k < m_tokens.size()) && !(Is(m_tokens[k], "}") && (depth == 0)); ++k)
				{
					depth += (Is(m_tokens[k], "(") ? 1 : 0) - (Is(m_tokens[k], ")") ? 1 : 0);
					if ((depth == 0) && (m_tokens[k].kind == asTC_IDENTIFIER) &&
						(Is(m_tokens[k - 1], "{") || Is(m_tokens[k - 1], ",")))
					{
						m_enumValues.insert(type + "::" + std::string{ m_tokens[k].text });
					}
				}
			}
			collectNames();
			m_found.reset();
			m_bodies.clear();
			scan(0, m_tokens.size());
			for (std::size_t next = 0; (next < m_bodies.size()) && !m_found; ++next)
			{
				const std::size_t body = m_bodies[next];
				scan(body + 1, bodyEnd(body));
			}
			if (const std::size_t target = nullTarget();
				(target < m_tokens.size()) && (!m_found || (m_tokens[target].position < m_found->position)))
			{
				m_found = ConstantOperandsFinding{ { m_tokens[target].position, "=" }, true, true };
			}
			return m_found;
		}
	}

	std::optional<ConstantOperandsFinding> FindConstantOperands(const std::vector<Token>& tokens, asIScriptEngine* engine)
	{
		return Checker{ tokens, engine }.run();
	}
}

namespace vlk::detail
{
	namespace
	{
		// The tables below are what AngelScript 2.35 does, learnt by building every pair of literal forms with each
		// operator in a process of its own. An operand is a bool, an integer (a character literal too), a
		// floating-point number, a string, null or a lambda; the size and sign of a number never matter.

		[[nodiscard]] bool IsFloating(const Kind kind) { return (kind == Kind::Float) || (kind == Kind::Double); }

		[[nodiscard]] bool IsWhole(const Kind kind) { return IsInteger(kind) || (kind == Kind::Enum); }

		Folded FoldUnary(const std::string_view op, const Kind operand)
		{
			if (operand == Kind::None)
			{
				return {};
			}
			if ((op == "!") || (op == "not"))
			{
				return { (operand == Kind::Bool) ? Kind::Bool : Kind::None, false };
			}
			if ((op == "-") || (op == "+"))
			{
				// Negating null crashes the compiler; `+null` is only an error.
				const Kind kind = IsWhole(operand) ? Kind::Int32 : IsFloating(operand) ? operand : Kind::None;
				return { kind, (op == "-") && (operand == Kind::Null) };
			}
			if (op == "~")
			{
				return { IsWhole(operand) ? Kind::UInt32 : Kind::None, operand == Kind::Null };
			}
			if (op == "@")
			{
				// `@null` is null.
				return { (operand == Kind::Null) ? Kind::Null : Kind::None, false };
			}
			// `++`, `--`: no constant, and null crashes the compiler.
			return { Kind::None, ((op == "++") || (op == "--")) && (operand == Kind::Null) };
		}

		Folded FoldPostfix(const std::string_view op, const Kind operand) { return FoldUnary(op, operand); }

		Folded FoldCast(const Kind to, const Kind operand)
		{
			if (to == Kind::Bool)
			{
				return { (operand == Kind::Bool) ? Kind::Bool : Kind::None, false };
			}
			if (!IsWhole(operand) && !IsFloating(operand))
			{
				return {};
			}
			return { to, false };
		}

		Folded FoldBinary(const std::string_view op, const Kind left, const Kind right)
		{
			if ((left == Kind::None) || (right == Kind::None))
			{
				return {};
			}
			const auto handle = [](const Kind kind) { return (kind == Kind::Null) || (kind == Kind::Lambda); };
			const auto unconvertible = [](const Kind kind) {
				return (kind == Kind::Bool) || (kind == Kind::String) || (kind == Kind::Lambda);
			};
			// Two handles, one of them null, stop it for every operator but these.
			const bool handles = handle(left) && handle(right) && ((left == Kind::Null) || (right == Kind::Null));
			if ((op == "==") || (op == "!="))
			{
				return { (left == right) && (left != Kind::Lambda) && (left != Kind::Null) ? Kind::Bool : Kind::None,
					handles && (left != right) };
			}
			if ((op == "is") || (op == "!is"))
			{
				return { Kind::None, handle(left) && handle(right) && !((left == Kind::Null) && (right == Kind::Null)) };
			}
			if ((op == "&") || (op == "|") || (op == "^"))
			{
				// The operands are made integers, and the compiler folds them even when one cannot be; a
				// floating-point or null operand ends it before that.
				const bool stops = !IsFloating(left) && !IsFloating(right) && (left != Kind::Null) &&
								   (right != Kind::Null) && (unconvertible(left) || unconvertible(right)) &&
								   !(((left == Kind::String) || (left == Kind::Lambda)) &&
									   ((right == Kind::String) || (right == Kind::Lambda)));
				return { (IsWhole(left) && IsWhole(right)) ? Kind::UInt32 : Kind::None, stops || handles };
			}
			if ((op == "<<") || (op == ">>") || (op == ">>>"))
			{
				// The left one must be a bool or an integer for the fold to be reached.
				const bool stops = ((left == Kind::Bool) || IsWhole(left)) && (right != Kind::Null) &&
								   ((left == Kind::Bool) || unconvertible(right));
				return { (IsWhole(left) && (IsWhole(right) || IsFloating(right))) ? Kind::UInt32 : Kind::None,
					stops || handles };
			}
			if ((op == "<") || (op == ">") || (op == "<=") || (op == ">="))
			{
				const bool numbers = (IsWhole(left) || IsFloating(left)) && (IsWhole(right) || IsFloating(right));
				return { numbers ? Kind::Bool : Kind::None, ((left == Kind::Bool) && (right == Kind::Bool)) || handles };
			}
			if ((op == "&&") || (op == "||") || (op == "^^") || (op == "and") || (op == "or") || (op == "xor"))
			{
				return { ((left == Kind::Bool) && (right == Kind::Bool)) ? Kind::Bool : Kind::None, handles };
			}
			// Arithmetic.
			Kind kind = Kind::None;
			if ((IsWhole(left) || IsFloating(left)) && (IsWhole(right) || IsFloating(right)))
			{
				kind = (IsFloating(left) || IsFloating(right)) ? Kind::Double : Kind::Int32;
			}
			return { kind, handles };
		}
	}
}
