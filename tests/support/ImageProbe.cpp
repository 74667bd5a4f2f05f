// The engine's image codecs for outside scripts, through the default registries:
//   image_probe info FILE [FORMAT]        "<width> <height> <format> <pixel format>", or "none"
//   image_probe decode FILE [FORMAT]      the RGBA pixels as PAM on stdout; nothing for the empty image
//   image_probe encode FORMAT IN OUT      decodes IN (detected), encodes it with the named encoder into OUT
//   image_probe netpbm TYPE IN OUT        decodes IN, writes Netpbm type 0-5 (P1-P6) into OUT
// Fail-level log lines go to stderr, one a line. Exit 0 on success (an empty decode included), 1 on failure,
// 2 on wrong arguments, 3 when memory ran out.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include "engine/core/engine/EngineLog.hpp"
#include "engine/fs/BinaryReader.hpp"
#include "engine/fs/BinaryWriter.hpp"
#include "engine/image/Image.hpp"
#include "engine/image/ImageCodecRegistry.hpp"
#include "engine/image/PPMEncoder.hpp"
#include "engine/text/TextCodec.hpp"

namespace
{
	using namespace vlk;

	void PrintFailLine(const LogSeverity severity, const StringView text)
	{
		if (severity == LogSeverity::Fail)
		{
			std::fprintf(stderr, "%s\n", text.toUTF8().c_str());
		}
	}

	[[nodiscard]] bool ParseFormat(const char* name, ImageFormat& format)
	{
		format = ImageFormat::Unspecified;
		if (!name)
		{
			return true;
		}
		for (int value = 1; value <= 11; ++value)
		{
			if (ImageFormatName(static_cast<ImageFormat>(value)).toUTF8() == name)
			{
				format = static_cast<ImageFormat>(value);
				return true;
			}
		}
		return false;
	}

	[[nodiscard]] Image DecodePath(
		const detail::ImageDecoderRegistry& decoders, const char* path, const ImageFormat format)
	{
		const String widePath = TextCodec::DecodeUTF8(path);
		BinaryReader reader{ widePath };
		if (!reader.isOpen())
		{
			return {};
		}
		return decoders.decode(reader, widePath, format);
	}

	int Run(int argc, char** argv)
	{
		if (argc < 3)
		{
			return 2;
		}
		const std::string command = argv[1];
		detail::ImageDecoderRegistry decoders;
		detail::RegisterDefaultImageDecoders(decoders);
		detail::ImageEncoderRegistry encoders;
		detail::RegisterDefaultImageEncoders(encoders);
		ImageFormat format = ImageFormat::Unspecified;

		if ((command == "info") || (command == "decode"))
		{
			if (!ParseFormat((argc > 3) ? argv[3] : nullptr, format))
			{
				return 2;
			}
			if (command == "info")
			{
				const String path = TextCodec::DecodeUTF8(argv[2]);
				BinaryReader reader{ path };
				const Optional<ImageInfo> info =
					(reader.isOpen() ? decoders.getImageInfo(reader, path, format) : Optional<ImageInfo>{});
				if (!info)
				{
					std::printf("none\n");
					return 0;
				}
				std::printf("%d %d %s %d\n", info->size.x, info->size.y,
					ImageFormatName(info->imageFormat).toUTF8().c_str(), int(info->pixelFormat));
				return 0;
			}
			const Image image = DecodePath(decoders, argv[2], format);
			if (image.isEmpty())
			{
				return 0;
			}
			std::printf("P7\nWIDTH %d\nHEIGHT %d\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n", image.width(),
				image.height());
			const std::size_t bytes = static_cast<std::size_t>(image.size_bytes());
			return (std::fwrite(image.dataAsUint8(), 1, bytes, stdout) == bytes) ? 0 : 1;
		}
		if (((command == "encode") || (command == "netpbm")) && (argc == 5))
		{
			const Image image = DecodePath(decoders, argv[3], ImageFormat::Unspecified);
			if (image.isEmpty())
			{
				return 1;
			}
			const String out = TextCodec::DecodeUTF8(argv[4]);
			if (command == "encode")
			{
				return encoders.save(image, TextCodec::DecodeUTF8(argv[2]), out) ? 0 : 1;
			}
			const int type = std::atoi(argv[2]);
			if ((type < 0) || (type > 5))
			{
				return 2;
			}
			BinaryWriter writer{ out, OpenMode::Trunc };
			const bool written = PPMEncoder::Write(image, writer, static_cast<PPMType>(type));
			return (writer.close() && written) ? 0 : 1;
		}
		return 2;
	}
}

int main(int argc, char** argv)
{
	vlk::detail::SetEngineLogObserver(PrintFailLine);
	try
	{
		return Run(argc, argv);
	}
	catch (const std::bad_alloc&)
	{
		std::fprintf(stderr, "image_probe: out of memory\n");
		return 3;
	}
}
