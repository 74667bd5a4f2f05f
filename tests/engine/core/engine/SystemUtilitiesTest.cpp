/*
 * Checks the engine's operating system helpers: byte formatting, locale, launching a browser or
 * file manager, library loading, sleep, system information, console, network, errno texts, command
 * line and non-interactive detection. Much of this depends on process-wide state such as
 * environment variables, the current folder and a video flag. Tests that change those put them
 * back, so that later tests in the same process are not affected. The launch tests place a
 * recording script first on PATH, so no real browser starts and the exact arguments can be
 * compared.
 */
#include <gtest/gtest.h>
#include <chrono>
#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <string>
#include <thread>
#include <fcntl.h>
#include <unistd.h>
#include <vector>
#include "engine/text/TextCodec.hpp"
#include "engine/core/engine/CConsole.hpp"
#include "engine/core/CommandLineArguments.hpp"
#include "engine/core/engine/CNetwork.hpp"
#include "engine/core/DLL.hpp"
#include "engine/core/Error.hpp"
#include "engine/core/LastErrorMessage.hpp"
#include "engine/core/engine/MessageBox.hpp"
#include "engine/core/engine/System.hpp"
#include "engine/core/engine/SystemInformation.hpp"

using namespace vlk;
namespace fs = std::filesystem;

namespace
{
	/// Sets environment variables for the lifetime of the object and restores them afterwards.
	class ScopedEnvironment
	{
	public:
		// A null value unsets the variable. Setting one name twice is allowed: each call saves the
		// value it found, so the list may hold several entries for a name.
		void set(const char* name, const char* value)
		{
			const char* old = std::getenv(name);
			// The old text is copied before the variable changes, because the pointer from getenv
			// may not survive setenv or unsetenv.
			m_saved.push_back({ name, old ? std::optional<std::string>{ old } : std::nullopt });
			if (value)
			{
				::setenv(name, value, 1);
			}
			else
			{
				::unsetenv(name);
			}
		}

		~ScopedEnvironment()
		{
			// Undone from last to first, so the oldest entry for a name wins. With an original
			// value X that is set to "0" and then "1", the list holds X, "0"; going backwards
			// restores "0" and then X.
			for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it)
			{
				// No value means the variable did not exist, which is kept apart from one that
				// existed but was empty.
				if (it->second)
				{
					::setenv(it->first.c_str(), it->second->c_str(), 1);
				}
				else
				{
					::unsetenv(it->first.c_str());
				}
			}
		}

	private:
		std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
	};
}

TEST(FormatBytes, UsesBinaryUnitsAndTrimsZeros)
{
	// Values show at most two decimals here: 1100 / 1024 = 1.074 gives 1.07. The largest int64 is
	// one byte short of 8 EiB and rounds up to it, and 2^47 is 128 * 2^40, hence 128TiB.
	const std::pair<int64, const char32*> cases[] = {
		{ 0, U"0B" },
		{ 9, U"9B" },
		{ 10, U"10B" },
		{ 1023, U"1023B" },
		{ 1024, U"1KiB" },
		{ 1536, U"1.5KiB" },
		{ 1100, U"1.07KiB" },
		{ 10240, U"10KiB" },
		{ 1024 * 1024, U"1MiB" },
		{ int64{ 1 } << 47, U"128TiB" },
		{ INT64_MAX, U"8EiB" },
		{ -5, U"-5B" },
	};
	for (const auto& [bytes, expected] : cases)
	{
		EXPECT_EQ(FormatBytes(bytes), String{ expected }) << bytes;
	}
}

// The order is LANGUAGE, LC_ALL, LC_MESSAGES, LANG. An empty variable counts as unset, and so does
// a LANGUAGE list whose first entry is empty, as in ":de". Encoding and modifier are cut off, so
// "fr_FR.UTF-8@euro" gives fr-FR. C and POSIX give en-US, and an LC_ALL of "C" still hides a LANG
// that names a language.
TEST(PreferredUILanguage, ReadsTheLocaleVariablesInOrder)
{
	struct Case
	{
		const char* language;
		const char* lcAll;
		const char* lcMessages;
		const char* lang;
		const char32* expected;
	};
	const Case cases[] = {
		{ "ja_JP:en_US", nullptr, nullptr, "de_DE.UTF-8", U"ja-JP" },
		{ nullptr, "fr_FR.UTF-8@euro", nullptr, "de_DE", U"fr-FR" },
		{ "", "", "pt_BR.UTF-8", "en_GB", U"pt-BR" },
		{ nullptr, nullptr, nullptr, "ja_JP.UTF-8", U"ja-JP" },
		{ ":de", nullptr, nullptr, "sv_SE", U"sv-SE" },
		{ nullptr, nullptr, nullptr, "C.UTF-8", U"en-US" },
		{ nullptr, nullptr, nullptr, "POSIX", U"en-US" },
		{ nullptr, "C", nullptr, "ja_JP", U"en-US" },
		{ nullptr, nullptr, nullptr, nullptr, U"en-US" },
	};
	for (const Case& c : cases)
	{
		// Lives for one case only. Each case sets or unsets all four variables, so the locale of
		// the machine running the test does not show through.
		ScopedEnvironment environment;
		environment.set("LANGUAGE", c.language);
		environment.set("LC_ALL", c.lcAll);
		environment.set("LC_MESSAGES", c.lcMessages);
		environment.set("LANG", c.lang);
		EXPECT_EQ(System::PreferredUILanguage(), String{ c.expected }) << (c.lang ? c.lang : "(none)");
	}
}

namespace
{
	/// A folder with a stand-in xdg-open first on PATH; it records its arguments, NUL-separated.
	class LaunchBrowserTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			// The process id keeps test processes that run side by side apart; a folder left by an
			// earlier process with the same id is removed first.
			m_folder = fs::temp_directory_path() / ("velkor-launch-" + std::to_string(::getpid()));
			fs::remove_all(m_folder);
			fs::create_directories(m_folder);
			m_record = m_folder / "argv";
			const fs::path script = m_folder / "xdg-open";
			// The script writes to a temporary name and renames it when done, so the record never
			// appears half written to the test that waits for it. The stream is a temporary,
			// closed at the end of this statement, before the script can be run.
			std::ofstream{ script } << "#!/bin/sh\n"
									   "for a in \"$@\"; do printf '%s\\0' \"$a\"; done > \"$VELKOR_XDG_RECORD.tmp\"\n"
									   "mv \"$VELKOR_XDG_RECORD.tmp\" \"$VELKOR_XDG_RECORD\"\n";
			fs::permissions(script, fs::perms::owner_all);

			// The old PATH stays behind the folder, because the script still needs to find mv.
			m_environment.set("PATH", (m_folder.string() + ":" + std::getenv("PATH")).c_str());
			m_environment.set("VELKOR_XDG_RECORD", m_record.c_str());
			// A display and a switch of "0" make the run count as interactive; otherwise the
			// launch functions would refuse before reaching the script.
			m_environment.set("DISPLAY", ":99");
			m_environment.set("VELKOR_NONINTERACTIVE", "0");
			m_previousFolder = fs::current_path();
			// Relative names given to the launch functions now resolve inside the folder, and
			// stray files created by a command would land there too.
			fs::current_path(m_folder);
		}

		void TearDown() override
		{
			// Leaves the folder before deleting it, so the process does not keep a current folder
			// that no longer exists.
			fs::current_path(m_previousFolder);
			fs::remove_all(m_folder);
		}

		/// The recorded arguments, waiting up to five seconds; empty when nothing ran.
		[[nodiscard]] std::vector<std::string> recordedArguments(
			const std::chrono::milliseconds wait = std::chrono::seconds{ 5 })
		{
			const auto end = std::chrono::steady_clock::now() + wait;
			// The script runs in a process of its own and may finish after the launch call has
			// returned, so its record is polled for.
			while (!fs::exists(m_record) && (std::chrono::steady_clock::now() < end))
			{
				std::this_thread::sleep_for(std::chrono::milliseconds{ 10 });
			}
			std::vector<std::string> arguments;
			std::ifstream file{ m_record, std::ios::binary };
			// Each argument ends with a NUL, so an argument containing spaces or quotes stays in
			// one piece. A missing file yields an empty list.
			for (std::string argument; std::getline(file, argument, '\0');)
			{
				arguments.push_back(argument);
			}
			// Without this, a second launch in the same test would read the first one's record at
			// once.
			fs::remove(m_record);
			return arguments;
		}

		fs::path m_folder;
		fs::path m_record;
		fs::path m_previousFolder;
		ScopedEnvironment m_environment;
	};
}

// The extension is matched without regard to case, and the file itself need not exist: it is never
// created here.
TEST_F(LaunchBrowserTest, HtmlFileOpensByItsFullPath)
{
	EXPECT_TRUE(System::LaunchBrowser(U"x.HTML"));
	EXPECT_EQ(recordedArguments(), (std::vector<std::string>{ "file://" + (m_folder / "x.HTML").string() }));
}

// The quotes, semicolon and $( ) would create files in the current folder if a shell interpreted
// the address. Reading the record first makes sure the launch has finished before those files are
// looked for.
TEST_F(LaunchBrowserTest, AddressIsOneArgumentAndRunsNothing)
{
	const std::string address = "http://example.invalid/\"; touch pwned; \"$(touch pwned2) x";
	EXPECT_TRUE(System::LaunchBrowser(TextCodec::DecodeUTF8(address)));
	EXPECT_EQ(recordedArguments(), (std::vector<std::string>{ address }));
	EXPECT_FALSE(fs::exists(m_folder / "pwned"));
	EXPECT_FALSE(fs::exists(m_folder / "pwned2"));
}

TEST_F(LaunchBrowserTest, OtherTextsOpenNothing)
{
	EXPECT_FALSE(System::LaunchBrowser(U"x.txt"));
	EXPECT_FALSE(System::LaunchBrowser(U"ftp://example.invalid/x.html.zip"));
	// Nothing is expected to arrive, so this waits its full time; 200 ms keeps the test short.
	EXPECT_TRUE(recordedArguments(std::chrono::milliseconds{ 200 }).empty());
}

TEST_F(LaunchBrowserTest, NonInteractiveRunOpensNothing)
{
	m_environment.set("VELKOR_NONINTERACTIVE", "1");
	EXPECT_FALSE(System::LaunchBrowser(U"https://example.invalid/"));
	EXPECT_FALSE(System::ShowInFileManager(U"."));
	// With the switch back at "0", the missing displays are the only reason left to refuse. Both
	// variables are cleared, since either one is enough to count as a display.
	m_environment.set("VELKOR_NONINTERACTIVE", "0");
	m_environment.set("DISPLAY", nullptr);
	m_environment.set("WAYLAND_DISPLAY", nullptr);
	EXPECT_FALSE(System::LaunchBrowser(U"https://example.invalid/"));
	EXPECT_TRUE(recordedArguments(std::chrono::milliseconds{ 200 }).empty());
}

// A file opens its parent folder and a folder opens itself; both reach the script as the same
// absolute path with a trailing slash. A path that does not exist is refused.
TEST_F(LaunchBrowserTest, FileManagerOpensTheFolderOfAFile)
{
	std::ofstream{ m_folder / "file.txt" } << "x";
	EXPECT_TRUE(System::ShowInFileManager(U"file.txt"));
	EXPECT_EQ(recordedArguments(), (std::vector<std::string>{ m_folder.string() + "/" }));
	EXPECT_TRUE(System::ShowInFileManager(TextCodec::DecodeUTF8(m_folder.string())));
	EXPECT_EQ(recordedArguments(), (std::vector<std::string>{ m_folder.string() + "/" }));
	EXPECT_FALSE(System::ShowInFileManager(U"missing/nothing.txt"));
}

TEST(LibraryLoading, SystemLibraryAndItsFunction)
{
	LibraryHandle libm = DLL::LoadSystemLibrary(U"libm.so.6");
	ASSERT_NE(libm, nullptr);
	const auto cosine = DLL::GetFunction<double (*)(double)>(libm, "cos");
	EXPECT_EQ(cosine(0.0), 1.0);
	EXPECT_EQ(DLL::GetFunctionNoThrow(libm, "no_such_function"), nullptr);
	try
	{
		(void)DLL::GetFunction(libm, "no_such_function");
		ADD_FAILURE() << "no exception";
	}
	catch (const EngineError& error)
	{
		EXPECT_EQ(error.what(), String{ U"Failed to get function: `no_such_function`" });
	}
	DLL::UnloadLibrary(libm);
	// Unloading also clears the caller's handle, which is what makes the second call harmless.
	EXPECT_EQ(libm, nullptr);
	DLL::UnloadLibrary(libm); // a null handle is left alone
}

// A system library must be given by bare name: one containing a slash is refused even if such a
// file exists. Refusal and a library that is not found give the same error text, and the NoThrow
// form returns null for both.
TEST(LibraryLoading, RefusesPathsAndNullHandles)
{
	for (const char32* name : { U"./libm.so.6", U"/lib/x86_64-linux-gnu/libm.so.6", U"libnot-there.so" })
	{
		try
		{
			(void)DLL::LoadSystemLibrary(name);
			ADD_FAILURE() << "loaded " << TextCodec::EncodeUTF8(name);
		}
		catch (const EngineError& error)
		{
			EXPECT_EQ(error.what(), String{ U"Failed to load `" } + name + U"`");
		}
		EXPECT_EQ(DLL::LoadSystemLibraryNoThrow(name), nullptr);
	}
	EXPECT_EQ(DLL::GetFunctionNoThrow(nullptr, "cos"), nullptr);
	EXPECT_THROW((void)DLL::GetFunction(nullptr, "cos"), EngineError);
}

// The system search does not find the test library, while LoadLibrary does. Moving to "/" first
// shows that the program's folder is used and not the current one.
TEST(LibraryLoading, RelativePathStartsAtTheProgramsFolder)
{
	EXPECT_EQ(DLL::LoadSystemLibraryNoThrow(U"libvelkor_test_library.so"), nullptr);

	const fs::path previous = fs::current_path();
	fs::current_path("/");
	LibraryHandle library = DLL::LoadLibrary(U"libvelkor_test_library.so");
	// Restored before the assertion, because a failed ASSERT leaves the test at once.
	fs::current_path(previous);
	ASSERT_NE(library, nullptr);
	EXPECT_EQ(DLL::GetFunction<int (*)()>(library, "velkor_test_library_answer")(), 42);
	DLL::UnloadLibrary(library);
}

// Fractions are cut off, so 12.5 ms gives 12. Negative and NaN durations give -1, which means no
// sleep, and values too large for an int32 stop at its maximum: 1e12 s would be 1e15 ms.
TEST(SystemSleep, DurationConvertsToWholeMilliseconds)
{
	EXPECT_EQ(detail::SleepMilliseconds(Duration{ 0.0125 }), 12);
	EXPECT_EQ(detail::SleepMilliseconds(Duration{ 0.0 }), 0);
	EXPECT_EQ(detail::SleepMilliseconds(Duration{ -0.001 }), -1);
	EXPECT_EQ(detail::SleepMilliseconds(Duration{ std::numeric_limits<double>::quiet_NaN() }), -1);
	EXPECT_EQ(detail::SleepMilliseconds(Duration{ 1e12 }), INT32_MAX);
	EXPECT_EQ(detail::SleepMilliseconds(Duration{ std::numeric_limits<double>::infinity() }), INT32_MAX);
	System::Sleep(-1); // returns at once
	System::Sleep(Duration{ -5.0 });
}

// Takes up to four numbers and skips the text between them, so "rc1+" contributes 1. Numbers that
// are missing become 0.
TEST(SystemInformation, KernelReleaseGivesFourNumbers)
{
	EXPECT_EQ(detail::ParseKernelRelease("6.1.0-18-amd64"), (std::array<uint32, 4>{ 6, 1, 0, 18 }));
	EXPECT_EQ(detail::ParseKernelRelease("5.10"), (std::array<uint32, 4>{ 5, 10, 0, 0 }));
	EXPECT_EQ(detail::ParseKernelRelease("6.8.0-rc1+"), (std::array<uint32, 4>{ 6, 8, 0, 1 }));
	EXPECT_EQ(detail::ParseKernelRelease(""), (std::array<uint32, 4>{ 0, 0, 0, 0 }));
}

// The exact values depend on the machine, so mostly relations are checked: packages <= physical
// cores <= logical processors, and available memory no larger than the total.
TEST(SystemInformation, CountsAndMemoryAreConsistent)
{
	const detail::ProcessorCountRecord counts = detail::ProcessorCounts();
	EXPECT_GE(counts.packages, 1u);
	EXPECT_GE(counts.physicalCores, counts.packages);
	EXPECT_GE(counts.logicalProcessors, counts.physicalCores);
	EXPECT_EQ(counts.logicalProcessors, static_cast<uint32>(::sysconf(_SC_NPROCESSORS_ONLN)));

	const detail::MemoryStatusRecord memory = detail::GetMemoryStatus();
	EXPECT_GT(memory.totalPhysical, 0u);
	EXPECT_LE(memory.availablePhysical, memory.totalPhysical);
	EXPECT_EQ(memory.totalVirtual, uint64{ 1 } << 47);
	EXPECT_LT(memory.availableVirtual, memory.totalVirtual);

	EXPECT_FALSE(detail::CPUInfo().vendor.isEmpty());
	EXPECT_EQ(detail::CountDisplayMonitors(), 0u); // nothing started video here
}

TEST(Console, OpensOnceAndNeverAgainAfterClose)
{
	CConsole console;
	console.close(); // without open: nothing
	EXPECT_FALSE(console.isOpened());
	console.open();
	EXPECT_EQ(console.outputStream(), stdout);
	console.open();
	console.close();
	EXPECT_EQ(console.outputStream(), nullptr);
	console.open(); // a console closed in a run stays closed
	EXPECT_EQ(console.outputStream(), nullptr);
	// The process's own streams stay open.
	EXPECT_NE(::fcntl(STDOUT_FILENO, F_GETFD), -1);
	EXPECT_NE(::fcntl(STDERR_FILENO, F_GETFD), -1);
}

// Calling init again has to be harmless, and the destructor has to cope with an object that was
// never initialised.
TEST(Network, InitialisesOnce)
{
	CNetwork unused; // destroyed without init: no clean-up
	CNetwork network;
	network.init();
	network.init();
	EXPECT_TRUE(network.isInitialized());
}

TEST(LastErrorMessage, NamesTheErrno)
{
	// Set directly before the call, since any library call in between could overwrite errno.
	errno = ENOENT;
	EXPECT_EQ(GetLastErrorMessage(), String{ U"No such file or directory" });
}

TEST(CommandLine, KeepsAndDecodesTheArguments)
{
	char program[] = "prog";
	char japanese[] = "\xE3\x81\x82";
	char* argv[] = { program, japanese, nullptr };
	detail::SetCommandLineArguments(2, argv);
	const detail::CommandLineArguments& stored = detail::GetCommandLineArguments();
	EXPECT_EQ(stored.argc, 2);
	// The original array is kept by pointer, next to the decoded strings in args.
	EXPECT_EQ(stored.argv, argv);
	ASSERT_EQ(stored.args.size(), 2u);
	EXPECT_EQ(stored.args[1], String{ U"あ" });

	detail::SetCommandLineArguments(1, argv); // the surplus element goes
	EXPECT_EQ(detail::GetCommandLineArguments().args.size(), 1u);
}

// Any one of three conditions makes a run non-interactive: the switch is "1", neither display
// variable has a non-empty value, or video is marked unavailable. A switch of "0" does not
// override the other two, and a Wayland display alone is enough to stay interactive.
TEST(NonInteractive, SwitchDisplayAndVideo)
{
	struct Case
	{
		const char* switchValue;
		const char* display;
		const char* wayland;
		bool videoUnavailable;
		bool expected;
	};
	const Case cases[] = {
		{ "1", ":0", nullptr, false, true },
		{ "0", ":0", nullptr, false, false },
		{ nullptr, nullptr, "wayland-0", false, false },
		{ nullptr, nullptr, nullptr, false, true },
		{ "0", "", "", false, true },
		{ "0", ":0", nullptr, true, true },
	};
	for (const Case& c : cases)
	{
		ScopedEnvironment environment;
		environment.set("VELKOR_NONINTERACTIVE", c.switchValue);
		environment.set("DISPLAY", c.display);
		environment.set("WAYLAND_DISPLAY", c.wayland);
		detail::SetVideoUnavailable(c.videoUnavailable);
		EXPECT_EQ(detail::IsNonInteractive(), c.expected) << (c.switchValue ? c.switchValue : "-") << " "
														  << (c.display ? c.display : "-") << " " << c.videoUnavailable;
	}
	// The last case leaves this process-wide flag set, and ScopedEnvironment restores only
	// variables.
	detail::SetVideoUnavailable(false);
}
