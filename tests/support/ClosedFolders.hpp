#pragma once
// Writable files in folders their user cannot write (read-only, or sticky and another user's), and a forked child
// that saves them as a user without root's rights: tests run as root, whom no folder permission stops.
#include <array>
#include <iostream>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <gtest/gtest.h>
#include "engine/core/log/EngineLog.hpp"
#include "SmallDisk.hpp"
#include "TempFolder.hpp"

namespace vlk::test
{
	struct ClosedFolder
	{
		const char* name;
		mode_t mode;
		/// Whether the folder must be another user's, which only root can make.
		bool othersOnly;
	};

	inline constexpr std::array<ClosedFolder, 2> ClosedFolders{ {
		{ "read-only", 0555, false },
		// Anybody may make files here, but only a file's owner (or the folder's) may rename over it.
		{ "sticky", 01777, true },
	} };

	/// For InChild's set-up: from root, become the user nobody (its group, no others); a user without root's rights
	/// stays who it is. Why it could not, when so.
	[[nodiscard]] inline std::optional<std::string> BecomeUnprivileged()
	{
		if (::geteuid() != 0)
		{
			return std::nullopt;
		}
		const passwd* nobody = ::getpwnam("nobody");
		if (!nobody)
		{
			return std::string{ "there is no user nobody to run as" };
		}
		if ((::setgroups(0, nullptr) != 0) || (::setgid(nobody->pw_gid) != 0) || (::setuid(nobody->pw_uid) != 0))
		{
			return std::string{ "cannot become nobody: " } + std::strerror(errno);
		}
		return (::geteuid() == 0) ? std::optional<std::string>{ "still root after setuid" } : std::nullopt;
	}

	/// Lays out `file` holding `bytes` (mode 0666) in the folder `kind.name` below `root`, and gives the folder the
	/// kind's mode, `root` being opened for everybody to pass. Why it cannot, when so (a folder of another user
	/// needs root).
	[[nodiscard]] inline std::optional<std::string> LayOutClosedFolder(
		const TempFolder& root, const ClosedFolder& kind, const std::string& file, const std::string& bytes)
	{
		if (kind.othersOnly && (::geteuid() != 0))
		{
			return std::string{ "only root can make a folder of another user" };
		}
		const std::string folder = root / kind.name;
		std::filesystem::create_directories(folder);
		WriteFile(folder + "/" + file, bytes);
		if ((::chmod(root.path().c_str(), 0755) != 0) || (::chmod((folder + "/" + file).c_str(), 0666) != 0) ||
			(::chmod(folder.c_str(), kind.mode) != 0))
		{
			return std::string{ "chmod: " } + std::strerror(errno);
		}
		return std::nullopt;
	}

	/// Opens the folder of `kind` below `root` again, so that the temporary folder can be removed.
	inline void OpenClosedFolder(const TempFolder& root, const ClosedFolder& kind)
	{
		(void)::chmod((root / kind.name).c_str(), 0755);
	}

	/// In each kind of closed folder, lays out `file` holding `oldBytes` and runs `save(path)` as a user without
	/// root's rights in a child, which answers what went wrong ("" for nothing); then `check(path)` in the test.
	/// Kinds that cannot be laid out are skipped with a line, and the test when the child cannot drop root.
	template <class Save, class Check>
	void SaveInEachClosedFolder(const std::string& file, const std::string& oldBytes, Save save, Check check)
	{
		for (const ClosedFolder& kind : ClosedFolders)
		{
			SCOPED_TRACE(file + " in a " + kind.name + " folder");
			const TempFolder root;
			if (const auto impossible = LayOutClosedFolder(root, kind, file, oldBytes))
			{
				std::cout << "[ SKIPPED  ] " << kind.name << " folder: " << *impossible << "\n";
				continue;
			}
			const std::string path = root / (std::string{ kind.name } + "/" + file);
			const ChildOutcome outcome = InChild(&BecomeUnprivileged, [&] { return save(path); });
			OpenClosedFolder(root, kind);
			if (outcome.refused)
			{
				GTEST_SKIP() << "The test cannot run as a user without root's rights: " << *outcome.refused;
			}
			EXPECT_EQ(outcome.report, "");
			check(path);
		}
	}

	namespace closed_folders
	{
		inline std::size_t g_failLines = 0;

		inline void CountFailLines(const LogSeverity severity, StringView)
		{
			g_failLines += (severity == LogSeverity::Fail) ? 1 : 0;
		}
	}

	/// On a small tmpfs, in each kind of closed folder, at each free size from none to two pages past the room the
	/// save needs: the folder's `file` holds `oldBytes`, and `save(path)` runs as a user without root's rights. The
	/// room is the file's growth in 4-KiB pages, and in a folder that takes new files the temporary written first.
	/// The save must answer true exactly where the disk has that room and then leave `newBytes` in the same file;
	/// where it answers false the old bytes stay whole and it logs `failLines` fail lines (a save one, a copy none).
	/// Nothing is left beside the file.
	/// What went wrong, each after its folder and free size; refused where the test cannot run as root.
	[[nodiscard]] inline ChildOutcome SaveInEachClosedFolderOfAFullDisk(const std::string& file,
		const std::string& oldBytes, const std::string& newBytes,
		const std::function<bool(const std::string& path)>& save, const std::size_t failLines = 1)
	{
		if (::geteuid() != 0)
		{
			return { std::string{ "only root can make a folder of another user and mount a tmpfs to fill" }, {} };
		}
		constexpr std::size_t Page = 4096;
		const auto pages = [](const std::size_t bytes) { return (bytes + Page - 1) / Page; };
		const std::size_t growth =
			(pages(newBytes.size()) > pages(oldBytes.size())) ? pages(newBytes.size()) - pages(oldBytes.size()) : 0;
		ChildOutcome outcome;
		for (const ClosedFolder& kind : ClosedFolders)
		{
			const bool opensNewFiles = ((kind.mode & 0222) != 0);
			const std::size_t needed = growth + (opensNewFiles ? pages(newBytes.size()) : 0);
			std::vector<std::size_t> freeSizes;
			for (std::size_t free = 0; free <= (needed + 2) * Page; free += Page)
			{
				freeSizes.push_back(free);
			}
			const ChildOutcome one = AtEachFreeSize(FullDisk::Tmpfs, freeSizes,
				[&](const std::string& disk, const std::size_t free, const std::function<bool()>& fill) -> std::string {
					const TempFolder root{ disk };
					if (const auto impossible = LayOutClosedFolder(root, kind, file, oldBytes))
					{
						return "the folder cannot be laid out: " + *impossible + "; ";
					}
					const std::string folder = root / kind.name;
					const std::string path = folder + "/" + file;
					struct stat before;
					if ((::stat(path.c_str(), &before) != 0) || !fill())
					{
						return "the disk could not be filled; ";
					}
					const ChildOutcome saved = InChild(&BecomeUnprivileged, [&] {
						// The child's own: it ends with this save.
						closed_folders::g_failLines = 0;
						(void)detail::SetEngineLogObserver(&closed_folders::CountFailLines);
						const bool answer = save(path);
						return std::string{ answer ? "true" : "false" } + " " +
							std::to_string(closed_folders::g_failLines);
					});
					if (saved.refused)
					{
						return "the save cannot run as nobody: " + *saved.refused + "; ";
					}
					const bool room = (free >= needed * Page);
					const std::string expected = room ? "true 0" : "false " + std::to_string(failLines);
					std::string found;
					if (saved.report != expected)
					{
						found +=
							"the save answered (and fail lines) " + saved.report + " where " + expected + " was due; ";
					}
					const std::string now = ReadFile(path);
					if (now != ((saved.report.rfind("true", 0) == 0) ? newBytes : oldBytes))
					{
						found += "the file holds " + std::to_string(now.size()) + " bytes after a save that answered " +
							saved.report + " (old " + std::to_string(oldBytes.size()) + ", new " +
							std::to_string(newBytes.size()) + "); ";
					}
					struct stat after;
					if ((::stat(path.c_str(), &after) != 0) || (after.st_ino != before.st_ino) ||
						(after.st_mode != before.st_mode) || (after.st_uid != before.st_uid))
					{
						found += "the file is not the same file with its owner and bits; ";
					}
					std::size_t entries = 0;
					for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator{ folder })
					{
						++entries;
					}
					if (entries != 1)
					{
						found += std::to_string(entries) + " files are in the folder; ";
					}
					OpenClosedFolder(root, kind);
					return found;
				});
			if (one.refused)
			{
				return one;
			}
			outcome.report += one.report.empty() ? "" : std::string{ kind.name } + " folder, " + one.report;
		}
		return outcome;
	}
}
