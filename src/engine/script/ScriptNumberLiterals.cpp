// How the floating literals of a build get the engine parser's values (the header says why). ScriptBuilder's
// buildModule runs one rewrite over all sections of a build before they reach the library. Only literals the
// library would read to other bits are touched; each becomes a constant of the literal's own length, declared in a
// section of its own, or, glued to a word or past the cap of names, the exact expression in parentheses.
#include "engine/script/ScriptNumberLiterals.hpp"
#include <angelscript.h>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <unordered_set>
#include "engine/text/Parse.hpp"
#include "engine/text/String.hpp"

using namespace AngelScript;

namespace vlk
{
	namespace
	{
		constexpr std::string_view NameCharacters = "_0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

		[[nodiscard]] bool IsWordCharacter(const char c) noexcept
		{
			return ((c >= '0') && (c <= '9')) || ((c >= 'A') && (c <= 'Z')) || ((c >= 'a') && (c <= 'z')) ||
				(c == '_') || (static_cast<unsigned char>(c) >= 0x80);
		}

		/// `mantissa` times two to the `exponent`, as products or quotients of exactly representable factors:
		/// every step is exact, so the library's constant folding gives the value itself.
		[[nodiscard]] std::string ScaledExpression(const uint64_t mantissa, int exponent, const int maxStep,
			const char* suffix)
		{
			// Appended piece by piece: GCC 12 warns falsely on an inlined concatenation with a literal first.
			std::string text{ "(" };
			text.append(std::to_string(mantissa)).append(".0").append(suffix);
			while (exponent != 0)
			{
				const int step = std::min(std::abs(exponent), maxStep);
				text.append((exponent > 0) ? "*" : "/");
				text.append(std::to_string(uint64_t{ 1 } << step)).append(".0").append(suffix);
				exponent += (exponent > 0) ? -step : step;
			}
			text.append(")");
			return text;
		}

		/// Names of the global namespace the library already knows and that start with "_".
		void CollectRegisteredNames(asIScriptEngine* engine, std::unordered_set<std::string>& names)
		{
			auto add = [&names](const char* name) {
				if (name && (name[0] == '_'))
				{
					names.insert(name);
				}
			};
			for (asUINT i = 0; i < engine->GetGlobalFunctionCount(); ++i)
			{
				add(engine->GetGlobalFunctionByIndex(i)->GetName());
			}
			for (asUINT i = 0; i < engine->GetGlobalPropertyCount(); ++i)
			{
				const char* name = nullptr;
				engine->GetGlobalPropertyByIndex(i, &name);
				add(name);
			}
			for (asUINT i = 0; i < engine->GetObjectTypeCount(); ++i)
			{
				add(engine->GetObjectTypeByIndex(i)->GetName());
			}
			for (asUINT i = 0; i < engine->GetEnumCount(); ++i)
			{
				add(engine->GetEnumByIndex(i)->GetName());
			}
			for (asUINT i = 0; i < engine->GetTypedefCount(); ++i)
			{
				add(engine->GetTypedefByIndex(i)->GetName());
			}
			for (asUINT i = 0; i < engine->GetFuncdefCount(); ++i)
			{
				add(engine->GetFuncdefByIndex(i)->GetName());
			}
		}

		struct Literal
		{
			std::string* section;

			std::size_t pos;

			std::size_t length;

			/// Whether the tokens around it leave it a value of an expression; elsewhere it is an error the library
			/// must report as it reads it, and a name there could make a declaration of it.
			bool inExpression;
		};

		struct Token
		{
			std::string_view text;

			int tokenClass;
		};

		[[nodiscard]] bool IsWord(const std::string_view text) noexcept
		{
			return !text.empty() && (((text[0] >= 'a') && (text[0] <= 'z')) || ((text[0] >= 'A') && (text[0] <= 'Z')));
		}

		/// What may stand before a value: an operator or opening mark, or one of the words that take an expression.
		[[nodiscard]] bool MayPrecedeValue(const Token* token) noexcept
		{
			if (!token || (token->tokenClass != asTC_KEYWORD))
			{
				return false;
			}
			if (IsWord(token->text))
			{
				return (token->text == "return") || (token->text == "case") || (token->text == "and") ||
					(token->text == "or") || (token->text == "xor") || (token->text == "not") || (token->text == "else") ||
					(token->text == "do");
			}
			return (token->text != ")") && (token->text != "]");
		}

		/// What may follow a value: an operator or closing mark.
		[[nodiscard]] bool MayFollowValue(const Token* token) noexcept
		{
			if (!token || (token->tokenClass != asTC_KEYWORD))
			{
				return false;
			}
			if (IsWord(token->text))
			{
				return (token->text == "and") || (token->text == "or") || (token->text == "xor");
			}
			return (token->text != "(") && (token->text != "[") && (token->text != "{") && (token->text != "@") &&
				(token->text != "::") && (token->text != ".");
		}
	}

	ScriptNumberLiterals::ScriptNumberLiterals(const asIScriptEngine* engine)
		: m_engine{ engine }
	{}

	bool ScriptNumberLiterals::IsFloatingLiteral(const std::string_view token, bool& isFloat) noexcept
	{
		isFloat = false;
		if (token.empty())
		{
			return false;
		}
		const char first = token[0];
		if (!(((first >= '0') && (first <= '9')) || ((first == '.') && (token.size() > 1))))
		{
			return false;
		}
		if ((token.size() > 1) && (first == '0'))
		{
			// 0x, 0b, 0o and 0d start integers in other bases.
			const char base = token[1];
			if ((base == 'x') || (base == 'X') || (base == 'b') || (base == 'B') || (base == 'o') || (base == 'O') ||
				(base == 'd') || (base == 'D'))
			{
				return false;
			}
		}
		bool floating = false;
		for (const char c : token)
		{
			floating = floating || (c == '.') || (c == 'e') || (c == 'E');
		}
		if (!floating)
		{
			return false;
		}
		const char last = token.back();
		isFloat = (last == 'f') || (last == 'F');
		return true;
	}

	std::optional<double> ScriptNumberLiterals::LibraryValue(const std::string_view digits) noexcept
	{
		// The library's own reading: integer digits by ×10 and +, fraction digits by a running power of 0.1,
		// then one multiplication by pow(10, exponent).
		double value = 0;
		double fraction = 0.1;
		std::size_t c = 0;
		auto digitAt = [&digits](const std::size_t i) { return (i < digits.size()) && (digits[i] >= '0') && (digits[i] <= '9'); };
		for (; digitAt(c); ++c)
		{
			value = value * 10 + double(digits[c] - '0');
		}
		if ((c < digits.size()) && (digits[c] == '.'))
		{
			for (++c; digitAt(c); ++c)
			{
				value += fraction * double(digits[c] - '0');
				fraction *= 0.1;
			}
		}
		int exponent = 0;
		if ((c < digits.size()) && ((digits[c] == 'e') || (digits[c] == 'E')))
		{
			++c;
			bool negative = false;
			if ((c < digits.size()) && ((digits[c] == '-') || (digits[c] == '+')))
			{
				negative = (digits[c] == '-');
				++c;
			}
			for (; digitAt(c); ++c)
			{
				if (exponent > (std::numeric_limits<int>::max() - 9) / 10)
				{
					return std::nullopt;
				}
				exponent = exponent * 10 + int(digits[c] - '0');
			}
			exponent = negative ? -exponent : exponent;
		}
		if (exponent != 0)
		{
			value *= std::pow(10.0, double(exponent));
		}
		return value;
	}

	namespace
	{
		/// The value as mantissa times a power of two, both integers, which the library evaluates without rounding.
		template <class Float, class Bits>
		[[nodiscard]] std::string ExactExpressionOf(const Float value, const char* infinity, const char* zero,
			const char* suffix)
		{
			constexpr int Fraction = std::numeric_limits<Float>::digits - 1;
			constexpr int Bias = std::numeric_limits<Float>::max_exponent - 1;
			if (std::isinf(value))
			{
				return infinity;
			}
			const Bits bits = std::bit_cast<Bits>(std::fabs(value));
			const int biased = static_cast<int>(bits >> Fraction);
			uint64_t mantissa = bits & ((Bits{ 1 } << Fraction) - 1);
			int exponent = 1 - Bias - Fraction;
			if (biased != 0)
			{
				mantissa |= (uint64_t{ 1 } << Fraction);
				exponent = biased - Bias - Fraction;
			}
			if (mantissa == 0)
			{
				return zero;
			}
			while ((mantissa & 1) == 0)
			{
				mantissa >>= 1;
				++exponent;
			}
			return ScaledExpression(mantissa, exponent, Fraction, suffix);
		}
	}

	std::string ScriptNumberLiterals::ExactExpression(const double value)
	{
		return ExactExpressionOf<double, uint64_t>(value, "(1e300*1e300)", "0.0", "");
	}

	std::string ScriptNumberLiterals::ExactExpression(const float value)
	{
		return ExactExpressionOf<float, uint32_t>(value, "(1e30f*1e30f)", "0.0f", "f");
	}

	// Every section is tokenised before anything is replaced, so that each literal is judged by the tokens around
	// it and every identifier of the build is known; the names the library already has and that start with "_"
	// join them, since every made name starts so. Then each literal whose two readings differ gets its replacement:
	// one name per literal text, names of each length counted up through the name characters past every name
	// taken, and the exact expression itself where no name of that length is left.
	void ScriptNumberLiterals::rewrite(std::vector<std::string*>& sections)
	{
		auto* engine = const_cast<asIScriptEngine*>(m_engine);
		std::unordered_set<std::string> taken;
		std::vector<Literal> literals;
		std::vector<Token> tokens;
		for (std::string* section : sections)
		{
			const std::string& code = *section;
			tokens.clear();
			// Literal positions in `literals` from here on, with the index of their token.
			const std::size_t firstLiteral = literals.size();
			std::vector<std::size_t> tokenOf;
			for (std::size_t pos = 0; pos < code.size();)
			{
				asUINT length = 0;
				const int tokenClass = engine->ParseToken(code.data() + pos, code.size() - pos, &length);
				const std::size_t size = (length == 0) ? 1 : std::min<std::size_t>(length, code.size() - pos);
				const std::string_view token{ code.data() + pos, size };
				bool isFloat = false;
				if (tokenClass == asTC_IDENTIFIER)
				{
					taken.emplace(token);
				}
				else if ((tokenClass == asTC_VALUE) && IsFloatingLiteral(token, isFloat))
				{
					literals.push_back({ section, pos, size, false });
					tokenOf.push_back(tokens.size());
				}
				if ((tokenClass != asTC_WHITESPACE) && (tokenClass != asTC_COMMENT))
				{
					tokens.push_back({ token, tokenClass });
				}
				pos += size;
			}
			for (std::size_t i = firstLiteral; i < literals.size(); ++i)
			{
				const std::size_t at = tokenOf[i - firstLiteral];
				const Token* before = (at > 0) ? &tokens[at - 1] : nullptr;
				const Token* after = (at + 1 < tokens.size()) ? &tokens[at + 1] : nullptr;
				literals[i].inExpression = MayPrecedeValue(before) && MayFollowValue(after);
			}
		}
		if (literals.empty())
		{
			return;
		}
		CollectRegisteredNames(engine, taken);

		// One name per literal text, and at most MaxNames per build; names by length, counted up in the name
		// characters. Each name is a global of the library, whose compiler keeps a global's id in 16 signed bits
		// when it compiles an initialisation list ("Array<int> a = { 1 };"): past id 32767 it reads another global
		// (or past the end), and the ids a discarded module frees are handed out again. So a build with tens of
		// thousands of such literals would break the list-initialised globals of later builds; the literals past
		// the cap become the exact expression in parentheses instead, as a glued one does.
		std::map<std::string, std::string, std::less<>> names;
		std::map<std::size_t, uint64_t> nextName;
		auto makeName = [&](const std::size_t length) -> std::string {
			uint64_t& counter = nextName[length];
			for (;;)
			{
				uint64_t n = counter;
				std::string name(length, '_');
				for (std::size_t i = length - 1; i >= 1; --i)
				{
					name[i] = NameCharacters[n % NameCharacters.size()];
					n /= NameCharacters.size();
				}
				if (n != 0)
				{
					// Every name of this length is used.
					return {};
				}
				++counter;
				if (!taken.contains(name))
				{
					taken.insert(name);
					return name;
				}
			}
		};

		// Judged from the back (the names go to the last literals first); each section is then written out once, in
		// order, since replacing in place moves the rest of the text at every literal of another length.
		struct Replacement
		{
			const Literal* literal;
			std::string text;
		};
		std::vector<Replacement> replacements;
		for (auto it = literals.rbegin(); it != literals.rend(); ++it)
		{
			if (!it->inExpression)
			{
				continue;
			}
			std::string& code = *it->section;
			const std::string text = code.substr(it->pos, it->length);
			bool isFloat = false;
			(void)IsFloatingLiteral(text, isFloat);
			const std::string_view digits{ text.data(), text.size() - (isFloat ? 1 : 0) };

			const Optional<double> wanted = ParseFloatOpt<double>(String{ digits.begin(), digits.end() });
			if (!wanted)
			{
				continue;
			}
			const std::optional<double> library = LibraryValue(digits);
			if (isFloat)
			{
				const auto target = static_cast<float>(*wanted);
				if (library && (std::bit_cast<uint32_t>(static_cast<float>(*library)) == std::bit_cast<uint32_t>(target)))
				{
					continue;
				}
			}
			else if (library && (std::bit_cast<uint64_t>(*library) == std::bit_cast<uint64_t>(*wanted)))
			{
				continue;
			}

			const std::string expression =
				isFloat ? ExactExpression(static_cast<float>(*wanted)) : ExactExpression(*wanted);
			const bool glued = ((it->pos > 0) && IsWordCharacter(code[it->pos - 1])) ||
				((it->pos + it->length < code.size()) && IsWordCharacter(code[it->pos + it->length]));
			std::string replacement;
			if (!glued)
			{
				if (const auto found = names.find(text); found != names.end())
				{
					replacement = found->second;
				}
				else if (std::string name = (names.size() < MaxNames) ? makeName(text.size()) : std::string{};
						 !name.empty())
				{
					m_declarations += (isFloat ? "const float " : "const double ") + name + " = " + expression + ";\n";
					names.emplace(text, name);
					replacement = std::move(name);
				}
			}
			if (replacement.empty())
			{
				replacement = expression;
			}
			replacements.push_back({ &*it, std::move(replacement) });
			++m_replaced;
		}
		for (auto first = replacements.rbegin(); first != replacements.rend();)
		{
			std::string& code = *first->literal->section;
			std::string out;
			std::size_t copied = 0;
			auto it = first;
			for (; (it != replacements.rend()) && (it->literal->section == &code); ++it)
			{
				out.append(code, copied, it->literal->pos - copied).append(it->text);
				copied = it->literal->pos + it->literal->length;
			}
			out.append(code, copied, std::string::npos);
			code = std::move(out);
			first = it;
		}
	}
}
