#include "engine/input/CPentablet.hpp"
#include "engine/core/log/EngineLog.hpp"
#include "engine/text/StringView.hpp"

namespace vlk
{
	bool CPentablet::isAvailable()
	{
		open();
		return m_available;
	}

	const PentabletState& CPentablet::getState()
	{
		open();
		return m_state;
	}

	void CPentablet::open()
	{
		if (m_tried)
		{
			return;
		}
		m_tried = true;
		// The opening's first step, loading the tablet library, has nothing to load here.
		WriteEngineLog(LogSeverity::Info, U"ℹ️ Wintab is not available");
	}
}
