// velkor: internal
#pragma once
// The registration steps of the input, sound and speech bindings (the table in ScriptRegistration.cpp calls them in
// its order).

namespace AngelScript
{
	class asIScriptEngine;
}

namespace vlk::detail
{
	/// Input's constructors, byte access, state queries and comparisons.
	void RegisterInput(AngelScript::asIScriptEngine* engine);

	/// Keyboard::GetAllInputs and the 128 key constants.
	void RegisterKeyboard(AngelScript::asIScriptEngine* engine);

	/// The 8 mouse-button constants and namespace Mouse.
	void RegisterMouse(AngelScript::asIScriptEngine* engine);

	/// XInputVibration, XInput_helper with the global XInput, and XInput_impl.
	void RegisterXInput(AngelScript::asIScriptEngine* engine);
}
