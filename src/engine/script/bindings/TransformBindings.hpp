// velkor: internal
#pragma once
// The registration steps of the polar coordinates, the affine matrix, the triangle index and the Bezier curves (the
// table in ScriptRegistration.cpp calls them in its order).

namespace AngelScript
{
	class asIScriptEngine;
}

namespace vlk::detail
{
	/// Circular: r and theta, construction from a vector, the position and its conversions.
	void RegisterCircular(AngelScript::asIScriptEngine* engine);

	/// OffsetCircular: a Circular about a centre, with the centre's moves and setTarget.
	void RegisterOffsetCircular(AngelScript::asIScriptEngine* engine);

	/// Mat3x2: the six fields, derived matrices, products, point transforms and the Mat3x2:: constructors.
	void RegisterMat3x2(AngelScript::asIScriptEngine* engine);

	/// TriangleIndex: three vertex indices.
	void RegisterTriangleIndex(AngelScript::asIScriptEngine* engine);

	/// Bezier2: control points, evaluation, line strings, the shape tests and drawing.
	void RegisterBezier2(AngelScript::asIScriptEngine* engine);

	/// Bezier3: as Bezier2, with fewer shape tests.
	void RegisterBezier3(AngelScript::asIScriptEngine* engine);
}
