// A save killed at any step leaves the old or the new file, whole, and at most its own temporary beside it, which
// no later save removes: the folder is the user's, and a "<uuid>.tmp" there may be anybody's.
#include <gtest/gtest.h>
#include <algorithm>
#include <csignal>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include "engine/fs/TextFileSave.hpp"
#include "engine/text/JSON.hpp"
#include "engine/text/TextCodec.hpp"
#include "../../support/TempFolder.hpp"

using namespace vlk;
namespace fs = std::filesystem;

namespace
{
	detail::SaveStep g_killAt = detail::SaveStep::Created;

	void KillHere(const detail::SaveStep step)
	{
		if (step == g_killAt)
		{
			::kill(::getpid(), SIGKILL);
		}
	}

	JSON Document(const double version)
	{
		JSON json;
		json[U"version"] = version;
		json[U"Notes"] = String(3000, U'n');
		return json;
	}

	std::vector<std::string> Names(const fs::path& folder)
	{
		std::vector<std::string> names;
		for (const auto& entry : fs::directory_iterator{ folder })
		{
			names.push_back(entry.path().filename().string());
		}
		std::sort(names.begin(), names.end());
		return names;
	}

	/// Makes every file of the folder look two minutes old.
	void Age(const fs::path& folder)
	{
		const timespec old{ std::time(nullptr) - 120, 0 };
		const timespec times[2] = { old, old };
		for (const auto& entry : fs::directory_iterator{ folder })
		{
			::utimensat(AT_FDCWD, entry.path().c_str(), times, AT_SYMLINK_NOFOLLOW);
		}
	}

	/// Saves `json` to `path` in a child process that is killed right after `step`; true when it died there.
	bool SaveKilledAt(const detail::SaveStep step, const JSON& json, const std::string& path, const bool unnamed)
	{
		const pid_t pid = ::fork();
		if (pid == 0)
		{
			g_killAt = step;
			detail::SetUnnamedTemporariesAllowed(unnamed);
			detail::SetSaveStepHook(&KillHere);
			(void)json.save(TextCodec::DecodeUTF8(path));
			::_exit(0);
		}
		int status = 0;
		return (pid > 0) && (::waitpid(pid, &status, 0) == pid) && WIFSIGNALED(status) &&
			(WTERMSIG(status) == SIGKILL);
	}

	class SaveInterruption : public ::testing::TestWithParam<bool>
	{};
}

TEST_P(SaveInterruption, AKillAtEachStepLeavesTheOldOrTheNewFileAndNoTemporary)
{
	const bool unnamed = GetParam();
	test::TempFolder samples;
	const std::string oldSample = samples / "old.json";
	const std::string newSample = samples / "new.json";
	ASSERT_TRUE(Document(1).save(TextCodec::DecodeUTF8(oldSample)));
	ASSERT_TRUE(Document(2).save(TextCodec::DecodeUTF8(newSample)));
	const std::string oldBytes = test::ReadFile(oldSample);
	const std::string newBytes = test::ReadFile(newSample);
	ASSERT_NE(oldBytes, newBytes);

	using detail::SaveStep;
	for (const SaveStep step :
		{ SaveStep::Created, SaveStep::Written, SaveStep::Synced, SaveStep::Linked, SaveStep::Renamed })
	{
		const std::string where = "step " + std::to_string(int(step)) + (unnamed ? ", unnamed" : ", named");
		test::TempFolder folder;
		const std::string target = folder / "config.json";
		ASSERT_TRUE(Document(1).save(TextCodec::DecodeUTF8(target)));
		ASSERT_TRUE(SaveKilledAt(step, Document(2), target, unnamed)) << where;

		const std::string bytes = test::ReadFile(target);
		EXPECT_EQ(bytes, (step == SaveStep::Renamed) ? newBytes : oldBytes) << where;
		if (unnamed && (step < SaveStep::Linked))
		{
			// The temporary had no name yet: nothing is left at all.
			EXPECT_EQ(Names(folder.path()), std::vector<std::string>{ "config.json" }) << where;
		}

		// Beside the file, at most the killed save's own temporary.
		const std::vector<std::string> left = Names(folder.path());
		const auto temporaries =
			std::count_if(left.begin(), left.end(), [](const std::string& name) { return name.ends_with(".tmp"); });
		EXPECT_TRUE((temporaries + 1 == std::ptrdiff_t(left.size())) && (temporaries <= 1)) << where;

		// A later save works beside it and leaves it as it is, however old.
		Age(folder.path());
		ASSERT_TRUE(Document(3).save(TextCodec::DecodeUTF8(target))) << where;
		EXPECT_EQ(Names(folder.path()), left) << where;
	}
}

INSTANTIATE_TEST_SUITE_P(Temporaries, SaveInterruption, ::testing::Values(true, false),
	[](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Unnamed" : "Named"; });

// Files named as the engine names its temporaries are the user's in the user's folder: a save of any age leaves
// them, their bytes and their times as they were.
TEST(SaveTemporaries, ASaveLeavesTheUsersTemporaryNamesBesideIt)
{
	test::TempFolder folder;
	const std::vector<std::string> names{ "0f1e2d3c-4b5a-4978-8695-a4b3c2d1e0f9.tmp",
		"0F1E2D3C-4B5A-4978-8695-A4B3C2D1E0F9.tmp", "2f1e2d3c-4b5a-4978-8695-a4b3c2d1e0f9.tmp", "notes.tmp" };
	for (const std::string& name : names)
	{
		test::WriteFile(folder / name, "the user's " + name);
	}
	Age(folder.path());
	struct stat before;
	ASSERT_EQ(::stat((folder / names[0]).c_str(), &before), 0);

	for (const bool unnamed : { true, false })
	{
		detail::SetUnnamedTemporariesAllowed(unnamed);
		const bool saved = Document(1).save(TextCodec::DecodeUTF8(folder / "config.json"));
		detail::SetUnnamedTemporariesAllowed(true);
		ASSERT_TRUE(saved);
	}
	std::vector<std::string> expected = names;
	expected.push_back("config.json");
	std::sort(expected.begin(), expected.end());
	EXPECT_EQ(Names(folder.path()), expected);
	for (const std::string& name : names)
	{
		EXPECT_EQ(test::ReadFile(folder / name), "the user's " + name);
	}
	struct stat after;
	ASSERT_EQ(::stat((folder / names[0]).c_str(), &after), 0);
	EXPECT_EQ(after.st_mtime, before.st_mtime);
}

TEST(SaveTemporaries, TheNamedFallbackGivesTheSameFileAndLeavesNoTemporary)
{
	test::TempFolder folder;
	const std::string unnamed = folder / "unnamed.json";
	const std::string named = folder / "named.json";
	ASSERT_TRUE(Document(5).save(TextCodec::DecodeUTF8(unnamed)));
	detail::SetUnnamedTemporariesAllowed(false);
	const bool saved = Document(5).save(TextCodec::DecodeUTF8(named));
	detail::SetUnnamedTemporariesAllowed(true);
	ASSERT_TRUE(saved);
	EXPECT_EQ(test::ReadFile(named), test::ReadFile(unnamed));
	EXPECT_EQ(Names(folder.path()), (std::vector<std::string>{ "named.json", "unnamed.json" }));
}
