// velkor: internal
#pragma once
// The registration steps of the segment and rectangle bindings (the table in ScriptRegistration.cpp calls them in
// its order: Line, Rect, RectF).

namespace AngelScript
{
	class asIScriptEngine;
}

namespace vlk::detail
{
	/// Line: begin and end, constructors, setters, measures, shape tests, intersectsAt and the draw members.
	void RegisterLine(AngelScript::asIScriptEngine* engine);

	/// Rect: fields, constructors (centred ones included), the engine's members and Rect::FromPoints/Empty.
	void RegisterRect(AngelScript::asIScriptEngine* engine);

	/// RectF: as Rect in double, with the conversions from and to Rect, and RectF::FromPoints/Empty.
	void RegisterRectF(AngelScript::asIScriptEngine* engine);
}
