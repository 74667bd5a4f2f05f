// velkor: internal
#pragma once
// The registration steps of the ready-triangulated shapes and of the single-precision edge rectangle.

namespace AngelScript
{
	class asIScriptEngine;
}

namespace vlk::detail
{
	/// Shape2D: its behaviours, the builders in namespace Shape2D, the draws and the polygon.
	void RegisterShape2D(AngelScript::asIScriptEngine* engine);

	/// FloatRect: its four edges as properties, the copy constructor and the constructor from the four edges.
	void RegisterFloatRect(AngelScript::asIScriptEngine* engine);
}
