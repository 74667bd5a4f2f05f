// velkor: internal
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include "engine/text/String.hpp"
#include "engine/text/StringView.hpp"

// The file system layer's conversions between engine paths and the platform's byte paths.
namespace vlk::detail
{
	/// The UTF-8 bytes of `path`; none when it holds U+0000, which would cut the path short.
	[[nodiscard]] std::optional<std::string> ToNativePath(StringView path);

	/// A platform path as a String (bytes that are not UTF-8 become U+FFFD).
	[[nodiscard]] String FromNativePath(std::string_view path);

	/// The current folder without a trailing '/' (except for "/"); none when the platform gives none.
	[[nodiscard]] std::optional<std::string> NativeCurrentDirectory();

	/// The absolute form of `path`: the current folder + the path, "." and ".." resolved, repeated '/' collapsed,
	/// links not followed, no trailing '/' (except for "/"). None when the current folder is unknown.
	[[nodiscard]] std::optional<std::string> LexicalFullPath(std::string_view path);

	enum class NativeFileType
	{
		NotFound,
		Regular,
		Directory,
		Other,
	};

	/// The type of `path`, links followed. A missing path, a missing folder on the way or a too long name is
	/// NotFound; any other failure throws std::filesystem::filesystem_error naming "status".
	[[nodiscard]] NativeFileType NativeStatus(const std::string& path);

	[[noreturn]] void ThrowFileSystemError(const char* operation, const std::string& path, int errorNumber);
}
