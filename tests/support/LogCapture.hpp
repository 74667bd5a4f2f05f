/*
 * Puts a static observer into the engine's log hook while a LogCapture lives and restores the
 * previous one on destruction, so nested captures must end in reverse order. The stored lines and
 * their mutex are function statics shared by all instances, so starting a new capture empties what
 * an earlier one collected.
 */
#pragma once
// Collects the engine's log lines while a test runs.
#include <mutex>
#include <vector>
#include "engine/core/engine/EngineLog.hpp"
#include "engine/text/String.hpp"

namespace vlk::test
{
	class LogCapture
	{
	public:
		struct Line
		{
			LogSeverity severity;
			String text;
		};

		LogCapture()
		{
			Lines().clear();
			m_previous = detail::SetEngineLogObserver(&Observe);
		}

		~LogCapture() { detail::SetEngineLogObserver(m_previous); }

		LogCapture(const LogCapture&) = delete;
		LogCapture& operator=(const LogCapture&) = delete;

		[[nodiscard]] std::vector<Line> lines() const
		{
			std::lock_guard lock{ Mutex() };
			return Lines();
		}

		[[nodiscard]] bool contains(LogSeverity severity, StringView text) const
		{
			// lines() returns a copy made under the lock, so the loop itself runs without holding
			// it.
			for (const Line& line : lines())
			{
				if (line.severity == severity && line.text == text)
				{
					return true;
				}
			}
			return false;
		}

		void clear()
		{
			std::lock_guard lock{ Mutex() };
			Lines().clear();
		}

	private:
		static std::vector<Line>& Lines()
		{
			static std::vector<Line> lines;
			return lines;
		}

		static std::mutex& Mutex()
		{
			static std::mutex mutex;
			return mutex;
		}

		static void Observe(LogSeverity severity, StringView text)
		{
			std::lock_guard lock{ Mutex() };
			Lines().push_back({ severity, String{ text } });
		}

		detail::EngineLogObserver m_previous = nullptr;
	};
}
