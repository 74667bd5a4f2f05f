// FileSystem's queries and operations over its one path model (the header says which path is a resource path). A
// resource path is answered from the executable's own table (EmbeddedFiles) and never reaches the disk: the queries
// that mean something only on disk give false or empty for it, and every operation that changes files refuses it. A
// disk path reaches the system in its native UTF-8 form (NativePath). A file copied onto an existing one goes through
// the replacing copy of TextFileSave; a folder's size and a removal never follow a link found inside the tree.
#include "engine/fs/FileSystem.hpp"
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include "engine/core/Version.hpp"
#include "engine/fs/EmbeddedFiles.hpp"
#include "engine/fs/NativePath.hpp"
#include "engine/fs/TextFileSave.hpp"
#include "engine/fs/Trash.hpp"
#include "engine/text/TextCodec.hpp"
#include "engine/text/UUID.hpp"

namespace vlk
{
	String Resource(const StringView path)
	{
		if (path.starts_with(U'/'))
		{
			return String{ path };
		}
		String result{ U"/" };
		result.append(path);
		return result;
	}

	namespace
	{
		using detail::NativeFileType;

		// A disk path's native form; none for "", resource paths and paths holding U+0000.
		[[nodiscard]] std::optional<std::string> DiskPath(const StringView path)
		{
			if (path.empty() || FileSystem::IsResourcePath(path))
			{
				return std::nullopt;
			}
			return detail::ToNativePath(path);
		}

		[[nodiscard]] String AsDirectory(String path)
		{
			if (!path.ends_with(U'/'))
			{
				path.push_back(U'/');
			}
			return path;
		}

		// The sum of the sizes of the regular files below an open folder; links are not followed and add 0.
		[[nodiscard]] int64 DirectorySum(const int directoryFd)
		{
			DIR* directory = ::fdopendir(directoryFd);
			if (!directory)
			{
				::close(directoryFd);
				return 0;
			}
			int64 sum = 0;
			while (const dirent* entry = ::readdir(directory))
			{
				const std::string_view name{ entry->d_name };
				if (name == "." || name == "..")
				{
					continue;
				}
				struct stat status;
				if (::fstatat(::dirfd(directory), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0)
				{
					continue;
				}
				if (S_ISREG(status.st_mode))
				{
					sum += status.st_size;
				}
				else if (S_ISDIR(status.st_mode))
				{
					const int child =
						::openat(::dirfd(directory), entry->d_name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
					if (child >= 0)
					{
						sum += DirectorySum(child);
					}
				}
			}
			::closedir(directory);
			return sum;
		}

		[[nodiscard]] String UpperHex16(uint64 value)
		{
			constexpr char32 digits[] = U"0123456789ABCDEF";
			String text(16, U'0');
			for (int i = 15; i >= 0; --i)
			{
				text[std::size_t(i)] = digits[value & 0xF];
				value >>= 4;
			}
			return text;
		}
	}

	namespace FileSystem
	{
		// Only the first component decides, and only by the executable's table: "/engine/x" is a resource path in a
		// program that embeds the folder "engine", whether or not "x" is embedded, and a disk path in every other.
		// The table is fixed at the link, so one text never names a disk file in one call and a resource in another.
		bool IsResourcePath(const StringView path) noexcept
		{
			if (path.empty() || path.front() != U'/')
			{
				return false;
			}
			if (path.size() == 1)
			{
				return true;
			}
			const StringView rest{ path.data() + 1, path.size() - 1 };
			const std::size_t slash = rest.indexOf(U'/');
			const std::size_t length = (slash == StringView::npos) ? rest.size() : slash;
			return detail::IsEmbeddedTopFolder(StringView{ rest.data(), length });
		}

		bool IsResource(const StringView path) noexcept
		{
			return IsResourcePath(path) && detail::FindEmbeddedFile(path).has_value();
		}

		bool Exists(const StringView path)
		{
			if (path.empty())
			{
				return false;
			}
			if (IsResourcePath(path))
			{
				return detail::FindEmbeddedFile(path).has_value();
			}
			const auto native = detail::ToNativePath(path);
			return native && (detail::NativeStatus(*native) != NativeFileType::NotFound);
		}

		bool IsFile(const StringView path)
		{
			if (path.empty())
			{
				return false;
			}
			if (IsResourcePath(path))
			{
				return detail::FindEmbeddedFile(path).has_value();
			}
			const auto native = detail::ToNativePath(path);
			return native && (detail::NativeStatus(*native) == NativeFileType::Regular);
		}

		bool IsDirectory(const StringView path)
		{
			const auto native = DiskPath(path);
			return native && (detail::NativeStatus(*native) == NativeFileType::Directory);
		}

		bool IsEmptyDirectory(const StringView path)
		{
			const auto native = DiskPath(path);
			if (!native || (detail::NativeStatus(*native) != NativeFileType::Directory))
			{
				return false;
			}
			DIR* directory = ::opendir(native->c_str());
			if (!directory)
			{
				const int error = errno;
				if (error == ENOENT || error == ENOTDIR)
				{
					return false;
				}
				detail::ThrowFileSystemError("directory_iterator::directory_iterator", *native, error);
			}
			bool empty = true;
			while (const dirent* entry = ::readdir(directory))
			{
				const std::string_view name{ entry->d_name };
				if (name != "." && name != "..")
				{
					empty = false;
					break;
				}
			}
			::closedir(directory);
			return empty;
		}

		int64 FileSize(const StringView path)
		{
			if (path.empty())
			{
				return 0;
			}
			if (IsResourcePath(path))
			{
				const auto file = detail::FindEmbeddedFile(path);
				return file ? int64(file->size()) : 0;
			}
			const auto native = detail::ToNativePath(path);
			struct stat status;
			if (!native || (::stat(native->c_str(), &status) != 0) || S_ISDIR(status.st_mode))
			{
				return 0;
			}
			return status.st_size;
		}

		int64 Size(const StringView path)
		{
			if (path.empty())
			{
				return 0;
			}
			if (IsResourcePath(path))
			{
				return FileSize(path);
			}
			const auto native = detail::ToNativePath(path);
			struct stat status;
			if (!native || (::stat(native->c_str(), &status) != 0))
			{
				return 0;
			}
			if (S_ISREG(status.st_mode))
			{
				return status.st_size;
			}
			if (!S_ISDIR(status.st_mode))
			{
				return 0;
			}
			const int directory = ::open(native->c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
			return (directory < 0) ? 0 : DirectorySum(directory);
		}

		String FullPath(const StringView path)
		{
			if (path.empty())
			{
				return {};
			}
			if (IsResourcePath(path))
			{
				return String{ path };
			}
			const auto native = detail::ToNativePath(path);
			if (!native)
			{
				return {};
			}
			const auto full = detail::LexicalFullPath(*native);
			if (!full)
			{
				return {};
			}
			String result = detail::FromNativePath(*full);
			if (!result.ends_with(U'/') &&
				(path.ends_with(U'/') || detail::NativeStatus(*full) == NativeFileType::Directory))
			{
				result.push_back(U'/');
			}
			return result;
		}

		String FileName(const StringView path)
		{
			if (path.empty() || path.back() == U'/' || path.back() == U'\\')
			{
				return {};
			}
			const std::size_t separator = path.lastIndexOfAny(U"/\\");
			return (separator == StringView::npos) ? String{ path } : String{ path.substr(separator + 1) };
		}

		String BaseName(const StringView path)
		{
			String name = FileName(path);
			const std::size_t dot = name.lastIndexOf(U'.');
			if (dot == String::npos || dot == 0 || dot + 1 == name.size())
			{
				return name;
			}
			name.resize(dot);
			return name;
		}

		String Extension(StringView path)
		{
			while (path.starts_with(U'.'))
			{
				path.remove_prefix(1);
			}
			const std::size_t dot = path.lastIndexOf(U'.');
			if (dot == StringView::npos)
			{
				return {};
			}
			const std::size_t separator = path.lastIndexOfAny(U"/\\");
			if (separator != StringView::npos && separator > dot)
			{
				return {};
			}
			return String{ path.substr(dot + 1) }.lowercase();
		}

		String ParentPath(const StringView path, const std::size_t level)
		{
			String unused;
			return ParentPath(path, level, unused);
		}

		String ParentPath(const StringView path, std::size_t level, String& baseFullPath)
		{
			if (path.empty())
			{
				return {};
			}
			if (IsResourcePath(path))
			{
				baseFullPath.clear();
				return {};
			}
			String full = FullPath(path);
			baseFullPath = full;
			if (full.ends_with(U'/'))
			{
				full.pop_back();
			}
			while (!full.empty())
			{
				full.pop_back();
				if (full.ends_with(U'/'))
				{
					if (level == 0)
					{
						break;
					}
					--level;
				}
			}
			return full;
		}

		String RelativePath(const StringView path, const StringView start)
		{
			if (path.empty() || start.empty() || IsResourcePath(path) || IsResourcePath(start))
			{
				return {};
			}
			const auto nativePath = detail::ToNativePath(path);
			const auto nativeStart = detail::ToNativePath(start);
			if (!nativePath || !nativeStart)
			{
				return {};
			}
			std::error_code error;
			const std::filesystem::path target = std::filesystem::weakly_canonical(*nativePath, error);
			if (error)
			{
				detail::ThrowFileSystemError("weakly_canonical", *nativePath, error.value());
			}
			const std::filesystem::path base = std::filesystem::weakly_canonical(*nativeStart, error);
			if (error)
			{
				detail::ThrowFileSystemError("weakly_canonical", *nativeStart, error.value());
			}
			const std::filesystem::path relative = target.lexically_relative(base);
			if (relative.empty())
			{
				return {};
			}
			String result = detail::FromNativePath(relative.native());
			// The slash follows what the target is, not what the relative text would name from the current folder.
			if (!result.ends_with(U'/') && detail::NativeStatus(target.native()) == NativeFileType::Directory)
			{
				result.push_back(U'/');
			}
			return result;
		}

		String RelativePath(const StringView path)
		{
			return RelativePath(path, CurrentDirectory());
		}

		// The mount point that holds the path: the deepest ancestor that exists, its links resolved, then its parents
		// for as long as they lie on the same device. A path not made yet still has the volume it would be made on.
		String VolumePath(const StringView path)
		{
			const auto native = DiskPath(path);
			if (!native)
			{
				return {};
			}
			auto existing = detail::LexicalFullPath(*native);
			if (!existing)
			{
				return {};
			}
			// The deepest ancestor that exists, with its links resolved.
			struct stat status;
			while (::stat(existing->c_str(), &status) != 0)
			{
				if ((errno != ENOENT && errno != ENOTDIR) || *existing == "/")
				{
					return {};
				}
				existing->resize(std::max<std::size_t>(existing->rfind('/'), 1));
			}
			char* resolved = ::realpath(existing->c_str(), nullptr);
			if (!resolved)
			{
				return {};
			}
			std::string mount{ resolved };
			std::free(resolved);
			if (::stat(mount.c_str(), &status) != 0)
			{
				return {};
			}
			const dev_t device = status.st_dev;
			while (mount != "/")
			{
				const std::string parent = mount.substr(0, std::max<std::size_t>(mount.rfind('/'), 1));
				if (::stat(parent.c_str(), &status) != 0 || status.st_dev != device)
				{
					break;
				}
				mount = parent;
			}
			return AsDirectory(detail::FromNativePath(mount));
		}

		String CurrentDirectory()
		{
			const auto current = detail::NativeCurrentDirectory();
			return current ? AsDirectory(detail::FromNativePath(*current)) : String{};
		}

		bool ChangeCurrentDirectory(const StringView path)
		{
			const auto native = DiskPath(path);
			return native && (detail::NativeStatus(*native) == NativeFileType::Directory) &&
				(::chdir(native->c_str()) == 0);
		}

		String TemporaryDirectoryPath()
		{
			const String& local = GetFolderPath(SpecialFolder::LocalAppData);
			return local.empty() ? String{} : local + U"Temp/";
		}

		String UniqueFilePath(const StringView directory)
		{
			if (directory.includes(U'\0') || IsFile(directory))
			{
				return {};
			}
			String base{ directory };
			if (!base.empty() && !base.ends_with(U'/'))
			{
				base.push_back(U'/');
			}
			for (;;)
			{
				String candidate = base + UUID::Generate().str() + U".tmp";
				if (!Exists(candidate))
				{
					return candidate;
				}
			}
		}

		String UniqueFilePath()
		{
			return UniqueFilePath(TemporaryDirectoryPath());
		}

		bool CreateDirectories(const StringView path)
		{
			if (path.empty())
			{
				return true;
			}
			const auto native = DiskPath(path);
			if (!native)
			{
				return false;
			}
			std::error_code error;
			std::filesystem::create_directories(*native, error);
			return !error;
		}

		bool CreateParentDirectories(const StringView path)
		{
			if (!DiskPath(path))
			{
				return false;
			}
			const String parent = ParentPath(path);
			if (parent.empty())
			{
				return false;
			}
			return detail::DiskPathExists(parent) || CreateDirectories(parent);
		}

		bool Copy(const StringView from, const StringView to, const CopyOption option)
		{
			const auto source = DiskPath(from);
			const auto target = DiskPath(to);
			if (!source || !target)
			{
				return false;
			}
			std::error_code error;
			if (std::filesystem::is_directory(*source, error))
			{
				// A folder copied into itself or below itself would copy its own copy again, until the paths grow
				// too long.
				const auto from = std::filesystem::weakly_canonical(*source, error);
				const auto into = std::filesystem::weakly_canonical(*target, error);
				if (error || (std::mismatch(from.begin(), from.end(), into.begin(), into.end()).first == from.end()))
				{
					return false;
				}
			}
			const String parent = ParentPath(FullPath(to));
			if (!parent.empty() && !detail::DiskPathExists(parent))
			{
				CreateDirectories(parent);
			}
			struct stat fromStatus;
			struct stat toStatus;
			if ((::stat(source->c_str(), &fromStatus) == 0) && S_ISREG(fromStatus.st_mode))
			{
				const bool exists = (::stat(target->c_str(), &toStatus) == 0);
				if (!exists || S_ISREG(toStatus.st_mode))
				{
					if (exists)
					{
						if ((fromStatus.st_dev == toStatus.st_dev) && (fromStatus.st_ino == toStatus.st_ino))
						{
							return false;
						}
						const bool newer = (fromStatus.st_mtim.tv_sec > toStatus.st_mtim.tv_sec) ||
							((fromStatus.st_mtim.tv_sec == toStatus.st_mtim.tv_sec) &&
								(fromStatus.st_mtim.tv_nsec > toStatus.st_mtim.tv_nsec));
						switch (option)
						{
						case CopyOption::Default:
							return false;
						case CopyOption::SkipExisting:
							return true;
						case CopyOption::UpdateExisting:
							if (!newer)
							{
								return true;
							}
							break;
						case CopyOption::OverwriteExisting:
							break;
						}
					}
					// Replaced through a synced temporary, never truncated first: a failed copy keeps the old file.
					return detail::CopyFileSafely(from, to);
				}
			}
			auto options = std::filesystem::copy_options::recursive;
			switch (option)
			{
			case CopyOption::SkipExisting:
				options |= std::filesystem::copy_options::skip_existing;
				break;
			case CopyOption::OverwriteExisting:
				options |= std::filesystem::copy_options::overwrite_existing;
				break;
			case CopyOption::UpdateExisting:
				options |= std::filesystem::copy_options::update_existing;
				break;
			case CopyOption::Default:
				break;
			}
			error.clear();
			std::filesystem::copy(*source, *target, options, error);
			if (error)
			{
				errno = error.value();
			}
			return !error;
		}

		bool Remove(const StringView path, const bool allowUndo)
		{
			const auto native = DiskPath(path);
			if (!native || detail::NamesFileSystemRoot(path))
			{
				return false;
			}
			// The lexical full path, so that a link is removed itself and ".." means what it says in the text.
			const auto full = detail::LexicalFullPath(*native);
			struct stat status;
			if (!full || (::lstat(full->c_str(), &status) != 0))
			{
				return false;
			}
			if (allowUndo)
			{
				return detail::MoveToTrash(*full);
			}
			std::error_code error;
			const auto removed = std::filesystem::remove_all(*full, error);
			return !error && removed > 0;
		}

		std::u16string WideFullPath(const StringView path)
		{
			const auto native = DiskPath(path);
			if (!native)
			{
				return {};
			}
			const auto full = detail::LexicalFullPath(*native);
			return full ? TextCodec::ToUTF16(detail::FromNativePath(*full)) : std::u16string{};
		}
	}

	namespace detail
	{
		String EngineCacheFolder()
		{
			const String& local = FileSystem::GetFolderPath(SpecialFolder::LocalAppData);
			if (local.empty())
			{
				return {};
			}
			return local + U"Velkor/" + VelkorVersion + U"/";
		}

		String AppDataFolder(const StringView applicationName)
		{
			const String& local = FileSystem::GetFolderPath(SpecialFolder::LocalAppData);
			if (local.empty())
			{
				return {};
			}
			String name;
			constexpr StringView removed = U"\"*,./:;<>?\\|";
			for (const char32 ch : applicationName)
			{
				if (!removed.includes(ch))
				{
					name.push_back(ch);
				}
			}
			if (name.empty())
			{
				name = UpperHex16(applicationName.hash());
			}
			return local + U"VelkorApps/" + name + U"/";
		}

		bool NamesFileSystemRoot(const StringView path)
		{
			const auto native = ToNativePath(path);
			if (!native || native->empty())
			{
				return false;
			}
			const auto full = LexicalFullPath(*native);
			if (!full || *full == "/")
			{
				return true;
			}
			// Links may lead to the root too: "/tmp/link-to-root" or "/tmp/link/..".
			for (const std::string& candidate : { *native, *full })
			{
				if (char* resolved = ::realpath(candidate.c_str(), nullptr))
				{
					const bool root = (std::string_view{ resolved } == "/");
					std::free(resolved);
					if (root)
					{
						return true;
					}
				}
			}
			return false;
		}

		bool DiskPathExists(const StringView folder)
		{
			const auto native = ToNativePath(folder);
			return native && !native->empty() && (NativeStatus(*native) != NativeFileType::NotFound);
		}
	}
}
