// velkor: internal
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace AngelScript
{
	class asIScriptEngine;
}

namespace vlk
{
	/// Gives every floating literal of a build the value the engine's own number parser gives it.
	///
	/// The library reads literals digit by digit in floating point, so "0.75" is one unit off in the last place,
	/// "1.7976931348623157e308" is infinity and the smallest doubles are 0. Each literal the library would read
	/// differently is replaced by a name of exactly the literal's length, so rows and columns stay where the
	/// author wrote them; the names are constants of a section of their own, each initialised by a constant
	/// expression that the library evaluates exactly (an integer scaled by powers of two), so they stay
	/// compile-time constants wherever a literal was allowed. A literal glued to a word (where a name would join
	/// it), and each literal past the first MaxNames texts of a build, is replaced by the expression itself in
	/// parentheses. Only literals that stand as values of an expression (by the tokens before and after them) are
	/// replaced: anywhere else a literal is an error, which the library then reports in its own words, where a
	/// name could have made a declaration.
	class ScriptNumberLiterals
	{
	public:
		/// The section that declares the constants gets this name.
		static constexpr const char* SectionName = "number literals";

		/// At most this many names per build (each is a global of the library, see rewrite).
		static constexpr std::size_t MaxNames = 1024;

		/// The texts are rewritten in place; `engine` gives the tokens.
		explicit ScriptNumberLiterals(const AngelScript::asIScriptEngine* engine);

		/// Rewrites the literals of all sections of one build (the names must not meet any identifier of them).
		void rewrite(std::vector<std::string*>& sections);

		/// The declarations of the names used; empty when no literal needed one.
		[[nodiscard]] const std::string& declarations() const noexcept { return m_declarations; }

		/// How many literals were replaced.
		[[nodiscard]] std::size_t replaced() const noexcept { return m_replaced; }

		/// Whether a value token is a floating literal ("1.5", ".5", "2e3", "1.5f"), and whether it is a float.
		[[nodiscard]] static bool IsFloatingLiteral(std::string_view token, bool& isFloat) noexcept;

		/// The value the library reads from a floating literal's digits (without its suffix), as it computes it;
		/// none when the library's own arithmetic would overflow its exponent.
		[[nodiscard]] static std::optional<double> LibraryValue(std::string_view digits) noexcept;

		/// A constant expression the library evaluates to exactly this value (finite or infinite, not NaN).
		[[nodiscard]] static std::string ExactExpression(double value);

		[[nodiscard]] static std::string ExactExpression(float value);

	private:
		const AngelScript::asIScriptEngine* m_engine;

		std::string m_declarations;

		std::size_t m_replaced = 0;
	};
}
