// A writable file in a folder its user cannot write (read-only, or sticky and another user's) saves and copies in
// place, as a plain writer would, and says no more than that; a new file in a read-only folder still fails. On a full
// disk such a save is refused and the old file stays whole.
#include <gtest/gtest.h>
#include <algorithm>
#include <cerrno>
#include <iostream>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include "engine/fs/FileSystem.hpp"
#include "engine/fs/TextFileSave.hpp"
#include "engine/text/INI.hpp"
#include "engine/text/JSON.hpp"
#include "../../support/ClosedFolders.hpp"
#include "../../support/LogCapture.hpp"
#include "../../support/SmallDisk.hpp"
#include "../../support/TempFolder.hpp"
#include "FsStrings.hpp"

using namespace vlk;
namespace fs = std::filesystem;

namespace
{
	using test::S;

	struct Document
	{
		const char* name;
		const char* file;
		/// Saves (or copies) the new version to the path; true when it answered true.
		std::function<bool(const std::string& path)> saveNew;
		/// Whether the path holds the new version.
		std::function<bool(const std::string& path)> isNew;
	};

	JSON NewJSON()
	{
		JSON json;
		json[U"Mode"] = U"Mode1";
		json[U"Notes"] = String(3000, U'n');
		return json;
	}

	INI NewINI()
	{
		INI ini;
		ini.write(U"Window", U"Size", U"1280x720");
		return ini;
	}

	std::vector<Document> Documents(const test::TempFolder& sources)
	{
		const std::string source = sources / "copy source";
		test::WriteFile(source, std::string(9000, 'c'));
		(void)::chmod(sources.path().c_str(), 0755);
		(void)::chmod(source.c_str(), 0644);
		return {
			{ "JSON", "config.json", [](const std::string& path) { return NewJSON().save(S(path)); },
				[](const std::string& path) { return JSON::Load(S(path)).format() == NewJSON().format(); } },
			{ "INI", "config.ini", [](const std::string& path) { return NewINI().save(S(path)); },
				[](const std::string& path) { return INI{ S(path) }.getValue(U"Window", U"Size") == U"1280x720"; } },
			{ "copy", "copied.bin",
				[source](const std::string& path) {
					return FileSystem::Copy(S(source), S(path), CopyOption::OverwriteExisting);
				},
				[source](const std::string& path) { return test::ReadFile(path) == test::ReadFile(source); } },
		};
	}

	/// The log lines above the info level, as UTF-8.
	std::string LoudLines(const test::LogCapture& log)
	{
		std::string found;
		for (const auto& line : log.lines())
		{
			if ((line.severity != LogSeverity::Info) && (line.severity != LogSeverity::Trace) &&
				(line.severity != LogSeverity::Verbose))
			{
				found += " \"" + line.text.toUTF8() + "\"";
			}
		}
		return found;
	}
}

TEST(ClosedFolders, AWritableFileThereSavesInPlace)
{
	const test::TempFolder sources;
	for (const Document& document : Documents(sources))
	{
		for (const test::ClosedFolder& kind : test::ClosedFolders)
		{
			SCOPED_TRACE(std::string{ document.name } + " in a " + kind.name + " folder");
			const test::TempFolder root;
			if (const auto impossible = test::LayOutClosedFolder(root, kind, document.file, "old bytes"))
			{
				std::cout << "[ SKIPPED  ] " << kind.name << " folder: " << *impossible << "\n";
				continue;
			}
			const std::string folder = root / kind.name;
			const std::string path = folder + "/" + document.file;
			const bool opensNewFiles = ((kind.mode & 0222) != 0);
			struct stat before;
			ASSERT_EQ(::stat(path.c_str(), &before), 0);
			const test::ChildOutcome outcome = test::InChild(&test::BecomeUnprivileged, [&] {
				std::string found;
				const test::LogCapture log;
				if (!document.saveNew(path))
				{
					found += "the save of the writable file answered false; ";
				}
				const std::string loud = LoudLines(log);
				found += loud.empty() ? "" : "it logged" + loud + "; ";
				// A read-only folder has no room for a new file: that still fails, and makes nothing. A sticky one
				// takes new files as before.
				if (document.saveNew(folder + "/new " + document.file) != opensNewFiles)
				{
					found += "a new file answered the other way; ";
				}
				return found;
			});
			test::OpenClosedFolder(root, kind);
			if (outcome.refused)
			{
				GTEST_SKIP() << "The test cannot run as a user without root's rights: " << *outcome.refused;
			}
			EXPECT_EQ(outcome.report, "");
			EXPECT_TRUE(document.isNew(path));
			// Written in place: the same file, with its owner and bits.
			struct stat after;
			ASSERT_EQ(::stat(path.c_str(), &after), 0);
			EXPECT_EQ(after.st_ino, before.st_ino);
			EXPECT_EQ(after.st_uid, before.st_uid);
			EXPECT_EQ(after.st_mode, before.st_mode);
			std::vector<std::string> names;
			for (const auto& entry : fs::directory_iterator{ folder })
			{
				names.push_back(entry.path().filename().string());
			}
			std::sort(names.begin(), names.end());
			std::vector<std::string> expected{ document.file };
			if (opensNewFiles)
			{
				expected.push_back(std::string{ "new " } + document.file);
			}
			EXPECT_EQ(names, expected);
		}
	}
}

namespace
{
	/// A JSON document whose saved text is about `size` bytes.
	JSON NotesOf(const std::size_t size, const char32_t letter)
	{
		JSON json;
		json[U"Mode"] = U"Mode1";
		json[U"Notes"] = String(size, letter);
		return json;
	}

	struct FullDiskDocument
	{
		const char* name;
		const char* file;
		/// Writes the version of about `size` bytes to the path: a save, or a copy of a file of that size.
		std::function<bool(const std::string& path, std::size_t size)> write;
		/// The fail lines of a refusal: a save logs one, a copy says why to its caller.
		std::size_t failLines;
	};

	std::vector<FullDiskDocument> FullDiskDocuments(const test::TempFolder& sources)
	{
		(void)::chmod(sources.path().c_str(), 0755);
		return {
			{ "JSON", "config.json",
				[](const std::string& path, const std::size_t size) {
					return NotesOf(size, char32_t(U'a' + size % 26)).save(S(path));
				},
				1 },
			{ "copy", "copied.bin",
				[&sources](const std::string& path, const std::size_t size) {
					const std::string source = sources / ("source " + std::to_string(size));
					if (!fs::exists(source))
					{
						test::WriteFile(source, std::string(size, char('a' + size % 26)));
						(void)::chmod(source.c_str(), 0644);
					}
					return FileSystem::Copy(S(source), S(path), CopyOption::OverwriteExisting);
				},
				0 },
		};
	}

	/// Old file, then a new version longer by more than a page, and one shorter.
	constexpr std::size_t OldSize = 4000;
	constexpr std::size_t NewSizes[] = { 12000, 1500 };

	/// fallocate as on a file system that has none.
	int NoReservations(int, int, off_t, off_t)
	{
		errno = EOPNOTSUPP;
		return -1;
	}

	/// The reserve hook for the length of a test (none: the system's fallocate).
	struct ReserveHook
	{
		explicit ReserveHook(const detail::SaveReserveHook hook) { detail::SetSaveReserveHook(hook); }
		~ReserveHook() { detail::SetSaveReserveHook(nullptr); }
		ReserveHook(const ReserveHook&) = delete;
		ReserveHook& operator=(const ReserveHook&) = delete;
	};

	/// Whether the disk's fallocate is used.
	class ClosedFoldersOnAFullDisk : public ::testing::TestWithParam<bool>
	{};
}

// On a file system without fallocate the part past the old end is written first, and the same room is asked for.
TEST_P(ClosedFoldersOnAFullDisk, ASaveInPlaceIsRefusedAndTheOldFileStaysWhole)
{
	const ReserveHook reservations{ GetParam() ? nullptr : &NoReservations };
	const test::TempFolder sources;
	for (const FullDiskDocument& document : FullDiskDocuments(sources))
	{
		const test::TempFolder scratch;
		ASSERT_TRUE(document.write(scratch / "old", OldSize));
		const std::string oldBytes = test::ReadFile(scratch / "old");
		for (const std::size_t size : NewSizes)
		{
			SCOPED_TRACE(std::string{ document.name } + " of " + std::to_string(size) + " bytes over " +
				std::to_string(oldBytes.size()));
			const std::string newName = "new " + std::to_string(size);
			ASSERT_TRUE(document.write(scratch / newName, size));
			const test::ChildOutcome outcome = test::SaveInEachClosedFolderOfAFullDisk(
				document.file, oldBytes, test::ReadFile(scratch / newName),
				[&](const std::string& path) { return document.write(path, size); }, document.failLines);
			if (outcome.refused)
			{
				GTEST_SKIP() << "The test cannot lay out a full disk with folders of another user: "
							 << *outcome.refused;
			}
			EXPECT_EQ(outcome.report, "");
		}
	}
}

INSTANTIATE_TEST_SUITE_P(Reservations, ClosedFoldersOnAFullDisk, ::testing::Values(true, false),
	[](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Fallocate" : "NoFallocate"; });

TEST(ClosedFolders, AnOldFileWithAHoleIsRefusedWithoutFallocateAndSavedWithIt)
{
	// An old file with a hole needs room where its old bytes are not: that cannot be held without fallocate, and
	// the save is refused; with fallocate it is held and the save goes on.
	if (::geteuid() != 0)
	{
		GTEST_SKIP() << "Only root can make a folder another user cannot write in.";
	}
	for (const bool reservations : { false, true })
	{
		SCOPED_TRACE(reservations ? "with fallocate" : "without fallocate");
		const ReserveHook hook{ reservations ? nullptr : &NoReservations };
		const test::TempFolder root;
		const test::ClosedFolder& readOnly = test::ClosedFolders[0];
		ASSERT_EQ(std::string{ readOnly.name }, "read-only");
		ASSERT_EQ(test::LayOutClosedFolder(root, readOnly, "config.json", ""), std::nullopt);
		const std::string path = root / "read-only/config.json";
		{
			const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
			ASSERT_GE(fd, 0);
			ASSERT_EQ(::pwrite(fd, "{}", 2, 0), 2);
			ASSERT_EQ(::pwrite(fd, "\n", 1, 65535), 1);
			::close(fd);
		}
		struct stat status;
		ASSERT_EQ(::stat(path.c_str(), &status), 0);
		if (status.st_blocks * 512 >= status.st_size)
		{
			GTEST_SKIP() << "The temporary folder's file system keeps no holes.";
		}
		const std::string oldBytes = test::ReadFile(path);
		const test::ChildOutcome outcome = test::InChild(&test::BecomeUnprivileged, [&] {
			const test::LogCapture log;
			const bool saved = NotesOf(20000, U'h').save(S(path));
			std::string found = (saved == reservations) ? "" : "the save answered the other way; ";
			const std::string loud = LoudLines(log);
			const std::string due =
				reservations ? "" : " \"❌ Failed to save the file `" + path + "`. Operation not supported\"";
			found += (loud == due) ? "" : "it logged" + loud + " where" + due + " was due; ";
			return found;
		});
		test::OpenClosedFolder(root, readOnly);
		ASSERT_EQ(outcome.refused, std::nullopt);
		EXPECT_EQ(outcome.report, "");
		if (reservations)
		{
			EXPECT_EQ(JSON::Load(S(path)).format(), NotesOf(20000, U'h').format());
		}
		else
		{
			EXPECT_EQ(test::ReadFile(path), oldBytes);
		}
	}
}
