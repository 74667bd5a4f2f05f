// velkor: internal
#pragma once
// The registration step of the interpolation functions of Math.

namespace AngelScript
{
	class asIScriptEngine;
}

namespace vlk::detail
{
	/// Lerp, InvLerp, the range map and the exponential damping, LerpAngle, Eerp and SmoothDamp in namespace Math.
	void RegisterInterpolation(AngelScript::asIScriptEngine* engine);
}
