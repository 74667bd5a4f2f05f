// velkor: internal
#pragma once
#include <span>

namespace AngelScript
{
	class asIScriptEngine;
}

namespace vlk::detail
{
	/// One registration function: registers one type, enum group or namespace with the script engine. Results
	/// are not tested; a rejected declaration reaches the log through the message callback.
	using ScriptRegistrationFunction = void (*)(AngelScript::asIScriptEngine* engine);

	struct ScriptRegistrationStep
	{
		/// What the step registers.
		const char* registers;

		ScriptRegistrationFunction function;

		/// Whether the step still holds a stand-in that gives its types only what every build needs.
		bool placeholder;
	};

	/// The registration steps in the order the script component runs them.
	[[nodiscard]] std::span<const ScriptRegistrationStep> ScriptRegistrationSteps() noexcept;

	/// Runs every step once, in order.
	void RunRegistrationTable(AngelScript::asIScriptEngine* engine);

	/// Step 3: declares every object type, enum and typedef, so that any later declaration may name any type.
	void RegisterTypes(AngelScript::asIScriptEngine* engine);
}
