// velkor: internal
#pragma once
// The registration steps of the numeric bindings: constants, functions, easing, periodic waves, primality and the
// random draws.

namespace AngelScript
{
	class asIScriptEngine;
}

namespace vlk::detail
{
	/// The Math constants, then _pi, _tau, _deg and their single-precision forms in the global namespace.
	void RegisterMathConstants(AngelScript::asIScriptEngine* engine);

	/// The scalar functions of Math.
	void RegisterMathFunctions(AngelScript::asIScriptEngine* engine);

	/// The EaseIn, EaseOut and EaseInOut curves.
	void RegisterEasing(AngelScript::asIScriptEngine* engine);

	/// The Periodic waves, each by a Duration and by seconds.
	void RegisterPeriodic(AngelScript::asIScriptEngine* engine);

	/// Math::IsPrime.
	void RegisterIsPrime(AngelScript::asIScriptEngine* engine);

	/// Reseed and the draws from the calling thread's default generator.
	void RegisterRandom(AngelScript::asIScriptEngine* engine);

	/// The bodies that Math functions and easing curves share: x, and x * x.
	[[nodiscard]] double IdentityBody(double x) noexcept;
	[[nodiscard]] double SquareBody(double x) noexcept;
}
