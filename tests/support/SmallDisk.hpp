#pragma once
// A disk that runs out of room at a chosen free size: a small tmpfs in a mount namespace of a forked child's own
// (with root's rights, or in a user namespace where the system allows one), or, on every system, a budget that the
// test puts on the engine's replacing saves and copies through their write hook.
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>
#include "TempFolder.hpp"
#include "engine/fs/TextFileSave.hpp"

namespace vlk::test
{
	struct ChildOutcome
	{
		/// Why the child could not set itself up; then `report` means nothing.
		std::optional<std::string> refused;
		std::string report;
	};

	/// Runs `body` in a forked child after `setUp`, which answers why it could not set the child up (then the
	/// body does not run). The body answers what went wrong, "" when nothing did.
	inline ChildOutcome InChild(
		const std::function<std::optional<std::string>()>& setUp, const std::function<std::string()>& body)
	{
		int channel[2];
		if (::pipe2(channel, O_CLOEXEC) != 0)
		{
			return { std::nullopt, "pipe failed" };
		}
		const pid_t pid = ::fork();
		if (pid == 0)
		{
			::close(channel[0]);
			const std::optional<std::string> refused = setUp();
			const std::string text = refused ? *refused : body();
			(void)!::write(channel[1], text.data(), text.size());
			::_exit(refused ? 77 : 0);
		}
		::close(channel[1]);
		std::string text;
		char buffer[512];
		for (ssize_t n; (n = ::read(channel[0], buffer, sizeof(buffer))) > 0;)
		{
			text.append(buffer, std::size_t(n));
		}
		::close(channel[0]);
		int status = 0;
		if ((pid < 0) || (::waitpid(pid, &status, 0) != pid) || !WIFEXITED(status))
		{
			return { std::nullopt, "the child did not finish: " + text };
		}
		if (WEXITSTATUS(status) == 77)
		{
			return { text, {} };
		}
		return { std::nullopt, (WEXITSTATUS(status) == 0) ? text : "the child failed: " + text };
	}

	[[nodiscard]] inline std::string Failed(const char* call)
	{
		return std::string{ call } + ": " + std::strerror(errno);
	}

	namespace small_disk
	{
		[[nodiscard]] inline bool WriteProcFile(const char* path, const std::string& text)
		{
			std::ofstream file{ path };
			file << text;
			file.close();
			return !file.fail();
		}

		/// A mount namespace of the calling process's own in which the tmpfs covers `folder`.
		[[nodiscard]] inline std::optional<std::string> MountIn(const std::string& folder, const std::string& options)
		{
			if (::unshare(CLONE_NEWNS) != 0)
			{
				return Failed("unshare(CLONE_NEWNS)");
			}
			if ((::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) ||
				(::mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) != 0))
			{
				return Failed("mount");
			}
			return std::nullopt;
		}
	}

	/// For a forked child: a mount namespace of its own, in which a tmpfs of `size` (mount's syntax, "64k") covers
	/// `folder`; the mount ends with the child. Without root's rights the child first becomes root of a user
	/// namespace of its own. Why neither worked, when so.
	[[nodiscard]] inline std::optional<std::string> MountSmallTmpfs(const std::string& folder, const char* size)
	{
		const std::string options = std::string{ "size=" } + size;
		const auto direct = small_disk::MountIn(folder, options);
		if (!direct)
		{
			return std::nullopt;
		}
		const uid_t uid = ::geteuid();
		const gid_t gid = ::getegid();
		if (::unshare(CLONE_NEWUSER) != 0)
		{
			return *direct + "; " + Failed("unshare(CLONE_NEWUSER)");
		}
		if (!small_disk::WriteProcFile("/proc/self/setgroups", "deny") ||
			!small_disk::WriteProcFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
			!small_disk::WriteProcFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1"))
		{
			return *direct + "; the user namespace's id maps cannot be written";
		}
		if (const auto owned = small_disk::MountIn(folder, options))
		{
			return *direct + "; in a user namespace " + *owned;
		}
		return std::nullopt;
	}

	/// Writes `path` until the file system has no byte left.
	inline bool FillUp(const std::string& path)
	{
		const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
		if (fd < 0)
		{
			return false;
		}
		const std::string block(4096, 'f');
		while (::write(fd, block.data(), block.size()) > 0)
		{}
		const bool full = (errno == ENOSPC);
		while (::write(fd, "f", 1) > 0)
		{}
		::close(fd);
		return full;
	}

	/// The ways to bring a folder's disk to a free size.
	enum class FullDisk
	{
		/// A real file system, in pages of 4 KiB: a free size counts in whole pages.
		Tmpfs,
		/// Every byte counts: the files below the folder and the save's own temporary may hold as many bytes as
		/// they held when filled plus the free size, and a write past that is cut short or fails with ENOSPC.
		InjectedBudget,
	};

	namespace small_disk
	{
		inline std::string g_budgetFolder;

		inline std::uint64_t g_budgetCapacity = 0;

		/// The bytes of the regular files below `folder`, but for the file `skip` (device and inode).
		[[nodiscard]] inline std::uint64_t HeldBytes(const std::string& folder, const struct stat* skip = nullptr)
		{
			std::uint64_t held = 0;
			std::error_code error;
			for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
				 !error && (it != std::filesystem::recursive_directory_iterator()); it.increment(error))
			{
				struct stat status;
				if ((::lstat(it->path().c_str(), &status) == 0) && S_ISREG(status.st_mode) &&
					!(skip && (status.st_dev == skip->st_dev) && (status.st_ino == skip->st_ino)))
				{
					held += std::uint64_t(status.st_size);
				}
			}
			return held;
		}

		/// A save's write on the budget: what fits is written, nothing fits gives ENOSPC.
		inline ssize_t BudgetWrite(const int fd, const void* data, const std::size_t size)
		{
			struct stat own;
			const off_t at = ::lseek(fd, 0, SEEK_CUR);
			if ((::fstat(fd, &own) != 0) || (at < 0))
			{
				return ::write(fd, data, size);
			}
			const std::uint64_t others = HeldBytes(g_budgetFolder, &own);
			const std::uint64_t end = std::max<std::uint64_t>(std::uint64_t(own.st_size), std::uint64_t(at));
			const std::uint64_t room = (others + end < g_budgetCapacity) ? (g_budgetCapacity - others - end) : 0;
			const std::uint64_t inside = end - std::uint64_t(at);
			const std::size_t allowed = std::size_t(std::min<std::uint64_t>(size, inside + room));
			if ((allowed == 0) && (size > 0))
			{
				errno = ENOSPC;
				return -1;
			}
			return ::write(fd, data, allowed);
		}
	}

	/// The body of one free size: `folder` is a fresh empty folder on the disk; the body lays out its files, then
	/// calls `fill`, which leaves `free` bytes of room (false when it cannot). It answers what went wrong, "" when
	/// nothing did.
	using FreeSizeBody =
		std::function<std::string(const std::string& folder, std::size_t free, const std::function<bool()>& fill)>;

	/// Runs `body` once for each of `freeSizes` on a disk of the given way; the outcome joins the answers, each
	/// after its free size. On a tmpfs the cases run in one forked child, refused where the system lets no test
	/// mount one; the injected budget runs in this process.
	[[nodiscard]] inline ChildOutcome AtEachFreeSize(
		const FullDisk way, const std::vector<std::size_t>& freeSizes, const FreeSizeBody& body)
	{
		const auto label = [](const std::size_t free) { return "free " + std::to_string(free) + ": "; };
		if (way == FullDisk::InjectedBudget)
		{
			// In memory where there is such a folder: the saves sync every file, which a busy disk makes slow.
			std::error_code error;
			const std::string base =
				(std::filesystem::is_directory("/dev/shm", error) && (::access("/dev/shm", W_OK) == 0))
				? std::string{ "/dev/shm" }
				: std::filesystem::temp_directory_path().string();
			std::string report;
			for (const std::size_t free : freeSizes)
			{
				TempFolder folder{ base };
				const std::string answer = body(folder.path(), free, [&] {
					small_disk::g_budgetFolder = folder.path();
					small_disk::g_budgetCapacity = small_disk::HeldBytes(folder.path()) + free;
					vlk::detail::SetSaveWriteHook(&small_disk::BudgetWrite);
					return true;
				});
				vlk::detail::SetSaveWriteHook(nullptr);
				report += answer.empty() ? "" : label(free) + answer;
			}
			return { std::nullopt, report };
		}

		const TempFolder disk;
		return InChild([&] { return MountSmallTmpfs(disk.path(), "128k"); },
			[&] {
				std::string report;
				const std::string filler = disk / "filler";
				for (const std::size_t free : freeSizes)
				{
					const std::string folder = disk / ("case-" + std::to_string(free));
					std::filesystem::create_directories(folder);
					const std::string answer = body(folder, free, [&] {
						if (!FillUp(filler))
						{
							return false;
						}
						// Whole pages of the filler go again, until the file system has the room asked for.
						struct stat status;
						struct statvfs room;
						const std::uint64_t pages = free / 4096;
						const std::uint64_t held =
							(::stat(filler.c_str(), &status) == 0) ? std::uint64_t(status.st_blocks) / 8 : 0;
						if ((held < pages) || (::truncate(filler.c_str(), off_t((held - pages) * 4096)) != 0) ||
							(::statvfs(folder.c_str(), &room) != 0))
						{
							return false;
						}
						return std::uint64_t(room.f_bavail) * room.f_frsize == pages * 4096;
					});
					report += answer.empty() ? "" : label(free) + answer;
					std::error_code error;
					std::filesystem::remove_all(folder, error);
					std::filesystem::remove(filler, error);
				}
				return report;
			});
	}

	/// One whole-file save over an old file, at each free size from 0 to 16 KiB (in pages on a tmpfs, in steps of
	/// 256 bytes on the injected budget): `save` writes the file `name` of a fresh folder that holds `oldBytes`
	/// there. A save without room must fail; a failed save leaves the old bytes and nothing beside them; one that
	/// answers true leaves a file that `isNew` accepts. What went wrong, "" when nothing did.
	[[nodiscard]] inline ChildOutcome SaveOverAnOldFileAtEachFreeSize(const FullDisk way, const std::string& name,
		const std::string& oldBytes, const std::function<bool(const std::string& path)>& save,
		const std::function<bool(const std::string& path)>& isNew)
	{
		std::vector<std::size_t> freeSizes;
		for (std::size_t free = 0; free <= 16384; free += (way == FullDisk::Tmpfs) ? 4096 : 256)
		{
			freeSizes.push_back(free);
		}
		return AtEachFreeSize(way, freeSizes,
			[&](const std::string& folder, const std::size_t free, const std::function<bool()>& fill) -> std::string {
				const std::string target = folder + "/" + name;
				WriteFile(target, oldBytes);
				if (!fill())
				{
					return "the disk could not be filled; ";
				}
				const bool saved = save(target);
				std::string found;
				if (saved && (free == 0))
				{
					found += "the save answered true without room; ";
				}
				if (saved ? !isNew(target) : (ReadFile(target) != oldBytes))
				{
					found += "the file holds " + std::to_string(ReadFile(target).size()) +
						" bytes after a save that answered " + (saved ? "true; " : "false; ");
				}
				std::size_t entries = 0;
				for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator{ folder })
				{
					++entries;
				}
				if (entries != 1)
				{
					found += std::to_string(entries) + " files are left; ";
				}
				return found;
			});
	}
}
