/*
 * Reopens a file by its path, read-only, which is enough for fsync, and reports the outcome.
 */
#include "engine/fs/detail/FileSync.hpp"

#include <fcntl.h>
#include <unistd.h>

namespace vlk::detail
{
	bool SyncFile(const std::string& nativePath)
	{
		const int fd = ::open(nativePath.c_str(), O_RDONLY | O_CLOEXEC);
		if (fd < 0)
		{
			return false;
		}
		const bool synced = (::fsync(fd) == 0);
		::close(fd);
		return synced;
	}
}
