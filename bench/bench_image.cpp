// PNG decode and encode against plain libpng calls doing the same work, and image painting in each form.
#include <csetjmp>
#include <cstring>
#include <random>
#include <vector>
#include <png.h>
#include "BenchRatio.hpp"
#include "engine/fs/ByteBuffer.hpp"
#include "engine/fs/MemoryViewReader.hpp"
#include "engine/image/Image.hpp"
#include "engine/image/ImagePainting.hpp"
#include "engine/image/PNGDecoder.hpp"
#include "engine/image/PNGEncoder.hpp"

namespace
{
	// ---- the reference: libpng alone -----------------------------------------------------------------------

	struct Source
	{
		// Borrowed from the caller's vector, which must stay alive and unchanged during the
		// decode.
		const unsigned char* data;
		size_t size;
		size_t pos;
	};

	// libpng expects exactly n bytes from this callback. When fewer are left, png_error does not
	// return but jumps to the setjmp in RawDecode.
	void ReadMemory(png_structp png, png_bytep out, png_size_t n)
	{
		auto* s = static_cast<Source*>(png_get_io_ptr(png));
		if (s->pos + n > s->size)
		{
			png_error(png, "short");
		}
		std::memcpy(out, s->data + s->pos, n);
		s->pos += n;
	}

	/// The decoder's transforms into a preallocated RGBA buffer.
	bool RawDecode(const std::vector<unsigned char>& file, unsigned char* out)
	{
		Source source{ file.data(), file.size(), 0 };
		png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
		png_infop info = png_create_info_struct(png);
		// Errors raised by the libpng calls below land here, so it must be set before them. The
		// jump runs no destructors, which is harmless for the plain locals of this function.
		if (setjmp(png_jmpbuf(png)))
		{
			png_destroy_read_struct(&png, &info, nullptr);
			return false;
		}
		png_set_read_fn(png, &source, ReadMemory);
		png_read_info(png, info);
		const png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
		const int depth = png_get_bit_depth(png, info), type = png_get_color_type(png, info);
		if (type == PNG_COLOR_TYPE_PALETTE)
			png_set_palette_to_rgb(png);
		// Turns palette or colour-key transparency into a real alpha channel, so the filler below
		// leaves such pictures alone.
		if (png_get_valid(png, info, PNG_INFO_tRNS))
			png_set_tRNS_to_alpha(png);
		if ((type == PNG_COLOR_TYPE_GRAY) && (depth < 8))
			png_set_expand_gray_1_2_4_to_8(png);
		if (depth == 16)
			png_set_scale_16(png);
		// Spreads pixels of 1, 2 or 4 bits to one byte each.
		if (depth < 8)
			png_set_packing(png);
		if ((type == PNG_COLOR_TYPE_GRAY) || (type == PNG_COLOR_TYPE_GRAY_ALPHA))
			png_set_gray_to_rgb(png);
		// Adds an opaque alpha byte after RGB pixels; rows that already have alpha are unchanged.
		// With the steps above, each supported colour type comes out as 4 bytes per pixel.
		png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
		// Gives 7 passes for an interlaced file and 1 otherwise. It has to come before
		// png_read_update_info, which fixes the output row layout.
		const int passes = png_set_interlace_handling(png);
		png_read_update_info(png, info);
		// Each pass visits every row again and fills in more pixels of the same buffer, so out
		// must hold w * h * 4 bytes and keep its content between passes.
		for (int p = 0; p < passes; ++p)
			for (png_uint_32 y = 0; y < h; ++y)
				png_read_row(png, out + size_t(y) * w * 4, nullptr);
		png_read_end(png, nullptr);
		png_destroy_read_struct(&png, &info, nullptr);
		return true;
	}

	void WriteMemory(png_structp png, png_bytep data, png_size_t n)
	{
		auto* out = static_cast<std::vector<unsigned char>*>(png_get_io_ptr(png));
		out->insert(out->end(), data, data + n);
	}

	// Passing a real function matters: with a null one libpng falls back to flushing a FILE, while
	// the pointer here is a vector.
	void NoFlush(png_structp)
	{}

	/// Rows of `channels` bytes per pixel (4 RGBA, 3 RGB, 1 palette index), every filter, default compression.
	std::vector<unsigned char> RawEncode(const unsigned char* pixels, png_uint_32 w, png_uint_32 h, int type,
		int channels, const png_color* palette = nullptr, int paletteSize = 0, const png_byte* alphas = nullptr)
	{
		// Declared before setjmp, so an error jump does not skip its construction and the vector
		// is still destroyed on return.
		std::vector<unsigned char> out;
		png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
		png_infop info = png_create_info_struct(png);
		if (setjmp(png_jmpbuf(png)))
		{
			png_destroy_write_struct(&png, &info);
			return {};
		}
		png_set_write_fn(png, &out, WriteMemory, NoFlush);
		png_set_IHDR(
			png, info, w, h, 8, type, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
		if (palette)
		{
			// Both chunks must be set before png_write_info, which writes them. A caller that
			// passes a palette also passes alphas with an entry for each colour.
			png_set_PLTE(png, info, palette, paletteSize);
			png_set_tRNS(png, info, alphas, paletteSize, nullptr);
		}
		// Lets libpng weigh every filter type for each row, which costs time but usually makes a
		// smaller file.
		png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_ALL_FILTERS);
		png_write_info(png, info);
		for (png_uint_32 y = 0; y < h; ++y)
			png_write_row(png, pixels + size_t(y) * w * channels);
		png_write_end(png, nullptr);
		png_destroy_write_struct(&png, &info);
		return out;
	}

	// ---- the pictures ----------------------------------------------------------------------------------------

	/// A gradient plus noise, as a photo compresses.
	const vlk::Image& Photo()
	{
		static const vlk::Image image = [] {
			vlk::Image result{ 1920, 1080 };
			// The fixed seed and the plain remainder below give the same picture with any standard
			// library, which a library distribution would not promise.
			std::mt19937 rng{ 1 };
			for (vlk::int32 y = 0; y < result.height(); ++y)
				for (vlk::int32 x = 0; x < result.width(); ++x)
				{
					// Noise from -4 to 4, shared by the four channels of a pixel. The clamp keeps
					// the sums within a byte.
					const int n = int(rng() % 9) - 4;
					auto c = [n](int v) { return vlk::uint8(std::clamp(v + n, 0, 255)); };
					// Alpha falls from about 255 in the top row to about 121 in the bottom one
					// (255 - 1079 / 8), so the picture is not opaque and its alpha channel carries
					// data.
					result[y][x] =
						vlk::Color{ c(x * 255 / 1920), c(y * 255 / 1080), c((x + y) * 255 / 3000), c(255 - y / 8) };
				}
			return result;
		}();
		return image;
	}

	const std::vector<unsigned char>& PhotoFile()
	{
		static const std::vector<unsigned char> file =
			RawEncode(Photo().dataAsUint8(), 1920, 1080, PNG_COLOR_TYPE_RGB_ALPHA, 4);
		return file;
	}

	const std::vector<unsigned char>& LargeRGBFile()
	{
		static const std::vector<unsigned char> file = [] {
			std::vector<unsigned char> rgb(size_t(4096) * 4096 * 3);
			std::mt19937 rng{ 2 };
			// i / 3 is the pixel, and its column / 16 gives a ramp from 0 to 255. The noise is
			// drawn per byte, and a sum above 255 wraps: 255 + 4 is stored as 3.
			for (size_t i = 0; i < rgb.size(); ++i)
				rgb[i] = (unsigned char)(((i / 3) % 4096) / 16 + (rng() % 5));
			return RawEncode(rgb.data(), 4096, 4096, PNG_COLOR_TYPE_RGB, 3);
		}();
		return file;
	}

	const std::vector<unsigned char>& PaletteFile()
	{
		static const std::vector<unsigned char> file = [] {
			std::vector<unsigned char> indices(size_t(1024) * 1024);
			// Diagonal bands of 8 x 8 blocks: column 80 in row 16 gets 10 + 2 = 12. The largest
			// index is 127 + 127 = 254.
			for (size_t i = 0; i < indices.size(); ++i)
				indices[i] = (unsigned char)(((i % 1024) / 8 + (i / 1024) / 8) & 255);
			png_color palette[256];
			png_byte alphas[256];
			for (int i = 0; i < 256; ++i)
			{
				palette[i] = png_color{ png_byte(i), png_byte(255 - i), png_byte(i / 2) };
				// Alpha equals the index, so the file carries a tRNS chunk and decoding has to
				// expand both palette and transparency.
				alphas[i] = png_byte(i);
			}
			return RawEncode(indices.data(), 1024, 1024, PNG_COLOR_TYPE_PALETTE, 1, palette, 256, alphas);
		}();
		return file;
	}

	// ---- benchmarks ------------------------------------------------------------------------------------------

	void Decode(benchmark::State& state, const std::vector<unsigned char>& file)
	{
		const vlk::PNGDecoder decoder;
		for (auto _ : state)
		{
			// A new reader per iteration starts again at the first byte.
			vlk::MemoryViewReader reader{ file.data(), vlk::int64(file.size()) };
			vlk::Image image = decoder.decode(reader, U"");
			benchmark::DoNotOptimize(image.data());
		}
	}

	void RawDecodeInto(benchmark::State& state, const std::vector<unsigned char>& file, size_t pixels)
	{
		// Reused across iterations, so unlike Decode this does not time making an image;
		// BM_AllocateImage4096 shows that cost by itself. pixels must be the width times the
		// height of the file's picture.
		std::vector<unsigned char> out(pixels * 4);
		for (auto _ : state)
		{
			benchmark::DoNotOptimize(RawDecode(file, out.data()));
		}
	}

	/// The share of a decode that is making the image itself: allocating and clearing 4096 x 4096 pixels.
	void BM_AllocateImage4096(benchmark::State& state)
	{
		for (auto _ : state)
		{
			vlk::Image image{ 4096, 4096 };
			benchmark::DoNotOptimize(image.data());
		}
	}

	void BM_DecodePhoto(benchmark::State& s)
	{
		Decode(s, PhotoFile());
	}
	void BM_RawDecodePhoto(benchmark::State& s)
	{
		RawDecodeInto(s, PhotoFile(), 1920 * 1080);
	}
	void BM_DecodeRGB4096(benchmark::State& s)
	{
		Decode(s, LargeRGBFile());
	}
	void BM_RawDecodeRGB4096(benchmark::State& s)
	{
		RawDecodeInto(s, LargeRGBFile(), 4096 * 4096);
	}
	void BM_DecodePalette(benchmark::State& s)
	{
		Decode(s, PaletteFile());
	}
	void BM_RawDecodePalette(benchmark::State& s)
	{
		RawDecodeInto(s, PaletteFile(), 1024 * 1024);
	}

	void BM_EncodePhoto(benchmark::State& state)
	{
		const vlk::PNGEncoder encoder;
		for (auto _ : state)
		{
			benchmark::DoNotOptimize(encoder.encode(Photo()).size());
		}
	}

	void BM_RawEncodePhoto(benchmark::State& state)
	{
		for (auto _ : state)
		{
			// Starts from the same pixels as BM_EncodePhoto, and builds and frees its output
			// vector in each iteration.
			benchmark::DoNotOptimize(RawEncode(Photo().dataAsUint8(), 1920, 1080, PNG_COLOR_TYPE_RGB_ALPHA, 4).size());
		}
	}

	/// A 32 x 32 glyph painted into a 1024 x 1024 image, 10^6 times per iteration.
	void Paint(benchmark::State& state, const vlk::detail::PaintForm form)
	{
		vlk::Image glyph{ 32, 32 };
		// The 1024 pixels run through alpha 0 to 255 four times, so a paint meets clear, partly
		// covered and opaque pixels.
		for (vlk::int32 i = 0; i < 1024; ++i)
			glyph.data()[i] = vlk::Color{ 255, 255, 255, vlk::uint8(i & 255) };
		vlk::Image page{ 1024, 1024, vlk::Color{ 20, 30, 40, 255 } };
		const vlk::Color tint{ 250, 200, 100, 255 };
		for (auto _ : state)
		{
			for (int i = 0; i < 1000000; ++i)
			{
				// 992 is 1024 - 32, so the glyph always lies wholly inside the page. For i = 27 it
				// goes to x = 999 % 992 = 7 and y = 2457 % 992 = 473.
				vlk::detail::PaintWithForm(form, glyph, page, (i * 37) % 992, (i * 91) % 992, tint);
			}
			benchmark::DoNotOptimize(page.data());
		}
	}

	void BM_PaintInteger(benchmark::State& s)
	{
		Paint(s, vlk::detail::PaintForm::Integer);
	}
	void BM_PaintSSSE3(benchmark::State& s)
	{
		Paint(s, vlk::detail::PaintForm::SSSE3);
	}
	void BM_PaintSSE41(benchmark::State& s)
	{
		Paint(s, vlk::detail::PaintForm::SSE41);
	}
}

BENCHMARK(BM_DecodePhoto)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawDecodePhoto)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeRGB4096)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawDecodeRGB4096)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AllocateImage4096)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodePalette)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawDecodePalette)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodePhoto)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawEncodePhoto)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintInteger)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PaintSSSE3)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PaintSSE41)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv)
{
	return bench::Run(argc, argv,
		{
			{ "BM_DecodePhoto", "BM_RawDecodePhoto" },
			{ "BM_DecodeRGB4096", "BM_RawDecodeRGB4096" },
			{ "BM_DecodePalette", "BM_RawDecodePalette" },
			{ "BM_EncodePhoto", "BM_RawEncodePhoto" },
			{ "BM_PaintSSSE3", "BM_PaintInteger" },
			{ "BM_PaintSSE41", "BM_PaintInteger" },
		});
}
