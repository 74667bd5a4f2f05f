// replay-area: image
// The video reader over a file of the input's bytes (an anonymous memory file reached as /proc/self/fd/N, a regular
// file): open, up to 16 frames in order, a seek to the middle and to the last frame, close.
#include <sys/mman.h>
#include <unistd.h>
#include <string>
#include "FuzzTarget.hpp"
#include "engine/image/Image.hpp"
#include "engine/image/VideoReader.hpp"
#include "engine/text/String.hpp"
#include "engine/text/TextCodec.hpp"

VELKOR_FUZZ_TARGET(video_reader)
{
	using namespace vlk;
	const int fd = ::memfd_create("velkor-fuzz-video", 0);
	if (fd < 0)
	{
		return;
	}
	for (size_t written = 0; written < size;)
	{
		const ssize_t n = ::write(fd, data + written, size - written);
		if (n <= 0)
		{
			::close(fd);
			return;
		}
		written += size_t(n);
	}
	{
		VideoReader reader;
		if (reader.open(TextCodec::DecodeUTF8("/proc/self/fd/" + std::to_string(fd))))
		{
			Image frame;
			size_t read = 0;
			for (; (read < 16) && reader.readFrame(frame); ++read)
			{
				VELKOR_FUZZ_CHECK(!frame.isEmpty());
				VELKOR_FUZZ_CHECK(uint64(frame.width()) * uint64(frame.height()) <= (uint64{ 1 } << 26));
				VELKOR_FUZZ_CHECK(frame[0][0].a == 255);
			}
			VELKOR_FUZZ_CHECK(reader.getCurrentFrameIndex() == read);
			VELKOR_FUZZ_CHECK(reader.getCurrentFrameIndex() <= reader.getFrameCount());
			const size_t count = reader.getFrameCount();
			reader.setCurrentFrameIndex(int64(count / 2));
			reader.readFrame(frame);
			reader.setCurrentFrameIndex(int64(reader.getFrameCount()) - 1);
			const Image before = frame;
			if (!reader.readFrame(frame))
			{
				VELKOR_FUZZ_CHECK(frame == before);
			}
			VELKOR_FUZZ_CHECK(reader.getFrameCount() <= count);
			reader.close();
			VELKOR_FUZZ_CHECK(!reader.isOpen());
		}
	}
	::close(fd);
}
