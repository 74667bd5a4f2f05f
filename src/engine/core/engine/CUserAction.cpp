#include "engine/core/engine/CUserAction.hpp"
#include "engine/core/engine/EngineLog.hpp"
#include "engine/core/engine/TerminationSignal.hpp"

namespace vlk
{
	void CUserAction::setTerminationTriggers(const uint32 triggers)
	{
		m_triggers = triggers;
	}

	uint32 CUserAction::getTerminationTriggers() const
	{
		return m_triggers;
	}

	uint32 CUserAction::getUserActions() const
	{
		return m_lastActions;
	}

	void CUserAction::report(const uint32 actions)
	{
		m_pending.fetch_or(actions, std::memory_order_acq_rel);
	}

	bool CUserAction::takeTerminationRequest()
	{
		// The exchange only when something is pending: an action reported after the load waits for the next frame,
		// as it would after the exchange.
		const uint32 taken =
			(m_pending.load(std::memory_order_relaxed) != 0) ? m_pending.exchange(0, std::memory_order_acq_rel) : 0;
		m_lastActions = taken;
		if (taken & UserAction::CloseButtonClicked)
		{
			// The frame loop has seen the close request (a signal's among them), whether or not it ends the run.
			detail::NoteCloseRequestTaken();
		}

		const uint32 fired = taken & (m_triggers | detail::ExitRequestAction);
		if (fired == 0)
		{
			return false;
		}

		// One line only, for the first fired action by precedence.
		const char32* reason = U"🚪 System::Update(): System::Exit() has called";
		if (fired & UserAction::CloseButtonClicked)
		{
			reason = U"🚪 System::Update(): `UserAction::CloseButtonClicked` has occurred";
		}
		else if (fired & UserAction::EscapeKeyDown)
		{
			reason = U"🚪 System::Update(): `UserAction::EscapeKeyDown` has occurred";
		}
		else if (fired & UserAction::WindowDeactivated)
		{
			reason = U"🚪 System::Update(): `UserAction::WindowDeactivated` has occurred";
		}
		else if (fired & UserAction::AnyKeyDown)
		{
			reason = U"🚪 System::Update(): `UserAction::AnyKeyDown` has occurred";
		}
		else if (fired & UserAction::MouseButtonDown)
		{
			reason = U"🚪 System::Update(): `UserAction::MouseButtonDown` has occurred";
		}
		WriteEngineLog(LogSeverity::Info, reason);
		return true;
	}
}
