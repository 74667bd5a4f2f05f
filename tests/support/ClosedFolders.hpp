#pragma once
// Writable files in folders their user cannot write (read-only, or sticky and another user's), and a forked child
// that saves them as a user without root's rights: tests run as root, whom no folder permission stops.
#include <array>
#include <iostream>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <gtest/gtest.h>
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
}
