// SIGINT and SIGTERM end a process whose frame loop cannot answer them. SDL's handlers turn the signal into SDL_QUIT,
// which the main thread makes a close request for the frame loop; a program stuck in a loop that never calls
// System::Update would never read it. The handler here runs in front of SDL's (which it calls, so that SDL_QUIT
// still comes) and wakes a watchdog thread: when the delay passes and the frame loop has neither taken up a close
// request nor ended, or when a second signal comes, the watchdog writes one log line and ends the process with
// 128 + the signal's number, as a shell expects. It takes no lock the stuck thread may hold: the line is built on
// the stack and written with write(2), and standard output is flushed only when its lock is free.
#include "engine/core/engine/TerminationSignal.hpp"
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>
#include <string_view>
#include <thread>
#include <pthread.h>
#include <semaphore.h>
#include <unistd.h>
#include "engine/core/engine/CLogger.hpp"
#include "engine/core/Time.hpp"

namespace vlk::detail
{
	namespace
	{
		constexpr int Watched[] = { SIGINT, SIGTERM };

		/// The handlers found at installation (SDL's), by the index of the signal in Watched.
		struct sigaction g_previous[std::size(Watched)]{};

		bool g_installed[std::size(Watched)]{};

		struct sigaction g_ours{};

		std::atomic<int> g_signalCount{ 0 };

		std::atomic<int> g_firstSignal{ 0 };

		std::atomic<int> g_lastSignal{ 0 };

		/// A close request was taken up after a signal, or the process closes by itself.
		std::atomic<bool> g_spared{ false };

		std::atomic<bool> g_watchdogRunning{ false };

		std::atomic<bool> g_stopping{ false };

		/// Posted by the handler (sem_post is async-signal-safe) and by the stop. Never destroyed: a handler that
		/// began before the stop may still post.
		sem_t g_wake;

		bool g_wakeReady = false;

		/// Posted by the watchdog as it returns after a stop. Never destroyed either.
		sem_t g_watchdogEnded;

		bool g_endedReady = false;

		/// The watchdog thread runs. It is detached, so that no thread object is left to destroy when the process
		/// ends by std::exit (a joinable one would abort it); a stop waits for g_watchdogEnded instead of a join.
		std::atomic<bool> g_threadLive{ false };

		bool g_exitHookInstalled = false;

		bool g_forkHookInstalled = false;

		static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free,
			"the signal handler needs lock-free atomics");

		[[nodiscard]] int IndexOf(const int signo) noexcept
		{
			return (signo == SIGINT) ? 0 : 1;
		}

		[[nodiscard]] bool IsFunction(const struct sigaction& action) noexcept
		{
			if (action.sa_flags & SA_SIGINFO)
			{
				return action.sa_sigaction != nullptr;
			}
			return (action.sa_handler != SIG_DFL) && (action.sa_handler != SIG_IGN);
		}

		[[nodiscard]] const char* SignalName(const int signo) noexcept
		{
			return (signo == SIGINT) ? "SIGINT" : "SIGTERM";
		}

		/// Appends to a fixed buffer, cutting what does not fit.
		struct LineBuffer
		{
			char data[320];

			std::size_t size = 0;

			void append(const std::string_view text) noexcept
			{
				const std::size_t count = std::min(text.size(), sizeof(data) - size);
				std::memcpy(data + size, text.data(), count);
				size += count;
			}

			void append(const uint64 value) noexcept
			{
				char digits[24];
				const auto end = std::to_chars(digits, digits + sizeof(digits), value).ptr;
				append(std::string_view{ digits, static_cast<std::size_t>(end - digits) });
			}
		};

		[[noreturn]] void EndProcess(const int signo, const bool again) noexcept
		{
			const int status = 128 + signo;
			LineBuffer line;
			line.append(Time::GetMillisec());
			line.append(": ");
			line.append(LogPrefix(LogSeverity::Error));
			line.append("\xF0\x9F\x9B\x91 ");
			line.append(SignalName(signo));
			if (again)
			{
				line.append(" came again");
			}
			else
			{
				line.append(": the frame loop has not taken up the close request within ");
				line.append(static_cast<uint64>(TerminationSignalGrace.count() / 1000));
				line.append(" s");
			}
			line.append("; the process ends with status ");
			line.append(static_cast<uint64>(status));
			line.append("\n");

			if (::ftrylockfile(stdout) == 0)
			{
				std::fflush(stdout);
				::funlockfile(stdout);
			}
			WriteAll(STDERR_FILENO, line.data, line.size);
			::_exit(status);
		}

		void OnSignal(const int signo, siginfo_t* info, void* context)
		{
			const int savedErrno = errno;
			if (g_signalCount.fetch_add(1) == 0)
			{
				g_firstSignal.store(signo);
			}
			g_lastSignal.store(signo);

			const struct sigaction& previous = g_previous[IndexOf(signo)];
			if (previous.sa_flags & SA_SIGINFO)
			{
				previous.sa_sigaction(signo, info, context);
			}
			else
			{
				previous.sa_handler(signo);
			}
			// SDL's handler puts itself back with signal(2); this one goes in front again. The signals are masked
			// meanwhile, so none slips past.
			::sigaction(signo, &g_ours, nullptr);

			if (g_watchdogRunning.load())
			{
				::sem_post(&g_wake);
			}
			else if (g_signalCount.load() >= 2)
			{
				::_exit(128 + signo);
			}
			errno = savedErrno;
		}

		[[nodiscard]] timespec DeadlineFromNow() noexcept
		{
			timespec now{};
			::clock_gettime(CLOCK_MONOTONIC, &now);
			const auto grace = std::chrono::duration_cast<std::chrono::nanoseconds>(TerminationSignalGrace).count();
			const long long nanoseconds = now.tv_nsec + (grace % 1'000'000'000LL);
			now.tv_sec += static_cast<time_t>((grace / 1'000'000'000LL) + (nanoseconds / 1'000'000'000LL));
			now.tv_nsec = static_cast<long>(nanoseconds % 1'000'000'000LL);
			return now;
		}

		void Watch() noexcept
		{
			::pthread_setname_np(::pthread_self(), "velkor-signals");
			std::optional<timespec> deadline;
			for (;;)
			{
				const int woke = deadline ? ::sem_clockwait(&g_wake, CLOCK_MONOTONIC, &*deadline) : ::sem_wait(&g_wake);
				const bool timedOut = (woke != 0) && (errno == ETIMEDOUT);
				if ((woke != 0) && !timedOut)
				{
					continue;
				}
				if (g_stopping.load())
				{
					::sem_post(&g_watchdogEnded);
					return;
				}
				if (g_signalCount.load() >= 2)
				{
					EndProcess(g_lastSignal.load(), true);
				}
				if (!timedOut)
				{
					if (!deadline && (g_signalCount.load() == 1))
					{
						deadline = DeadlineFromNow();
					}
					continue;
				}
				deadline.reset();
				if (!g_spared.load())
				{
					EndProcess(g_firstSignal.load(), false);
				}
			}
		}

		/// Ends the watchdog thread and waits until it has returned; once only, whoever asks first.
		void StopWatchdog() noexcept
		{
			if (!g_threadLive.exchange(false))
			{
				return;
			}
			g_stopping.store(true);
			::sem_post(&g_wake);
			while ((::sem_wait(&g_watchdogEnded) != 0) && (errno == EINTR))
			{}
			g_watchdogRunning.store(false);
		}

		/// A child forked without exec has no watchdog thread: nothing is waited for at its exit, and a second
		/// signal ends it as in a process that never had one.
		void AfterForkInChild() noexcept
		{
			g_threadLive.store(false);
			g_watchdogRunning.store(false);
		}

		/// std::exit from anywhere (Main, the report of a handle made without an engine): the program closes by
		/// itself, so the delay no longer runs, and the watchdog ends before the static objects go. The handler
		/// stays, so that a second signal still ends an exit that hangs.
		void OnProcessExit() noexcept
		{
			NoteClosingByItself();
			StopWatchdog();
		}
	}

	void WatchTerminationSignals()
	{
		g_signalCount.store(0);
		g_spared.store(false);
		g_stopping.store(false);

		g_ours.sa_sigaction = OnSignal;
		g_ours.sa_flags = SA_SIGINFO | SA_RESTART;
		sigemptyset(&g_ours.sa_mask);
		for (const int signo : Watched)
		{
			sigaddset(&g_ours.sa_mask, signo);
		}

		if (!g_wakeReady && (::sem_init(&g_wake, 0, 0) != 0))
		{
			return;
		}
		g_wakeReady = true;
		if (!g_endedReady && (::sem_init(&g_watchdogEnded, 0, 0) != 0))
		{
			return;
		}
		g_endedReady = true;
		if (!g_exitHookInstalled)
		{
			g_exitHookInstalled = (std::atexit(&OnProcessExit) == 0);
		}
		if (!g_forkHookInstalled)
		{
			g_forkHookInstalled = (::pthread_atfork(nullptr, nullptr, &AfterForkInChild) == 0);
		}
		g_watchdogRunning.store(true);
		std::thread{ Watch }.detach();
		// Before a stop can be asked for: the thread returns only on one.
		g_threadLive.store(true);

		for (std::size_t i = 0; i < std::size(Watched); ++i)
		{
			// Only over SDL's handler: a signal left at its default already ends the process, and one ignored
			// (a background job's SIGINT) stays ignored.
			struct sigaction current{};
			if ((::sigaction(Watched[i], nullptr, &current) == 0) && IsFunction(current))
			{
				g_previous[i] = current;
				g_installed[i] = (::sigaction(Watched[i], &g_ours, nullptr) == 0);
			}
		}
	}

	void StopWatchingTerminationSignals()
	{
		for (std::size_t i = 0; i < std::size(Watched); ++i)
		{
			if (g_installed[i])
			{
				::sigaction(Watched[i], &g_previous[i], nullptr);
				g_installed[i] = false;
			}
		}
		StopWatchdog();
	}

	void NoteCloseRequestTaken() noexcept
	{
		if (g_signalCount.load(std::memory_order_relaxed) > 0)
		{
			g_spared.store(true);
		}
	}

	void NoteClosingByItself() noexcept
	{
		g_spared.store(true);
	}
}
