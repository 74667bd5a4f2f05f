// Starting helper programs with posix_spawnp and an argument list, never through a shell: zenity for the file
// dialogs, xdg-open for System::LaunchBrowser and ShowInFileManager. The child inherits no descriptor above 2.
// RunChild reads the child's stdout to its end before it waits, so the child never blocks on a full pipe, and it
// allocates nothing between the start and the wait (the output's room is reserved first), so nothing can throw and
// leave the child unwaited.
#include "engine/fs/ChildProcess.hpp"
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace vlk::detail
{
	namespace
	{
		[[nodiscard]] bool IsRemoved(const char* entry, const std::span<const std::string_view> names) noexcept
		{
			const std::string_view variable{ entry };
			const std::string_view name = variable.substr(0, variable.find('='));
			return std::find(names.begin(), names.end(), name) != names.end();
		}

		/// Owns the file actions for the span of one spawn.
		class FileActions
		{
		public:
			FileActions() noexcept { m_valid = (::posix_spawn_file_actions_init(&m_actions) == 0); }

			FileActions(const FileActions&) = delete;
			FileActions& operator=(const FileActions&) = delete;

			~FileActions()
			{
				if (m_valid)
				{
					::posix_spawn_file_actions_destroy(&m_actions);
				}
			}

			[[nodiscard]] bool valid() const noexcept { return m_valid; }

			[[nodiscard]] posix_spawn_file_actions_t* get() noexcept { return &m_actions; }

		private:
			posix_spawn_file_actions_t m_actions{};
			bool m_valid = false;
		};
	}

	int SpawnChild(const std::span<const std::string> arguments, const ChildOptions& options, SpawnedChild& child)
	{
		child = {};
		if (arguments.empty())
		{
			return ENOENT;
		}

		std::vector<char*> argv;
		argv.reserve(arguments.size() + 1);
		for (const std::string& argument : arguments)
		{
			argv.push_back(const_cast<char*>(argument.c_str()));
		}
		argv.push_back(nullptr);

		char** envp = environ;
		std::vector<char*> environment;
		if (!options.removedVariables.empty())
		{
			for (char** entry = environ; entry && *entry; ++entry)
			{
				if (!IsRemoved(*entry, options.removedVariables))
				{
					environment.push_back(*entry);
				}
			}
			environment.push_back(nullptr);
			envp = environment.data();
		}

		FileActions actions;
		if (!actions.valid())
		{
			return ENOMEM;
		}

		int pipe[2] = { -1, -1 };
		if (options.captureOutput)
		{
			if (::pipe2(pipe, O_CLOEXEC) != 0)
			{
				return errno;
			}
			if ((::posix_spawn_file_actions_addopen(actions.get(), STDIN_FILENO, "/dev/null", O_RDONLY, 0) != 0) ||
				(::posix_spawn_file_actions_adddup2(actions.get(), pipe[1], STDOUT_FILENO) != 0) ||
				(::posix_spawn_file_actions_addopen(actions.get(), STDERR_FILENO, "/dev/null", O_WRONLY, 0) != 0))
			{
				::close(pipe[0]);
				::close(pipe[1]);
				return ENOMEM;
			}
		}
		// Whatever this process holds open without close-on-exec (sockets, files of other threads) stays ours.
		if (const int error = ::posix_spawn_file_actions_addclosefrom_np(actions.get(), 3); error != 0)
		{
			if (options.captureOutput)
			{
				::close(pipe[0]);
				::close(pipe[1]);
			}
			return error;
		}

		pid_t pid = -1;
		const int error = ::posix_spawnp(&pid, argv[0], actions.get(), nullptr, argv.data(), envp);
		if (options.captureOutput)
		{
			::close(pipe[1]);
			if (error != 0)
			{
				::close(pipe[0]);
				pipe[0] = -1;
			}
		}
		if (error != 0)
		{
			return error;
		}
		child.pid = pid;
		child.output = pipe[0];
		return 0;
	}

	std::optional<int> WaitForChild(const pid_t pid) noexcept
	{
		int status = 0;
		for (;;)
		{
			if (::waitpid(pid, &status, 0) == pid)
			{
				return status;
			}
			if (errno != EINTR)
			{
				return std::nullopt;
			}
		}
	}

	std::optional<ChildOutput> RunChild(const std::span<const std::string> arguments,
		const std::span<const std::string_view> removedVariables, const std::size_t outputLimit)
	{
		ChildOutput result;
		// Reserved before the start, so that nothing between the start and the wait can throw.
		result.output.reserve(outputLimit);

		SpawnedChild child;
		if (SpawnChild(arguments, ChildOptions{ .removedVariables = removedVariables, .captureOutput = true }, child) !=
			0)
		{
			return std::nullopt;
		}

		char buffer[4096];
		for (;;)
		{
			const ssize_t count = ::read(child.output, buffer, sizeof(buffer));
			if (count < 0)
			{
				if (errno == EINTR)
				{
					continue;
				}
				// The rest of the output is lost: count it as too much rather than pass on a part.
				result.truncated = true;
				break;
			}
			if (count == 0)
			{
				break;
			}
			const std::size_t room = outputLimit - result.output.size();
			const std::size_t kept = std::min(room, static_cast<std::size_t>(count));
			result.output.append(buffer, kept);
			if (kept < static_cast<std::size_t>(count))
			{
				// Keep draining, so that the child is never stuck on a full pipe.
				result.truncated = true;
			}
		}
		::close(child.output);

		const std::optional<int> status = WaitForChild(child.pid);
		if (!status)
		{
			return std::nullopt;
		}
		result.status = *status;
		return result;
	}
}
