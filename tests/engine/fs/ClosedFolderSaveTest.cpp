// A writable file in a folder its user cannot write (read-only, or sticky and another user's) saves and copies in
// place, as a plain writer would, and says no more than that; a new file in a read-only folder still fails.
#include <gtest/gtest.h>
#include <algorithm>
#include <iostream>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>
#include <sys/stat.h>
#include "engine/fs/FileSystem.hpp"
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
