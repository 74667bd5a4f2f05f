#include "engine/fs/TextFileSave.hpp"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "engine/fs/FileSystem.hpp"
#include "engine/fs/NativePath.hpp"
#include "engine/fs/TextWriter.hpp"
#include "engine/fs/detail/FileSync.hpp"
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

		[[nodiscard]] bool CloseAndSync(TextWriter& writer, const std::string& path)
		{
			return writer.close() && SyncFile(path);
		}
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
			const String temporary = FileSystem::UniqueFilePath(detail::FromNativePath(folder));
			const auto nativeTemporary = detail::ToNativePath(temporary);
			if (temporary.empty() || !nativeTemporary || (FolderOf(*nativeTemporary) != folder))
			{
				return false;
			}
			TextWriter writer{ temporary, OpenMode::Trunc, encoding };
			if (!writer.isOpen())
			{
				::unlink(nativeTemporary->c_str());
				return false;
			}
			writer.write(text);
			const bool replaced = CloseAndSync(writer, *nativeTemporary) &&
				(!exists || ::chmod(nativeTemporary->c_str(), status.st_mode & 07777) == 0) &&
				(::rename(nativeTemporary->c_str(), target->c_str()) == 0);
			if (!replaced)
			{
				::unlink(nativeTemporary->c_str());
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
