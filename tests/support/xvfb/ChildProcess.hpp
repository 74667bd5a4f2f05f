#pragma once
// Runs a program as a child process with a changed environment, a time limit and both output streams captured.
#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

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

	/// Starts `arguments[0]` (a path, or a name searched on PATH) and waits for it to end.
	[[nodiscard]] ChildRun RunChild(const std::vector<std::string>& arguments, const ChildOptions& options = {});
}
