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
				m_failed = true;
			}
			return;
		}
		m_context = engine->RequestContext();
		m_failed = (m_context == nullptr);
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
		else if (!m_exception.empty())
		{
			m_context->SetException(m_exception.c_str(), true);
		}
	}

	bool ScriptNestedCalls::finish(const int result)
	{
		if (result == asEXECUTION_FINISHED)
		{
			return true;
		}
		m_failed = true;
		if (result == asEXECUTION_EXCEPTION)
		{
			const char* text = m_context->GetExceptionString();
			m_exception = (text && *text) ? text : "Script exception";
		}
		else
		{
			m_aborted = true;
		}
		return false;
	}
}
