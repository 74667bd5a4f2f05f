// The logger component, which WriteEngineLog (EngineLog.cpp) writes through: each line is formatted and encoded to
// UTF-8 outside the lock, then written under it with as few write calls as the descriptor takes, so lines logged
// from several threads never interleave.
#include "engine/core/engine/CLogger.hpp"
#include <cerrno>
#include <charconv>
#include <unistd.h>
#include "engine/core/Time.hpp"
#include "engine/text/TextCodec.hpp"

namespace vlk
{
	namespace detail
	{
		const char* LogPrefix(const LogSeverity level) noexcept
		{
			switch (level)
			{
			case LogSeverity::Error:
				return "[error]   ";
			case LogSeverity::Fail:
				return "[fail]    ";
			case LogSeverity::Warning:
				return "[warning] ";
			case LogSeverity::App:
				return "";
			case LogSeverity::Info:
				return "[info]    ";
			case LogSeverity::Trace:
				return "[trace]   ";
			case LogSeverity::Verbose:
				return "[verbose] ";
			}
			return "";
		}

		std::string FormatLogLine(const uint64 milliseconds, const LogSeverity level, const StringView text)
		{
			char digits[24];
			const auto end = std::to_chars(digits, digits + sizeof(digits), milliseconds).ptr;
			std::string line;
			line.reserve((end - digits) + 12 + text.size() * 2 + 1);
			line.append(digits, end);
			line.append(": ");
			line.append(LogPrefix(level));
			line.append(TextCodec::EncodeUTF8(text));
			line.push_back('\n');
			return line;
		}

		void WriteAll(const int fd, const char* data, std::size_t size) noexcept
		{
			while (size != 0)
			{
				const ssize_t written = ::write(fd, data, size);
				if (written < 0)
				{
					if (errno == EINTR)
					{
						continue;
					}
					return;
				}
				data += written;
				size -= static_cast<std::size_t>(written);
			}
		}
	}

	CLogger::CLogger() noexcept
		: m_fd{ STDERR_FILENO }
	{}

	CLogger::CLogger(const int fd) noexcept
		: m_fd{ fd }
	{}

	void CLogger::write(const LogSeverity level, const StringView text)
	{
		if (!m_enabled.load(std::memory_order_relaxed))
		{
			return;
		}

		// Built and encoded before the lock: only the output itself is serialised.
		const std::string line = detail::FormatLogLine(Time::GetMillisec(), level, text);

		std::lock_guard lock{ m_mutex };
		detail::WriteAll(m_fd, line.data(), line.size());
	}

	void CLogger::setEnabled(const bool enabled)
	{
		m_enabled.exchange(enabled ? 1 : 0);
	}
}
