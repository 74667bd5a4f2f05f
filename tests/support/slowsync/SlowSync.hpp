#pragma once
// Children on a busy disk: each fsync below a folder waits first (the shim of SlowSync.cmake, preloaded) and says so
// on standard error, "slow sync <path>", so that a test can act while a program syncs.
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <thread>
#include <vector>
#include <fcntl.h>
#include <sys/stat.h>
#include "xvfb/ChildProcess.hpp"

namespace vlk::test
{
	/// The environment changes that slow every sync below `folder` (a canonical path without a trailing '/') by
	/// `wait`.
	[[nodiscard]] inline std::vector<EnvironmentChange> SlowSyncEnvironment(
		const std::string& folder, const std::chrono::milliseconds wait)
	{
		const char* asan = std::getenv("ASAN_OPTIONS");
		return { { "LD_PRELOAD", VELKOR_TEST_SLOW_SYNC }, { "TEST_SLOW_SYNC_FOLDER", folder },
			{ "TEST_SLOW_SYNC_MS", std::to_string(wait.count()) },
			// A sanitizer build wants its runtime first in the library list; the preloaded one comes before it.
			{ "ASAN_OPTIONS",
				std::string{ (asan && *asan) ? std::string{ asan } + ":" : "" } + "verify_asan_link_order=0" } };
	}

	/// The path of the first file whose slow sync `child` announces with a path that begins with `prefix` and ends
	/// with `suffix`; none when the child ends or `limit` passes first.
	[[nodiscard]] inline std::optional<std::string> WaitForSlowSync(StartedChild& child, const std::string& prefix,
		const std::string& suffix, const std::chrono::milliseconds limit)
	{
		const auto deadline = std::chrono::steady_clock::now() + limit;
		const std::string announced = "slow sync " + prefix;
		for (;;)
		{
			const std::string& err = child.err();
			for (std::size_t at = err.find(announced); at != std::string::npos; at = err.find(announced, at + 1))
			{
				const std::size_t end = err.find('\n', at);
				if (end == std::string::npos)
				{
					break;
				}
				const std::string path = err.substr(at + 10, end - at - 10);
				if (path.ends_with(suffix))
				{
					return path;
				}
			}
			if (!child.running() || (std::chrono::steady_clock::now() > deadline))
			{
				return std::nullopt;
			}
			std::this_thread::sleep_for(std::chrono::milliseconds(5));
		}
	}

	/// Waits until the modification time of `path` lies more than `seconds` whole seconds in the past (as a sweep
	/// that counts in seconds sees it); false when the file is gone or `limit` passes first.
	[[nodiscard]] inline bool WaitUntilOlderThan(
		const std::string& path, const std::time_t seconds, const std::chrono::milliseconds limit)
	{
		const auto deadline = std::chrono::steady_clock::now() + limit;
		for (;;)
		{
			struct stat status;
			if (::stat(path.c_str(), &status) != 0)
			{
				return false;
			}
			if (status.st_mtime + seconds < std::time(nullptr))
			{
				return true;
			}
			if (std::chrono::steady_clock::now() > deadline)
			{
				return false;
			}
			std::this_thread::sleep_for(std::chrono::milliseconds(20));
		}
	}

	/// How a second program's start meets the extraction that a first one syncs on a busy disk.
	enum class SecondStart
	{
		/// When the first's temporary is older than the sweep's grace (by its time, waited for).
		PastTheGrace,
		/// When the first's temporary is minutes old, as after a very long sync (its time set back).
		MinutesOld,
		/// On a quick disk, to its end; then the first's temporary goes, as a sweep of another kind might take it.
		QuickThenTemporaryGone,
	};

	inline constexpr SecondStart SecondStarts[] = { SecondStart::PastTheGrace, SecondStart::MinutesOld,
		SecondStart::QuickThenTemporaryGone };

	[[nodiscard]] inline const char* Describe(const SecondStart when)
	{
		switch (when)
		{
		case SecondStart::PastTheGrace:
			return "the first's temporary past the sweep's grace";
		case SecondStart::MinutesOld:
			return "the first's temporary minutes old";
		case SecondStart::QuickThenTemporaryGone:
			return "a quick second start, then the first's temporary gone";
		}
		return "";
	}

	/// Brings the first program's `temporary` to the state `when` starts the second in; what went wrong, "" when
	/// nothing did.
	[[nodiscard]] inline std::string PrepareSecondStart(
		const SecondStart when, const std::string& temporary, const std::chrono::milliseconds syncWait)
	{
		if (when == SecondStart::PastTheGrace)
		{
			// The sweep counts whole seconds and keeps what is 2 s old or younger.
			return WaitUntilOlderThan(temporary, 2, syncWait / 2) ? "" : "the temporary did not grow old enough";
		}
		if (when == SecondStart::MinutesOld)
		{
			const timespec old{ std::time(nullptr) - 600, 0 };
			const timespec times[2] = { old, old };
			return (::utimensat(AT_FDCWD, temporary.c_str(), times, 0) == 0) ? "" : "utimensat failed";
		}
		return "";
	}

	/// The environment as it is: a child on a quick disk.
	inline const std::vector<EnvironmentChange> NoChange{};
}
