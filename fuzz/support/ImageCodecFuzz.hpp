#pragma once
// The checks every image codec target makes: header information, then the decode, each failing with at most one
// log line and succeeding silently; what decoded encodes and decodes back to the same pixels.
#include <cstddef>
#include <cstdint>
#include "FuzzTarget.hpp"
#include "engine/core/engine/EngineLog.hpp"
#include "engine/fs/ByteBuffer.hpp"
#include "engine/fs/MemoryViewReader.hpp"
#include "engine/image/IImageDecoder.hpp"
#include "engine/image/IImageEncoder.hpp"
#include "engine/image/Image.hpp"

namespace vlk::fuzz
{
	inline int g_imageFailLines = 0;

	inline void CountImageFailLines(const LogSeverity severity, StringView)
	{
		if (severity == LogSeverity::Fail)
		{
			++g_imageFailLines;
		}
	}

	/// The decoder's information and decode over the input; an encoder, when given, must round-trip the image.
	/// `maxPixels` skips the decode of larger declared sizes (0: no limit). `infoIsDecodedSize` is false where the
	/// information comes from a reading of the header other than the library's.
	inline void FuzzImageCodec(const IImageDecoder& decoder, const IImageEncoder* encoder, const std::uint8_t* data,
		const std::size_t size, const StringView path, const std::uint64_t maxPixels = 0,
		const bool infoIsDecodedSize = true)
	{
		const detail::EngineLogObserver previous = detail::SetEngineLogObserver(CountImageFailLines);

		g_imageFailLines = 0;
		MemoryViewReader infoReader{ data, static_cast<int64>(size) };
		const Optional<ImageInfo> info = decoder.getImageInfo(infoReader, path);
		VELKOR_FUZZ_CHECK(!info || (g_imageFailLines == 0));
		VELKOR_FUZZ_CHECK(g_imageFailLines <= 1);
		VELKOR_FUZZ_CHECK(infoReader.getPos() == 0);

		if ((maxPixels != 0) && info &&
			((std::uint64_t(uint32(info->size.x)) * std::uint64_t(uint32(info->size.y))) > maxPixels))
		{
			detail::SetEngineLogObserver(previous);
			return;
		}

		g_imageFailLines = 0;
		MemoryViewReader imageReader{ data, static_cast<int64>(size) };
		const Image image = decoder.decode(imageReader, path);
		VELKOR_FUZZ_CHECK(g_imageFailLines <= (image.isEmpty() ? 1 : 0));
		if (!image.isEmpty())
		{
			VELKOR_FUZZ_CHECK((uint32(image.width()) <= Image::MaxSide) && (uint32(image.height()) <= Image::MaxSide));
			VELKOR_FUZZ_CHECK(!infoIsDecodedSize || !info || (info->size == image.size()));
			if (encoder)
			{
				const ByteBuffer encoded = encoder->encode(image);
				VELKOR_FUZZ_CHECK(!encoded.isEmpty());
				MemoryViewReader again{ encoded.data(), static_cast<int64>(encoded.size()) };
				VELKOR_FUZZ_CHECK(decoder.decode(again, path) == image);
			}
		}
		detail::SetEngineLogObserver(previous);
	}
}
