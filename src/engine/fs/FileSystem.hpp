#pragma once
#include <string>
#include "engine/core/Array.hpp"
#include "engine/core/Types.hpp"
#include "engine/text/String.hpp"
#include "engine/text/StringView.hpp"

namespace vlk
{
	/// The user's and the system's folders (the values index the start-up record).
	enum class SpecialFolder : uint8
	{
		Desktop = 0,
		Documents = 1,
		LocalAppData = 2,
		Pictures = 3,
		Music = 4,
		Videos = 5,
		Caches = LocalAppData,
		Movies = Videos,
		SystemFonts = 6,
		LocalFonts = 7,
		UserFonts = 8,
		UserProfile = 9,
		ProgramFiles = 10,
	};

	/// What FileSystem::Copy does with an existing destination file.
	enum class CopyOption : uint8
	{
		Default = 0,
		SkipExisting = 1,
		OverwriteExisting = 2,
		UpdateExisting = 3,
	};

	/// `path` unchanged when it begins with '/', else "/" + `path`: the path of an embedded file.
	[[nodiscard]] String Resource(StringView path);

	/// One path model for files on disk and files embedded in the executable.
	///
	/// Paths use '/' separators, and a path built here that names a folder ends with '/'. A path is an embedded
	/// resource path when it is "/" (the resource root) or when its first component after the leading '/'
	/// equals, letter case ignored, a top-level folder of this executable's table; every other path, "/var/x"
	/// included, is a disk path. Nothing here logs: failures give false, 0 or an empty String. Status queries
	/// raise std::filesystem::filesystem_error ("status") for failures other than a missing path (a symlink
	/// loop, for instance). A path holding U+0000 names nothing.
	namespace FileSystem
	{
		[[nodiscard]] bool IsResourcePath(StringView path) noexcept;
		[[nodiscard]] bool IsResource(StringView path) noexcept;
		[[nodiscard]] bool Exists(StringView path);
		[[nodiscard]] bool IsFile(StringView path);
		[[nodiscard]] bool IsDirectory(StringView path);
		[[nodiscard]] bool IsEmptyDirectory(StringView path);
		[[nodiscard]] int64 FileSize(StringView path);
		[[nodiscard]] int64 Size(StringView path);

		[[nodiscard]] String FullPath(StringView path);
		[[nodiscard]] String FileName(StringView path);
		[[nodiscard]] String BaseName(StringView path);
		[[nodiscard]] String Extension(StringView path);
		[[nodiscard]] String ParentPath(StringView path, size_t level = 0);
		/// As above; `baseFullPath` receives FullPath(path), is cleared for a resource path and left alone for "".
		[[nodiscard]] String ParentPath(StringView path, size_t level, String& baseFullPath);
		/// `path` relative to `start`; "" when either is a resource path.
		[[nodiscard]] String RelativePath(StringView path, StringView start);
		[[nodiscard]] String RelativePath(StringView path);
		/// The mount point that holds `path`, ending with '/'.
		[[nodiscard]] String VolumePath(StringView path);

		[[nodiscard]] String CurrentDirectory();
		bool ChangeCurrentDirectory(StringView path);
		/// The current folder when the process started, before any change of the current folder.
		[[nodiscard]] const String& InitialDirectory() noexcept;
		[[nodiscard]] const String& ModulePath() noexcept;
		/// "" for a value outside 0-10.
		[[nodiscard]] const String& GetFolderPath(SpecialFolder folder) noexcept;
		[[nodiscard]] String TemporaryDirectoryPath();
		/// `directory` + a random UUID + ".tmp" naming nothing yet; "" when `directory` names a file.
		[[nodiscard]] String UniqueFilePath(StringView directory);
		[[nodiscard]] String UniqueFilePath();

		bool CreateDirectories(StringView path);
		bool CreateParentDirectories(StringView path);
		/// A file onto an existing file is replaced through a synced temporary, never truncated first, so a failed
		/// copy leaves the old file whole. On failure errno says why.
		bool Copy(StringView from, StringView to, CopyOption option = CopyOption::Default);
		/// Deletes a file or a folder with its contents; with `allowUndo` it goes to the user's trash instead.
		/// Never removes the root folder.
		bool Remove(StringView path, bool allowUndo = false);

		/// The absolute path without the trailing-'/' rule, as UTF-16 (the default folder of file dialogs).
		[[nodiscard]] std::u16string WideFullPath(StringView path);
	}

	namespace detail
	{
		/// Fixed paths, read once before main and never changed afterwards.
		struct FileSystemPaths
		{
			String initialDirectory;
			String modulePath;
			Array<String> specialFolderPaths;
			/// "/" + every embedded name, sorted.
			Array<String> resourceFilePaths;

			[[nodiscard]] static const FileSystemPaths& Get();
		};

		/// The engine's user cache folder: LocalAppData + "Velkor/<version>/"; "" without a home folder.
		[[nodiscard]] String EngineCacheFolder();

		/// LocalAppData + "VelkorApps/" + the application name without the characters "*,./:;<>?\| + "/"; a
		/// name with nothing left becomes its 16-digit FNV-1a hash. "" without a home folder.
		[[nodiscard]] String AppDataFolder(StringView applicationName);

		/// Whether `path` names the root folder of the disk, lexically or through links; Remove refuses those.
		[[nodiscard]] bool NamesFileSystemRoot(StringView path);

		/// Whether something is at `folder`, a disk folder as ParentPath gives it: "/" there is the root of the
		/// disk, which is always there, not the resource root.
		[[nodiscard]] bool DiskPathExists(StringView folder);
	}
}
