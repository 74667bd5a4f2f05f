// velkor: internal
#pragma once
// The parse functions' engine side, for the tests and the fuzz target: each of them parses as the bindings do
// and checks that the raising form (ParseX) and the defaulting form (ParseOrX) agree.
#include <span>
#include "engine/text/StringView.hpp"

namespace vlk::detail
{
	struct ScriptParseCheck
	{
		/// "Bool", "Int8", ..., "RoundRect": the script functions are "Parse" and "ParseOr" + this.
		const char* name;

		/// Parses the text both ways: false when the forms disagree (a value where the other fails, different
		/// values, a default not handed back, or a failure text not of the form "Parse...(...) failed").
		bool (*agree)(StringView text);
	};

	/// One check per parsed type, in the order the functions are registered.
	[[nodiscard]] std::span<const ScriptParseCheck> ScriptParseChecks() noexcept;
}
