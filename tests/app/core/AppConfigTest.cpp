/*
 * Runs AppConfig's Load, LockForSave and Save on real files in a temporary folder and checks the
 * settings, the bytes on disk, the warnings and the listener calls. A log capture is made before
 * the calls whose lines a test judges, and the language variables are pinned wherever the system's
 * language could decide the result. The cases go from plain reading and writing to a contended
 * lock file, unreadable files that must be kept beside, and disks with hardly any room. Working
 * folder and environment belong to the whole process, so these tests must not run on parallel
 * threads.
 */
#include <gtest/gtest.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include "app/core/AppConfig.hpp"
#include "AsUnprivilegedUser.hpp"
#include "../../support/LogCapture.hpp"
#include "../../support/SmallDisk.hpp"
#include "../../support/TempFolder.hpp"

using namespace Tarnwick;
using vlk::test::ReadFile;
using vlk::test::TempFolder;
using vlk::test::WriteFile;

namespace
{
	// All four are cleared together, since one left over from the developer's shell could decide
	// the language in a case that sets only another.
	constexpr const char* LanguageVariables[] = { "LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG" };

	/// Sets the locale variables for one case (the language is read per call) and restores them after.
	class ScopedLocale
	{
	public:
		// Every listed variable is saved and unset before `values` is applied. A name outside
		// LanguageVariables would be set here but not put back by the destructor.
		explicit ScopedLocale(const std::vector<std::pair<std::string, std::string>>& values)
		{
			for (const char* name : LanguageVariables)
			{
				const char* old = std::getenv(name);
				// The text is copied because the pointer from getenv need not survive the unsetenv
				// that follows. An empty optional records a variable that was not set, as opposed
				// to one set to "".
				m_saved.push_back({ name, old ? std::optional<std::string>{ old } : std::nullopt });
				::unsetenv(name);
			}
			for (const auto& [name, value] : values)
			{
				::setenv(name.c_str(), value.c_str(), 1);
			}
		}

		~ScopedLocale()
		{
			for (const auto& [name, value] : m_saved)
			{
				// A variable that did not exist before is removed again, not left behind as an
				// empty one.
				value ? ::setenv(name.c_str(), value->c_str(), 1) : ::unsetenv(name.c_str());
			}
		}

	private:
		std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
	};

	/// A temporary folder made the working folder, where "config.json" lives.
	class ConfigFolder : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			// Read before the switch, so that TearDown can go back. AppConfig is given no path, so
			// the working folder alone directs it to the temporary file.
			m_previous = std::filesystem::current_path();
			std::filesystem::current_path(temp.path());
		}

		// gtest calls this before the fixture is destroyed, so the process has left the folder by
		// the time `temp` goes away.
		void TearDown() override { std::filesystem::current_path(m_previous); }

		std::string file() const { return temp / "config.json"; }

		TempFolder temp;

	private:
		std::filesystem::path m_previous;
	};

	// The expected settings of one case. The initial values are the defaults AppConfig must arrive
	// at by itself, so a case states only what its file or environment changes.
	struct Values
	{
		WindowSize windowSize = WindowSize::Size800x600;
		Input::DroneControllMode controllMode = Input::DroneControllMode::Mode1;
		Language language = Language::English;
		double body = 0.7;
		double wind = 0.7;
		double system = 0.7;
	};

	struct LoadCase
	{
		const char* name;
		// Without a value there is no file at all, which is a different case from a file with
		// unusable content.
		std::optional<std::string> bytes;
		std::vector<std::pair<std::string, std::string>> environment;
		Values expected;
	};

	const std::vector<std::pair<std::string, std::string>> JapaneseSystem{ { "LANG", "ja_JP.UTF-8" } };

	Values Japanese()
	{
		Values values;
		values.language = Language::Japanese;
		return values;
	}

	Values WithWind(double wind)
	{
		Values values;
		values.wind = wind;
		return values;
	}

	Values WithBody(double body)
	{
		Values values;
		values.body = body;
		return values;
	}
}

TEST_F(ConfigFolder, LoadReadsWhatFitsAndFollowsTheSystemLanguageOnlyWithoutAFile)
{
	Values everything;
	everything.windowSize = WindowSize{ -1 };
	everything.controllMode = Input::DroneControllMode::Mode2;
	everything.language = Language::Japanese;
	everything.body = 0.25;
	everything.wind = 0.0;
	everything.system = 1.0;

	// A file that parses settles the language: on a Japanese system the array and the broken UTF-8
	// text still give English. A file that does not parse counts like a missing one, and the
	// system's language applies; 600 nested arrays and 1e400 fall under this although their syntax
	// is valid. Numeric volumes are clamped to 0..1, so 2 becomes 1.0 and -1 becomes 0.0, while a
	// value of the wrong type leaves the default, 0.7.
	const LoadCase cases[] = {
		{ "no file, ja_JP", std::nullopt, JapaneseSystem, Japanese() },
		{ "LANGUAGE over LANG", std::nullopt, { { "LANGUAGE", "ja_JP:en" }, { "LANG", "en_US.UTF-8" } }, Japanese() },
		{ "LANG=ja is no ja-JP", std::nullopt, { { "LANG", "ja" } }, Values{} },
		{ "no file, en_US", std::nullopt, { { "LANG", "en_US.UTF-8" } }, Values{} },
		{ "English file on ja_JP", R"({"Language": "English"})", JapaneseSystem, Values{} },
		{ "wind volume 2", R"({"Wind SE Volume": 2})", JapaneseSystem, WithWind(1.0) },
		{ "wind volume -1", R"({"Wind SE Volume": -1})", {}, WithWind(0.0) },
		{ "lower-case size", R"({"Screen Size": "size800x600", "Language": "english"})", {}, Values{} },
		{ "numeric size", R"({"Screen Size": 1})", {}, Values{} },
		{ "volume as a string", R"({"Body SE Volume": "0.5"})", {}, Values{} },
		{ "volume integer 0", R"({"Body SE Volume": 0})", {}, WithBody(0.0) },
		{ "array is valid", "[1, 2]", JapaneseSystem, Values{} },
		{ "not JSON", "{\"Language\": ", JapaneseSystem, Japanese() },
		{ "number out of range", R"({"Body SE Volume": 1e400})", JapaneseSystem, Japanese() },
		{ "nested too deep", std::string(600, '[') + std::string(600, ']'), JapaneseSystem, Japanese() },
		{ "not UTF-8", "{\"Language\": \"Japan\xFF\xFE\"}", JapaneseSystem, Values{} },
		{ "everything",
			"\xEF\xBB\xBF{\"Screen Size\": \"None\", \"DroneControll Mode\": \"Mode2\", \"Language\": "
			"\"Japanese\", \"Body SE Volume\": 0.25, \"Wind SE Volume\": 0, \"System SE Volume\": 1.0, "
			"\"Extra\": [1]}",
			{}, everything },
	};
	for (const LoadCase& c : cases)
	{
		// Rows without bytes need the file of the row before them gone.
		std::filesystem::remove(file());
		if (c.bytes)
		{
			WriteFile(file(), *c.bytes);
		}
		const ScopedLocale locale{ c.environment };
		AppConfig config;
		ASSERT_NO_THROW(config.Load()) << c.name;
		EXPECT_EQ(config.windowSize.value, c.expected.windowSize) << c.name;
		EXPECT_EQ(config.controllMode.value, c.expected.controllMode) << c.name;
		EXPECT_EQ(config.language.value, c.expected.language) << c.name;
		// Volumes are compared exactly, so the parser must give the same double as the literal in
		// the table.
		EXPECT_EQ(config.bodySEVolume.value, c.expected.body) << c.name;
		EXPECT_EQ(config.windSEVolume.value, c.expected.wind) << c.name;
		EXPECT_EQ(config.systemSEVolume.value, c.expected.system) << c.name;
	}
}

TEST_F(ConfigFolder, AFolderNamedLikeTheFileCountsAsNoFile)
{
	std::filesystem::create_directory(file());
	const ScopedLocale locale{ JapaneseSystem };
	AppConfig config;
	config.Load();
	// Japanese shows that the load fell back to the system's language, which a file that parses
	// would have prevented.
	EXPECT_EQ(config.language.value, Language::Japanese);
}

TEST_F(ConfigFolder, AFirstRunWithoutAFileLogsNothing)
{
	std::filesystem::remove(file());
	const vlk::test::LogCapture log;
	AppConfig config;
	config.Load();
	EXPECT_TRUE(log.lines().empty());
}

TEST_F(ConfigFolder, ListenersRunOnlyOnChangesForEnumsAndAlwaysForVolumes)
{
	// The size and the volume repeat the defaults and only the language differs. So the size
	// listener must stay silent, the language listener must run once, and the volume listener must
	// run with 0.7 as both of its arguments.
	WriteFile(file(), R"({"Screen Size": "Size800x600", "Language": "Japanese", "System SE Volume": 0.7})");
	AppConfig config;
	int sizeCalls = 0;
	std::vector<Language> languages;
	std::vector<std::pair<double, double>> volumes;
	config.windowSize.onChange = [&](WindowSize) { ++sizeCalls; };
	config.language.onChange = [&](Language v) { languages.push_back(v); };
	config.systemSEVolume.onChange = [&](double n, double o) { volumes.emplace_back(n, o); };
	config.Load();
	EXPECT_EQ(sizeCalls, 0);
	EXPECT_EQ(languages, std::vector<Language>{ Language::Japanese });
	EXPECT_EQ(volumes, (std::vector<std::pair<double, double>>{ { 0.7, 0.7 } }));
}

TEST_F(ConfigFolder, SaveWritesTheGoldenBytesAndReadsBack)
{
	// The format is fixed to the byte: a UTF-8 byte order mark, CRLF line ends, keys in
	// alphabetical order, two spaces of indent and no line break after the last brace.
	const std::string golden = "\xEF\xBB\xBF{\r\n"
							   "  \"Body SE Volume\": 0.7,\r\n"
							   "  \"DroneControll Mode\": \"Mode1\",\r\n"
							   "  \"Language\": \"English\",\r\n"
							   "  \"Screen Size\": \"Size800x600\",\r\n"
							   "  \"System SE Volume\": 0.7,\r\n"
							   "  \"Wind SE Volume\": 0.7\r\n"
							   "}";
	// Guards the literal itself: 3 bytes of mark, 3 for the brace with its line end, 172 for the
	// six settings and 1 for the closing brace make 179.
	ASSERT_EQ(golden.size(), 179u);
	AppConfig defaults;
	defaults.Save();
	EXPECT_EQ(ReadFile(file()), golden);

	AppConfig changed;
	changed.windowSize.Set(WindowSize{ -1 });
	changed.controllMode.Set(Input::DroneControllMode::Mode2);
	changed.language.Set(Language::Japanese);
	// 0.125 is an exact binary fraction, so the comparison after rereading does not hinge on
	// rounding.
	changed.windSEVolume.SetValue(0.125);
	changed.Save();
	AppConfig reread;
	reread.Load();
	EXPECT_EQ(reread.windowSize.value, WindowSize{ -1 });
	EXPECT_EQ(reread.controllMode.value, Input::DroneControllMode::Mode2);
	EXPECT_EQ(reread.language.value, Language::Japanese);
	EXPECT_EQ(reread.windSEVolume.value, 0.125);
	EXPECT_NE(ReadFile(file()).find("\"Screen Size\": \"None\""), std::string::npos);

	// Values outside the tables are written as "".
	AppConfig odd;
	odd.windowSize.Set(WindowSize{ 3 });
	// Minus one has a text as a size ("None") but none as a language, so the same number is saved
	// differently in the two entries.
	odd.language.Set(Language{ -1 });
	odd.Save();
	const std::string oddFile = ReadFile(file());
	EXPECT_NE(oddFile.find("\"Screen Size\": \"\""), std::string::npos);
	EXPECT_NE(oddFile.find("\"Language\": \"\""), std::string::npos);

	// Another reader takes every saved file.
	for (const AppConfig* config : { &defaults, &changed, &odd })
	{
		config->Save();
		// The utf-8-sig codec drops the byte order mark, which Python's json module refuses at the
		// start of a text. Six is the number of settings.
		const auto result = vlk::test::RunProgram({ "/usr/bin/python3", "-c",
			"import json,sys; d=json.load(open(sys.argv[1], encoding='utf-8-sig')); print(len(d))", file() });
		EXPECT_EQ(result.exitCode, 0);
		EXPECT_EQ(result.output, "6\n");
	}
}

// Another program's save holds "config.json.lock": a load waits for the saved file; a hold that outlasts the bound
// gives one line, and the file is read as it is.
TEST_F(ConfigFolder, ALoadWaitsForAnotherProgramsSaveWithABound)
{
	using Clock = std::chrono::steady_clock;
	const auto mode = [](const char* name) { return std::string{ "{\"DroneControll Mode\": \"" } + name + "\"}"; };
	const vlk::String gaveUp = U"⚠️ AppConfig::Load(): another program still holds `config.json.lock` after 5 s, so "
							   U"`config.json` is read as it is";
	for (const bool releases : { true, false })
	{
		SCOPED_TRACE(releases ? "the save ends" : "the lock is held on");
		WriteFile(file(), mode("Mode1"));
		const int held = ::open((temp / "config.json.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
		ASSERT_GE(held, 0);
		// A flock lock belongs to the open file description, so the one taken here holds back a
		// second open of the same path in this process just as another program's would.
		ASSERT_EQ(::flock(held, LOCK_EX), 0);
		std::thread saver{ [&] {
			std::this_thread::sleep_for(std::chrono::milliseconds(500));
			// Written before the lock is released, so a load that waited for it finds the new
			// bytes. In the other round this is done after 0.5 s, long before the load gives up at
			// 5 s, which is why both rounds expect Mode2.
			WriteFile(file(), mode("Mode2"));
			if (releases)
			{
				::close(held);
			}
		} };
		const vlk::test::LogCapture log;
		const auto began = Clock::now();
		AppConfig config;
		config.Load();
		const auto took = Clock::now() - began;
		saver.join();
		// In this round the descriptor stays open until the load has returned, so the lock cannot
		// lapse during the wait; in the other one the thread has closed it already.
		if (!releases)
		{
			::close(held);
		}
		EXPECT_EQ(config.controllMode.value, Input::DroneControllMode::Mode2);
		EXPECT_EQ(log.contains(vlk::LogSeverity::Warning, gaveUp), !releases);
		if (!releases)
		{
			// The lower limit shows that nearly the whole bound was waited out. The upper one is
			// loose, so that a busy machine does not fail the test.
			EXPECT_GE(took, AppConfig::LockWait - std::chrono::milliseconds(100));
			EXPECT_LT(took, AppConfig::LockWait + std::chrono::seconds(5)) << "bounded";
		}
	}
}

namespace
{
	/// The warning lines that begin with `start`.
	std::size_t CountWarnings(const vlk::test::LogCapture& log, const vlk::StringView start)
	{
		std::size_t count = 0;
		for (const auto& line : log.lines())
		{
			count += ((line.severity == vlk::LogSeverity::Warning) && line.text.starts_with(start)) ? 1 : 0;
		}
		return count;
	}

	constexpr vlk::StringView SaveGaveUp = U"⚠️ AppConfig::Save(): another program still holds `config.json.lock` "
										   U"after 5 s, so `config.json` is saved without it";
	// Ends at the opening parenthesis because the reason behind it depends on what is in the way;
	// the tests match only the part before.
	constexpr vlk::StringView LoadCannotLock = U"⚠️ AppConfig::Load(): `config.json.lock` cannot be locked (";
	constexpr vlk::StringView SaveCannotLock = U"⚠️ AppConfig::Save(): `config.json.lock` cannot be locked (";

	// One way to make locking impossible. `make` is a plain function pointer, so the lambda of a
	// case cannot capture anything.
	struct UnlockablePath
	{
		const char* name;
		/// Puts something that cannot be locked at the lock file's path.
		void (*make)(const std::string& path);
	};
}

// Another program holds the lock through the close: the lock taken before the save does not wait, and the save
// waits once, with one line, then saves.
TEST_F(ConfigFolder, ASaveWaitsOnceForALockAnotherProgramHolds)
{
	using Clock = std::chrono::steady_clock;
	const int held = ::open((temp / "config.json.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
	ASSERT_GE(held, 0);
	ASSERT_EQ(::flock(held, LOCK_EX), 0);
	const vlk::test::LogCapture log;
	AppConfig config;
	config.controllMode.Set(Input::DroneControllMode::Mode2);

	const auto began = Clock::now();
	// Finds the lock taken and returns at once, leaving the wait to Save. If both waited, closing
	// the program could take 10 s instead of 5.
	config.LockForSave();
	const auto locked = Clock::now();
	config.Save();
	const auto saved = Clock::now();
	::close(held);

	EXPECT_LT(locked - began, std::chrono::seconds(1)) << "the lock before the save does not wait";
	EXPECT_GE(saved - began, AppConfig::LockWait - std::chrono::milliseconds(100));
	// Two waits of 5 s would end at about 10 s, past this limit of 8 s, so the two checks admit
	// one wait and no more.
	EXPECT_LT(saved - began, AppConfig::LockWait + std::chrono::seconds(3)) << "one bounded wait";
	EXPECT_EQ(CountWarnings(log, SaveGaveUp), 1u);
	// The other program never let go before the save returned, so the setting can only be here if
	// Save went ahead without the lock.
	EXPECT_NE(ReadFile(file()).find("\"DroneControll Mode\": \"Mode2\""), std::string::npos);
}

// A folder or a dangling link where the lock file belongs: no lock can be had; the load and the save each say so in
// one line naming the file, still read and write the settings, and leave what is at the lock's path alone.
TEST_F(ConfigFolder, ALockFileThatCannotBeLockedIsNamedOnceByTheLoadAndOnceByTheSave)
{
	// The link leads into a folder that does not exist, so even an open that follows it with
	// O_CREAT cannot create the target.
	const UnlockablePath cases[] = {
		{ "a folder", [](const std::string& path) { std::filesystem::create_directory(path); } },
		{ "a dangling link", [](const std::string& path) { std::filesystem::create_symlink("gone/nowhere", path); } },
	};
	for (const UnlockablePath& test : cases)
	{
		SCOPED_TRACE(test.name);
		const std::string lockPath = temp / "config.json.lock";
		// Clears the folder of the round before as well; a symbolic link would be removed itself,
		// not followed.
		std::filesystem::remove_all(lockPath);
		test.make(lockPath);
		// symlink_status looks at the link itself, whereas status would follow it and report that
		// nothing is there.
		const auto before = std::filesystem::symlink_status(lockPath).type();
		WriteFile(file(), "{\"DroneControll Mode\": \"Mode2\"}");
		const vlk::test::LogCapture log;

		AppConfig config;
		config.Load();
		EXPECT_EQ(config.controllMode.value, Input::DroneControllMode::Mode2);
		EXPECT_EQ(CountWarnings(log, LoadCannotLock), 1u);
		config.windSEVolume.SetValue(0.25);
		config.LockForSave();
		config.Save();
		// LockForSave and Save both meet the unlockable path, yet together they may leave one line
		// only.
		EXPECT_EQ(CountWarnings(log, SaveCannotLock), 1u);
		// Matches the sign that these warnings begin with, so an extra one of other wording fails
		// here: one from the load and one from the save make two.
		EXPECT_EQ(CountWarnings(log, U"⚠️ "), 2u) << "nothing else";
		EXPECT_NE(ReadFile(file()).find("\"Wind SE Volume\": 0.25"), std::string::npos);
		EXPECT_EQ(std::filesystem::symlink_status(lockPath).type(), before);
	}
}

// A folder this user may not write, with no lock file in it: the load says why it could not lock, and reads.
TEST_F(ConfigFolder, ALoadInAFolderThisUserMayNotWriteSaysItCannotLock)
{
	WriteFile(file(), "{\"DroneControll Mode\": \"Mode2\"}");
	// The other user must be able to read the file whatever umask it was created under.
	ASSERT_EQ(::chmod(file().c_str(), 0644), 0);
	// Others may enter and list the folder but create nothing in it, so the missing lock file
	// cannot be made.
	ASSERT_EQ(::chmod(temp.path().c_str(), 0555), 0);
	const auto run = test::RunAsUnprivilegedUser([] {
		// The callback returns a number instead of asserting, so that its outcome can be told
		// apart from a refusal to run it at all.
		const vlk::test::LogCapture log;
		AppConfig config;
		config.Load();
		if (config.controllMode.value != Input::DroneControllMode::Mode2)
		{
			return 1;
		}
		return (CountWarnings(log, LoadCannotLock) == 1) ? 0 : 2;
	});
	// Restored before the skip and the checks below, since without write access the folder's owner
	// could not delete its contents afterwards.
	ASSERT_EQ(::chmod(temp.path().c_str(), 0700), 0);
	if (!run.result)
	{
		GTEST_SKIP() << "cannot run as a user without write access: " << run.refused;
	}
	EXPECT_EQ(*run.result, 0) << "1: the file was not read, 2: not one line on the lock";
	EXPECT_FALSE(std::filesystem::exists(temp / "config.json.lock"));
}

TEST_F(ConfigFolder, FailedSaveWarnsAndKeepsGoing)
{
	// A folder at the file's path makes the write fail even for root, whom permission bits would
	// not stop.
	std::filesystem::create_directory(file());
	const vlk::test::LogCapture log;
	AppConfig config;
	ASSERT_NO_THROW(config.Save());
	EXPECT_TRUE(log.contains(vlk::LogSeverity::Warning, U"⚠️ AppConfig::Save(): failed to write `config.json`"));
	EXPECT_TRUE(std::filesystem::is_directory(file()));
}

namespace
{
	/// The warning lines that say why "config.json" was not used.
	std::vector<vlk::String> UnusedFileWarnings(const vlk::test::LogCapture& log)
	{
		// Whole lines are returned and not a count, because the size test also reads the reason at
		// the end.
		std::vector<vlk::String> found;
		for (const auto& line : log.lines())
		{
			if ((line.severity == vlk::LogSeverity::Warning) &&
				line.text.starts_with(U"⚠️ AppConfig::Load(): `config.json` was not used, the defaults are: "))
			{
				found.push_back(line.text);
			}
		}
		return found;
	}
}

TEST_F(ConfigFolder, AnUnreadableFileWarnsAndIsKeptBesideOnceBeforeTheSaveReplacesIt)
{
	const std::string invalid = (temp / "config.json.invalid");
	// A text that breaks off after a comma, binary bytes, and a number beyond the range of a
	// double. The second contains a zero byte, so its length of 7 is given; without it the string
	// would end after one byte.
	const std::string corrupt[] = { "{\"Language\": \"Japanese\", \"Wind SE Volume\": 0.1,",
		std::string{ "\x8B\x00\xFF{\x01\"]", 7 }, "{\"Body SE Volume\": 1e400}" };
	for (const std::string& bytes : corrupt)
	{
		std::filesystem::remove(file());
		// An earlier kept file is in the way, so the test also shows that the newer unreadable one
		// replaces it.
		WriteFile(invalid, "an older kept file");
		WriteFile(file(), bytes);
		const ScopedLocale locale{ { { "LANG", "en_US.UTF-8" } } };
		const vlk::test::LogCapture log;
		AppConfig config;
		config.Load();
		EXPECT_EQ(UnusedFileWarnings(log).size(), 1u);
		// The first text names Japanese and 0.1 before it breaks off; a file that fails to parse
		// must contribute neither.
		EXPECT_EQ(config.language.value, Language::English);
		EXPECT_EQ(config.windSEVolume.value, 0.7);
		EXPECT_EQ(ReadFile(file()), bytes) << "loading alone changes nothing";

		config.Save();
		EXPECT_EQ(ReadFile(invalid), bytes);
		EXPECT_NE(ReadFile(file()), bytes);
		AppConfig again;
		again.Load();
		// The capture has been running since before the first load, so a count that is still 1
		// means the second load added nothing.
		EXPECT_EQ(UnusedFileWarnings(log).size(), 1u) << "the saved file reads";

		// Later saves replace a readable file: the kept bytes stay as they are.
		config.windSEVolume.SetValue(0.2);
		config.Save();
		EXPECT_EQ(ReadFile(invalid), bytes);
	}
}

// Keeping the unread file beside can fail (here past a file size limit, as on a full disk): the file stays as it is,
// the older kept file stays whole and the warning says why. Once the copy can be made, the next save makes it first.
TEST_F(ConfigFolder, AnUnreadFileThatCannotBeKeptBesideIsNotReplaced)
{
	const std::string invalid = (temp / "config.json.invalid");
	const std::string older = "{\"Language\": \"Japanese\", \"from\": \"before\"}\n";
	// 13 + 9000 + 11 = 9024 bytes, more than the limit of 4096 used below, while the settings file
	// needs under 200. A save that skipped the copy would therefore succeed and lose this text.
	const std::string unread = "{\"Language\": " + std::string(9000, ' ') + "\"Japanese\",";
	WriteFile(invalid, older);
	WriteFile(file(), unread);
	const ScopedLocale locale{ { { "LANG", "en_US.UTF-8" } } };
	AppConfig config;
	config.Load();
	config.windSEVolume.SetValue(0.2);
	EXPECT_TRUE(vlk::test::InChildWithFileSizeLimit(4096, [&] {
		const vlk::test::LogCapture log;
		config.Save();
		return log.contains(vlk::LogSeverity::Warning,
			U"⚠️ AppConfig::Save(): failed to keep `config.json` as `config.json.invalid` (File too large), so it "
			U"stays as it is and the settings of this run are not saved");
	}));
	EXPECT_EQ(ReadFile(file()), unread);
	// Copying straight over the older file would have left it cut short at the limit; comparing
	// all of it rules that out.
	EXPECT_EQ(ReadFile(invalid), older);

	config.Save();
	EXPECT_EQ(ReadFile(invalid), unread);
	AppConfig saved;
	saved.Load();
	EXPECT_EQ(saved.windSEVolume.value, 0.2) << "the run's change, saved once the copy was there";
}

namespace
{
	/// A user's file that Load cannot use, and the kept file of an earlier run beside it, if any.
	struct UnreadFile
	{
		const char* name;
		std::string bytes;
		std::optional<std::string> olderKept;
	};

	// In order: a comma missing between two entries, a comma too many before the closing brace,
	// and no closing brace. The first text is shorter than the settings file that would replace
	// it, so it covers the opposite proportion to the long ones.
	const UnreadFile UnreadFiles[] = {
		{ "a small typo", "{\"Language\": \"Japanese\" \"Wind SE Volume\": 0.4}", std::nullopt },
		// Two pages of notes: a copy needs more room than the save that would replace it.
		{ "a long hand edit", "{\"Language\": \"Japanese\", \"notes\": \"" + std::string(8000, 'n') + "\",}",
			std::nullopt },
		{ "a long hand edit and an older kept file",
			"{\"Screen Size\": \"FullScreen\", \"notes\": \"" + std::string(8000, 'm') + "\"",
			std::string{ "{\"kept\": \"earlier\"" } },
	};

	/// Load, a change of the pilot's, Save, with `folder` as the working folder; then what is wrong: the user's
	/// bytes must be in "config.json" or in "config.json.invalid", a replaced "config.json" must hold the change,
	/// a kept file is whole, and a copy that failed says why. At `roomy`, everything is saved.
	std::string SaveOnNearlyFullDisk(
		const UnreadFile& unread, const std::string& folder, const bool roomy, const std::function<bool()>& fill)
	{
		WriteFile(folder + "/config.json", unread.bytes);
		if (unread.olderKept)
		{
			WriteFile(folder + "/config.json.invalid", *unread.olderKept);
		}
		// Filled only after the user's files are written, so they are whole to begin with and the
		// free room is left to the copy and the save.
		if (!fill())
		{
			return "the disk could not be filled; ";
		}
		// This suite does not use the ConfigFolder fixture, so the switch of the working folder
		// and the way back are made here.
		const std::filesystem::path previous = std::filesystem::current_path();
		std::filesystem::current_path(folder);
		const vlk::test::LogCapture log;
		{
			// The block ends the first AppConfig before the second one loads, as one run of the
			// program ends before the next.
			AppConfig config;
			config.Load();
			config.windSEVolume.SetValue(0.2);
			config.Save();
		}
		AppConfig again;
		again.Load();
		std::filesystem::current_path(previous);

		// Faults are gathered as text so that one pass can report several; an empty string means
		// that all went well.
		std::string found;
		const std::string current = ReadFile(folder + "/config.json");
		const bool present = std::filesystem::exists(folder + "/config.json.invalid");
		const std::string kept = ReadFile(folder + "/config.json.invalid");
		if ((current != unread.bytes) && (kept != unread.bytes))
		{
			found += "neither file holds the user's bytes; ";
		}
		// The change is demanded only of a replaced file. An untouched one still holds the
		// unreadable text, and loading it gives the default 0.7.
		if ((current != unread.bytes) && (again.windSEVolume.value != 0.2))
		{
			found += "config.json was replaced without the change; ";
		}
		// When the copy was not made, an older kept file must still have its exact bytes; where
		// there was none, no file may have appeared, not even a partial one.
		if ((kept != unread.bytes) && (unread.olderKept ? (kept != *unread.olderKept) : present))
		{
			found += "the kept file holds " + std::to_string(kept.size()) + " other bytes; ";
		}
		// Asked for only when the copy is missing. If the copy was made and the save then found no
		// room, the user's bytes are in both places and this line is not expected.
		if ((kept != unread.bytes) &&
			!log.contains(vlk::LogSeverity::Warning,
				U"⚠️ AppConfig::Save(): failed to keep `config.json` as `config.json.invalid` (No space left on "
				U"device), so it stays as it is and the settings of this run are not saved"))
		{
			found += "no warning that says why the copy failed; ";
		}
		// The long files have a little over 8000 bytes, which is two pages of 4096. With one page
		// for the new config.json that makes 12288 bytes, within the 16384 free at this size.
		if (roomy && ((kept != unread.bytes) || (current == unread.bytes)))
		{
			found += "with room for both not everything was saved; ";
		}
		return found;
	}

	// The parameter chooses how the room runs out: on a tmpfs or by an injected budget.
	class NearlyFullDisk : public ::testing::TestWithParam<vlk::test::FullDisk>
	{};
}

// The disk fills up at each free size from 0 to 16 KiB: the user's unreadable file is never lost, in config.json or
// kept beside, and the pilot's change is saved whenever it can be without losing it.
TEST_P(NearlyFullDisk, TheUsersUnreadableFileSurvivesAtEachFreeSize)
{
	const bool tmpfs = (GetParam() == vlk::test::FullDisk::Tmpfs);
	std::vector<std::size_t> freeSizes;
	// A tmpfs gives out room in whole pages, so steps below 4096 would only repeat cases: 5 sizes
	// there against 65 for the budget. Both steps divide 16384, so the last size is hit exactly,
	// as the comparison with 16384 below requires.
	for (std::size_t free = 0; free <= 16384; free += tmpfs ? 4096 : 256)
	{
		freeSizes.push_back(free);
	}
	const ScopedLocale locale{ { { "LANG", "en_US.UTF-8" } } };
	for (const UnreadFile& unread : UnreadFiles)
	{
		SCOPED_TRACE(unread.name);
		const vlk::test::ChildOutcome outcome = vlk::test::AtEachFreeSize(GetParam(), freeSizes,
			[&](const std::string& folder, const std::size_t free, const std::function<bool()>& fill) {
				return SaveOnNearlyFullDisk(unread, folder, free == 16384, fill);
			});
		// Comes before the look at the report, since a refused mount leaves nothing to judge and
		// must not count as a pass.
		if (outcome.refused)
		{
			GTEST_SKIP() << "This system lets no test mount a tmpfs (" << *outcome.refused
						 << "); the injected budget runs the same cases.";
		}
		EXPECT_EQ(outcome.report, "");
	}
}

INSTANTIATE_TEST_SUITE_P(Disks, NearlyFullDisk,
	::testing::Values(vlk::test::FullDisk::Tmpfs, vlk::test::FullDisk::InjectedBudget),
	[](const ::testing::TestParamInfo<vlk::test::FullDisk>& info) {
		// gtest accepts only letters, digits and underscores in these names, and they must differ
		// from each other.
		return (info.param == vlk::test::FullDisk::Tmpfs) ? "Tmpfs" : "InjectedBudget";
	});

TEST_F(ConfigFolder, AReadableFileIsNotKeptBeside)
{
	WriteFile(file(), R"({"Language": "Japanese"})");
	const vlk::test::LogCapture log;
	AppConfig config;
	config.Load();
	config.Save();
	EXPECT_TRUE(UnusedFileWarnings(log).empty());
	// Save has overwritten the file by now, so this shows that the copy depends on a failed load
	// and not on every replacement.
	EXPECT_FALSE(std::filesystem::exists(temp / "config.json.invalid"));
}

TEST_F(ConfigFolder, AFileOverOneMebibyteIsNotParsed)
{
	// Valid JSON either way: only the size decides.
	const auto document = [](const std::size_t size) {
		const std::string head = "{\"Language\": \"Japanese\", \"Pad\": \"";
		const std::string tail = "\"}";
		// The filler is whatever `size` leaves after head and tail, 35 bytes together. A smaller
		// `size` would wrap round to a huge unsigned count.
		return head + std::string(size - head.size() - tail.size(), 'x') + tail;
	};
	const ScopedLocale locale{ { { "LANG", "en_US.UTF-8" } } };
	{
		// The limit is inclusive: a file of exactly 1048576 bytes is still parsed.
		WriteFile(file(), document(std::size_t(AppConfig::MaxFileSize)));
		const vlk::test::LogCapture log;
		AppConfig config;
		config.Load();
		EXPECT_TRUE(UnusedFileWarnings(log).empty());
		EXPECT_EQ(config.language.value, Language::Japanese);
	}
	{
		// One byte over the limit, which is the 1048577 that the warning has to name.
		const std::string bytes = document(std::size_t(AppConfig::MaxFileSize) + 1);
		WriteFile(file(), bytes);
		const vlk::test::LogCapture log;
		AppConfig config;
		config.Load();
		const auto warnings = UnusedFileWarnings(log);
		ASSERT_EQ(warnings.size(), 1u);
		EXPECT_TRUE(warnings[0].ends_with(U"it is larger than 1 MiB (1048577 bytes)")) << warnings[0];
		EXPECT_EQ(config.language.value, Language::English);
		config.Save();
		// The limit applies to parsing only; the file is still kept beside in full.
		EXPECT_EQ(ReadFile(temp / "config.json.invalid"), bytes);
	}
}
