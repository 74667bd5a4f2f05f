// replay-area: image
// The GIF decoder over memory: the screen size, then the first frame through giflib. What decodes is encoded and
// decoded again: the same size, and alpha 0 exactly where it was.
#include "ImageCodecFuzz.hpp"
#include "engine/image/GIFDecoder.hpp"
#include "engine/image/GIFEncoder.hpp"

VELKOR_FUZZ_TARGET(gif)
{
	using namespace vlk;
	const GIFDecoder decoder;
	const GIFEncoder encoder;
	const detail::EngineLogObserver previous = detail::SetEngineLogObserver(fuzz::CountImageFailLines);

	// The screen size is reported whenever there are 10 bytes; the frame may differ from it.
	fuzz::g_imageFailLines = 0;
	MemoryViewReader infoReader{ data, static_cast<int64>(size) };
	const Optional<ImageInfo> info = decoder.getImageInfo(infoReader, U"fuzz.gif");
	VELKOR_FUZZ_CHECK((info.has_value() == (size >= 10)) && (fuzz::g_imageFailLines == (info ? 0 : 1)));

	fuzz::g_imageFailLines = 0;
	MemoryViewReader imageReader{ data, static_cast<int64>(size) };
	const Image image = decoder.decode(imageReader, U"fuzz.gif");
	VELKOR_FUZZ_CHECK(fuzz::g_imageFailLines == (image.isEmpty() ? 1 : 0));
	if (!image.isEmpty())
	{
		const ByteBuffer encoded = encoder.encode(image);
		VELKOR_FUZZ_CHECK(!encoded.isEmpty());
		MemoryViewReader again{ encoded.data(), static_cast<int64>(encoded.size()) };
		const Image back = decoder.decode(again, U"fuzz.gif");
		VELKOR_FUZZ_CHECK(back.size() == image.size());
		for (uint32 i = 0; i < image.num_pixels(); ++i)
		{
			VELKOR_FUZZ_CHECK((back.data()[i].a == 0) == (image.data()[i].a == 0));
		}
	}
	detail::SetEngineLogObserver(previous);
}
