// velkor: internal
#pragma once
#include <cstddef>
#include "engine/core/Types.hpp"

namespace vlk::detail
{
	/// vorbisfile's callbacks over an engine reader, which is the data source. Seeking clamps to 0..size and
	/// reports a clamped target as a failure.
	std::size_t OggReaderRead(void* buffer, std::size_t size, std::size_t count, void* source);
	int OggReaderSeek(void* source, int64 offset, int origin);
	long OggReaderTell(void* source);

	/// The frames a decode keeps against the library's total: frames past the total are dropped, and a decode that
	/// ends early is padded with silence up to it, but never past twice what was decoded plus one second, so a
	/// forged total cannot allocate gigabytes. A decode that stopped at `bytesRead` of `bytesTotal` (a hole) counts
	/// what it decoded as spread over the whole input: an honest file damaged in the middle keeps its full length.
	[[nodiscard]] uint64 OggKeptLength(
		uint64 decoded, uint64 total, uint32 sampleRate, uint64 bytesRead, uint64 bytesTotal) noexcept;
}
