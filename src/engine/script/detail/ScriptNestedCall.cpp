#include "engine/script/detail/ScriptNestedCall.hpp"

using namespace AngelScript;

namespace vlk::detail
{
	ScriptNestedCalls::ScriptNestedCalls(asIScriptEngine* engine)
		: m_engine{ engine }
	{
		asIScriptContext* active = asGetActiveContext();
		if (active && (active->GetEngine() == engine))
		{
			if (active->PushState() >= 0)
			{
				m_context = active;
				m_pushed = true;
			}
			else
			{
				// As for any script call made from a bound function past the library's nesting limit; another
				// context here would only move the recursion onto the machine's stack.
				active->SetException("Too many nested script calls", true);
				m_stopped = true;
			}
			return;
		}
		m_context = engine->RequestContext();
		m_stopped = (m_context == nullptr);
	}

	ScriptNestedCalls::~ScriptNestedCalls()
	{
		if (!m_context)
		{
			return;
		}
		if (!m_pushed)
		{
			m_engine->ReturnContext(m_context);
			return;
		}
		m_context->PopState();
		if (m_aborted)
		{
			m_context->Abort();
		}
	}

	bool ScriptNestedCalls::finish(const int result)
	{
		if (result == asEXECUTION_FINISHED)
		{
			return true;
		}
		// The exception ends with the call, which counts as unfinished; the series goes on.
		if (result != asEXECUTION_EXCEPTION)
		{
			m_stopped = true;
			m_aborted = true;
		}
		return false;
	}
}
