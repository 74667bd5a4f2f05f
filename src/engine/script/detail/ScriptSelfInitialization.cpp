#include "engine/script/detail/ScriptSelfInitialization.hpp"
#include <angelscript.h>
#include <vector>
#include "engine/script/detail/ScriptTokens.hpp"

using namespace AngelScript;

namespace vlk::detail
{
	namespace
	{
		using Token = ScriptToken;

		[[nodiscard]] bool Is(const Token& token, const std::string_view text) { return IsScriptKeyword(token, text); }

		/// Whether a declarator's name may follow this token: the end of a type (`Image`, `int`, `Array<int>`,
		/// `int[]`, `Foo@`, `Foo@ const`).
		[[nodiscard]] bool EndsAType(const std::vector<Token>& tokens, const std::size_t i)
		{
			const Token& token = tokens[i];
			if (token.kind == asTC_IDENTIFIER)
			{
				return true;
			}
			if (token.kind != asTC_KEYWORD)
			{
				return false;
			}
			constexpr std::string_view Primitives[] = { "bool", "int", "int8", "int16", "int32", "int64", "uint",
				"uint8", "uint16", "uint32", "uint64", "float", "double", "auto", ">", ">>", ">>>", "]" };
			for (const std::string_view primitive : Primitives)
			{
				if (token.text == primitive)
				{
					return true;
				}
			}
			if (token.text == "@")
			{
				// `@h = h;` starts no declaration: a type must come before it.
				return (i > 0) && EndsAType(tokens, i - 1) && !Is(tokens[i - 1], "@") && !Is(tokens[i - 1], "const");
			}
			if (token.text == "const")
			{
				// `Node@ const h`: a handle that cannot be set again.
				return (i > 0) && Is(tokens[i - 1], "@") && EndsAType(tokens, i - 1);
			}
			return false;
		}

		/// Tokens looked at, over all declarations: nested lambdas and broken code such as `int a = int b = ...`
		/// make a declaration's scan cross others', so past this many per token the scan gives up and finds
		/// nothing (the build then goes on as the library would have it).
		constexpr std::size_t LooksPerToken = 64;

		struct Budget
		{
			std::size_t left;

			[[nodiscard]] bool spend() noexcept { return (left > 0) && (--left, true); }
		};

		/// From just past an opening bracket: the index just past its match (or the end).
		[[nodiscard]] std::size_t SkipGroup(const std::vector<Token>& tokens, std::size_t i, Budget& budget)
		{
			int depth = 1;
			for (; (i < tokens.size()) && (depth > 0) && budget.spend(); ++i)
			{
				if (Is(tokens[i], "(") || Is(tokens[i], "[") || Is(tokens[i], "{"))
				{
					++depth;
				}
				else if (Is(tokens[i], ")") || Is(tokens[i], "]") || Is(tokens[i], "}"))
				{
					--depth;
				}
			}
			return i;
		}

		/// Whether tokens[i] reads the variable `name`, rather than a member, a namespace's entity or a named
		/// argument of that name.
		[[nodiscard]] bool ReadsName(const std::vector<Token>& tokens, const std::size_t i, const std::string_view name)
		{
			if ((tokens[i].kind != asTC_IDENTIFIER) || (tokens[i].text != name))
			{
				return false;
			}
			if ((i > 0) && (Is(tokens[i - 1], ".") || Is(tokens[i - 1], "::")))
			{
				return false;
			}
			return !((i + 1 < tokens.size()) && Is(tokens[i + 1], ":"));
		}

		struct Initializer
		{
			/// The first read of the name in it.
			std::optional<std::size_t> read;

			/// The index of the `,` that ends it, when another declarator follows.
			std::optional<std::size_t> comma;
		};

		/// The initializer from `i` up to the `;` or `,` that ends it, skipping lambdas. Nothing read when it ends
		/// at a `)` it did not open: a default argument, evaluated where the call is.
		[[nodiscard]] Initializer ScanInitializer(
			const std::vector<Token>& tokens, std::size_t i, const std::string_view name, Budget& budget)
		{
			Initializer result;
			int depth = 0;
			for (; (i < tokens.size()) && budget.spend(); ++i)
			{
				const Token& token = tokens[i];
				if ((token.kind == asTC_IDENTIFIER) && (token.text == "function") && (i + 1 < tokens.size()) &&
					Is(tokens[i + 1], "("))
				{
					// A lambda's parameters and body are its own.
					i = SkipGroup(tokens, i + 2, budget);
					if ((i < tokens.size()) && Is(tokens[i], "{"))
					{
						i = SkipGroup(tokens, i + 1, budget);
					}
					--i;
					continue;
				}
				if (Is(token, "(") || Is(token, "[") || Is(token, "{"))
				{
					++depth;
				}
				else if (Is(token, ")") || Is(token, "]") || Is(token, "}"))
				{
					if (--depth < 0)
					{
						if (Is(token, ")"))
						{
							result.read.reset();
						}
						return result;
					}
				}
				else if ((depth == 0) && Is(token, ";"))
				{
					return result;
				}
				else if ((depth == 0) && Is(token, ","))
				{
					result.comma = i;
					return result;
				}
				else if (!result.read && ReadsName(tokens, i, name))
				{
					result.read = i;
				}
			}
			return result;
		}

		/// The arguments of `name(...)` from just past its `(`: the first read of `name` that is an argument
		/// (after `(`, `,` or an operator), not a parameter's name after its type.
		[[nodiscard]] std::optional<std::size_t> ReadInArguments(
			const std::vector<Token>& tokens, std::size_t i, const std::string_view name, Budget& budget)
		{
			int depth = 1;
			for (; (i < tokens.size()) && (depth > 0) && budget.spend(); ++i)
			{
				const Token& token = tokens[i];
				if (Is(token, "(") || Is(token, "[") || Is(token, "{"))
				{
					++depth;
				}
				else if (Is(token, ")") || Is(token, "]") || Is(token, "}"))
				{
					--depth;
				}
				else if (ReadsName(tokens, i, name) && !EndsAType(tokens, i - 1) && !Is(tokens[i - 1], "&") &&
						 !Is(tokens[i - 1], "in") && !Is(tokens[i - 1], "out") && !Is(tokens[i - 1], "inout"))
				{
					return i;
				}
			}
			return std::nullopt;
		}
	}

	std::optional<ScriptCodeFinding> FindSelfInitialization(const std::vector<Token>& tokens)
	{
		Budget budget{ tokens.size() * LooksPerToken };
		for (std::size_t i = 1; (i + 1 < tokens.size()) && (budget.left > 0); ++i)
		{
			if ((tokens[i].kind != asTC_IDENTIFIER) || !EndsAType(tokens, i - 1))
			{
				continue;
			}
			// The declarators of one declaration: `Image a, b = b.mirrored(), c(c);`.
			for (std::size_t j = i; (j + 1 < tokens.size()) && (tokens[j].kind == asTC_IDENTIFIER);)
			{
				const std::string_view name = tokens[j].text;
				std::optional<std::size_t> read;
				std::optional<std::size_t> comma;
				if (Is(tokens[j + 1], "="))
				{
					const Initializer initializer = ScanInitializer(tokens, j + 2, name, budget);
					read = initializer.read;
					comma = initializer.comma;
				}
				else if (Is(tokens[j + 1], "("))
				{
					read = ReadInArguments(tokens, j + 2, name, budget);
					const std::size_t end = SkipGroup(tokens, j + 2, budget);
					if ((end < tokens.size()) && Is(tokens[end], ","))
					{
						comma = end;
					}
				}
				else if (Is(tokens[j + 1], ","))
				{
					comma = j + 1;
				}
				if (budget.left == 0)
				{
					return std::nullopt;
				}
				if (read)
				{
					return ScriptCodeFinding{ tokens[*read].position, std::string{ name } };
				}
				if (!comma)
				{
					break;
				}
				j = *comma + 1;
			}
		}
		return std::nullopt;
	}
}
