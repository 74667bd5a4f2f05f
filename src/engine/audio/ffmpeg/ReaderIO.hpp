// velkor: internal
#pragma once
#include <cstdint>
#include "engine/core/Types.hpp"

namespace vlk
{
	class IReader;
}

namespace vlk::detail
{
	/// FFmpeg's read callback over an engine reader: AVERROR_EOF at the end, never 0.
	int ReaderIORead(void* opaque, uint8_t* buffer, int size);

	/// FFmpeg's seek callback over an engine reader: SEEK_SET, SEEK_CUR and SEEK_END clamped to 0..size,
	/// AVSEEK_SIZE answers the size, any other origin AVERROR(EINVAL).
	int64_t ReaderIOSeek(void* opaque, int64_t offset, int whence);

	/// How often FFmpeg asked to open a nested input (a playlist entry, a URL) since start; every such ask is
	/// refused.
	[[nodiscard]] uint64 FFmpegNestedOpenCount() noexcept;
}
