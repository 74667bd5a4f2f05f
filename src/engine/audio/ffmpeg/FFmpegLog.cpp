#include "engine/audio/ffmpeg/FFmpegLog.hpp"
#include <cstdarg>
#include <cstring>
#include <mutex>
#include "engine/core/log/EngineLogFormat.hpp"
#include "engine/core/log/LibraryLog.hpp"
#include "engine/text/TextCodec.hpp"
extern "C"
{
#include <libavutil/log.h>
#include <libavutil/mem.h>
}

namespace vlk::detail
{
	namespace
	{
		[[nodiscard]] LibraryLog& FFmpegLog()
		{
			// Never destroyed: decoder threads may still log while static objects go.
			static LibraryLog* const log = new LibraryLog{ U"" };
			return *log;
		}

		void ForwardLine(void* avcl, const int level, const char* format, va_list args)
		{
			// A callback receives every level whatever av_log_set_level says, so the filter lives here.
			if ((level > AV_LOG_WARNING) || !IsEngineLogActive())
			{
				return;
			}
			char line[1024];
			int prefix = 1;
			va_list copy;
			va_copy(copy, args);
			const int length = av_log_format_line2(avcl, level, format, copy, line, sizeof(line), &prefix);
			va_end(copy);
			if (length <= 0)
			{
				return;
			}
			std::size_t size = std::strlen(line);
			while ((size != 0) && ((line[size - 1] == '\n') || (line[size - 1] == '\r')))
			{
				--size;
			}
			if (size == 0)
			{
				return;
			}
			// A damaged stream can repeat one complaint per packet: each text a few times, then counted.
			FFmpegLog().write(LogSeverity::Trace, TextCodec::DecodeUTF8(std::string_view{ line, size }));
		}
	}

	void FlushFFmpegLog()
	{
		FFmpegLog().flush();
	}

	void SetUpFFmpeg()
	{
		static std::once_flag once;
		std::call_once(once, [] {
			av_log_set_level(AV_LOG_ERROR);
			av_log_set_callback(ForwardLine);
			// A damaged M4A's sample table once asked for 268 MB before any of it was read.
			av_max_alloc(std::size_t(MaxFFmpegAllocation));
		});
	}
}
