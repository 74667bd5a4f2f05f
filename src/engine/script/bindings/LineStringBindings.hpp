// velkor: internal
#pragma once
// The registration step of the polyline (the table in ScriptRegistration.cpp calls it in its order).

namespace AngelScript
{
	class asIScriptEngine;
}

namespace vlk::detail
{
	/// LineString: construction from counts, lists and script arrays, the sequence interface with checked element
	/// access, the lines, transforms, measures, buffers and the spline, the pair tests and drawing.
	void RegisterLineString(AngelScript::asIScriptEngine* engine);
}
