#pragma once
#include <string>

namespace vlk::detail
{
	/// Flushes a closed file's data to the disk (fsync); false when it cannot be opened or synced.
	[[nodiscard]] bool SyncFile(const std::string& nativePath);
}
