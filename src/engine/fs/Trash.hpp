// velkor: internal
#pragma once
#include <string>

namespace vlk::detail
{
	/// Moves a file or folder (an absolute native path without a trailing '/') into the user's home trash
	/// ($XDG_DATA_HOME/Trash, with its .trashinfo record). False, with nothing deleted, on any failure,
	/// including a trash on another file system.
	[[nodiscard]] bool MoveToTrash(const std::string& fullPath);
}
