#pragma once
#include "engine/core/Types.hpp"

namespace vlk
{
	class StringView;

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
	/// Callable from any thread. The formatting overload is in EngineLogFormat.hpp.
	void WriteEngineLog(LogSeverity severity, StringView text);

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
