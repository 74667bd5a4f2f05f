#include "engine/script/detail/ScriptConstantOperands.hpp"
#include <angelscript.h>
#include <vector>
#include "engine/script/detail/ScriptTokens.hpp"

using namespace AngelScript;

namespace vlk::detail
{
	namespace
	{
		using Token = ScriptToken;

		enum class Operand
		{
			Bool,
			String,
			Null,
			Lambda,
			Number,
			/// A name, or a bracketed expression: a constant or not.
			Maybe,
			/// Anything else, or nothing.
			Other,
		};

		[[nodiscard]] bool Is(const Token& token, const std::string_view text) { return IsScriptKeyword(token, text); }

		[[nodiscard]] bool IsOneOf(const Token& token, std::initializer_list<std::string_view> texts)
		{
			for (const std::string_view text : texts)
			{
				if (Is(token, text))
				{
					return true;
				}
			}
			return false;
		}

		[[nodiscard]] Operand KindOf(const Token& token)
		{
			if (Is(token, "true") || Is(token, "false"))
			{
				return Operand::Bool;
			}
			if (Is(token, "null"))
			{
				return Operand::Null;
			}
			if (token.kind == asTC_VALUE)
			{
				return ((token.text.front() == '"') || (token.text.front() == '\'')) ? Operand::String : Operand::Number;
			}
			if (token.kind == asTC_IDENTIFIER)
			{
				return Operand::Maybe;
			}
			return Operand::Other;
		}

		[[nodiscard]] bool IsLambdaStart(const std::vector<Token>& tokens, const std::size_t i)
		{
			return (i + 1 < tokens.size()) && (tokens[i].kind == asTC_IDENTIFIER) && (tokens[i].text == "function") &&
				   Is(tokens[i + 1], "(");
		}

		/// The index of the bracket matching the closing one at `i`, searching back, or nothing.
		[[nodiscard]] std::optional<std::size_t> OpeningOf(const std::vector<Token>& tokens, std::size_t i)
		{
			int depth = 0;
			for (std::size_t k = i + 1; k-- > 0;)
			{
				if (IsOneOf(tokens[k], { ")", "]", "}" }))
				{
					++depth;
				}
				else if (IsOneOf(tokens[k], { "(", "[", "{" }) && (--depth == 0))
				{
					return k;
				}
			}
			return std::nullopt;
		}

		/// The operand ending at `i` (left of an operator), and where it begins.
		[[nodiscard]] Operand LeftOperand(const std::vector<Token>& tokens, std::size_t i, std::size_t& begin)
		{
			begin = i;
			// `(true)`, `((null))`: the literal inside.
			while ((i >= 2) && Is(tokens[i], ")") && Is(tokens[i - 2], "(") && !Is(tokens[i - 1], ")"))
			{
				begin = i - 2;
				i -= 1;
				if (begin > 0 && tokens[begin - 1].kind == asTC_IDENTIFIER)
				{
					// A call, `f(true)`, not a bracketed literal.
					return Operand::Maybe;
				}
			}
			if (Is(tokens[i], "}"))
			{
				// `function(a) { ... }`
				const std::optional<std::size_t> body = OpeningOf(tokens, i);
				if (body && (*body > 0) && Is(tokens[*body - 1], ")"))
				{
					const std::optional<std::size_t> parameters = OpeningOf(tokens, *body - 1);
					if (parameters && (*parameters > 0) && IsLambdaStart(tokens, *parameters - 1))
					{
						begin = *parameters - 1;
						return Operand::Lambda;
					}
				}
				return Operand::Other;
			}
			if (Is(tokens[i], ")"))
			{
				return Operand::Maybe;
			}
			return KindOf(tokens[i]);
		}

		/// The operand starting at `i` (right of an operator), and the index just past it.
		[[nodiscard]] Operand RightOperand(const std::vector<Token>& tokens, std::size_t i, std::size_t& end)
		{
			end = i + 1;
			while ((i + 2 < tokens.size()) && Is(tokens[i], "(") && Is(tokens[i + 2], ")") && !Is(tokens[i + 1], "("))
			{
				i += 1;
				end = i + 2;
			}
			if (IsLambdaStart(tokens, i))
			{
				return Operand::Lambda;
			}
			if (Is(tokens[i], "("))
			{
				return Operand::Maybe;
			}
			return KindOf(tokens[i]);
		}

		[[nodiscard]] bool IsUnconvertible(const Operand kind)
		{
			return (kind == Operand::Bool) || (kind == Operand::String) || (kind == Operand::Null) ||
				   (kind == Operand::Lambda);
		}

		[[nodiscard]] bool IsHandleLike(const Operand kind) { return (kind == Operand::Null) || (kind == Operand::Lambda); }

		/// Whether a token ends a value, so that a `-` after it is a binary one.
		[[nodiscard]] bool EndsAValue(const Token& token)
		{
			return (token.kind == asTC_IDENTIFIER) || (token.kind == asTC_VALUE) ||
				   IsOneOf(token, { ")", "]", "true", "false", "null", "this", "++", "--" });
		}

		/// Whether the operand left of a `<<` that begins at `begin` is the whole left side: a shift chain such as
		/// `Print << 1 << true` shifts the stream, not the 1.
		[[nodiscard]] bool StartsAnExpression(const std::vector<Token>& tokens, const std::size_t begin)
		{
			return (begin == 0) ||
				   !(EndsAValue(tokens[begin - 1]) || IsOneOf(tokens[begin - 1], { "<<", ">>", ">>>", "+", "-", "*", "/",
															   "%", "**", ".", "::", "@" }));
		}
	}

	std::optional<ScriptCodeFinding> FindConstantOperands(const std::vector<Token>& tokens)
	{
		for (std::size_t i = 0; i < tokens.size(); ++i)
		{
			const Token& op = tokens[i];
			if ((op.kind != asTC_KEYWORD) ||
				!IsOneOf(op, { "-", "~", "++", "--", "&", "|", "^", ">>", ">>>", "<<", "<", ">", "<=", ">=", "+", "*",
								 "/", "%", "**", "&&", "||", "^^", "==", "!=" }))
			{
				continue;
			}
			std::size_t lambdaBegin = 0;
			const bool unary = (i == 0) ||
							   !(EndsAValue(tokens[i - 1]) ||
								   (Is(tokens[i - 1], "}") && (LeftOperand(tokens, i - 1, lambdaBegin) == Operand::Lambda)));
			if (IsOneOf(op, { "-", "~", "++", "--" }) && unary && (i + 1 < tokens.size()))
			{
				std::size_t end = 0;
				if (RightOperand(tokens, i + 1, end) == Operand::Null)
				{
					return ScriptCodeFinding{ op.position, std::string{ op.text } };
				}
				continue;
			}
			if (IsOneOf(op, { "++", "--" }) && (i > 0))
			{
				std::size_t begin = 0;
				if (LeftOperand(tokens, i - 1, begin) == Operand::Null)
				{
					return ScriptCodeFinding{ op.position, std::string{ op.text } };
				}
				continue;
			}
			const bool bitwise = IsOneOf(op, { "&", "|", "^", ">>", ">>>" });
			const bool shiftLeft = Is(op, "<<");
			const bool comparison = IsOneOf(op, { "<", ">", "<=", ">=" });
			const bool arithmetic = IsOneOf(op, { "+", "-", "*", "/", "%", "**", "&&", "||", "^^" });
			const bool identity = IsOneOf(op, { "==", "!=" });
			if (!(bitwise || shiftLeft || comparison || arithmetic || identity) || (i == 0) || unary ||
				(i + 1 >= tokens.size()))
			{
				continue;
			}
			std::size_t begin = 0;
			std::size_t end = 0;
			const Operand left = LeftOperand(tokens, i - 1, begin);
			const Operand right = RightOperand(tokens, i + 1, end);
			bool refused = false;
			if (bitwise)
			{
				// Both may be constants, and one cannot become an integer.
				const auto constant = [](const Operand kind) { return kind != Operand::Other; };
				refused = constant(left) && constant(right) && (IsUnconvertible(left) || IsUnconvertible(right));
			}
			else if (shiftLeft)
			{
				// Streams take anything: only lone literals on both sides.
				const auto literal = [](const Operand kind) { return (kind != Operand::Other) && (kind != Operand::Maybe); };
				refused = literal(left) && literal(right) && (IsUnconvertible(left) || IsUnconvertible(right)) &&
						  StartsAnExpression(tokens, begin);
			}
			if (comparison)
			{
				refused = (left == Operand::Bool) && (right == Operand::Bool);
			}
			if (!refused && (bitwise || shiftLeft || comparison || arithmetic))
			{
				refused = IsHandleLike(left) && IsHandleLike(right);
			}
			if (identity)
			{
				refused = IsHandleLike(left) && IsHandleLike(right) &&
						  ((left == Operand::Lambda) || (right == Operand::Lambda));
			}
			if (refused)
			{
				return ScriptCodeFinding{ op.position, std::string{ op.text } };
			}
		}
		return std::nullopt;
	}
}
