// velkor: internal
#pragma once
// Script calls made from inside a bound function (a container's comparisons, a sort's callback): on the running
// context when there is one, in a pushed state, else on a context of the engine's pool. The first call that does
// not finish ends the series, and its outcome reaches the running script when the series ends: the same script
// exception, or the abort of a time limit.
#include <angelscript.h>
#include <string>

namespace vlk::detail
{
	class ScriptNestedCalls
	{
	public:
		explicit ScriptNestedCalls(AngelScript::asIScriptEngine* engine);

		~ScriptNestedCalls();

		ScriptNestedCalls(const ScriptNestedCalls&) = delete;
		ScriptNestedCalls& operator=(const ScriptNestedCalls&) = delete;

		/// Prepares `function`, lets `setUp` give the object and the arguments, and runs it; true when it
		/// finished (its result is then on context()). Does nothing and gives false once a call has failed.
		template <class SetUp>
		bool call(AngelScript::asIScriptFunction* function, SetUp&& setUp)
		{
			if (m_failed || (m_context->Prepare(function) < 0))
			{
				m_failed = true;
				return false;
			}
			setUp(m_context);
			return finish(m_context->Execute());
		}

		/// A call did not finish (or no context was to be had): the series should stop.
		[[nodiscard]] bool failed() const noexcept { return m_failed; }

		[[nodiscard]] AngelScript::asIScriptContext* context() const noexcept { return m_context; }

	private:
		bool finish(int result);

		AngelScript::asIScriptEngine* m_engine;

		AngelScript::asIScriptContext* m_context = nullptr;

		bool m_pushed = false;

		bool m_failed = false;

		bool m_aborted = false;

		std::string m_exception;
	};
}
