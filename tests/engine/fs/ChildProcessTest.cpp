/*
 * Runs real programs through the child-process helpers and checks the wait status, the captured
 * output, the environment and the error of a failed start. RunChild covers a whole run, while
 * SpawnChild followed by WaitForChild exposes the steps between. The tests need sh, printf and the
 * usual command-line tools to be found.
 */
#include <gtest/gtest.h>
#include <cerrno>
#include <string>
#include <string_view>
#include <vector>
#include <sys/wait.h>
#include <unistd.h>
#include "engine/fs/ChildProcess.hpp"

using namespace vlk;

TEST(ChildProcess, OutputIsReadToTheEndAndKeptUpToTheLimit)
{
	// 100000 bytes through a 64 KiB pipe: the child only ends because the rest is drained.
	const std::vector<std::string> arguments{ "sh", "-c", "head -c 100000 /dev/zero | tr '\\0' x; exit 3" };
	const auto limited = detail::RunChild(arguments, {}, 65536);
	ASSERT_TRUE(limited);
	EXPECT_TRUE(WIFEXITED(limited->status));
	EXPECT_EQ(WEXITSTATUS(limited->status), 3);
	EXPECT_TRUE(limited->truncated);
	EXPECT_EQ(limited->output, std::string(65536, 'x'));

	// Output exactly as long as the limit does not count as truncated.
	const auto whole = detail::RunChild(arguments, {}, 100000);
	ASSERT_TRUE(whole);
	EXPECT_FALSE(whole->truncated);
	EXPECT_EQ(whole->output.size(), 100000u);
}

TEST(ChildProcess, ArgumentsReachTheProgramAsTheyAre)
{
	// printf repeats its format for each argument, so each comes back in its own brackets, the
	// empty one too.
	const std::vector<std::string> arguments{ "printf", "[%s]", "a b", "$(echo no)", "", "--x", "'\";" };
	const auto result = detail::RunChild(arguments, {}, 1024);
	ASSERT_TRUE(result);
	EXPECT_EQ(result->output, "[a b][$(echo no)][][--x]['\";]");
}

TEST(ChildProcess, RemovedVariablesAreMissingAndOthersKept)
{
	::setenv("VELKOR_CHILD_DROP", "1", 1);
	::setenv("VELKOR_CHILD_DROPPED_NOT", "2", 1);
	const std::vector<std::string> arguments{ "sh", "-c", "env | grep '^VELKOR_CHILD_' | sort" };
	// The kept variable's name begins with the removed one, so matching by prefix would wrongly
	// drop both.
	const std::string_view removed[] = { "VELKOR_CHILD_DROP" };
	const auto result = detail::RunChild(arguments, removed, 1024);
	::unsetenv("VELKOR_CHILD_DROP");
	::unsetenv("VELKOR_CHILD_DROPPED_NOT");
	ASSERT_TRUE(result);
	EXPECT_EQ(result->output, "VELKOR_CHILD_DROPPED_NOT=2\n");
}

TEST(ChildProcess, FailedStartsAndWaits)
{
	detail::SpawnedChild child;
	const std::vector<std::string> missing{ "velkor-no-such-program" };
	EXPECT_EQ(detail::SpawnChild(missing, {}, child), ENOENT);
	EXPECT_EQ(child.pid, -1);
	EXPECT_EQ(child.output, -1);
	EXPECT_FALSE(detail::RunChild(missing, {}, 16));

	// Linux refuses a single argument longer than 128 KiB.
	const std::vector<std::string> huge{ "true", std::string(200000, 'a') };
	EXPECT_EQ(detail::SpawnChild(huge, {}, child), E2BIG);

	// A child waited for once cannot be waited for again.
	const std::vector<std::string> quick{ "sh", "-c", "kill -9 $$" };
	ASSERT_EQ(detail::SpawnChild(quick, {}, child), 0);
	const auto status = detail::WaitForChild(child.pid);
	ASSERT_TRUE(status);
	EXPECT_TRUE(WIFSIGNALED(*status));
	EXPECT_EQ(WTERMSIG(*status), SIGKILL);
	EXPECT_FALSE(detail::WaitForChild(child.pid));
}
