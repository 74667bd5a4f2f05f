// velkor: internal
#pragma once

namespace vlk::detail
{
	/// Routes FFmpeg's own messages (warnings and worse) into the engine log at the Trace level, once per process.
	/// Any code that calls FFmpeg calls this first, so nothing of FFmpeg's reaches stderr.
	void RouteFFmpegLog();
}
