#include "engine/fs/TextFileSave.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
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

			struct stat status;
			const bool exists = (::lstat(native->c_str(), &status) == 0);
			if (exists && !S_ISREG(status.st_mode))
			{
				// A link or a device is written in place, never replaced.
				TextWriter writer{ path, OpenMode::Trunc, encoding };
				if (!writer.isOpen())
				{
					return false;
				}
				writer.write(text);
				return writer.close();
			}
			if (exists)
			{
				const int fd = ::open(native->c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK);
				if (fd < 0)
				{
					return false;
				}
				::close(fd);
			}

			const String folder = FileSystem::ParentPath(path);
			if (folder.empty())
			{
				return false;
			}
			const String temporary = FileSystem::UniqueFilePath(folder);
			const std::string nativeTemporary = temporary.toUTF8();
			TextWriter writer{ temporary, OpenMode::Trunc, encoding };
			if (!writer.isOpen())
			{
				::unlink(nativeTemporary.c_str());
				return false;
			}
			writer.write(text);
			const bool replaced = CloseAndSync(writer, nativeTemporary) &&
				(!exists || ::chmod(nativeTemporary.c_str(), status.st_mode & 07777) == 0) &&
				(::rename(nativeTemporary.c_str(), native->c_str()) == 0);
			if (!replaced)
			{
				::unlink(nativeTemporary.c_str());
			}
			return replaced;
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
