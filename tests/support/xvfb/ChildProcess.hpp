#pragma once
// Runs a program as a child process with a changed environment, a time limit and both output streams captured.
#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>
#include <sys/types.h>

namespace vlk::test
{
	struct ChildRun
	{
		/// The exit status, or -1 when the child ended by a signal or was stopped at the time limit.
		int exitCode = -1;

		/// The signal that ended the child, or 0.
		int signal = 0;

		bool timedOut = false;

		std::string out;

		std::string err;

		/// Everything the child wrote to standard error and output, for failure messages.
		[[nodiscard]] std::string describe() const;
	};

	/// One change of the child's environment: a value sets the variable, none removes it.
	using EnvironmentChange = std::pair<std::string, std::optional<std::string>>;

	struct ChildOptions
	{
		std::vector<EnvironmentChange> environment;

		/// Folder the child starts in; empty keeps the current one.
		std::string workingDirectory;

		/// Generous: machines that build in parallel start programs slowly. The child is killed past it.
		std::chrono::milliseconds timeout{ 60000 };
	};

	/// A child that runs while the test drives it: its output so far, a wait for a text with a deadline, a wait for
	/// the end, a kill. The destructor kills a child still running.
	class StartedChild
	{
	public:
		/// Starts `arguments[0]` (a path, or a name searched on PATH); throws std::runtime_error when it cannot.
		StartedChild(const std::vector<std::string>& arguments, const ChildOptions& options = {});

		StartedChild(const StartedChild&) = delete;
		StartedChild& operator=(const StartedChild&) = delete;

		~StartedChild();

		[[nodiscard]] pid_t pid() const noexcept { return m_pid; }

		/// Standard output so far, after reading what is there without waiting.
		[[nodiscard]] const std::string& out();

		/// Standard error so far, after reading what is there without waiting.
		[[nodiscard]] const std::string& err();

		/// False once the child has ended (then reaped, its status kept for `wait`).
		[[nodiscard]] bool running();

		/// Reads until standard output holds `text`; false when the limit passes or the output ends first.
		bool waitForOutput(const std::string& text, std::chrono::milliseconds limit);

		/// Reads until both streams end and reaps the child; kills it when the limit passes first.
		ChildRun wait(std::chrono::milliseconds limit);

		/// Kills the child (SIGKILL) and reaps it.
		void kill();

	private:
		pid_t m_pid = 0;

		int m_fds[2] = { -1, -1 };

		bool m_reaped = false;

		ChildRun m_run;

		/// Reads what arrives within `wait` once; false when nothing came.
		bool read(std::chrono::milliseconds wait);

		void reap();

		/// Keeps the exit status or signal of the reaped child.
		void record(int status);

		void closePipes() noexcept;
	};

	/// Starts `arguments[0]` (a path, or a name searched on PATH) and waits for it to end.
	[[nodiscard]] ChildRun RunChild(const std::vector<std::string>& arguments, const ChildOptions& options = {});
}
