/*
 * Lets FFmpeg read and seek an engine reader. The opaque pointer must be that reader and is used
 * unchecked. Failures come back as negative AVERROR codes.
 */
#include "engine/audio/ffmpeg/ReaderIO.hpp"
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include "engine/fs/IReader.hpp"
extern "C"
{
#include <libavformat/avio.h>
#include <libavutil/error.h>
}

namespace vlk::detail
{
	int ReaderIORead(void* opaque, uint8_t* buffer, const int size)
	{
		auto& reader = *static_cast<IReader*>(opaque);
		if (size <= 0)
		{
			return 0;
		}
		const int64 got = reader.read(buffer, size);
		if (got < 0)
		{
			return AVERROR(EIO);
		}
		return ((got == 0) ? AVERROR_EOF : static_cast<int>(got));
	}

	int64_t ReaderIOSeek(void* opaque, const int64_t offset, const int whence)
	{
		auto& reader = *static_cast<IReader*>(opaque);
		const int64 size = reader.size();
		int64 base = 0;
		// AVSEEK_FORCE is a flag that may be combined with the origin, so it is masked off before
		// the cases are compared.
		switch (whence & ~AVSEEK_FORCE)
		{
		case AVSEEK_SIZE:
			return size;
		case SEEK_SET:
			base = 0;
			break;
		case SEEK_CUR:
			base = reader.getPos();
			break;
		case SEEK_END:
			base = size;
			break;
		default:
			return AVERROR(EINVAL);
		}
		// Saturating: offsets come from the file and may be anything.
		int64 target = 0;
		if (__builtin_add_overflow(base, offset, &target))
		{
			// With size 1000, SEEK_END and an offset of INT64_MAX, the sum overflows and the
			// target becomes 1000.
			target = ((offset < 0) ? 0 : size);
		}
		target = std::clamp<int64>(target, 0, size);
		if (!reader.setPos(target))
		{
			return AVERROR(EIO);
		}
		return target;
	}
}
