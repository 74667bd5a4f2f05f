// Whole-file saves (JSON and INI documents) never lose the old file: not through a symbolic link, not on a full
// disk, not past a file size limit. Every writer saves a file directly in "/".
#include <gtest/gtest.h>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include "engine/fs/BinaryWriter.hpp"
#include "engine/fs/FileSystem.hpp"
#include "engine/fs/TextWriter.hpp"
#include "engine/text/INI.hpp"
#include "engine/text/JSON.hpp"
#include "engine/text/TextCodec.hpp"
#include "../../support/LogCapture.hpp"
#include "../../support/SmallDisk.hpp"
#include "../../support/TempFolder.hpp"
#include "FsStrings.hpp"

using namespace vlk;
namespace fs = std::filesystem;

namespace
{
	using test::ChildOutcome;
	using test::Failed;
	using test::FillUp;
	using test::InChild;
	using test::MountSmallTmpfs;
	using vlk::test::S;

	/// A document type with a small old version and a new one larger than a page of the disk, so that written in
	/// place on a full disk it would not fit where the old one was.
	struct Saver
	{
		const char* name;
		std::function<bool(const String&)> saveOld;
		std::function<bool(const String&)> saveNew;
	};

	JSON SmallJSON()
	{
		JSON json;
		json[U"version"] = 1.0;
		return json;
	}

	JSON LargeJSON()
	{
		JSON json;
		json[U"version"] = 2.0;
		json[U"Language"] = U"Japanese";
		json[U"Screen Size"] = U"Size1280x720";
		json[U"Body SE Volume"] = 0.25;
		json[U"Notes"] = String(5000, U'n');
		return json;
	}

	INI SmallINI()
	{
		INI ini;
		ini.write(U"s", U"k", U"old");
		return ini;
	}

	INI LargeINI()
	{
		INI ini;
		ini.write(U"Window", U"Title", U"Hovrix flight training");
		ini.write(U"Window", U"Size", U"1280x720");
		ini.write(U"Audio", U"Volume", U"0.25");
		ini.write(U"Log", U"Notes", String(5000, U'n'));
		return ini;
	}

	const Saver Savers[] = {
		{ "JSON", [](const String& path) { return SmallJSON().save(path); },
			[](const String& path) { return LargeJSON().save(path); } },
		{ "INI", [](const String& path) { return SmallINI().save(path); },
			[](const String& path) { return LargeINI().save(path); } },
	};

	/// Where a save goes: `save` is the path handed to the saver, `target` the file that must receive the
	/// bytes; each link is (its path, its text), "{root}" standing for the case's folder.
	struct Layout
	{
		const char* name;
		std::string save;
		std::string target;
		std::vector<std::pair<std::string, std::string>> links;
	};

	const Layout Layouts[] = {
		{ "regular file", "config", "config", {} },
		{ "link beside its target", "link", "config", { { "link", "config" } } },
		{ "link in another folder", "sub/link", "config", { { "sub/link", "../config" } } },
		{ "absolute link", "abs", "data/config", { { "abs", "{root}/data/config" } } },
		{ "chain of links", "outer", "config", { { "outer", "inner" }, { "inner", "config" } } },
	};

	std::string LinkText(const std::string& root, std::string text)
	{
		if (text.starts_with("{root}"))
		{
			text.replace(0, 6, root);
		}
		return text;
	}

	/// The target and its links below `root`, the target holding `bytes`.
	void LayOut(const std::string& root, const Layout& layout, const std::string& bytes)
	{
		test::WriteFile(root + "/" + layout.target, bytes);
		for (const auto& [link, text] : layout.links)
		{
			fs::create_directories(fs::path(root + "/" + link).parent_path());
			fs::create_symlink(LinkText(root, text), root + "/" + link);
		}
	}

	/// Every name below `root`, links not followed, sorted.
	std::vector<std::string> Entries(const std::string& root)
	{
		std::vector<std::string> names;
		for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root))
		{
			names.push_back(entry.path().lexically_relative(root).string());
		}
		std::sort(names.begin(), names.end());
		return names;
	}

	/// What is wrong below `root` ("" when nothing): the target must hold `bytes`, each link must still be the
	/// same link, and nothing else may be there but the folders on the way and `others`.
	std::string Differences(const std::string& root, const Layout& layout, const std::string& bytes,
		const std::vector<std::string>& others = {})
	{
		std::string found;
		if (fs::is_symlink(root + "/" + layout.target) || test::ReadFile(root + "/" + layout.target) != bytes)
		{
			found += "the target does not hold the expected bytes; ";
		}
		std::vector<std::string> expected = others;
		expected.push_back(layout.target);
		for (const auto& [link, text] : layout.links)
		{
			std::error_code error;
			if (!fs::is_symlink(root + "/" + link) ||
				fs::read_symlink(root + "/" + link, error) != LinkText(root, text))
			{
				found += link + " is no longer the same link; ";
			}
			expected.push_back(link);
		}
		for (std::size_t i = 0, count = expected.size(); i < count; ++i)
		{
			for (fs::path folder = fs::path(expected[i]).parent_path(); !folder.empty(); folder = folder.parent_path())
			{
				expected.push_back(folder.string());
			}
		}
		std::sort(expected.begin(), expected.end());
		expected.erase(std::unique(expected.begin(), expected.end()), expected.end());
		if (Entries(root) != expected)
		{
			std::string names;
			for (const std::string& name : Entries(root))
			{
				names += " " + name;
			}
			found += "the folder holds" + names + "; ";
		}
		return found;
	}

	/// The bytes a saver writes into a plain new file.
	std::string SavedBytes(const std::function<bool(const String&)>& save)
	{
		test::TempFolder temp;
		return save(S(temp / "plain")) ? test::ReadFile(temp / "plain") : std::string{};
	}
}

// Past a file size limit the save fails; the old file is byte for byte as it was and a link stays the same link.
TEST(TextFileSaves, FileSizeLimitKeepsTheOldFileAndTheLink)
{
	for (const Saver& saver : Savers)
	{
		const std::string oldBytes = SavedBytes(saver.saveOld);
		const std::string newBytes = SavedBytes(saver.saveNew);
		ASSERT_GT(newBytes.size(), 4096u);
		for (const Layout& layout : Layouts)
		{
			SCOPED_TRACE(std::string{ saver.name } + ", " + layout.name);
			test::TempFolder temp;
			LayOut(temp.path(), layout, oldBytes);
			const String path = S(temp / layout.save);
			EXPECT_TRUE(test::InChildWithFileSizeLimit(64, [&] { return !saver.saveNew(path); }));
			EXPECT_EQ(Differences(temp.path(), layout, oldBytes), "");

			ASSERT_TRUE(saver.saveNew(path));
			EXPECT_EQ(Differences(temp.path(), layout, newBytes), "");
		}
	}
}

// The same on a real full disk: a small tmpfs mounted for the test.
TEST(TextFileSaves, FullDiskKeepsTheOldFileAndTheLink)
{
	test::TempFolder temp;
	std::string report;
	for (const Saver& saver : Savers)
	{
		const std::string oldBytes = SavedBytes(saver.saveOld);
		const std::string newBytes = SavedBytes(saver.saveNew);
		const ChildOutcome outcome = InChild([&] { return MountSmallTmpfs(temp.path(), "64k"); },
			[&] {
				std::string found;
				for (const Layout& layout : Layouts)
				{
					const std::string prefix = std::string{ saver.name } + ", " + layout.name + ": ";
					const std::string root = temp / layout.name;
					fs::create_directories(root);
					LayOut(root, layout, oldBytes);
					const String path = S(root + "/" + layout.save);
					if (!FillUp(root + "/filler"))
					{
						return found + prefix + "the disk did not fill up";
					}
					if (saver.saveNew(path))
					{
						found += prefix + "the save on a full disk answered true; ";
					}
					const std::string full = Differences(root, layout, oldBytes, { "filler" });
					found += full.empty() ? "" : prefix + "on a full disk " + full;

					fs::remove(root + "/filler");
					if (!saver.saveNew(path))
					{
						found += prefix + "the save with room answered false; ";
					}
					const std::string roomy = Differences(root, layout, newBytes);
					found += roomy.empty() ? "" : prefix + "with room " + roomy;
					fs::remove_all(root);
				}
				return found;
			});
		if (outcome.refused)
		{
			GTEST_SKIP() << "This system does not let the test mount a tmpfs (" << *outcome.refused
						 << "); the file size limit test covers the same saves.";
		}
		report += outcome.report;
	}
	EXPECT_EQ(report, "");
}

// Links that lead nowhere, in a loop or to a device: nothing is replaced, a missing target is made.
TEST(TextFileSaves, UnusualLinks)
{
	for (const Saver& saver : Savers)
	{
		SCOPED_TRACE(saver.name);
		const std::string newBytes = SavedBytes(saver.saveNew);
		test::TempFolder temp;

		// A link to a missing file in a folder that is there: the file is made.
		fs::create_symlink("made-by-the-save", temp / "dangling");
		ASSERT_TRUE(saver.saveNew(S(temp / "dangling")));
		EXPECT_TRUE(fs::is_symlink(temp / "dangling"));
		EXPECT_EQ(test::ReadFile(temp / "made-by-the-save"), newBytes);

		// A link into folders that are not there: no folder is made, one line says why, the link stays.
		{
			const test::LogCapture log;
			fs::create_symlink("never/made/file", temp / "stale");
			EXPECT_FALSE(saver.saveNew(S(temp / "stale")));
			EXPECT_EQ(fs::read_symlink(temp / "stale"), "never/made/file");
			EXPECT_FALSE(fs::exists(temp / "never"));
			const auto lines = log.lines();
			ASSERT_EQ(lines.size(), 1u);
			EXPECT_EQ(lines[0].severity, LogSeverity::Fail);
			EXPECT_TRUE(lines[0].text.starts_with(U"❌ Failed to save the file `" + S(temp / "stale") + U"`. "))
				<< lines[0].text.toUTF8();
			EXPECT_NE(lines[0].text.indexOf(U"whose folder does not exist"), String::npos) << lines[0].text.toUTF8();
		}
		fs::remove(temp / "stale");

		fs::create_symlink("loop-b", temp / "loop-a");
		fs::create_symlink("loop-a", temp / "loop-b");
		EXPECT_FALSE(saver.saveNew(S(temp / "loop-a")));
		EXPECT_EQ(fs::read_symlink(temp / "loop-a"), "loop-b");

		fs::create_symlink("/dev/full", temp / "device");
		EXPECT_FALSE(saver.saveNew(S(temp / "device")));
		EXPECT_TRUE(fs::is_symlink(temp / "device"));
		EXPECT_TRUE(fs::is_character_file("/dev/full"));

		fs::create_directories(temp / "folder");
		fs::create_symlink("folder", temp / "to-folder");
		EXPECT_FALSE(saver.saveNew(S(temp / "to-folder")));
		EXPECT_TRUE(fs::is_directory(temp / "folder"));
		EXPECT_TRUE(fs::is_empty(temp / "folder"));

		// The target keeps its permission bits; the link's own do not matter.
		test::WriteFile(temp / "private", "old");
		ASSERT_EQ(::chmod((temp / "private").c_str(), 0600), 0);
		fs::create_symlink("private", temp / "to-private");
		ASSERT_TRUE(saver.saveNew(S(temp / "to-private")));
		struct stat status;
		ASSERT_EQ(::stat((temp / "private").c_str(), &status), 0);
		EXPECT_EQ(status.st_mode & 07777, 0600u);
		EXPECT_EQ(test::ReadFile(temp / "private"), newBytes);
	}
}

// A file directly in "/" has the disk root as its folder, which is there (not the resource root). The child runs
// with its root changed to a fresh folder, so nothing lands in the real one.
TEST(FilesInTheRootFolder, EveryWriterSavesThere)
{
	test::TempFolder temp;
	const ChildOutcome outcome = InChild(
		[&]() -> std::optional<std::string> {
			if ((::chroot(temp.path().c_str()) != 0) || (::chdir("/") != 0))
			{
				return Failed("chroot");
			}
			return std::nullopt;
		},
		[] {
			std::string found;
			const auto check = [&](const bool ok, const char* what) { found += ok ? "" : std::string{ what } + "; "; };
			check(FileSystem::ParentPath(U"/settings.json") == U"/", "ParentPath");
			check(SmallJSON().save(U"/settings.json"), "JSON::save");
			check(SmallINI().save(U"/settings.ini"), "INI::save");
			BinaryWriter binary{ U"/data.bin" };
			check(binary.write("abc", 3) == 3, "BinaryWriter::write");
			check(binary.close(), "BinaryWriter::close");
			TextWriter text{ U"/notes.txt", TextEncoding::UTF8_NO_BOM };
			text.write(U"note");
			check(text.close(), "TextWriter::close");
			check(FileSystem::CreateParentDirectories(U"/later.txt"), "CreateParentDirectories");
			check(FileSystem::Copy(U"/data.bin", U"/copy.bin"), "Copy");
			return found;
		});
	if (outcome.refused)
	{
		GTEST_SKIP() << "This system does not let the test change its root (" << *outcome.refused << ").";
	}
	EXPECT_EQ(outcome.report, "");
	EXPECT_EQ(Entries(temp.path()),
		(std::vector<std::string>{ "copy.bin", "data.bin", "notes.txt", "settings.ini", "settings.json" }));
	EXPECT_EQ(test::ReadFile(temp / "data.bin"), "abc");
	EXPECT_EQ(test::ReadFile(temp / "copy.bin"), "abc");
	EXPECT_EQ(test::ReadFile(temp / "notes.txt"), "note");
	EXPECT_EQ(test::ReadFile(temp / "settings.json"), SavedBytes(Savers[0].saveOld));
	EXPECT_EQ(test::ReadFile(temp / "settings.ini"), SavedBytes(Savers[1].saveOld));
}

namespace
{
	/// The fail lines a log holds, as UTF-8.
	std::vector<std::string> FailLines(const test::LogCapture& log)
	{
		std::vector<std::string> found;
		for (const auto& line : log.lines())
		{
			if (line.severity == LogSeverity::Fail)
			{
				found.push_back(line.text.toUTF8());
			}
		}
		return found;
	}

	/// "" when `lines` is one line that names `path` and ends in `reason`.
	std::string OneLineWithReason(
		const std::vector<std::string>& lines, const std::string& path, const std::string& reason)
	{
		const std::string expected = "❌ Failed to save the file `" + path + "`. " + reason;
		if ((lines.size() == 1) && (lines[0] == expected))
		{
			return "";
		}
		std::string text = "expected only \"" + expected + "\", got:";
		for (const std::string& line : lines)
		{
			text += " \"" + line + "\"";
		}
		return text + "; ";
	}

	/// Remounts the child's small tmpfs at `folder` read-only.
	std::optional<std::string> RemountReadOnly(const std::string& folder)
	{
		if (::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0)
		{
			return Failed("mount -o remount,ro");
		}
		return std::nullopt;
	}
}

// A failed save says why in one line, in the system's words, whatever the document.
TEST(TextFileSaves, AFailedSaveLogsItsReason)
{
	test::TempFolder temp;
	const ChildOutcome outcome = InChild([&] { return MountSmallTmpfs(temp.path(), "64k"); },
		[&] {
			std::string found;
			for (const Saver& saver : Savers)
			{
				const std::string prefix = std::string{ saver.name } + ": ";
				const std::string root = temp / saver.name;
				fs::create_directories(root);
				const String path = S(root + "/config");
				if (!saver.saveOld(path) || !FillUp(root + "/filler"))
				{
					return found + prefix + "could not fill the disk";
				}
				const test::LogCapture log;
				if (saver.saveNew(path))
				{
					found += prefix + "the save on a full disk answered true; ";
				}
				found += OneLineWithReason(FailLines(log), root + "/config", "No space left on device");
				fs::remove(root + "/filler");
			}
			if (const auto refused = RemountReadOnly(temp.path()))
			{
				return found + *refused;
			}
			for (const Saver& saver : Savers)
			{
				const std::string root = temp / saver.name;
				const test::LogCapture log;
				if (saver.saveNew(S(root + "/config")) || saver.saveNew(S(root + "/new")))
				{
					found += std::string{ saver.name } + ": a save on a read-only disk answered true; ";
				}
				const std::vector<std::string> lines = FailLines(log);
				found += OneLineWithReason({ lines.begin(), lines.begin() + std::min<std::size_t>(lines.size(), 1) },
					root + "/config", "Read-only file system");
				found += OneLineWithReason({ lines.begin() + std::min<std::size_t>(lines.size(), 1), lines.end() },
					root + "/new", "Read-only file system");
			}
			return found;
		});
	if (outcome.refused)
	{
		GTEST_SKIP() << "This system does not let the test mount a tmpfs (" << *outcome.refused << ").";
	}
	EXPECT_EQ(outcome.report, "");
}

namespace
{
	/// An older copy, a newer source larger than a page, and the copy that must keep the older one when it fails.
	struct CopyCase
	{
		std::string older = "{\"an older kept file\": true, \"bytes\": 45}\n";
		std::string newer = std::string(9000, 'n');
	};

	/// "" when `root` holds only "source" with the newer bytes and "kept" with the older ones (and `others`).
	std::string CopyDifferences(const std::string& root, const CopyCase& c, const std::vector<std::string>& others = {})
	{
		std::string found;
		if (test::ReadFile(root + "/kept") != c.older)
		{
			found += "the older copy holds " + std::to_string(test::ReadFile(root + "/kept").size()) + " bytes; ";
		}
		std::vector<std::string> expected = others;
		expected.push_back("kept");
		expected.push_back("source");
		std::sort(expected.begin(), expected.end());
		if (Entries(root) != expected)
		{
			found += "stray files; ";
		}
		return found;
	}
}

// Overwriting a file by a copy that cannot be finished keeps the older file whole: past a file size limit, on a full
// disk; the reason is in errno.
TEST(FileCopies, AFailedOverwriteKeepsTheOlderFile)
{
	const CopyCase c;
	{
		test::TempFolder temp;
		test::WriteFile(temp / "source", c.newer);
		test::WriteFile(temp / "kept", c.older);
		EXPECT_TRUE(test::InChildWithFileSizeLimit(4096, [&] {
			return !FileSystem::Copy(S(temp / "source"), S(temp / "kept"), CopyOption::OverwriteExisting) &&
				(errno == EFBIG);
		}));
		EXPECT_EQ(CopyDifferences(temp.path(), c), "");
		ASSERT_TRUE(FileSystem::Copy(S(temp / "source"), S(temp / "kept"), CopyOption::OverwriteExisting));
		EXPECT_EQ(test::ReadFile(temp / "kept"), c.newer);
	}

	test::TempFolder temp;
	const ChildOutcome outcome = InChild([&] { return MountSmallTmpfs(temp.path(), "64k"); },
		[&] {
			std::string found;
			const std::string root = temp.path();
			test::WriteFile(root + "/source", c.newer);
			test::WriteFile(root + "/kept", c.older);
			if (!FillUp(root + "/filler"))
			{
				return std::string{ "the disk did not fill up" };
			}
			for (const CopyOption option : { CopyOption::OverwriteExisting, CopyOption::UpdateExisting })
			{
				// The source is newer than the kept file for UpdateExisting.
				const timespec times[2] = { { 0, UTIME_OMIT }, { 1000, 0 } };
				(void)::utimensat(AT_FDCWD, (root + "/kept").c_str(), times, 0);
				errno = 0;
				if (FileSystem::Copy(S(root + "/source"), S(root + "/kept"), option))
				{
					found += "the copy on a full disk answered true; ";
				}
				else if (errno != ENOSPC)
				{
					found += std::string{ "errno is " } + std::strerror(errno) + "; ";
				}
				found += CopyDifferences(root, c, { "filler" });
			}
			fs::remove(root + "/filler");
			if (!FileSystem::Copy(S(root + "/source"), S(root + "/kept"), CopyOption::OverwriteExisting) ||
				(test::ReadFile(root + "/kept") != c.newer))
			{
				found += "the copy with room failed; ";
			}
			return found;
		});
	if (outcome.refused)
	{
		GTEST_SKIP() << "This system does not let the test mount a tmpfs (" << *outcome.refused << ").";
	}
	EXPECT_EQ(outcome.report, "");
}

// A copy onto a link replaces the link's target and keeps the link; a stale link into missing folders is refused.
TEST(FileCopies, ThroughLinks)
{
	test::TempFolder temp;
	test::WriteFile(temp / "source", "new");
	test::WriteFile(temp / "target", "old");
	ASSERT_EQ(::chmod((temp / "target").c_str(), 0600), 0);
	fs::create_symlink("target", temp / "link");
	ASSERT_TRUE(FileSystem::Copy(S(temp / "source"), S(temp / "link"), CopyOption::OverwriteExisting));
	EXPECT_EQ(fs::read_symlink(temp / "link"), "target");
	EXPECT_EQ(test::ReadFile(temp / "target"), "new");
	struct stat status;
	ASSERT_EQ(::stat((temp / "target").c_str(), &status), 0);
	EXPECT_EQ(status.st_mode & 07777, 0600u) << "the replaced file keeps its own bits";

	fs::create_symlink("missing/folder/file", temp / "stale");
	EXPECT_FALSE(FileSystem::Copy(S(temp / "source"), S(temp / "stale"), CopyOption::OverwriteExisting));
	EXPECT_FALSE(fs::exists(temp / "missing"));
	EXPECT_TRUE(fs::is_symlink(temp / "stale"));

	// A new copy takes its source's bits.
	ASSERT_EQ(::chmod((temp / "source").c_str(), 0755), 0);
	const mode_t mask = ::umask(0);
	::umask(mask);
	ASSERT_TRUE(FileSystem::Copy(S(temp / "source"), S(temp / "fresh")));
	ASSERT_EQ(::stat((temp / "fresh").c_str(), &status), 0);
	EXPECT_EQ(status.st_mode & 07777, 0755u & ~mask);
}

namespace
{
	JSON NotesJSON(const double version, const std::size_t notes)
	{
		JSON json;
		json[U"version"] = version;
		json[U"Notes"] = String(notes, U'n');
		return json;
	}

	class AtEachFreeSize : public ::testing::TestWithParam<test::FullDisk>
	{
	protected:
		/// 0 to 16 KiB: in pages on a tmpfs, in steps of 256 bytes on the injected budget.
		[[nodiscard]] static std::vector<std::size_t> freeSizes()
		{
			std::vector<std::size_t> sizes;
			for (std::size_t free = 0; free <= 16384; free += (GetParam() == test::FullDisk::Tmpfs) ? 4096 : 256)
			{
				sizes.push_back(free);
			}
			return sizes;
		}

		static void expectNothingWrong(const ChildOutcome& outcome)
		{
			if (outcome.refused)
			{
				GTEST_SKIP() << "This system lets no test mount a tmpfs (" << *outcome.refused
							 << "); the injected budget runs the same cases.";
			}
			EXPECT_EQ(outcome.report, "");
		}
	};
}

// A disk that fills up at any point of a save's write leaves the old file or the new one, whole, and no temporary
// (named or unnamed); what the save answers says which. The new file (three pages) is larger than the old (two).
TEST_P(AtEachFreeSize, ASaveLeavesTheOldOrTheNewFileWhole)
{
	const std::string oldBytes = SavedBytes([](const String& path) { return NotesJSON(1, 6000).save(path); });
	const std::string newBytes = SavedBytes([](const String& path) { return NotesJSON(2, 10000).save(path); });
	expectNothingWrong(test::AtEachFreeSize(GetParam(), freeSizes(),
		[&](const std::string& folder, const std::size_t free, const std::function<bool()>& fill) {
			std::string found;
			for (const bool unnamed : { true, false })
			{
				const std::string target = folder + "/config";
				test::WriteFile(target, oldBytes);
				if (!fill())
				{
					return found + "the disk could not be filled; ";
				}
				detail::SetUnnamedTemporariesAllowed(unnamed);
				const bool saved = NotesJSON(2, 10000).save(S(target));
				detail::SetUnnamedTemporariesAllowed(true);
				const std::string kind = unnamed ? "unnamed: " : "named: ";
				if (saved ? (free == 0) : (free == 16384))
				{
					found += kind + "the save answered " + (saved ? "true without room; " : "false with room; ");
				}
				if (test::ReadFile(target) != (saved ? newBytes : oldBytes))
				{
					found += kind + "the file holds " + std::to_string(test::ReadFile(target).size()) +
						" bytes after a save that answered " + (saved ? "true; " : "false; ");
				}
				std::vector<std::string> names;
				for (const auto& entry : fs::directory_iterator{ folder })
				{
					names.push_back(entry.path().filename().string());
				}
				if (names != std::vector<std::string>{ "config" })
				{
					found += kind + std::to_string(names.size()) + " files are left; ";
				}
				fs::remove(target);
			}
			return found;
		}));
}

// The same for a copy over an older file: the older one stays whole until the whole copy replaces it.
TEST_P(AtEachFreeSize, ACopyLeavesTheOlderFileOrTheWholeCopy)
{
	const CopyCase c;
	expectNothingWrong(test::AtEachFreeSize(GetParam(), freeSizes(),
		[&](const std::string& folder, const std::size_t free, const std::function<bool()>& fill) {
			test::WriteFile(folder + "/source", c.newer);
			test::WriteFile(folder + "/kept", c.older);
			if (!fill())
			{
				return std::string{ "the disk could not be filled; " };
			}
			const bool copied =
				FileSystem::Copy(S(folder + "/source"), S(folder + "/kept"), CopyOption::OverwriteExisting);
			std::string found;
			if (copied ? (free == 0) : (free == 16384))
			{
				found += std::string{ "the copy answered " } + (copied ? "true without room; " : "false with room; ");
			}
			if (test::ReadFile(folder + "/kept") != (copied ? c.newer : c.older))
			{
				found += "the kept file holds " + std::to_string(test::ReadFile(folder + "/kept").size()) +
					" bytes after a copy that answered " + (copied ? "true; " : "false; ");
			}
			if (Entries(folder) != std::vector<std::string>{ "kept", "source" })
			{
				found += "stray files; ";
			}
			return found;
		}));
}

INSTANTIATE_TEST_SUITE_P(Disks, AtEachFreeSize,
	::testing::Values(test::FullDisk::Tmpfs, test::FullDisk::InjectedBudget),
	[](const ::testing::TestParamInfo<test::FullDisk>& info) {
		return (info.param == test::FullDisk::Tmpfs) ? "Tmpfs" : "InjectedBudget";
	});
