// velkor: internal
#pragma once
// The registration steps of the scoped 2D render-state guards (the table in ScriptRegistration.cpp calls them in
// its order).

namespace AngelScript
{
	class asIScriptEngine;
}

namespace vlk::detail
{
	/// Transformer2D::Target, the Transformer2D factories and release, and Camera2D's createTransformer.
	void RegisterTransformer2D(AngelScript::asIScriptEngine* engine);

	/// ScopedViewport2D: the constructors that set a viewport, and the destructor that restores the saved one.
	void RegisterScopedViewport2D(AngelScript::asIScriptEngine* engine);
}
