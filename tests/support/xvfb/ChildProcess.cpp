/*
 * Starts a program with its standard output and error on two pipes, collects both into one result,
 * and turns the status from waitpid into an exit code or signal. Every wait for output goes
 * through one polling read that serves both pipes together, so a child that fills one stream does
 * not stall while the other is watched. A pipe descriptor of -1 means that stream has ended, and
 * the reaped flag ensures the process id is not waited for again once its status is kept.
 */
#include "ChildProcess.hpp"
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <stdexcept>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace vlk::test
{
	namespace
	{
		// Drops every inherited variable named in the changes, then appends those that have a
		// value. With PATH=/bin inherited, a change of PATH to none leaves no PATH entry, and a
		// change to /opt leaves only PATH=/opt.
		[[nodiscard]] std::vector<std::string> ChangedEnvironment(const std::vector<EnvironmentChange>& changes)
		{
			std::vector<std::string> result;
			for (char** entry = environ; *entry; ++entry)
			{
				const std::string variable = *entry;
				const std::string name = variable.substr(0, variable.find('='));
				bool changed = false;
				for (const auto& change : changes)
				{
					changed = changed || (change.first == name);
				}
				if (!changed)
				{
					result.push_back(variable);
				}
			}
			for (const auto& [name, value] : changes)
			{
				if (value)
				{
					result.push_back(name + "=" + *value);
				}
			}
			return result;
		}

		// The pointers borrow from `texts`, which must outlive them unchanged; the closing null
		// ends the list as exec expects.
		[[nodiscard]] std::vector<char*> Pointers(const std::vector<std::string>& texts)
		{
			std::vector<char*> result;
			for (const std::string& text : texts)
			{
				result.push_back(const_cast<char*>(text.c_str()));
			}
			result.push_back(nullptr);
			return result;
		}
	}

	std::string ChildRun::describe() const
	{
		std::string text = "exit code " + std::to_string(exitCode);
		if (signal != 0)
		{
			text += ", signal " + std::to_string(signal);
		}
		if (timedOut)
		{
			text += ", stopped at the time limit";
		}
		return text + "\n--- stdout ---\n" + out + "--- stderr ---\n" + err;
	}

	StartedChild::StartedChild(const std::vector<std::string>& arguments, const ChildOptions& options)
	{
		int outPipe[2];
		int errPipe[2];
		// Close-on-exec keeps these descriptors out of other programs started meanwhile: a stray
		// write end would hold back the end of the stream. The copies made by dup2 for the child
		// lose the flag.
		if ((::pipe2(outPipe, O_CLOEXEC) != 0) || (::pipe2(errPipe, O_CLOEXEC) != 0))
		{
			throw std::runtime_error("pipe2 failed");
		}

		posix_spawn_file_actions_t actions;
		::posix_spawn_file_actions_init(&actions);
		::posix_spawn_file_actions_adddup2(&actions, outPipe[1], STDOUT_FILENO);
		::posix_spawn_file_actions_adddup2(&actions, errPipe[1], STDERR_FILENO);
		if (!options.workingDirectory.empty())
		{
			::posix_spawn_file_actions_addchdir_np(&actions, options.workingDirectory.c_str());
		}

		const std::vector<std::string> environment = ChangedEnvironment(options.environment);
		std::vector<char*> argv = Pointers(arguments);
		std::vector<char*> envp = Pointers(environment);

		// posix_spawnp returns the error number, hence strerror on the result. The parent then
		// closes its write ends, or its reads would never see the end of the streams.
		const int spawned = ::posix_spawnp(&m_pid, argv[0], &actions, nullptr, argv.data(), envp.data());
		::posix_spawn_file_actions_destroy(&actions);
		::close(outPipe[1]);
		::close(errPipe[1]);
		// A constructor that throws runs no destructor, so the read ends are closed by hand here.
		if (spawned != 0)
		{
			::close(outPipe[0]);
			::close(errPipe[0]);
			throw std::runtime_error("cannot start " + arguments.front() + ": " + std::strerror(spawned));
		}
		m_fds[0] = outPipe[0];
		m_fds[1] = errPipe[0];
	}

	StartedChild::~StartedChild()
	{
		if (!m_reaped)
		{
			kill();
		}
		closePipes();
	}

	bool StartedChild::read(const std::chrono::milliseconds wait)
	{
		// poll skips a negative descriptor and reports no events for it, so one ended stream does
		// not disturb the other.
		pollfd fds[2] = { { m_fds[0], POLLIN, 0 }, { m_fds[1], POLLIN, 0 } };
		if ((m_fds[0] < 0) && (m_fds[1] < 0))
		{
			return false;
		}
		const int ready = ::poll(fds, 2, static_cast<int>(wait.count()));
		if (ready <= 0)
		{
			return false;
		}
		std::string* sinks[2] = { &m_run.out, &m_run.err };
		for (int i = 0; i < 2; ++i)
		{
			// A hang-up counts as readable: the read that then returns 0 is what closes the
			// stream.
			if ((m_fds[i] < 0) || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR)))
			{
				continue;
			}
			char buffer[4096];
			// Takes at most 4096 bytes per stream; with 10000 waiting, the callers' loops need
			// three calls.
			const ssize_t n = ::read(m_fds[i], buffer, sizeof(buffer));
			if (n > 0)
			{
				sinks[i]->append(buffer, static_cast<std::size_t>(n));
			}
			else if ((n == 0) || (errno != EINTR))
			{
				::close(m_fds[i]);
				m_fds[i] = -1;
			}
		}
		return true;
	}

	const std::string& StartedChild::out()
	{
		while (read(std::chrono::milliseconds(0)))
		{}
		return m_run.out;
	}

	const std::string& StartedChild::err()
	{
		while (read(std::chrono::milliseconds(0)))
		{}
		return m_run.err;
	}

	bool StartedChild::running()
	{
		if (m_reaped)
		{
			return false;
		}
		int status = 0;
		// With WNOHANG, waitpid gives 0 while the child still runs.
		const pid_t ended = ::waitpid(m_pid, &status, WNOHANG);
		if (ended != m_pid)
		{
			return true;
		}
		record(status);
		return false;
	}

	bool StartedChild::waitForOutput(const std::string& text, const std::chrono::milliseconds limit)
	{
		const auto deadline = std::chrono::steady_clock::now() + limit;
		// Searches everything captured so far, so text that came earlier or in pieces is found
		// too.
		while (m_run.out.find(text) == std::string::npos)
		{
			const auto left =
				std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
			if ((left.count() <= 0) || ((m_fds[0] < 0) && (m_fds[1] < 0)))
			{
				return false;
			}
			read(std::min(left, std::chrono::milliseconds(20)));
		}
		return true;
	}

	ChildRun StartedChild::wait(const std::chrono::milliseconds limit)
	{
		const auto deadline = std::chrono::steady_clock::now() + limit;
		while ((m_fds[0] >= 0) || (m_fds[1] >= 0))
		{
			const auto left =
				std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
			if (left.count() <= 0)
			{
				// Set before the reaping, because `record` then leaves the exit code at -1 even if
				// the child exited just before the kill.
				m_run.timedOut = true;
				::kill(m_pid, SIGKILL);
				break;
			}
			read(left);
		}
		closePipes();
		reap();
		return m_run;
	}

	void StartedChild::kill()
	{
		if (!m_reaped)
		{
			::kill(m_pid, SIGKILL);
			reap();
		}
	}

	void StartedChild::reap()
	{
		if (m_reaped)
		{
			return;
		}
		int status = 0;
		// A signal to this process can interrupt the wait, which is then repeated.
		while (::waitpid(m_pid, &status, 0) < 0 && errno == EINTR)
		{}
		record(status);
	}

	void StartedChild::record(const int status)
	{
		m_reaped = true;
		if (WIFEXITED(status) && !m_run.timedOut)
		{
			m_run.exitCode = WEXITSTATUS(status);
		}
		else if (WIFSIGNALED(status))
		{
			m_run.signal = WTERMSIG(status);
		}
	}

	void StartedChild::closePipes() noexcept
	{
		for (int& fd : m_fds)
		{
			if (fd >= 0)
			{
				::close(fd);
				fd = -1;
			}
		}
	}

	ChildRun RunChild(const std::vector<std::string>& arguments, const ChildOptions& options)
	{
		StartedChild child{ arguments, options };
		return child.wait(options.timeout);
	}
}
