/*
 * Reports a failure in an SDL box when a user can be expected, and otherwise on standard error
 * without waiting. The choice is made anew at each call from the environment and an atomic flag.
 */
#include "engine/core/engine/MessageBox.hpp"
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include "engine/core/engine/CLogger.hpp"
#include "engine/core/engine/SystemMessageBox.hpp"
#include "engine/text/TextCodec.hpp"

namespace vlk::detail
{
	namespace
	{
		std::atomic<bool> g_videoUnavailable{ false };

		[[nodiscard]] bool IsSet(const char* name)
		{
			const char* value = std::getenv(name);
			// A variable set to an empty string counts as unset.
			return value && *value;
		}
	}

	bool IsNonInteractive()
	{
		// Only the exact text "1" counts; "true" falls through to the checks below.
		if (const char* value = std::getenv("VELKOR_NONINTERACTIVE"); value && (std::strcmp(value, "1") == 0))
		{
			return true;
		}
		if (!IsSet("DISPLAY") && !IsSet("WAYLAND_DISPLAY"))
		{
			return true;
		}
		return g_videoUnavailable.load(std::memory_order_acquire);
	}

	void SetVideoUnavailable(const bool unavailable) noexcept
	{
		g_videoUnavailable.store(unavailable, std::memory_order_release);
	}

	void FailureMessageBox(const StringView text)
	{
		if (!IsNonInteractive())
		{
			ShowSDLFailureBox(text);
			return;
		}
		std::string line = "[message box] Velkor Engine: ";
		line += TextCodec::EncodeUTF8(text);
		line += '\n';
		WriteAll(STDERR_FILENO, line.data(), line.size());
	}
}
