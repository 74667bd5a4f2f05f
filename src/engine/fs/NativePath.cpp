/*
 * Converts between engine paths and platform byte paths, makes paths absolute and asks the
 * platform for file types. The conversions to native paths report failure as an empty optional,
 * while NativeStatus throws for errors other than a missing path. LexicalFullPath works on the
 * text and asks the platform just for the current folder, when the path is relative.
 */
#include "engine/fs/NativePath.hpp"
#include <cerrno>
#include <system_error>
#include <vector>
#include <sys/stat.h>
#include <unistd.h>
#include "engine/text/TextCodec.hpp"

namespace vlk::detail
{
	std::optional<std::string> ToNativePath(const StringView path)
	{
		if (path.includes(U'\0'))
		{
			return std::nullopt;
		}
		return path.toUTF8();
	}

	String FromNativePath(const std::string_view path)
	{
		// Lossy for names that are not UTF-8: converting the result back gives other bytes, so it
		// no longer names the same file.
		return TextCodec::DecodeUTF8(path);
	}

	std::optional<std::string> NativeCurrentDirectory()
	{
		std::vector<char> buffer(1024);
		for (;;)
		{
			if (::getcwd(buffer.data(), buffer.size()))
			{
				std::string path{ buffer.data() };
				// Linux marks a current folder outside the process's root as "(unreachable)...".
				if (path.empty() || path.front() != '/')
				{
					return std::nullopt;
				}
				return path;
			}
			// ERANGE means the buffer is too small; a larger one would not cure other errors.
			if (errno != ERANGE)
			{
				return std::nullopt;
			}
			buffer.resize(buffer.size() * 2);
		}
	}

	std::optional<std::string> LexicalFullPath(const std::string_view path)
	{
		std::string combined;
		if (!path.starts_with('/'))
		{
			auto current = NativeCurrentDirectory();
			if (!current)
			{
				return std::nullopt;
			}
			combined = std::move(*current);
			combined.push_back('/');
		}
		combined.append(path);

		// The parts are views into `combined`, which must not change from here on.
		std::vector<std::string_view> parts;
		std::string_view rest{ combined };
		while (!rest.empty())
		{
			const std::size_t slash = rest.find('/');
			const std::string_view part = rest.substr(0, slash);
			// The last part has no slash after it; npos + 1 would wrap to 0 and the loop would not
			// end.
			rest = (slash == std::string_view::npos) ? std::string_view{} : rest.substr(slash + 1);
			if (part.empty() || part == ".")
			{
				continue;
			}
			if (part == "..")
			{
				// At the root ".." is dropped: "/../x" gives "/x", while "/a/./b//../c" gives
				// "/a/c".
				if (!parts.empty())
				{
					parts.pop_back();
				}
				continue;
			}
			parts.push_back(part);
		}

		std::string result;
		for (const std::string_view part : parts)
		{
			result.push_back('/');
			result.append(part);
		}
		if (result.empty())
		{
			result.push_back('/');
		}
		return result;
	}

	void ThrowFileSystemError(const char* operation, const std::string& path, const int errorNumber)
	{
		throw std::filesystem::filesystem_error(
			operation, std::filesystem::path(path), std::error_code(errorNumber, std::generic_category()));
	}

	namespace
	{
		[[nodiscard]] NativeFileType TypeOf(const struct stat& status) noexcept
		{
			if (S_ISREG(status.st_mode))
			{
				return NativeFileType::Regular;
			}
			return S_ISDIR(status.st_mode) ? NativeFileType::Directory : NativeFileType::Other;
		}
	}

	NativeFileType NativeStatus(const std::string& path)
	{
		struct stat status;
		if (::stat(path.c_str(), &status) == 0)
		{
			return TypeOf(status);
		}
		const int error = errno;
		// A dangling link also counts as missing, since stat follows links; a link loop (ELOOP) or
		// a refused folder (EACCES) throws.
		if (error == ENOENT || error == ENOTDIR || error == ENAMETOOLONG)
		{
			return NativeFileType::NotFound;
		}
		ThrowFileSystemError("status", path, error);
	}
}
