/*
 * Checks Math::IsPrime against three independent sources: a sieve for small numbers, a table of
 * composites known to deceive weaker tests, and the `factor` program for random 64-bit values. For
 * the last one, a helper starts the program with its output sent into a pipe and collects the
 * text. That test therefore needs a POSIX system with `factor` on the search path.
 */
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cstdio>
#include <random>
#include <sstream>
#include <string>
#include <vector>
#include "engine/core/Prime.hpp"

extern char** environ;

using namespace vlk;

namespace
{
	/// Runs a program with an argument list (no shell) and returns what it writes to standard output.
	bool RunAndCapture(const std::vector<std::string>& args, std::string& output)
	{
		int pipeFds[2];
		if (::pipe(pipeFds) != 0)
		{
			return false;
		}
		posix_spawn_file_actions_t actions;
		::posix_spawn_file_actions_init(&actions);
		::posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
		::posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
		::posix_spawn_file_actions_addclose(&actions, pipeFds[1]);

		std::vector<char*> argv;
		for (const std::string& arg : args)
		{
			// The spawn call takes non-const pointers but does not modify the strings, which stay
			// owned by args.
			argv.push_back(const_cast<char*>(arg.c_str()));
		}
		argv.push_back(nullptr);

		pid_t pid = 0;
		const int spawned = ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
		::posix_spawn_file_actions_destroy(&actions);
		::close(pipeFds[1]);
		if (spawned != 0)
		{
			::close(pipeFds[0]);
			return false;
		}
		char buffer[65536];
		// Ends when the child's write end closes. The parent had to close its own copy first, or
		// end of file would never arrive. Draining the pipe before waitpid keeps a child with much
		// output from blocking on a full pipe.
		for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof(buffer))) > 0;)
		{
			output.append(buffer, static_cast<size_t>(n));
		}
		::close(pipeFds[0]);
		int status = 0;
		::waitpid(pid, &status, 0);
		return WIFEXITED(status) && (WEXITSTATUS(status) == 0);
	}
}

TEST(IsPrime, MatchesASieve)
{
	constexpr size_t Limit = 2000000;
	std::vector<bool> composite(Limit + 1, false);
	composite[0] = composite[1] = true;
	for (size_t i = 2; i * i <= Limit; ++i)
	{
		if (!composite[i])
		{
			// Smaller multiples already have a smaller prime factor: for 5, the values 10, 15 and
			// 20 were struck out by 2 and 3, so marking starts at 25.
			for (size_t j = i * i; j <= Limit; j += i)
			{
				composite[j] = true;
			}
		}
	}
	for (size_t n = 0; n <= Limit; ++n)
	{
		ASSERT_EQ(Math::IsPrime(n), !composite[n]) << n;
	}
}

TEST(IsPrime, HardCases)
{
	struct Case
	{
		uint64 n;
		bool prime;
	};
	const Case cases[] = {
		{ 0, false }, { 1, false }, { 2, true }, { 113, true }, { 121, false }, { 561, false }, // Carmichael
		{ 2047, false }, // strong pseudoprime to base 2
		{ 1373653, false }, // to bases 2 and 3
		{ 25326001, false }, // to bases 2, 3 and 5
		{ 3215031751, false }, // to bases 2, 3, 5 and 7
		{ 4294967291, true }, // largest 32-bit prime
		{ 4294967297, false }, // 641 * 6700417
		{ 4294967311, true }, // smallest prime above 2^32
		{ 3474749660383, false }, // to bases 2 ... 13
		{ 341550071728321, false }, // to bases 2 ... 17
		{ 3825123056546413051, false }, // to every prime base up to 31; 37 catches it
		{ 18446744030759878681u, false }, // 4294967291 squared
		{ 18446744073709551557u, true }, // 2^64 - 59, largest 64-bit prime
		{ 18446744073709551615u, false }, // 2^64 - 1
	};
	for (const Case& c : cases)
	{
		EXPECT_EQ(Math::IsPrime(c.n), c.prime) << c.n;
	}
}

TEST(IsPrime, AgreesWithCoreutilsFactor)
{
	std::mt19937_64 words{ 20240705 };
	std::vector<uint64> values(10000);
	std::vector<std::string> args{ "factor" };
	for (uint64& value : values)
	{
		value = words();
		args.push_back(std::to_string(value));
	}
	std::string output;
	ASSERT_TRUE(RunAndCapture(args, output)) << "could not run factor";

	// One line per value, "n: f1 f2 ..."; a prime prints only itself.
	std::istringstream lines{ output };
	std::string line;
	size_t index = 0;
	for (; std::getline(lines, line); ++index)
	{
		ASSERT_LT(index, values.size());
		const std::string self = std::to_string(values[index]);
		ASSERT_TRUE(line.starts_with(self + ":")) << line;
		// The whole line has to match: 7 prints "7: 7", while 15 prints "15: 3 5".
		const bool prime = (line == self + ": " + self);
		EXPECT_EQ(Math::IsPrime(values[index]), prime) << line;
	}
	// Catches output that stops early, which the loop alone would accept.
	EXPECT_EQ(index, values.size());
}
