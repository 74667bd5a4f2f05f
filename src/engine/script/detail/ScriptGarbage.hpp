// velkor: internal
#pragma once

namespace AngelScript
{
	class asIScriptEngine;
	class asIScriptModule;
}

namespace vlk::detail
{
	/// Called just before `dying` is discarded, with no context of it left. The library's collector frees an
	/// object only when it finds the object held by nothing but itself, and rescans all its objects after each
	/// such find, so a chain of N script objects that dies with the module costs it N scans of every object.
	/// This cuts the handles between the script objects that become garbage with the module, so that the
	/// collector finds them all free in one scan. It leaves alone every object still held from elsewhere, every
	/// object whose class (or a base of it) has a script destructor, and every object such an object reaches, so
	/// no destructor sees a handle the script did not clear itself.
	/// Nothing is done when no global of `dying` and no object of its classes holds a handle to a script object.
	void CutGarbageChains(AngelScript::asIScriptEngine* engine, AngelScript::asIScriptModule* dying) noexcept;

	/// Turns the cut off (false) or on again; benchmarks measure a release without it. Gives the previous state.
	bool SetGarbageChainCutForTest(bool enabled) noexcept;
}
