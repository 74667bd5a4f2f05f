// velkor: internal
#pragma once
// The registration steps of the colour bindings (the table in ScriptRegistration.cpp calls them in its order).

namespace AngelScript
{
	class asIScriptEngine;
}

namespace vlk::detail
{
	/// Color: channels, constructors, assignments, channel edits, queries and the Color:: functions.
	void RegisterColor(AngelScript::asIScriptEngine* engine);

	/// ColorF: arithmetic, field edits, conversions and swizzles, ColorF::Zero/One, AlphaF and Transparency.
	void RegisterColorF(AngelScript::asIScriptEngine* engine);

	/// HSV, HSV::Zero, HueToColor and HueToColorF.
	void RegisterHSV(AngelScript::asIScriptEngine* engine);

	/// The read-only constants of Palette and Linear::Palette.
	void RegisterPalette(AngelScript::asIScriptEngine* engine);
}
