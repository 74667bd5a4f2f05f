// velkor: internal
#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>

// The user's folders on this platform, as native UTF-8 paths. Nothing here creates a folder.
namespace vlk::detail
{
	/// The home folder without a trailing '/' ("" for "/"): $HOME, or the password entry's when that is unset or
	/// empty. None when neither gives one.
	[[nodiscard]] std::optional<std::string> NativeHomeFolder();

	/// An XDG base folder without a trailing '/': the variable when it holds an absolute path (empty or relative
	/// values are ignored), else the home folder + "/" + `fallbackBelowHome`. None without either.
	[[nodiscard]] std::optional<std::string> NativeXDGFolder(const char* variable, std::string_view fallbackBelowHome);

	/// The folders of `SpecialFolder` 0-10, each ending with '/', or empty when the platform gives none.
	[[nodiscard]] std::array<std::string, 11> NativeSpecialFolders();

	/// The desktop, documents, pictures, music and videos entries of a user-dirs.dirs text, in that order, each
	/// without a trailing '/'. Only `XDG_<NAME>_DIR="$HOME/..."` and `="/..."` lines count; the text is parsed,
	/// never run through a shell.
	[[nodiscard]] std::array<std::optional<std::string>, 5> ParseUserDirs(
		std::string_view text, const std::optional<std::string>& home);
}
