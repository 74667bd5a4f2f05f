// velkor: internal
#pragma once
#include <atomic>
#include <mutex>
#include <string>
#include "engine/core/engine/IVelkorLogger.hpp"

namespace vlk
{
	/// Writes each log line to a file descriptor (standard error by default) with one write under a lock.
	class CLogger : public IVelkorLogger
	{
	public:
		CLogger() noexcept;

		/// Writes to `fd` instead of standard error; the logger does not own it.
		explicit CLogger(int fd) noexcept;

		void write(LogSeverity level, StringView text) override;

		void setEnabled(bool enabled) override;

	private:
		std::mutex m_mutex;

		std::atomic<uint8> m_enabled{ 1 };

		int m_fd;
	};

	namespace detail
	{
		/// The level's prefix: ten characters ("[info]    ") for every level but App, which has none.
		[[nodiscard]] const char* LogPrefix(LogSeverity level) noexcept;

		/// "{ms}: {prefix}{text}\n" in UTF-8; invalid code points become U+FFFD.
		[[nodiscard]] std::string FormatLogLine(uint64 milliseconds, LogSeverity level, StringView text);

		/// Writes all bytes with as few write calls as the descriptor allows, repeating after a short write or
		/// EINTR. Other errors (a closed pipe, a bad descriptor) end the write silently.
		void WriteAll(int fd, const char* data, std::size_t size) noexcept;
	}
}
