#pragma once
// A scratch file for targets whose code under test reads a path: one per process and target, in memory when the
// system has /dev/shm, so that the file system does not set the pace.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

namespace vlk::fuzz
{
	[[nodiscard]] inline std::string ScratchPath(const char* name)
	{
		const char* folder = (::access("/dev/shm", W_OK) == 0) ? "/dev/shm" : "/tmp";
		return std::string{ folder } + "/velkor-fuzz-" + std::to_string(::getpid()) + "-" + name;
	}

	/// Replaces the file with the bytes; false when it cannot be written.
	inline bool WriteScratch(const std::string& path, const std::uint8_t* data, const std::size_t size)
	{
		std::FILE* file = std::fopen(path.c_str(), "wb");
		if (!file)
		{
			return false;
		}
		const bool written = (size == 0) || (std::fwrite(data, 1, size, file) == size);
		return (std::fclose(file) == 0) && written;
	}
}
