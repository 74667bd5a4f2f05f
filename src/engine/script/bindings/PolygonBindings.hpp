// velkor: internal
#pragma once
// The registration step of the polygon with holes and its own triangulation.

namespace AngelScript
{
	class asIScriptEngine;
}

namespace vlk::detail
{
	/// Polygon: construction from point lists and shapes, copies and swaps, rings and triangles as script arrays,
	/// holes, transforms, measures, buffers and outlines, merging, pair tests, mouse tests and drawing.
	void RegisterPolygon(AngelScript::asIScriptEngine* engine);
}
