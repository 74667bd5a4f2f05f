#include "engine/fs/TextFileSave.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "engine/fs/FileSystem.hpp"
#include "engine/fs/NativePath.hpp"
#include "engine/fs/TextWriter.hpp"
#include "engine/fs/detail/TextFileBytes.hpp"
#include "engine/text/String.hpp"

namespace vlk::detail
{
	namespace
	{
		// As many links as the kernel follows in one path lookup.
		constexpr int MaxLinkHops = 40;

		// The file a save lands in: the path itself, or the end of its chain of symbolic links, which need not
		// exist yet. None for a loop or a link that cannot be read.
		[[nodiscard]] std::optional<std::string> FollowLinks(std::string path)
		{
			for (int hop = 0; hop <= MaxLinkHops; ++hop)
			{
				struct stat status;
				if ((::lstat(path.c_str(), &status) != 0) || !S_ISLNK(status.st_mode))
				{
					return path;
				}
				std::string target(std::size_t(PATH_MAX), '\0');
				const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
				if ((length <= 0) || (std::size_t(length) >= target.size()))
				{
					return std::nullopt;
				}
				target.resize(std::size_t(length));
				// A relative target is relative to the folder that holds the link, not to the current folder.
				const std::size_t slash = path.rfind('/');
				path = ((target.front() == '/') || (slash == std::string::npos)) ? target
																				 : path.substr(0, slash + 1) + target;
			}
			return std::nullopt;
		}

		// The folder part of a platform path, ending in '/' ("" for a bare name), taken as written: going
		// through ".." lexically would pick another folder when one on the way is a link.
		[[nodiscard]] std::string FolderOf(const std::string& path)
		{
			const std::size_t slash = path.rfind('/');
			return (slash == std::string::npos) ? std::string{} : path.substr(0, slash + 1);
		}

		[[nodiscard]] bool Sync(const std::string& path, const int flags)
		{
			const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
			if (fd < 0)
			{
				return false;
			}
			const bool synced = (::fsync(fd) == 0);
			::close(fd);
			return synced;
		}

		// Temporaries left by a killed save are this old before a later save removes them: a save in progress
		// in another process never takes that long.
		constexpr std::time_t StaleSeconds = 60;

		std::atomic<SaveStepHook> g_stepHook{ nullptr };

		std::atomic<bool> g_unnamedAllowed{ true };

		void Reached(const SaveStep step)
		{
			if (const SaveStepHook hook = g_stepHook.load(std::memory_order_acquire))
			{
				hook(step);
			}
		}

		// A name UniqueFilePath gives: 36 characters of a UUID's text and ".tmp".
		[[nodiscard]] bool IsTemporaryName(const std::string_view name) noexcept
		{
			if ((name.size() != 40) || !name.ends_with(".tmp"))
			{
				return false;
			}
			for (std::size_t i = 0; i < 36; ++i)
			{
				const char c = name[i];
				const bool dash = (i == 8) || (i == 13) || (i == 18) || (i == 23);
				const bool hex = ((c >= '0') && (c <= '9')) || ((c >= 'a') && (c <= 'f'));
				if (dash ? (c != '-') : !hex)
				{
					return false;
				}
			}
			return true;
		}

		// Removes the folder's temporaries of earlier saves that were killed before their rename.
		void RemoveStaleTemporaries(const std::string& folder)
		{
			const std::string where = folder.empty() ? std::string{ "." } : folder;
			DIR* dir = ::opendir(where.c_str());
			if (!dir)
			{
				return;
			}
			const std::time_t now = std::time(nullptr);
			while (const dirent* entry = ::readdir(dir))
			{
				if (!IsTemporaryName(entry->d_name))
				{
					continue;
				}
				struct stat status;
				if ((::fstatat(::dirfd(dir), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0) &&
					S_ISREG(status.st_mode) && (status.st_mtime + StaleSeconds < now))
				{
					(void)::unlinkat(::dirfd(dir), entry->d_name, 0);
				}
			}
			::closedir(dir);
		}

		[[nodiscard]] bool WriteAll(const int fd, const std::string& bytes)
		{
			std::size_t done = 0;
			while (done < bytes.size())
			{
				const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
				if (n < 0)
				{
					if (errno == EINTR)
					{
						continue;
					}
					return false;
				}
				done += std::size_t(n);
			}
			return true;
		}

		// A free "<uuid>.tmp" in the folder, or none.
		[[nodiscard]] std::optional<std::string> TemporaryName(const std::string& folder)
		{
			const String temporary = FileSystem::UniqueFilePath(detail::FromNativePath(folder));
			const auto native = detail::ToNativePath(temporary);
			if (temporary.empty() || !native || (FolderOf(*native) != folder))
			{
				return std::nullopt;
			}
			return native;
		}

		// Gives the unnamed file `fd` the name `name`; false when the name is taken or linking fails.
		[[nodiscard]] bool LinkUnnamed(const int fd, const std::string& name)
		{
			// Through /proc no capability is needed; AT_EMPTY_PATH needs CAP_DAC_READ_SEARCH.
			const std::string self = "/proc/self/fd/" + std::to_string(fd);
			if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0)
			{
				return true;
			}
			return (errno != EEXIST) && (::linkat(fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0);
		}

		// The new file, written and synced, renamed over the target; false leaves the target and no temporary.
		[[nodiscard]] bool ReplaceFile(const std::string& target, const std::string& folder, const std::string& bytes,
			const std::optional<mode_t> mode)
		{
			std::optional<std::string> name;
			int fd = -1;
			if (g_unnamedAllowed.load(std::memory_order_relaxed))
			{
				fd = ::open(folder.empty() ? "." : folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
			}
			if (fd < 0)
			{
				// This file system (or kernel) has no unnamed files: the temporary is named from the start.
				name = TemporaryName(folder);
				if (!name)
				{
					return false;
				}
				fd = ::open(name->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
				if (fd < 0)
				{
					return false;
				}
			}
			const bool unnamed = !name;
			Reached(SaveStep::Created);

			bool ok = WriteAll(fd, bytes);
			if (ok)
			{
				Reached(SaveStep::Written);
				ok = (!mode || (::fchmod(fd, *mode) == 0)) && (::fsync(fd) == 0);
			}
			if (ok)
			{
				Reached(SaveStep::Synced);
				if (unnamed)
				{
					// A name is taken between this and the rename, the only window for a stray temporary.
					for (int attempt = 0; (attempt < 4) && !name; ++attempt)
					{
						name = TemporaryName(folder);
						if (name && !LinkUnnamed(fd, *name))
						{
							name.reset();
						}
					}
					ok = name.has_value();
				}
			}
			ok = (::close(fd) == 0) && ok;
			if (ok)
			{
				Reached(SaveStep::Linked);
				ok = (::rename(name->c_str(), target.c_str()) == 0);
			}
			if (!ok)
			{
				if (name)
				{
					::unlink(name->c_str());
				}
				return false;
			}
			Reached(SaveStep::Renamed);
			return true;
		}
	}

	void SetSaveStepHook(const SaveStepHook hook) noexcept
	{
		g_stepHook.store(hook, std::memory_order_release);
	}

	void SetUnnamedTemporariesAllowed(const bool allowed) noexcept
	{
		g_unnamedAllowed.store(allowed, std::memory_order_relaxed);
	}

	bool SaveTextFile(const StringView path, const StringView text, const TextEncoding encoding)
	{
		try
		{
			const auto native = detail::ToNativePath(path);
			if (!native || native->empty() || FileSystem::IsResourcePath(path))
			{
				return false;
			}
			const auto target = FollowLinks(*native);
			if (!target)
			{
				return false;
			}
			// Through a link the link's target is replaced, so the link stays a link.
			const String targetPath = (*target == *native) ? String{ path } : detail::FromNativePath(*target);
			if ((detail::ToNativePath(targetPath) != *target) || FileSystem::IsResourcePath(targetPath))
			{
				return false;
			}

			struct stat status;
			const bool exists = (::stat(target->c_str(), &status) == 0);
			if (exists && !S_ISREG(status.st_mode))
			{
				// A device is written in place, never replaced; a folder fails to open.
				TextWriter writer{ targetPath, OpenMode::Trunc, encoding };
				if (!writer.isOpen())
				{
					return false;
				}
				writer.write(text);
				return writer.close();
			}
			if (exists)
			{
				const int fd = ::open(target->c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK);
				if (fd < 0)
				{
					return false;
				}
				::close(fd);
			}

			const std::string folder = FolderOf(*target);
			// As a writer would, a save makes the folders on the way.
			if (!folder.empty() && !FileSystem::Exists(detail::FromNativePath(folder)))
			{
				(void)FileSystem::CreateDirectories(detail::FromNativePath(folder));
			}
			RemoveStaleTemporaries(folder);
			if (!ReplaceFile(*target, folder, TextFileBytes(text, encoding),
					exists ? std::optional<mode_t>{ mode_t(status.st_mode & 07777) } : std::nullopt))
			{
				return false;
			}
			// The rename itself lasts once the folder is on the disk; the save has happened either way.
			(void)Sync(folder.empty() ? std::string{ "." } : folder, O_RDONLY | O_DIRECTORY);
			return true;
		}
		catch (const std::filesystem::filesystem_error&)
		{
			return false;
		}
		catch (const std::system_error&)
		{
			return false;
		}
	}
}
