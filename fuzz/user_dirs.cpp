// replay-area: fs
// user-dirs.dirs text: the first byte picks the home folder given to the reader (none, the root's "" or
// "/home/user"), the rest is the file. Every entry is a usable absolute folder, and written back as a line it reads
// back the same.
#include <optional>
#include <string>
#include <string_view>
#include "FuzzTarget.hpp"
#include "engine/fs/UserFolders.hpp"

namespace
{
	constexpr std::string_view Names[5] = { "DESKTOP", "DOCUMENTS", "PICTURES", "MUSIC", "VIDEOS" };

	/// One entry as xdg-user-dirs writes it, with the quote and the backslash escaped.
	std::string AsLine(const std::string_view name, const std::string& path)
	{
		std::string line = "XDG_" + std::string{ name } + "_DIR=\"";
		for (const char c : path)
		{
			if ((c == '"') || (c == '\\'))
			{
				line.push_back('\\');
			}
			line.push_back(c);
		}
		return line + "\"\n";
	}
}

VELKOR_FUZZ_TARGET(user_dirs)
{
	using namespace vlk;
	if (size == 0)
	{
		return;
	}
	const std::optional<std::string> homes[3] = { std::nullopt, std::string{}, std::string{ "/home/user" } };
	const std::optional<std::string>& home = homes[data[0] % 3];
	const std::string_view text = fuzz::AsText(data + 1, size - 1);

	const auto entries = detail::ParseUserDirs(text, home);
	for (std::size_t i = 0; i < entries.size(); ++i)
	{
		if (!entries[i])
		{
			continue;
		}
		const std::string& path = *entries[i];
		// "" is the root, as the home folder reads; anything else is absolute, without a trailing '/'.
		VELKOR_FUZZ_CHECK(path.empty() || (path.front() == '/'));
		VELKOR_FUZZ_CHECK(path.empty() || (path.back() != '/'));
		// A path cannot hold these: the system would see another folder (cut at the NUL) or the next line.
		VELKOR_FUZZ_CHECK(path.find('\0') == std::string::npos);
		VELKOR_FUZZ_CHECK(path.find('\n') == std::string::npos);

		const std::string line = AsLine(Names[i], path.empty() ? std::string{ "/" } : path);
		const auto again = detail::ParseUserDirs(line, std::nullopt);
		VELKOR_FUZZ_CHECK(again[i] == entries[i]);
	}
}
