#pragma once
// Small helpers for tests that touch the disk or start child processes.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace vlk::test
{
	/// A fresh folder below /tmp, removed with everything in it at the end of the test.
	class TempFolder
	{
	public:
		TempFolder()
			: TempFolder(std::filesystem::temp_directory_path().string())
		{}

		/// A fresh folder below `base`.
		explicit TempFolder(const std::string& base)
		{
			std::string pattern = (std::filesystem::path(base) / "velkor-test-XXXXXX").string();
			if (!::mkdtemp(pattern.data()))
			{
				throw std::runtime_error("mkdtemp failed");
			}
			m_path = pattern;
		}

		TempFolder(const TempFolder&) = delete;
		TempFolder& operator=(const TempFolder&) = delete;

		~TempFolder()
		{
			std::error_code error;
			std::filesystem::remove_all(m_path, error);
		}

		/// The folder, without a trailing '/'.
		[[nodiscard]] const std::string& path() const noexcept { return m_path; }

		[[nodiscard]] std::string operator/(const std::string& name) const { return m_path + "/" + name; }

	private:
		std::string m_path;
	};

	inline void WriteFile(const std::string& path, const std::string& bytes)
	{
		std::filesystem::create_directories(std::filesystem::path(path).parent_path());
		std::ofstream out(path, std::ios::binary | std::ios::trunc);
		out.write(bytes.data(), std::streamsize(bytes.size()));
		if (!out)
		{
			throw std::runtime_error("cannot write " + path);
		}
	}

	[[nodiscard]] inline std::string ReadFile(const std::string& path)
	{
		std::ifstream in(path, std::ios::binary);
		return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
	}

	struct ChildResult
	{
		int exitCode = -1;
		std::string output;
	};

	/// Runs a program (found on PATH) with `environment` as its whole environment (or this process's when
	/// empty), feeding `input` to its stdin; returns its exit code and what it wrote to stdout.
	[[nodiscard]] inline ChildResult RunProgram(const std::vector<std::string>& arguments,
		const std::vector<std::string>& environment = {}, const std::string& input = {})
	{
		int outPipe[2];
		int inPipe[2];
		if (::pipe2(outPipe, O_CLOEXEC) != 0 || ::pipe2(inPipe, O_CLOEXEC) != 0)
		{
			throw std::runtime_error("pipe failed");
		}
		posix_spawn_file_actions_t actions;
		::posix_spawn_file_actions_init(&actions);
		::posix_spawn_file_actions_adddup2(&actions, outPipe[1], 1);
		::posix_spawn_file_actions_adddup2(&actions, inPipe[0], 0);

		std::vector<char*> argv;
		for (const std::string& argument : arguments)
		{
			argv.push_back(const_cast<char*>(argument.c_str()));
		}
		argv.push_back(nullptr);
		std::vector<char*> envp;
		for (const std::string& variable : environment)
		{
			envp.push_back(const_cast<char*>(variable.c_str()));
		}
		envp.push_back(nullptr);

		pid_t pid = 0;
		const int spawned =
			::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environment.empty() ? environ : envp.data());
		::posix_spawn_file_actions_destroy(&actions);
		::close(outPipe[1]);
		::close(inPipe[0]);
		if (spawned != 0)
		{
			::close(outPipe[0]);
			::close(inPipe[1]);
			throw std::runtime_error("cannot start " + arguments.front());
		}
		std::size_t written = 0;
		while (written < input.size())
		{
			const ssize_t n = ::write(inPipe[1], input.data() + written, input.size() - written);
			if (n <= 0)
			{
				break;
			}
			written += std::size_t(n);
		}
		::close(inPipe[1]);

		ChildResult result;
		char buffer[4096];
		ssize_t n;
		while ((n = ::read(outPipe[0], buffer, sizeof(buffer))) > 0)
		{
			result.output.append(buffer, std::size_t(n));
		}
		::close(outPipe[0]);
		int status = 0;
		::waitpid(pid, &status, 0);
		result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
		return result;
	}
}

#include <functional>
#include <signal.h>
#include <sys/resource.h>

namespace vlk::test
{
	/// Runs `body` in a forked child whose files may grow to `bytes` at most (SIGXFSZ ignored, so writes fail
	/// with EFBIG); true when `body` returned true there.
	[[nodiscard]] inline bool InChildWithFileSizeLimit(const rlim_t bytes, const std::function<bool()>& body)
	{
		const pid_t pid = ::fork();
		if (pid < 0)
		{
			return false;
		}
		if (pid == 0)
		{
			::signal(SIGXFSZ, SIG_IGN);
			const rlimit limit{ bytes, bytes };
			::setrlimit(RLIMIT_FSIZE, &limit);
			::_exit(body() ? 0 : 1);
		}
		int status = 0;
		::waitpid(pid, &status, 0);
		return WIFEXITED(status) && WEXITSTATUS(status) == 0;
	}
}
