// Decoding and encoding from and to memory: BMP 24/32, TGA 32 and P6 at 4096 x 4096 against stb_image, BMP and TGA
// encoding against stb_image_write, JPEG at 1920 x 1080 against TurboJPEG into preallocated buffers.
#include <cstdlib>
#include <random>
#include <stb_image.h>
#include <stb_image_write.h>
#include <turbojpeg.h>
#include "BenchRatio.hpp"
#include "engine/fs/ByteBuffer.hpp"
#include "engine/fs/MemoryViewReader.hpp"
#include "engine/fs/MemoryWriter.hpp"
#include "engine/image/BMPDecoder.hpp"
#include "engine/image/BMPEncoder.hpp"
#include "engine/image/Image.hpp"
#include "engine/image/JPEGDecoder.hpp"
#include "engine/image/JPEGEncoder.hpp"
#include "engine/image/PPMDecoder.hpp"
#include "engine/image/PPMEncoder.hpp"
#include "engine/image/TGADecoder.hpp"
#include "engine/image/TGAEncoder.hpp"

namespace
{
	using namespace vlk;

	/// A smooth picture with some noise: like a photograph to the JPEG coder, any bytes to the others.
	Image Picture(const int width, const int height)
	{
		std::mt19937 random{ 7 };
		Image image{ static_cast<std::size_t>(width), static_cast<std::size_t>(height) };
		for (int y = 0; y < height; ++y)
		{
			for (int x = 0; x < width; ++x)
			{
				const auto noise = static_cast<uint8>(random() & 15);
				image[y][x] = Color{ static_cast<uint8>((x / 8 + noise) & 255), static_cast<uint8>((y / 8) & 255),
					static_cast<uint8>((x + y) / 16 + noise), 255 };
			}
		}
		return image;
	}

	const Image& Large()
	{
		static const Image image = Picture(4096, 4096);
		return image;
	}

	const Image& HD()
	{
		static const Image image = Picture(1920, 1080);
		return image;
	}

	/// A 32-bit BMP of the large picture, written the plain way (the encoder writes 24 bits).
	ByteBuffer Bmp32()
	{
		const Image& image = Large();
		ByteBuffer bmp = BMPEncoder{}.encode(Image{ 1, 1 });
		bmp.resize(54);
		const uint32 bytes = image.stride() * static_cast<uint32>(image.height());
		const auto put32 = [&](const std::size_t at, const uint32 v) {
			for (int i = 0; i < 4; ++i)
			{
				bmp[at + i] = static_cast<uint8>(v >> (8 * i));
			}
		};
		put32(2, 54 + bytes);
		put32(18, static_cast<uint32>(image.width()));
		put32(22, static_cast<uint32>(image.height()));
		bmp[28] = 32;
		put32(34, bytes);
		for (int y = image.height() - 1; y >= 0; --y)
		{
			for (int x = 0; x < image.width(); ++x)
			{
				const Color c = image[y][x];
				const uint8 pixel[4] = { c.b, c.g, c.r, 0 };
				bmp.append(pixel, 4);
			}
		}
		return bmp;
	}

	const ByteBuffer& File(const char* kind)
	{
		static const ByteBuffer bmp24 = BMPEncoder{}.encode(Large());
		static const ByteBuffer bmp32 = Bmp32();
		static const ByteBuffer tga = TGAEncoder{}.encode(Large());
		static const ByteBuffer p6 = [] {
			MemoryWriter writer;
			PPMEncoder::Write(Large(), writer, PPMType::BinaryPPM);
			return writer.retrieve();
		}();
		static const ByteBuffer jpeg = JPEGEncoder{}.encode(HD());
		const std::string k = kind;
		return (k == "bmp24") ? bmp24 : (k == "bmp32") ? bmp32 : (k == "tga") ? tga : (k == "p6") ? p6 : jpeg;
	}

	template <class Decoder>
	void Ours(benchmark::State& state, const char* kind)
	{
		const ByteBuffer& file = File(kind);
		const Decoder decoder;
		for (auto _ : state)
		{
			MemoryViewReader reader{ file.data(), static_cast<int64>(file.size()) };
			Image image = decoder.decode(reader, U"");
			benchmark::DoNotOptimize(image.data());
		}
	}

	void Stb(benchmark::State& state, const char* kind)
	{
		const ByteBuffer& file = File(kind);
		for (auto _ : state)
		{
			int w = 0;
			int h = 0;
			int n = 0;
			stbi_uc* pixels = stbi_load_from_memory(file.data(), static_cast<int>(file.size()), &w, &h, &n, 4);
			benchmark::DoNotOptimize(pixels);
			stbi_image_free(pixels);
		}
	}

	void Sink(void* context, void* data, int size)
	{
		static_cast<ByteBuffer*>(context)->append(data, static_cast<std::size_t>(size));
	}

	template <class Encoder>
	void OursEncode(benchmark::State& state, const Image& image)
	{
		const Encoder encoder;
		for (auto _ : state)
		{
			ByteBuffer bytes = encoder.encode(image);
			benchmark::DoNotOptimize(bytes.data());
		}
	}

	void StbEncode(benchmark::State& state, const bool tga)
	{
		stbi_write_tga_with_rle = 0;
		const Image& image = Large();
		for (auto _ : state)
		{
			ByteBuffer bytes;
			if (tga)
			{
				stbi_write_tga_to_func(Sink, &bytes, image.width(), image.height(), 4, image.dataAsUint8());
			}
			else
			{
				stbi_write_bmp_to_func(Sink, &bytes, image.width(), image.height(), 3, image.dataAsUint8());
			}
			benchmark::DoNotOptimize(bytes.data());
		}
	}

	void TurboDecode(benchmark::State& state)
	{
		const ByteBuffer& file = File("jpeg");
		tjhandle handle = tjInitDecompress();
		std::vector<unsigned char> pixels(std::size_t{ 1920 } * 1080 * 4);
		for (auto _ : state)
		{
			tjDecompress2(handle, file.data(), file.size(), pixels.data(), 1920, 1920 * 4, 1080, TJPF_RGBX, 0);
			benchmark::DoNotOptimize(pixels.data());
		}
		tjDestroy(handle);
	}

	void TurboEncode(benchmark::State& state)
	{
		tjhandle handle = tjInitCompress();
		std::vector<unsigned char> out(tjBufSize(1920, 1080, TJSAMP_420));
		for (auto _ : state)
		{
			unsigned char* buffer = out.data();
			unsigned long size = static_cast<unsigned long>(out.size());
			tjCompress2(handle, HD().dataAsUint8(), 1920, 1920 * 4, 1080, TJPF_RGBX, &buffer, &size, TJSAMP_420, 90,
				TJFLAG_NOREALLOC);
			benchmark::DoNotOptimize(buffer);
		}
		tjDestroy(handle);
	}
	void OursBMP(benchmark::State& state, const char* kind)
	{
		Ours<BMPDecoder>(state, kind);
	}

	void OursTGA(benchmark::State& state, const char* kind)
	{
		Ours<TGADecoder>(state, kind);
	}

	void OursPPM(benchmark::State& state, const char* kind)
	{
		Ours<PPMDecoder>(state, kind);
	}

	void OursJPEG(benchmark::State& state, const char* kind)
	{
		Ours<JPEGDecoder>(state, kind);
	}

	void OursEncodeBMP(benchmark::State& state)
	{
		OursEncode<BMPEncoder>(state, Large());
	}

	void OursEncodeTGA(benchmark::State& state)
	{
		OursEncode<TGAEncoder>(state, Large());
	}

	void OursEncodeJPEG(benchmark::State& state)
	{
		OursEncode<JPEGEncoder>(state, HD());
	}
}

BENCHMARK_CAPTURE(OursBMP, bmp24, "bmp24")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Stb, bmp24, "bmp24")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OursBMP, bmp32, "bmp32")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Stb, bmp32, "bmp32")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OursTGA, tga, "tga")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Stb, tga, "tga")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OursPPM, p6, "p6")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Stb, p6, "p6")->Unit(benchmark::kMillisecond);
BENCHMARK(OursEncodeBMP)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(StbEncode, bmp, false)->Unit(benchmark::kMillisecond);
BENCHMARK(OursEncodeTGA)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(StbEncode, tga, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OursJPEG, jpeg, "jpeg")->Unit(benchmark::kMillisecond);
BENCHMARK(TurboDecode)->Unit(benchmark::kMillisecond);
BENCHMARK(OursEncodeJPEG)->Unit(benchmark::kMillisecond);
BENCHMARK(TurboEncode)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
	return bench::Run(argc, argv,
		{ { "OursBMP/bmp24", "Stb/bmp24" }, { "OursBMP/bmp32", "Stb/bmp32" }, { "OursTGA/tga", "Stb/tga" },
			{ "OursPPM/p6", "Stb/p6" }, { "OursEncodeBMP", "StbEncode/bmp" }, { "OursEncodeTGA", "StbEncode/tga" },
			{ "OursJPEG/jpeg", "TurboDecode" }, { "OursEncodeJPEG", "TurboEncode" } });
}
