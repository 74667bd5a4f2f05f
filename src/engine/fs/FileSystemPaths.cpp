/*
 * Collects the paths that stay fixed while the process runs and hands them out by reference.
 * BuildPaths gathers them once, on the first call of Get, and the accessors read that one record.
 * Special folders are found by position, so the order of NativeSpecialFolders must match the
 * values of SpecialFolder.
 */
#include <algorithm>
#include <cerrno>
#include <vector>
#include <unistd.h>
#include "engine/fs/EmbeddedFileTable.hpp"
#include "engine/fs/FileSystem.hpp"
#include "engine/fs/NativePath.hpp"
#include "engine/fs/UserFolders.hpp"
#include "engine/text/TextCodec.hpp"

namespace vlk
{
	namespace
	{
		[[nodiscard]] String ReadModulePath()
		{
			std::vector<char> buffer(1024);
			for (;;)
			{
				// readlink adds no terminating zero and cuts a long target silently, so a result
				// that fills the buffer may be incomplete: 1024 bytes read into 1024 means another
				// try with 2048.
				const ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
				if (length < 0)
				{
					return {};
				}
				if (std::size_t(length) < buffer.size())
				{
					return detail::FromNativePath(std::string_view{ buffer.data(), std::size_t(length) });
				}
				buffer.resize(buffer.size() * 2);
			}
		}

		[[nodiscard]] detail::FileSystemPaths BuildPaths()
		{
			detail::FileSystemPaths paths;
			paths.initialDirectory = FileSystem::CurrentDirectory();
			paths.modulePath = ReadModulePath();
			for (const std::string& folder : detail::NativeSpecialFolders())
			{
				paths.specialFolderPaths.push_back(detail::FromNativePath(folder));
			}
			for (const auto& entry : detail::EmbeddedFileTable())
			{
				paths.resourceFilePaths.push_back(U"/" + TextCodec::FromASCII(entry.name));
			}
			std::sort(paths.resourceFilePaths.begin(), paths.resourceFilePaths.end());
			return paths;
		}

		// Built before main, so that InitialDirectory() is the folder the process started in, whatever the
		// start-up does to the current folder afterwards.
		[[maybe_unused]] const detail::FileSystemPaths& g_pathsBeforeMain = detail::FileSystemPaths::Get();
	}

	const detail::FileSystemPaths& detail::FileSystemPaths::Get()
	{
		// A local static is built once even when threads race, and is ready for an initializer in
		// another file that calls Get first.
		static const FileSystemPaths paths = BuildPaths();
		return paths;
	}

	namespace FileSystem
	{
		const String& InitialDirectory() noexcept
		{
			return detail::FileSystemPaths::Get().initialDirectory;
		}

		const String& ModulePath() noexcept
		{
			return detail::FileSystemPaths::Get().modulePath;
		}

		const String& GetFolderPath(const SpecialFolder folder) noexcept
		{
			// Static because a reference to it is returned.
			static const String none;
			const auto& folders = detail::FileSystemPaths::Get().specialFolderPaths;
			const std::size_t index = static_cast<std::size_t>(folder);
			return (index < folders.size()) ? folders[index] : none;
		}
	}
}
