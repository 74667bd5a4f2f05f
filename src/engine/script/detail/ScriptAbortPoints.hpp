// velkor: internal
#pragma once
// Where a script built without line cues stops once its call is aborted. The library runs a destructor (and the
// other script code a release calls) in a nested state of the context and, when a time limit aborts that state,
// passes the abort on to the outer one, which looks for it only at its next loop, call or bound call. With line
// cues every statement looks for it. Without them, a build whose code may declare a destructor keeps the library's
// JIT entry points, and a pass over each new script function turns them into checks at the start of each statement
// of a function that may release an object or call script code, and into plain jumps elsewhere; no native code is
// made. Only a script destructor runs in such a nested state, and the entry points cost a loop of plain statements
// about 2.5 times its time, so builds that declare none go without them. A JIT compiler the host installed on the
// engine stays in place, and its builds go without them too.
#include <cstddef>
#include <string_view>

namespace AngelScript
{
	class asIScriptEngine;
}

namespace vlk::detail
{
	/// The engine's JIT settings for the length of one build; the host's own are back once it ends.
	class ScriptJITSettings
	{
	public:
		ScriptJITSettings(AngelScript::asIScriptEngine* engine, bool abortPoints);
		~ScriptJITSettings();
		ScriptJITSettings(const ScriptJITSettings&) = delete;
		ScriptJITSettings& operator=(const ScriptJITSettings&) = delete;

	private:
		AngelScript::asIScriptEngine* m_engine = nullptr;
		/// Whether this build set them, and the host's value of the JIT instructions property.
		bool m_set = false;
		std::size_t m_hostJITInstructions = 0;
	};

	/// For one build: whether the functions it compiles get the checks (for a build without line cues). A JIT
	/// compiler the host installed on the engine is kept, and the build goes without them.
	[[nodiscard]] inline ScriptJITSettings SetScriptAbortPoints(AngelScript::asIScriptEngine* engine, bool on)
	{
		return ScriptJITSettings{ engine, on };
	}

	/// Whether script code may declare a destructor (`~Name(`) or use a shared class declared elsewhere
	/// (`external`): a guess that may say yes wrongly, costing only speed, and never says no to one.
	[[nodiscard]] bool MayDeclareScriptDestructor(std::string_view code);
}
