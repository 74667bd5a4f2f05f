// velkor: internal
#pragma once

namespace vlk::detail
{
	/// FFmpeg's process-wide settings, made once: its own messages (warnings and worse) go into the engine log at the
	/// Trace level, never to stderr, and no single allocation of FFmpeg's may exceed MaxFFmpegAllocation, so that a
	/// header's forged count fails the open instead of reserving hundreds of megabytes. Any code that calls FFmpeg
	/// calls this first.
	void SetUpFFmpeg();

	/// Writes the counts of FFmpeg's messages held back so far (a repeated one is shown a few times, LibraryLog);
	/// a decoder or reader calls it when it closes.
	void FlushFFmpegLog();

	/// Above an 8K RGBA frame (7680 x 4320 x 4 bytes), far above any audio table or frame.
	inline constexpr unsigned long long MaxFFmpegAllocation = (128ull << 20);
}
