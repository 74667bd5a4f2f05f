#pragma once
#include "engine/core/log/EngineLog.hpp"
#include "engine/text/Fmt.hpp"
#include "engine/text/StringView.hpp"

namespace vlk
{
	/// Formats `pattern` ({fmt} syntax) with the arguments and logs the result; nothing is formatted while no
	/// one would read the message.
	template <class Arg, class... Args>
	void WriteEngineLog(const LogSeverity severity, const StringView pattern, const Arg& arg, const Args&... args)
	{
		if (detail::IsEngineLogActive())
		{
			WriteEngineLog(severity, Fmt(pattern, arg, args...));
		}
	}
}
