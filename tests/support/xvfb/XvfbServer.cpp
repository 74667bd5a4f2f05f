/*
 * Runs an Xvfb child process and learns its display number through a pipe. The constructor forks,
 * executes the server and waits for a line of digits; without one it stops the child and throws.
 * The destructor ends the server with SIGTERM and, if that does not help in time, SIGKILL.
 * SharedXvfb keeps one such server for the process and exports its environment, which must happen
 * before code that reads DISPLAY runs.
 */
#include "XvfbServer.hpp"
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vlk::test
{
	namespace
	{
		// The descriptor number the server writes its display number to.
		constexpr int DisplayFd = 3;

		// Polls so that the wait has a limit, and reaps the child on success. ECHILD means there
		// is no such child left to wait for, which counts as exited.
		[[nodiscard]] bool WaitForExit(const pid_t pid, const std::chrono::milliseconds limit)
		{
			const auto deadline = std::chrono::steady_clock::now() + limit;
			while (std::chrono::steady_clock::now() < deadline)
			{
				int status = 0;
				const pid_t done = ::waitpid(pid, &status, WNOHANG);
				if ((done == pid) || ((done < 0) && (errno == ECHILD)))
				{
					return true;
				}
				std::this_thread::sleep_for(std::chrono::milliseconds(5));
			}
			return false;
		}
	}

	XvfbServer::XvfbServer(const XvfbOptions& options)
	{
		int pipeFds[2];
		if (::pipe2(pipeFds, O_CLOEXEC) != 0)
		{
			throw std::runtime_error("pipe2 failed");
		}

		const std::string screen =
			std::to_string(options.width) + "x" + std::to_string(options.height) + "x" + std::to_string(options.depth);
		const std::string dpi = std::to_string(options.dpi);
		const std::string fd = std::to_string(DisplayFd);
		// -noreset keeps root properties that a test sets between two of its child processes.
		std::vector<const char*> argv = { "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-dpi",
			dpi.c_str(), "-nolisten", "tcp", "-noreset", nullptr };

		const pid_t parent = ::getpid();
		const pid_t pid = ::fork();
		if (pid < 0)
		{
			::close(pipeFds[0]);
			::close(pipeFds[1]);
			throw std::runtime_error("fork failed");
		}
		if (pid == 0)
		{
			// Only async-signal-safe calls until exec. The server ends with this process, also after a crash.
			::prctl(PR_SET_PDEATHSIG, SIGTERM);
			// A parent that died before prctl took effect triggers no signal any more; the changed
			// parent ID reveals it.
			if (::getppid() != parent)
			{
				::_exit(127);
			}
			// Calling dup2 onto the same number does nothing and would leave close-on-exec set,
			// closing the pipe at exec; a real duplicate comes without that flag.
			if (pipeFds[1] == DisplayFd)
			{
				::fcntl(DisplayFd, F_SETFD, 0);
			}
			else
			{
				::dup2(pipeFds[1], DisplayFd);
			}
			const int null = ::open("/dev/null", O_RDWR);
			if (null >= 0)
			{
				::dup2(null, STDIN_FILENO);
				::dup2(null, STDOUT_FILENO);
				::dup2(null, STDERR_FILENO);
			}
			::setsid();
			::execvp(argv[0], const_cast<char* const*>(argv.data()));
			::_exit(127);
		}
		::close(pipeFds[1]);
		m_pid = pid;

		std::string number;
		const auto deadline = std::chrono::steady_clock::now() + options.startTimeout;
		for (;;)
		{
			// Recomputed in each round, so that interruptions and partial reads do not extend the
			// timeout.
			const auto left =
				std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
			if (left.count() <= 0)
			{
				break;
			}
			pollfd poller{ pipeFds[0], POLLIN, 0 };
			const int ready = ::poll(&poller, 1, static_cast<int>(left.count()));
			if (ready < 0 && errno == EINTR)
			{
				continue;
			}
			if (ready <= 0)
			{
				break;
			}
			char buffer[32];
			const ssize_t n = ::read(pipeFds[0], buffer, sizeof(buffer));
			if (n < 0 && errno == EINTR)
			{
				continue;
			}
			// Zero means end of file: no writer is left, as the parent closed its own end and the
			// child is gone. The wait then ends without running into the timeout.
			if (n <= 0)
			{
				break;
			}
			number.append(buffer, static_cast<std::size_t>(n));
			if (number.find('\n') != std::string::npos)
			{
				break;
			}
		}
		::close(pipeFds[0]);

		while (!number.empty() && (number.back() == '\n' || number.back() == '\r'))
		{
			number.pop_back();
		}
		if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos)
		{
			// A constructor that throws gets no destructor call, so the child is stopped here.
			stop();
			throw std::runtime_error("Xvfb did not start (is the xvfb package installed?)");
		}
		m_display = ":" + number;
	}

	XvfbServer::~XvfbServer()
	{
		stop();
	}

	void XvfbServer::exportEnvironment() const
	{
		::setenv("DISPLAY", m_display.c_str(), 1);
		::setenv("SDL_VIDEODRIVER", "x11", 1);
		::setenv("VELKOR_NONINTERACTIVE", "1", 1);
	}

	void XvfbServer::stop() noexcept
	{
		// Also keeps kill from being called with -1, which would signal every process this one may
		// signal.
		if (m_pid <= 0)
		{
			return;
		}
		::kill(m_pid, SIGTERM);
		if (!WaitForExit(m_pid, std::chrono::seconds(10)))
		{
			::kill(m_pid, SIGKILL);
			(void)WaitForExit(m_pid, std::chrono::seconds(10));
		}
		m_pid = -1;
	}

	XvfbServer& SharedXvfb()
	{
		static const std::unique_ptr<XvfbServer> server = [] {
			auto started = std::make_unique<XvfbServer>();
			started->exportEnvironment();
			return started;
		}();
		return *server;
	}
}
