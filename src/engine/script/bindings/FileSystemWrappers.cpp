// The engine's file-system functions for scripts, each a thin wrapper from the script String to the engine's view;
// the special folders and copy options; and Resource. Failures come back as the engine's results; an error the
// engine raises (a status query that fails for another reason than a missing path) becomes a script exception.
#include <angelscript.h>
#include "engine/fs/FileSystem.hpp"
#include "engine/text/String.hpp"

using namespace AngelScript;

namespace vlk::detail
{
	namespace
	{
		bool IsResourcePath(const String& path) noexcept { return FileSystem::IsResourcePath(path.view()); }

		bool Exists(const String& path) { return FileSystem::Exists(path.view()); }

		bool IsDirectory(const String& path) { return FileSystem::IsDirectory(path.view()); }

		bool IsFile(const String& path) { return FileSystem::IsFile(path.view()); }

		bool IsResource(const String& path) noexcept { return FileSystem::IsResource(path.view()); }

		String FullPath(const String& path) { return FileSystem::FullPath(path.view()); }

		String Extension(const String& path) { return FileSystem::Extension(path.view()); }

		String FileName(const String& path) { return FileSystem::FileName(path.view()); }

		String BaseName(const String& path) { return FileSystem::BaseName(path.view()); }

		String ParentPath(const String& path, const uint64 level) { return FileSystem::ParentPath(path.view(), level); }

		String ParentPathWithFullPath(const String& path, const uint64 level, String& baseFullPath)
		{
			return FileSystem::ParentPath(path.view(), level, baseFullPath);
		}

		String VolumePath(const String& path) { return FileSystem::VolumePath(path.view()); }

		bool IsEmptyDirectory(const String& path) { return FileSystem::IsEmptyDirectory(path.view()); }

		int64 Size(const String& path) { return FileSystem::Size(path.view()); }

		int64 FileSize(const String& path) { return FileSystem::FileSize(path.view()); }

		bool ChangeCurrentDirectory(const String& path) { return FileSystem::ChangeCurrentDirectory(path.view()); }

		/// The engine keeps 11 folders; any other value a script makes names none. Checked before the narrowing to
		/// the engine's 8-bit enum, so that 256 does not become the desktop.
		const String& GetFolderPath(const int32 folder) noexcept
		{
			static const String none;
			if ((folder < 0) || (folder > static_cast<int32>(SpecialFolder::ProgramFiles)))
			{
				return none;
			}
			return FileSystem::GetFolderPath(static_cast<SpecialFolder>(folder));
		}

		String UniqueFilePath(const String& directory) { return FileSystem::UniqueFilePath(directory.view()); }

		String RelativePath(const String& path, const String& start)
		{
			return FileSystem::RelativePath(path.view(), start.view());
		}

		bool CreateDirectories(const String& path) { return FileSystem::CreateDirectories(path.view()); }

		bool CreateParentDirectories(const String& path) { return FileSystem::CreateParentDirectories(path.view()); }

		bool Copy(const String& from, const String& to, const int32 option)
		{
			return FileSystem::Copy(from.view(), to.view(), static_cast<CopyOption>(option));
		}

		String ResourcePath(const String& path) { return Resource(path.view()); }
	}
}

#include "filesystem.inc"
