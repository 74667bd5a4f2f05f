#pragma once
#include "engine/core/Types.hpp"
#include "engine/text/Fmt.hpp"
#include "engine/text/StringView.hpp"

namespace vlk
{
	/// The level of a log message, most severe first.
	enum class LogSeverity : uint8
	{
		Error,
		Fail,
		Warning,
		App,
		Info,
		Trace,
		Verbose,
	};

	/// The one entry through which the engine logs. Does nothing while the engine object does not exist.
	/// Callable from any thread.
	void WriteEngineLog(LogSeverity severity, StringView text);

	namespace detail
	{
		[[nodiscard]] bool IsEngineLogActive() noexcept;
	}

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

	namespace detail
	{
		/// Receives every message passed to WriteEngineLog, with or without the engine (tests read log lines so).
		using EngineLogObserver = void (*)(LogSeverity severity, StringView text);

		/// Installs an observer (nullptr removes it) and returns the previous one.
		EngineLogObserver SetEngineLogObserver(EngineLogObserver observer) noexcept;

		/// Whether a message would reach anyone (an observer, or the engine's logger); lets callers skip
		/// formatting texts nobody reads.
		[[nodiscard]] bool IsEngineLogActive() noexcept;
	}
}
