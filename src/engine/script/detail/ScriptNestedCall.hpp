// velkor: internal
#pragma once
// Script calls made from inside a bound function (a container's comparisons, a sort's callback): on the running
// context when there is one, in a pushed state, else on a context of the engine's pool. An exception raised inside
// such a call stays there: the call merely did not finish, and the caller takes it as unequal or not less. An abort
// (a time limit) ends the series, and the running context is aborted again once the series ends.
#include <angelscript.h>
#include "engine/script/detail/ScriptDeadline.hpp"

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
		/// finished (its result is then on context()). Does nothing and gives false once the series has stopped.
		template <class SetUp>
		bool call(AngelScript::asIScriptFunction* function, SetUp&& setUp)
		{
			if (m_stopped || (m_context->Prepare(function) < 0))
			{
				m_stopped = true;
				return false;
			}
			setUp(m_context);
			return finish(ExecuteWithinScriptLimit(m_context));
		}

		/// No more calls can run (no context to be had, or a call was aborted): the series should end.
		[[nodiscard]] bool stopped() const noexcept { return m_stopped; }

		[[nodiscard]] AngelScript::asIScriptContext* context() const noexcept { return m_context; }

	private:
		bool finish(int result);

		AngelScript::asIScriptEngine* m_engine;

		AngelScript::asIScriptContext* m_context = nullptr;

		bool m_pushed = false;

		bool m_stopped = false;

		bool m_aborted = false;
	};
}
