// The user's folders on Linux for FileSystem's fixed paths (FileSystemPaths, read once before main): the home
// folder, the XDG base folders, and the entries of user-dirs.dirs, parsed here rather than run through a shell. A
// folder the environment does not give stays empty; nothing here creates one.
#include "engine/fs/UserFolders.hpp"
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>
#include <pwd.h>
#include <unistd.h>

namespace vlk::detail
{
	namespace
	{
		// "/" becomes "", so that appending "/x" later gives "/x" and not "//x".
		void StripTrailingSlashes(std::string& path)
		{
			while (!path.empty() && path.back() == '/')
			{
				path.pop_back();
			}
		}

		// Ends the path with exactly one '/': "/home/a//" becomes "/home/a/", and an empty path,
		// which stands for the root, becomes "/".
		[[nodiscard]] std::string AsFolder(std::string path)
		{
			StripTrailingSlashes(path);
			path.push_back('/');
			return path;
		}

		[[nodiscard]] std::optional<std::string> PasswordHome()
		{
			// sysconf returns -1 when the system sets no limit; the buffer then starts at 4096
			// bytes.
			long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
			std::vector<char> buffer(size > 0 ? std::size_t(size) : 4096);
			for (;;)
			{
				passwd entry{};
				passwd* result = nullptr;
				const int error = ::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &result);
				// Doubles the buffer while it is too small. Once it has reached 1 MiB, ERANGE
				// falls through to the check below and gives none.
				if (error == ERANGE && buffer.size() < (1u << 20))
				{
					buffer.resize(buffer.size() * 2);
					continue;
				}
				if (error != 0 || !result || !result->pw_dir || result->pw_dir[0] == '\0')
				{
					return std::nullopt;
				}
				// pw_dir points into buffer, so the text is copied out before the buffer goes.
				return std::string{ result->pw_dir };
			}
		}

		[[nodiscard]] std::optional<std::string> ReadSmallFile(const std::string& path)
		{
			std::ifstream in(path, std::ios::binary);
			if (!in)
			{
				return std::nullopt;
			}
			std::string text{ std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
			return text;
		}

		// The position in this list ties everything together: UserDirDefaults, the result of
		// ParseUserDirs and userDirSlots use the same order, so a change here must be made in all
		// of them.
		constexpr std::string_view UserDirNames[5] = { "DESKTOP", "DOCUMENTS", "PICTURES", "MUSIC", "VIDEOS" };
		constexpr std::string_view UserDirDefaults[5] = { "Desktop", "Documents", "Pictures", "Music", "Videos" };

		// The value of one XDG_<NAME>_DIR="..." line, or none for anything else.
		[[nodiscard]] std::optional<std::string> ParseUserDirLine(
			std::string_view line, std::size_t& nameIndex, const std::optional<std::string>& home)
		{
			while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
			{
				line.remove_prefix(1);
			}
			if (!line.starts_with("XDG_"))
			{
				return std::nullopt;
			}
			line.remove_prefix(4);
			const std::size_t equals = line.find("_DIR=\"");
			if (equals == std::string_view::npos)
			{
				return std::nullopt;
			}
			const std::string_view name = line.substr(0, equals);
			// The array's size, 5, marks an unknown name. XDG_DOWNLOAD_DIR, for example, keeps it
			// and the line is dropped.
			nameIndex = std::size(UserDirNames);
			for (std::size_t i = 0; i < std::size(UserDirNames); ++i)
			{
				if (name == UserDirNames[i])
				{
					nameIndex = i;
				}
			}
			if (nameIndex == std::size(UserDirNames))
			{
				return std::nullopt;
			}
			// 6 is the length of _DIR=" with its quote, so line now starts at the first character
			// of the value.
			line.remove_prefix(equals + 6);

			std::string value;
			bool closed = false;
			for (std::size_t i = 0; i < line.size(); ++i)
			{
				// A backslash takes the next character as it is, so an escaped quote does not end
				// the value.
				if (line[i] == '\\' && i + 1 < line.size())
				{
					value.push_back(line[++i]);
				}
				else if (line[i] == '"')
				{
					// Whatever follows the closing quote is ignored; a line that never gets here
					// is refused below.
					closed = true;
					break;
				}
				else
				{
					value.push_back(line[i]);
				}
			}
			// A NUL would cut the path short where the system reads it: another folder than the one written.
			if (!closed || (value.find('\0') != std::string::npos))
			{
				return std::nullopt;
			}

			std::string path;
			// The check of the sixth character keeps a longer variable name such as "$HOMEDIR"
			// from being read as "$HOME".
			if (value.starts_with("$HOME") && (value.size() == 5 || value[5] == '/'))
			{
				if (!home)
				{
					return std::nullopt;
				}
				// With home "/home/a", "$HOME/Music" gives "/home/a/Music"; "$HOME" alone gives
				// the home folder itself.
				path = *home + value.substr(5);
			}
			else if (value.starts_with('/'))
			{
				path = value;
			}
			else
			{
				return std::nullopt;
			}
			StripTrailingSlashes(path);
			return path;
		}
	}

	std::optional<std::string> NativeHomeFolder()
	{
		std::string home;
		if (const char* value = std::getenv("HOME"); value && value[0] != '\0')
		{
			home = value;
		}
		else if (auto entry = PasswordHome())
		{
			home = std::move(*entry);
		}
		else
		{
			return std::nullopt;
		}
		StripTrailingSlashes(home);
		return home;
	}

	std::optional<std::string> NativeXDGFolder(const char* variable, std::string_view fallbackBelowHome)
	{
		// Looking at the first character covers both the empty and the relative value, since an
		// empty string starts with its terminator.
		if (const char* value = std::getenv(variable); value && value[0] == '/')
		{
			std::string path{ value };
			StripTrailingSlashes(path);
			return path;
		}
		if (auto home = NativeHomeFolder())
		{
			// A home of "" (the root) still gives an absolute path here, such as "/.config".
			return *home + "/" + std::string{ fallbackBelowHome };
		}
		return std::nullopt;
	}

	std::array<std::optional<std::string>, 5> ParseUserDirs(
		std::string_view text, const std::optional<std::string>& home)
	{
		std::array<std::optional<std::string>, 5> result;
		while (!text.empty())
		{
			const std::size_t end = text.find('\n');
			const std::string_view line = text.substr(0, end);
			// The last line may lack its line feed; the rest is then set to empty, which ends the
			// loop.
			text = (end == std::string_view::npos) ? std::string_view{} : text.substr(end + 1);
			std::size_t index = 0;
			if (auto value = ParseUserDirLine(line, index, home))
			{
				// When a name appears twice, the later valid line wins; an invalid one leaves the
				// earlier value in place.
				result[index] = std::move(value);
			}
		}
		return result;
	}

	std::array<std::string, 11> NativeSpecialFolders()
	{
		// May be none; the folders that depend on it then stay empty, while those set through an
		// absolute variable are still filled.
		const std::optional<std::string> home = NativeHomeFolder();
		std::array<std::optional<std::string>, 5> userDirs;
		if (const auto config = NativeXDGFolder("XDG_CONFIG_HOME", ".config"))
		{
			// A missing file is no error: userDirs stays without values and the defaults below
			// home are used.
			if (const auto text = ReadSmallFile(*config + "/user-dirs.dirs"))
			{
				userDirs = ParseUserDirs(*text, home);
			}
		}

		std::array<std::string, 11> folders;
		// Desktop, Documents, Pictures, Music and Videos take slots 0, 1, 3, 4, 5 from user-dirs; slot 2,
		// LocalAppData, is the cache folder below.
		constexpr std::size_t userDirSlots[5] = { 0, 1, 3, 4, 5 };
		for (std::size_t i = 0; i < 5; ++i)
		{
			if (userDirs[i])
			{
				folders[userDirSlots[i]] = AsFolder(*userDirs[i]);
			}
			else if (home)
			{
				// An entry that is missing or was refused falls back to the English name, such as
				// "/home/a/Desktop/".
				folders[userDirSlots[i]] = *home + "/" + std::string{ UserDirDefaults[i] } + "/";
			}
		}
		if (const auto cache = NativeXDGFolder("XDG_CACHE_HOME", ".cache"))
		{
			folders[2] = AsFolder(*cache);
		}
		folders[6] = "/usr/share/fonts/";
		folders[7] = "/usr/local/share/fonts/";
		if (const auto data = NativeXDGFolder("XDG_DATA_HOME", ".local/share"))
		{
			folders[8] = AsFolder(*data + "/fonts");
		}
		if (home)
		{
			// Home has no trailing '/', so a root home of "" correctly becomes "/".
			folders[9] = *home + "/";
		}
		folders[10] = "/usr/";
		return folders;
	}
}
