/*
 * Checks how the engine turns environment variables, the user-dirs.dirs file and the password
 * entry into folder paths. A test picks an environment, starts this same binary with only the
 * probe test selected, and parses the "probe:key=value" lines the child prints into a map that the
 * assertions read. VELKOR_FS_PROBE switches the probe on; without it the probe skips itself. Two
 * tests start the child through RunProbe, while the last one forks by hand because the child has
 * to change its user id before the program starts.
 */
#include <gtest/gtest.h>
#include <cstdlib>
#include <iostream>
#include <map>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>
#include "engine/fs/FileSystem.hpp"
#include "engine/fs/UserFolders.hpp"
#include "../../support/RunnableCopy.hpp"
#include "../../support/TempFolder.hpp"

using namespace vlk;

// The folders are read before main, so each environment gets a child process: this test binary again, running
// only the probe below, which prints what it found.
TEST(SpecialFolderProbe, Print)
{
	if (!std::getenv("VELKOR_FS_PROBE"))
	{
		GTEST_SKIP() << "runs only as a child of the special folder tests";
	}
	// The keys f0 to f10 are the numeric values of SpecialFolder, so reordering that enum changes
	// what each key in the tests below stands for.
	for (int i = 0; i <= 10; ++i)
	{
		std::cout << "probe:f" << i << "=" << FileSystem::GetFolderPath(SpecialFolder(i)).toUTF8() << "\n";
	}
	std::cout << "probe:cache=" << detail::EngineCacheFolder().toUTF8() << "\n";
	std::cout << "probe:app=" << detail::AppDataFolder(U"Hovrix").toUTF8() << "\n";
	std::cout << "probe:temp=" << FileSystem::TemporaryDirectoryPath().toUTF8() << "\n";
	std::cout.flush();
}

namespace
{
	using Probe = std::map<std::string, std::string>;

	Probe Parse(const std::string& output)
	{
		Probe probe;
		std::size_t start = 0;
		while (start < output.size())
		{
			// The last line may lack its newline: `end` is then npos, substr stops at the end of
			// the text, and `start` moves to the size, which ends the loop.
			const std::size_t end = output.find('\n', start);
			const std::string line = output.substr(start, end - start);
			start = (end == std::string::npos) ? output.size() : end + 1;
			if (line.starts_with("probe:"))
			{
				// Split at the first '=', so a path may contain more of them. In "probe:f9=/h/" it
				// is at index 8, which leaves the two characters "f9" as the key.
				const std::size_t equals = line.find('=');
				probe[line.substr(6, equals - 6)] = line.substr(equals + 1);
			}
		}
		return probe;
	}

	Probe RunProbe(std::vector<std::string> environment)
	{
		environment.push_back("VELKOR_FS_PROBE=1");
		const auto result = test::RunProgram(
			{ FileSystem::ModulePath().toUTF8(), "--gtest_filter=SpecialFolderProbe.Print" }, environment);
		// EXPECT, not ASSERT: a function that returns a value cannot use ASSERT. After a failure
		// the lines that did arrive are still parsed.
		EXPECT_EQ(result.exitCode, 0) << result.output;
		return Parse(result.output);
	}

	// Home folder from the password database, or "" without an entry; the expected fallback when
	// HOME is unset or empty.
	std::string PasswordHome()
	{
		const passwd* entry = ::getpwuid(::getuid());
		return (entry && entry->pw_dir) ? entry->pw_dir : "";
	}
}

TEST(UserFolders, EnvironmentTable)
{
	test::TempFolder temp;
	const std::string t = temp.path();
	struct Case
	{
		std::vector<std::string> environment;
		// Only the keys listed here are compared; the others may hold anything.
		std::map<std::string, std::string> expected;
	};
	const std::string pw = PasswordHome();
	// Absolute XDG values win over HOME, relative or empty ones are ignored, and a trailing slash
	// is not doubled. A password home of "/root" must come out as "/root/", but "/" stays "/".
	const Case cases[] = {
		{ { "HOME=" + t + "/h" },
			{ { "f0", t + "/h/Desktop/" }, { "f1", t + "/h/Documents/" }, { "f2", t + "/h/.cache/" },
				{ "f3", t + "/h/Pictures/" }, { "f4", t + "/h/Music/" }, { "f5", t + "/h/Videos/" },
				{ "f6", "/usr/share/fonts/" }, { "f7", "/usr/local/share/fonts/" },
				{ "f8", t + "/h/.local/share/fonts/" }, { "f9", t + "/h/" }, { "f10", "/usr/" },
				{ "cache", t + "/h/.cache/Velkor/0.6.16/" }, { "app", t + "/h/.cache/VelkorApps/Hovrix/" },
				{ "temp", t + "/h/.cache/Temp/" } } },
		{ { "HOME=" + t + "/h", "XDG_CACHE_HOME=" + t + "/c" },
			{ { "f2", t + "/c/" }, { "cache", t + "/c/Velkor/0.6.16/" }, { "temp", t + "/c/Temp/" } } },
		{ { "HOME=" + t + "/h", "XDG_CACHE_HOME=rel/c", "XDG_DATA_HOME=", "XDG_CONFIG_HOME=rel" },
			{ { "f2", t + "/h/.cache/" }, { "f8", t + "/h/.local/share/fonts/" }, { "f0", t + "/h/Desktop/" } } },
		{ { "HOME=" + t + "/h/", "XDG_DATA_HOME=" + t + "/d/" },
			{ { "f0", t + "/h/Desktop/" }, { "f9", t + "/h/" }, { "f8", t + "/d/fonts/" } } },
		{ {}, { { "f9", pw.empty() ? "" : (pw == "/" ? "/" : pw + "/") } } },
		{ { "HOME=" }, { { "f9", pw.empty() ? "" : (pw == "/" ? "/" : pw + "/") } } },
	};
	for (const Case& c : cases)
	{
		// An empty environment list would inherit ours; pass a harmless variable instead.
		std::vector<std::string> environment = c.environment;
		environment.push_back("LANG=C");
		const Probe probe = RunProbe(environment);
		for (const auto& [key, value] : c.expected)
		{
			// Looking the key up first keeps at() from throwing, so a key the child never printed
			// fails as "<missing>" and the loop goes on.
			EXPECT_EQ(probe.count(key) ? probe.at(key) : "<missing>", value)
				<< key << " with " << ::testing::PrintToString(c.environment);
		}
	}
}

TEST(UserFolders, UserDirsAgreeWithXdgUserDir)
{
	test::TempFolder temp;
	const std::string home = temp / "h";
	const std::string config = temp / "cfg";
	// One entry per rule: $HOME is expanded, an absolute path is kept, a relative one is dropped
	// for the default, a malformed line is skipped, and an escaped quote becomes part of the name.
	test::WriteFile(config + "/user-dirs.dirs",
		"# written by a test\n"
		"XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n"
		"XDG_MUSIC_DIR=\"/srv/music\"\n"
		"XDG_PICTURES_DIR=\"relative/x\"\n"
		"this is not a setting $(touch " +
			temp / "ran" +
			")\n"
			"XDG_VIDEOS_DIR=\"$HOME/Vid\\\"eos/\"\n");
	const std::vector<std::string> environment = { "HOME=" + home, "XDG_CONFIG_HOME=" + config, "PATH=/usr/bin:/bin" };
	const Probe probe = RunProbe(environment);
	EXPECT_EQ(probe.at("f0"), home + "/Schreibtisch/");
	EXPECT_EQ(probe.at("f4"), "/srv/music/");
	EXPECT_EQ(probe.at("f3"), home + "/Pictures/");
	EXPECT_EQ(probe.at("f5"), home + "/Vid\"eos/");
	EXPECT_EQ(probe.at("f1"), home + "/Documents/");
	// Must stay ahead of the loop below: xdg-user-dir is a shell script that sources the file, so
	// it may itself run the `touch`.
	EXPECT_FALSE(std::filesystem::exists(temp / "ran"));

	for (const auto& [name, key] :
		{ std::pair{ "DESKTOP", "f0" }, std::pair{ "MUSIC", "f4" }, std::pair{ "VIDEOS", "f5" } })
	{
		const auto reference = test::RunProgram({ "xdg-user-dir", name }, environment);
		ASSERT_EQ(reference.exitCode, 0);
		std::string folder = reference.output.substr(0, reference.output.find('\n'));
		while (folder.ends_with('/'))
		{
			// The tool echoes the value as written, with or without a trailing slash, while the
			// engine's paths end in exactly one.
			folder.pop_back();
		}
		EXPECT_EQ(folder + "/", probe.at(key)) << name;
	}
}

TEST(UserFolders, NoHomeAtAllLeavesHomeFoldersEmpty)
{
	if (::getuid() != 0)
	{
		GTEST_SKIP() << "needs root to run as a user without a password entry";
	}
	// A user id without a password entry and no HOME: nothing may fall back to the working folder.
	uid_t unknown = 54321;
	while (::getpwuid(unknown))
	{
		++unknown;
	}
	// That user may not reach the build folder: the child runs a copy in a folder it can read.
	const test::RunnableCopy copy;
	if (copy.path().empty())
	{
		GTEST_SKIP() << copy.reason();
	}
	int pipeFds[2];
	ASSERT_EQ(::pipe(pipeFds), 0);
	const std::string exe = copy.path();
	const pid_t pid = ::fork();
	ASSERT_GE(pid, 0);
	if (pid == 0)
	{
		::dup2(pipeFds[1], 1);
		::close(pipeFds[0]);
		// The group goes first: once the user id is no longer root, setgid would be refused. Exit
		// code 3 fails the test, 4 (execve returned) skips it.
		if (::chdir("/") != 0 || ::setgid(unknown) != 0 || ::setuid(unknown) != 0)
		{
			::_exit(3);
		}
		char filter[] = "--gtest_filter=SpecialFolderProbe.Print";
		char* argv[] = { const_cast<char*>(exe.c_str()), filter, nullptr };
		char probe[] = "VELKOR_FS_PROBE=1";
		// The child's whole environment, so HOME and the XDG variables are truly absent.
		char* envp[] = { probe, nullptr };
		::execve(exe.c_str(), argv, envp);
		::_exit(4);
	}
	::close(pipeFds[1]);
	std::string output;
	char buffer[4096];
	ssize_t n;
	// Ends only when no write end is open, hence the parent closed its own above. Reading before
	// waitpid also keeps a child with much output from blocking on a full pipe.
	while ((n = ::read(pipeFds[0], buffer, sizeof(buffer))) > 0)
	{
		output.append(buffer, std::size_t(n));
	}
	::close(pipeFds[0]);
	int status = 0;
	::waitpid(pid, &status, 0);
	if (WIFEXITED(status) && WEXITSTATUS(status) == 4)
	{
		GTEST_SKIP() << "the copy " << exe << " cannot be started (a folder mounted without exec?)";
	}
	ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
	const Probe probe = Parse(output);
	for (const char* key : { "f0", "f1", "f2", "f3", "f4", "f5", "f8", "f9", "cache", "app", "temp" })
	{
		EXPECT_EQ(probe.at(key), "") << key;
	}
	EXPECT_EQ(probe.at("f6"), "/usr/share/fonts/");
	EXPECT_EQ(probe.at("f10"), "/usr/");
}
