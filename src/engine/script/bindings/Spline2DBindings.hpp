// velkor: internal
#pragma once
// The registration step of the smooth curves through points.

namespace AngelScript
{
	class asIScriptEngine;
}

namespace vlk::detail
{
	/// Spline2D: construction from script arrays and line strings, the checked per-segment queries, conversion to
	/// points and polygons, drawing.
	void RegisterSpline2D(AngelScript::asIScriptEngine* engine);
}
