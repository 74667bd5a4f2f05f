// velkor: internal
#pragma once
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <sys/types.h>

// Starting helper programs (dialogs, the browser) without a shell.
namespace vlk::detail
{
	struct ChildOptions
	{
		/// Environment variables the child must not see.
		std::span<const std::string_view> removedVariables = {};

		/// Stdin and stderr become /dev/null and stdout a pipe whose read end comes back; otherwise the child shares
		/// this process's three standard streams.
		bool captureOutput = false;
	};

	struct SpawnedChild
	{
		pid_t pid = -1;

		/// The read end of the child's stdout (close-on-exec), or -1.
		int output = -1;
	};

	/// Starts `arguments[0]`, searched on PATH, with `arguments` as its argv, never through a shell. The child keeps no
	/// descriptor above 2. Returns 0, or the error number of the failed start (no such program, E2BIG, ...).
	[[nodiscard]] int SpawnChild(
		std::span<const std::string> arguments, const ChildOptions& options, SpawnedChild& child);

	/// Waits for this one child, retrying on EINTR; its wait status, or none when it cannot be waited for.
	std::optional<int> WaitForChild(pid_t pid) noexcept;

	struct ChildOutput
	{
		/// The wait status (WIFEXITED, WEXITSTATUS, ...).
		int status = 0;

		/// Stdout, at most the limit given.
		std::string output;

		/// The child wrote more than the limit, or its stdout could not be read to the end.
		bool truncated = false;
	};

	/// Runs a child with captured output, reads its stdout to the end keeping at most `outputLimit` bytes, then
	/// waits for it. None when it could not start.
	[[nodiscard]] std::optional<ChildOutput> RunChild(std::span<const std::string> arguments,
		std::span<const std::string_view> removedVariables, std::size_t outputLimit);
}
