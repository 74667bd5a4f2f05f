// velkor: internal
#pragma once
// The registration steps of the first shape bindings (the table in ScriptRegistration.cpp calls them in its order).

namespace AngelScript
{
	class asIScriptEngine;
}

namespace vlk::detail
{
	/// Circle: fields, constructors, values and measures, pair tests, mouse tests, drawing and texturing.
	void RegisterCircle(AngelScript::asIScriptEngine* engine);

	/// Ellipse: fields, constructors, values and measures, pair tests, mouse tests and drawing.
	void RegisterEllipse(AngelScript::asIScriptEngine* engine);

	/// Triangle: corners, constructors, transforms, corner and side access, pair tests, mouse tests and drawing.
	void RegisterTriangle(AngelScript::asIScriptEngine* engine);

	/// Quad: corners, constructors, transforms, corner, side and triangle access, pair tests, mouse tests, drawing
	/// and texturing.
	void RegisterQuad(AngelScript::asIScriptEngine* engine);

	/// RoundRect: fields and the rectangle view, constructors, values and measures, pair tests, mouse tests, drawing
	/// and texturing.
	void RegisterRoundRect(AngelScript::asIScriptEngine* engine);

	/// LineStyleParameters: construction, copy and the offset forms (generic calls, see LineStyle.cpp).
	void RegisterLineStyleParameters(AngelScript::asIScriptEngine* engine);

	/// LineStyle: construction (also from LineStyleParameters), the style queries and the named styles of the
	/// namespace LineStyle.
	void RegisterLineStyle(AngelScript::asIScriptEngine* engine);
}
