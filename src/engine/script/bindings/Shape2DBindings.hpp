// velkor: internal
#pragma once
// The registration steps of the ready-triangulated shapes and of the single-precision edge rectangle.

namespace AngelScript
{
	class asIScriptEngine;
}

namespace vlk::detail
{
	/// FloatRect: its four edges as properties, the copy constructor and the constructor from the four edges.
	void RegisterFloatRect(AngelScript::asIScriptEngine* engine);
}
