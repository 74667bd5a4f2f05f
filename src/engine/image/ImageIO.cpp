/*
 * Loads images through the decoder and saves them through the encoder. Constructors with an alpha
 * path take alpha from that file's red channel. Both save methods turn away empty images first.
 */
#include <algorithm>
#include "engine/core/log/EngineLog.hpp"
#include "engine/image/Image.hpp"
#include "engine/image/ImageDecoder.hpp"
#include "engine/image/ImageEncoder.hpp"
#include "engine/image/ImageSaveDialog.hpp"

namespace vlk
{
	Image::Image(const StringView path, const ImageFormat format)
		: Image{ ImageDecoder::Decode(path, format) }
	{}

	Image::Image(const Color rgb, const StringView alphaPath)
		: Image{ ImageDecoder::Decode(alphaPath) }
	{
		// Red becomes alpha: a red of 200 under rgb (10, 20, 30) gives (10, 20, 30, 200); rgb's
		// own alpha is ignored.
		for (Color& pixel : m_pixels)
		{
			pixel = Color{ rgb.r, rgb.g, rgb.b, pixel.r };
		}
	}

	Image::Image(const StringView rgbPath, const StringView alphaPath)
		: Image{ ImageDecoder::Decode(rgbPath) }
	{
		if (isEmpty())
		{
			return;
		}
		const Image alpha{ alphaPath, ImageFormat::Unspecified };
		// Only the overlap changes: 100 x 80 against 64 x 128 covers 64 x 80, and pixels beyond it
		// keep their decoded alpha.
		const int32 w = std::min(width(), alpha.width());
		const int32 h = std::min(height(), alpha.height());
		for (int32 y = 0; y < h; ++y)
		{
			for (int32 x = 0; x < w; ++x)
			{
				(*this)[y][x].a = alpha[y][x].r;
			}
		}
	}

	bool Image::save(const StringView path, const ImageFormat format) const
	{
		if (isEmpty())
		{
			return false;
		}
		return ImageEncoder::Save(*this, format, path);
	}

	bool Image::saveWithDialog() const
	{
		if (isEmpty())
		{
			WriteEngineLog(LogSeverity::Fail, U"Image::saveWithDialog(): Image is empty");
			return false;
		}
		if (const auto path = detail::AskImageSavePath(U"", U""))
		{
			return save(*path, ImageFormat::Unspecified);
		}
		return false;
	}
}
