// replay-area: image
// The PNG decoder over memory: the header alone, the RGBA decode and the 16-bit grey decode.
#include "FuzzTarget.hpp"
#include "engine/core/engine/EngineLog.hpp"
#include "engine/fs/MemoryViewReader.hpp"
#include "engine/image/Image.hpp"
#include "engine/image/PNGDecoder.hpp"

namespace
{
	// The target zeroes this before each decoder call, so a check sees the lines of that call
	// alone.
	int g_failLines = 0;

	// Lines of other severities pass uncounted, so a warning during a successful decode doesn't
	// upset the checks.
	void CountFailLines(const vlk::LogSeverity severity, vlk::StringView)
	{
		if (severity == vlk::LogSeverity::Fail)
		{
			++g_failLines;
		}
	}
}

VELKOR_FUZZ_TARGET(png)
{
	using namespace vlk;
	const PNGDecoder decoder;
	const detail::EngineLogObserver previous = detail::SetEngineLogObserver(CountFailLines);

	// Each call either succeeds silently or fails with one line.
	g_failLines = 0;
	MemoryViewReader infoReader{ data, static_cast<int64>(size) };
	const Optional<ImageInfo> info = decoder.getImageInfo(infoReader, U"fuzz.png");
	VELKOR_FUZZ_CHECK(g_failLines == (info ? 0 : 1));

	g_failLines = 0;
	MemoryViewReader imageReader{ data, static_cast<int64>(size) };
	const Image image = decoder.decode(imageReader, U"fuzz.png");
	VELKOR_FUZZ_CHECK(g_failLines == (image.isEmpty() ? 1 : 0));
	if (!image.isEmpty())
	{
		// The header read and the full decode went through separate readers over the same bytes,
		// so any decoded image needs a header that was accepted with the same size.
		VELKOR_FUZZ_CHECK(info && (info->size == image.size()));
		VELKOR_FUZZ_CHECK((uint32(image.width()) <= Image::MaxSide) && (uint32(image.height()) <= Image::MaxSide));
	}

	g_failLines = 0;
	MemoryViewReader greyReader{ data, static_cast<int64>(size) };
	const Grid<uint16> grey = decoder.decodeGrey16(greyReader, U"fuzz.png");
	// Looser than the checks above: an empty grid may come with or without a line, while a filled
	// one must come with none.
	VELKOR_FUZZ_CHECK(g_failLines <= 1);
	if (!grey.isEmpty())
	{
		VELKOR_FUZZ_CHECK((g_failLines == 0) && info && (info->pixelFormat == ImagePixelFormat::Grey16));
		VELKOR_FUZZ_CHECK((grey.width() == size_t(info->size.x)) && (grey.height() == size_t(info->size.y)));
	}

	// Put back last, since all three decodes are counted through the observer.
	detail::SetEngineLogObserver(previous);
}
