#include "ChildProcess.hpp"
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

	ChildRun RunChild(const std::vector<std::string>& arguments, const ChildOptions& options)
	{
		int outPipe[2];
		int errPipe[2];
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

		pid_t pid = 0;
		const int spawned = ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
		::posix_spawn_file_actions_destroy(&actions);
		::close(outPipe[1]);
		::close(errPipe[1]);
		if (spawned != 0)
		{
			::close(outPipe[0]);
			::close(errPipe[0]);
			throw std::runtime_error("cannot start " + arguments.front() + ": " + std::strerror(spawned));
		}

		ChildRun run;
		const auto deadline = std::chrono::steady_clock::now() + options.timeout;
		pollfd fds[2] = { { outPipe[0], POLLIN, 0 }, { errPipe[0], POLLIN, 0 } };
		std::string* sinks[2] = { &run.out, &run.err };
		int open = 2;
		while (open > 0)
		{
			const auto left =
				std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
			if (left.count() <= 0)
			{
				run.timedOut = true;
				::kill(pid, SIGKILL);
				break;
			}
			const int ready = ::poll(fds, 2, static_cast<int>(left.count()));
			if (ready < 0 && errno != EINTR)
			{
				break;
			}
			for (int i = 0; i < 2; ++i)
			{
				if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR)))
				{
					continue;
				}
				char buffer[4096];
				const ssize_t n = ::read(fds[i].fd, buffer, sizeof(buffer));
				if (n > 0)
				{
					sinks[i]->append(buffer, static_cast<std::size_t>(n));
				}
				else if (n == 0 || errno != EINTR)
				{
					::close(fds[i].fd);
					fds[i].fd = -1;
					--open;
				}
			}
		}
		for (const pollfd& fd : fds)
		{
			if (fd.fd >= 0)
			{
				::close(fd.fd);
			}
		}

		int status = 0;
		while (::waitpid(pid, &status, 0) < 0 && errno == EINTR)
		{}
		if (WIFEXITED(status) && !run.timedOut)
		{
			run.exitCode = WEXITSTATUS(status);
		}
		else if (WIFSIGNALED(status))
		{
			run.signal = WTERMSIG(status);
		}
		return run;
	}
}
