// velkor: internal
#pragma once
#include "engine/fs/TextEncoding.hpp"
#include "engine/text/StringView.hpp"

namespace vlk::detail
{
	/// Writes `text` as a whole text file without ever losing the old one: a temporary beside the target is
	/// written, synced and renamed over it, with the old file's permission bits. Through a symbolic link the
	/// target is the file at the end of the link (made when missing) and the link stays as it is. A device is
	/// written in place instead, never replaced. False on any failure (a resource path, a target that is not
	/// writable, a link loop, a failed write or close), and then the old file is untouched and no temporary is
	/// left.
	[[nodiscard]] bool SaveTextFile(StringView path, StringView text, TextEncoding encoding);
}
