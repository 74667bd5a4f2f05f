// velkor: internal
#pragma once
// The registration steps of the 2D vector bindings (the table in ScriptRegistration.cpp calls them in its order).

namespace AngelScript
{
	class asIScriptEngine;
}

namespace vlk::detail
{
	/// Point: fields, constructors, integer and mixed arithmetic, queries, intersections, swizzles and Point::.
	void RegisterPoint(AngelScript::asIScriptEngine* engine);

	/// Vec2: fields, constructors, arithmetic, vector operations, intersections, swizzles and Vec2::.
	void RegisterVec2(AngelScript::asIScriptEngine* engine);

	/// Float2: the single-precision twin of Vec2, with the same members and Float2::.
	void RegisterFloat2(AngelScript::asIScriptEngine* engine);
}
