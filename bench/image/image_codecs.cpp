// Decoding and encoding from and to memory: BMP 24/32, TGA 32 and P6 at 4096 x 4096 against stb_image, BMP and TGA
// encoding against stb_image_write, JPEG at 1920 x 1080 against TurboJPEG into preallocated buffers; WebP, GIF, TIFF
// and SVG against their libraries called directly.
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <cairo.h>
#include <gif_lib.h>
#include <librsvg/rsvg.h>
#include <tiffio.h>
#include <webp/decode.h>
#include <webp/encode.h>
#include <stb_image.h>
#include <stb_image_write.h>
#include <turbojpeg.h>
#include "BenchRatio.hpp"
#include "engine/fs/ByteBuffer.hpp"
#include "engine/fs/MemoryViewReader.hpp"
#include "engine/fs/MemoryWriter.hpp"
#include "engine/image/BMPDecoder.hpp"
#include "engine/image/BMPEncoder.hpp"
#include "engine/image/GIFDecoder.hpp"
#include "engine/image/GIFEncoder.hpp"
#include "engine/image/Image.hpp"
#include "engine/image/JPEGDecoder.hpp"
#include "engine/image/JPEGEncoder.hpp"
#include "engine/image/PPMDecoder.hpp"
#include "engine/image/PPMEncoder.hpp"
#include "engine/image/SVGDecoder.hpp"
#include "engine/image/TGADecoder.hpp"
#include "engine/image/TGAEncoder.hpp"
#include "engine/image/TIFFDecoder.hpp"
#include "engine/image/WebPDecoder.hpp"
#include "engine/image/WebPEncoder.hpp"

namespace
{
	using namespace vlk;

	/// A smooth picture with some noise: like a photograph to the JPEG coder, any bytes to the others.
	Image Picture(const int width, const int height)
	{
		// The fixed seed makes equal sizes give equal pictures, so the TIFF files hold the same
		// pixels as Large().
		std::mt19937 random{ 7 };
		Image image{ static_cast<std::size_t>(width), static_cast<std::size_t>(height) };
		for (int y = 0; y < height; ++y)
		{
			for (int x = 0; x < width; ++x)
			{
				// Noise of 0 to 15 goes into red and blue, while green stays a clean ramp. At x =
				// 800, y = 160 with noise 5 the pixel is (105, 20, 65). Values above 255 wrap
				// round, so the ramps start again at 0 in the larger pictures.
				const auto noise = static_cast<uint8>(random() & 15);
				image[y][x] = Color{ static_cast<uint8>((x / 8 + noise) & 255), static_cast<uint8>((y / 8) & 255),
					static_cast<uint8>((x + y) / 16 + noise), 255 };
			}
		}
		return image;
	}

	const Image& Large()
	{
		// Built on the first call and kept until the program ends, so the reference stays valid
		// for all the benchmarks.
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
		// Encoding a single pixel yields a well-formed header. Cutting it to 54 bytes leaves the
		// 14-byte file header and the 40-byte info header, whose size-dependent fields are patched
		// below.
		ByteBuffer bmp = BMPEncoder{}.encode(Image{ 1, 1 });
		bmp.resize(54);
		const uint32 bytes = image.stride() * static_cast<uint32>(image.height());
		// BMP fields are little-endian, so the low byte goes first: 4096 is stored as 00 10 00 00.
		const auto put32 = [&](const std::size_t at, const uint32 v) {
			for (int i = 0; i < 4; ++i)
			{
				bmp[at + i] = static_cast<uint8>(v >> (8 * i));
			}
		};
		// The patched fields are the file size at 2, width at 18, height at 22, bits per pixel at
		// 28 and pixel data size at 34. The bit count has 16 bits, but its high byte is already 0,
		// so one byte is enough.
		put32(2, 54 + bytes);
		put32(18, static_cast<uint32>(image.width()));
		put32(22, static_cast<uint32>(image.height()));
		bmp[28] = 32;
		put32(34, bytes);
		// A positive height means that the bottom row is stored first. Rows of 4-byte pixels are
		// multiples of 4 bytes by themselves, so they need no padding.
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
		// The first call builds all five files, whichever kind it asks for. Callers fetch their
		// file before the timed loop starts, which keeps this work out of the results.
		static const ByteBuffer bmp24 = BMPEncoder{}.encode(Large());
		static const ByteBuffer bmp32 = Bmp32();
		static const ByteBuffer tga = TGAEncoder{}.encode(Large());
		static const ByteBuffer p6 = [] {
			MemoryWriter writer;
			PPMEncoder::Write(Large(), writer, PPMType::BinaryPPM);
			return writer.retrieve();
		}();
		static const ByteBuffer jpeg = JPEGEncoder{}.encode(HD());
		// As a std::string the kind is compared by its text, not by its address. A name that
		// matches none of the first four gives the JPEG file.
		const std::string k = kind;
		return (k == "bmp24") ? bmp24 : (k == "bmp32") ? bmp32 : (k == "tga") ? tga : (k == "p6") ? p6 : jpeg;
	}

	// Shared by the decoder benchmarks. The data is used again in each iteration and has to
	// outlive the loop; the callers pass function-local statics, which do.
	template <class Decoder>
	void DecodeLoop(benchmark::State& state, const void* data, const std::size_t size)
	{
		const Decoder decoder;
		for (auto _ : state)
		{
			// Decoding moves the reader on, so each iteration starts with a new one. The image
			// also lives for one iteration, which puts its allocation and release into the
			// measured time.
			MemoryViewReader reader{ data, static_cast<int64>(size) };
			Image image = decoder.decode(reader, U"");
			benchmark::DoNotOptimize(image.data());
		}
	}

	template <class Decoder>
	void Ours(benchmark::State& state, const char* kind)
	{
		DecodeLoop<Decoder>(state, File(kind).data(), File(kind).size());
	}

	void Stb(benchmark::State& state, const char* kind)
	{
		const ByteBuffer& file = File(kind);
		for (auto _ : state)
		{
			int w = 0;
			int h = 0;
			int n = 0;
			// The final 4 asks for RGBA whatever the file holds, so 24-bit input is widened here
			// too; n receives the file's own channel count.
			stbi_uc* pixels = stbi_load_from_memory(file.data(), static_cast<int>(file.size()), &w, &h, &n, 4);
			benchmark::DoNotOptimize(pixels);
			stbi_image_free(pixels);
		}
	}

	// stb_image_write hands over its output piece by piece; the context is the ByteBuffer whose
	// address StbEncode passes along.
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
		// A global switch of stb_image_write, on by default. Clearing it makes the TGA writer
		// store plain pixels instead of run-length packets.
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
		// The handle and the pixels are set up once and used again by all iterations, so only the
		// decompression is timed. The fixed dimensions must agree with the picture from HD().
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
		// tjBufSize gives the largest size a JPEG of these dimensions and this subsampling can
		// need. With TJFLAG_NOREALLOC the library cannot grow the buffer, so the subsampling here
		// and in the call below must stay the same.
		std::vector<unsigned char> out(tjBufSize(1920, 1080, TJSAMP_420));
		for (auto _ : state)
		{
			unsigned char* buffer = out.data();
			// In and out: it passes the capacity in and comes back as the length of the JPEG, so
			// it is set anew for each call.
			unsigned long size = static_cast<unsigned long>(out.size());
			tjCompress2(handle, HD().dataAsUint8(), 1920, 1920 * 4, 1080, TJPF_RGBX, &buffer, &size, TJSAMP_420, 90,
				TJFLAG_NOREALLOC);
			benchmark::DoNotOptimize(buffer);
		}
		tjDestroy(handle);
	}
	// ---- WebP: the same configuration as the codec's ----

	const ByteBuffer& WebPFile()
	{
		static const ByteBuffer file = WebPEncoder{}.encode(HD());
		return file;
	}

	void OursWebP(benchmark::State& state)
	{
		DecodeLoop<WebPDecoder>(state, WebPFile().data(), WebPFile().size());
	}

	void LibWebPDecode(benchmark::State& state)
	{
		const ByteBuffer& file = WebPFile();
		for (auto _ : state)
		{
			// Allocated per call, as the codec allocates its image.
			std::vector<uint8_t> pixels(std::size_t{ 1920 } * 1080 * 4);
			WebPDecodeRGBAInto(file.data(), file.size(), pixels.data(), pixels.size(), 1920 * 4);
			benchmark::DoNotOptimize(pixels.data());
		}
	}

	void OursEncodeWebP(benchmark::State& state)
	{
		OursEncode<WebPEncoder>(state, HD());
	}

	void LibWebPEncode(benchmark::State& state)
	{
		for (auto _ : state)
		{
			WebPConfig config;
			WebPPicture picture;
			WebPMemoryWriter memory;
			// The preset fills the whole configuration, so the single fields have to be set after
			// it or they would be overwritten.
			WebPConfigPreset(&config, WEBP_PRESET_DEFAULT, 90.0f);
			config.method = 4;
			config.thread_level = 1;
			WebPPictureInit(&picture);
			picture.width = 1920;
			picture.height = 1080;
			// The import allocates the picture's own planes from the width and height, so both
			// must be set first. WebPPictureFree releases them.
			WebPPictureImportRGBA(&picture, HD().dataAsUint8(), 1920 * 4);
			WebPMemoryWriterInit(&memory);
			// The encoder passes its output to this function, which appends it to the memory
			// writer found through custom_ptr. The writer's buffer is separate from the picture
			// and has its own clean-up call.
			picture.writer = WebPMemoryWrite;
			picture.custom_ptr = &memory;
			WebPEncode(&config, &picture);
			benchmark::DoNotOptimize(memory.mem);
			WebPMemoryWriterClear(&memory);
			WebPPictureFree(&picture);
		}
	}

	// ---- GIF: one frame, and 100 frames of which only the first is decoded ----

	int AppendGif(GifFileType* gif, const GifByteType* bytes, int count)
	{
		// UserData is the pointer given to EGifOpen. Returning the full count reports success;
		// giflib takes a different number as a write error.
		static_cast<ByteBuffer*>(gif->UserData)->append(bytes, static_cast<std::size_t>(count));
		return count;
	}

	ByteBuffer Animation(const int frames)
	{
		const Image picture = Picture(320, 240);
		ByteBuffer single = GIFEncoder{}.encode(picture);
		MemoryViewReader reader{ single.data(), static_cast<int64>(single.size()) };
		// The round trip through the GIF codec leaves a picture of few enough colours for one
		// palette, which the loop below collects again.
		const Image quantized = GIFDecoder{}.decode(reader, U"");
		ByteBuffer out;
		int error = 0;
		GifFileType* gif = EGifOpen(&out, AppendGif, &error);
		GifColorType colours[256] = {};
		std::vector<GifByteType> indices(quantized.num_pixels());
		int count = 0;
		for (uint32 i = 0; i < quantized.num_pixels(); ++i)
		{
			const Color c = quantized.data()[i];
			int k = 0;
			// A linear search that ends at the colour's slot, or at count if the colour is new.
			// The first pixel finds count = 0 and takes slot 0; a second pixel of the same colour
			// stops at k = 0 and adds nothing. If 256 slots are full, an unknown colour falls back
			// to index 0.
			while ((k < count) && !((colours[k].Red == c.r) && (colours[k].Green == c.g) && (colours[k].Blue == c.b)))
			{
				++k;
			}
			if ((k == count) && (count < 256))
			{
				colours[count++] = GifColorType{ c.r, c.g, c.b };
			}
			indices[i] = static_cast<GifByteType>((k < 256) ? k : 0);
		}
		// GIF palettes have a power of two of entries, so all 256 are passed and the unused ones
		// stay black.
		ColorMapObject* map = GifMakeMapObject(256, colours);
		EGifPutScreenDesc(gif, 320, 240, 8, 0, map);
		for (int f = 0; f < frames; ++f)
		{
			// With no palette of its own, a frame uses the global one from the screen description.
			// All frames repeat the same indices.
			EGifPutImageDesc(gif, 0, 0, 320, 240, false, nullptr);
			for (int y = 0; y < 240; ++y)
			{
				EGifPutLine(gif, indices.data() + (y * 320), 320);
			}
		}
		// Closing writes the end of the file into out, so it has to happen before the buffer is
		// returned. giflib made its own copy of the palette, so map is freed separately.
		EGifCloseFile(gif, &error);
		GifFreeMapObject(map);
		return out;
	}

	const ByteBuffer& GifFile(const std::string& kind)
	{
		static const ByteBuffer single = GIFEncoder{}.encode(Picture(1024, 768));
		static const ByteBuffer animation = Animation(100);
		return (kind == "single") ? single : animation;
	}

	int ReadGif(GifFileType* gif, GifByteType* bytes, int count)
	{
		// The reader's position carries over between calls, and a count below the requested one
		// tells giflib that the data has ended.
		return static_cast<int>(static_cast<MemoryViewReader*>(gif->UserData)->read(bytes, count));
	}

	void OursGIF(benchmark::State& state, const char* kind)
	{
		DecodeLoop<GIFDecoder>(state, GifFile(kind).data(), GifFile(kind).size());
	}

	void GifSlurp(benchmark::State& state, const char* kind)
	{
		const ByteBuffer& file = GifFile(kind);
		for (auto _ : state)
		{
			MemoryViewReader reader{ file.data(), static_cast<int64>(file.size()) };
			int error = 0;
			GifFileType* gif = DGifOpen(&reader, ReadGif, &error);
			// Reads all the frames into memory, 100 of them for the animation, although only the
			// first is turned into colours below.
			DGifSlurp(gif);
			const SavedImage& frame = gif->SavedImages[0];
			// A frame's own palette takes precedence over the global one.
			const ColorMapObject* map = frame.ImageDesc.ColorMap ? frame.ImageDesc.ColorMap : gif->SColorMap;
			// With 256 slots, a byte from RasterBits is always a valid index, even when the
			// palette is shorter.
			Color palette[256] = {};
			for (int i = 0; i < map->ColorCount; ++i)
			{
				palette[i] = Color{ map->Colors[i].Red, map->Colors[i].Green, map->Colors[i].Blue, 255 };
			}
			Image image{ static_cast<std::size_t>(frame.ImageDesc.Width),
				static_cast<std::size_t>(frame.ImageDesc.Height) };
			for (uint32 i = 0; i < image.num_pixels(); ++i)
			{
				image.data()[i] = palette[frame.RasterBits[i]];
			}
			benchmark::DoNotOptimize(image.data());
			// Frees the saved frames and palettes, so frame and map must not be used after this.
			DGifCloseFile(gif, &error);
		}
	}

	// ---- TIFF: 4096 x 4096 RGBA, Deflate, contiguous and planar ----

	struct MemoryFile
	{
		std::vector<uint8> bytes;
		// May stand beyond the end, as MemSeek does not limit it. A read there yields 0 bytes, and
		// a write first fills the gap with zeros.
		toff_t pos = 0;
	};

	tmsize_t MemRead(thandle_t h, void* buffer, tmsize_t count)
	{
		auto& m = *static_cast<MemoryFile*>(h);
		// Limits the read to what is left: with 100 bytes, position 90 and a count of 20, n is 10.
		// The inner minimum keeps the unsigned subtraction from wrapping when the position lies
		// past the end.
		const tmsize_t n =
			std::min<tmsize_t>(count, tmsize_t(m.bytes.size() - std::min<toff_t>(m.pos, m.bytes.size())));
		std::memcpy(buffer, m.bytes.data() + m.pos, std::size_t(n));
		m.pos += toff_t(n);
		return n;
	}

	tmsize_t MemWrite(thandle_t h, void* buffer, tmsize_t count)
	{
		auto& m = *static_cast<MemoryFile*>(h);
		// Grows only when the write passes the end, so libtiff can go back and overwrite an offset
		// it wrote earlier without losing what follows.
		if (m.pos + toff_t(count) > m.bytes.size())
		{
			m.bytes.resize(std::size_t(m.pos + toff_t(count)));
		}
		std::memcpy(m.bytes.data() + m.pos, buffer, std::size_t(count));
		m.pos += toff_t(count);
		return count;
	}

	toff_t MemSeek(thandle_t h, toff_t offset, int whence)
	{
		auto& m = *static_cast<MemoryFile*>(h);
		// toff_t is unsigned, so a step back arrives as a huge number, and the addition wraps
		// round to the right place: position 20 with an offset of -8 gives 12.
		m.pos = (whence == SEEK_SET) ? offset : (whence == SEEK_CUR) ? m.pos + offset : m.bytes.size() + offset;
		return m.pos;
	}

	int MemClose(thandle_t)
	{
		// Nothing to release: the MemoryFile belongs to the caller, and TiffFile still takes the
		// bytes from it after the close.
		return 0;
	}

	toff_t MemSize(thandle_t h)
	{
		return static_cast<MemoryFile*>(h)->bytes.size();
	}

	int MemMap(thandle_t, void**, toff_t*)
	{
		// 0 means that the file cannot be mapped, so libtiff reads through MemRead instead.
		return 0;
	}

	void MemUnmap(thandle_t, void*, toff_t)
	{}

	TIFF* OpenMemory(MemoryFile& file, const char* mode)
	{
		return TIFFClientOpen("", mode, &file, MemRead, MemWrite, MemSeek, MemClose, MemSize, MemMap, MemUnmap);
	}

	std::vector<uint8> TiffFile(const bool planar)
	{
		const Image picture = Picture(4096, 4096);
		MemoryFile file;
		TIFF* tif = OpenMemory(file, "w");
		TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, 4096);
		TIFFSetField(tif, TIFFTAG_IMAGELENGTH, 4096);
		TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 8);
		TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 4);
		// RGB accounts for three of the four samples; the fourth has to be declared, here as alpha
		// that is not multiplied into the colours.
		uint16 extra = EXTRASAMPLE_UNASSALPHA;
		TIFFSetField(tif, TIFFTAG_EXTRASAMPLES, 1, &extra);
		TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
		TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_ADOBE_DEFLATE);
		TIFFSetField(tif, TIFFTAG_PLANARCONFIG, planar ? PLANARCONFIG_SEPARATE : PLANARCONFIG_CONTIG);
		// 64 rows per strip make 64 strips for the contiguous file and 64 for each of the four
		// planes of the planar one.
		TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, 64);
		std::vector<uint8> line(4096 * 4);
		// The planar file is written as four full passes, one channel at a time; the contiguous
		// file needs one pass with whole rows.
		for (uint16 plane = 0; plane < (planar ? 4 : 1); ++plane)
		{
			for (uint32 y = 0; y < 4096; ++y)
			{
				const uint8* row = picture.dataAsUint8() + (std::size_t(y) * 4096 * 4);
				for (uint32 x = 0; x < 4096; ++x)
				{
					if (planar)
					{
						// Gathers one channel from the interleaved row: for x = 2 and plane 1 it
						// takes byte 9, the green of the third pixel.
						line[x] = row[x * 4 + plane];
					}
				}
				TIFFWriteScanline(tif, planar ? line.data() : const_cast<uint8*>(row), y, plane);
			}
		}
		// Writes out the last strip and the directory, so the bytes are complete only after this.
		TIFFClose(tif);
		return file.bytes;
	}

	const std::vector<uint8>& Tiff(const std::string& kind)
	{
		static const std::vector<uint8> contiguous = TiffFile(false);
		static const std::vector<uint8> planar = TiffFile(true);
		return (kind == "contiguous") ? contiguous : planar;
	}

	void OursTIFF(benchmark::State& state, const char* kind)
	{
		DecodeLoop<TIFFDecoder>(state, Tiff(kind).data(), Tiff(kind).size());
	}

	void TiffScanlines(benchmark::State& state, const char* kind)
	{
		MemoryFile file;
		file.bytes = Tiff(kind);
		const bool planar = (std::string{ kind } == "planar");
		for (auto _ : state)
		{
			// The previous iteration left the position wherever libtiff stopped reading.
			file.pos = 0;
			TIFF* tif = OpenMemory(file, "r");
			Image image{ 4096, 4096 };
			// One row as the file stores it: 16384 bytes when contiguous, 4096 for a single plane
			// when planar.
			std::vector<uint8> line(std::size_t(TIFFScanlineSize(tif)));
			for (uint16 plane = 0; plane < (planar ? 4 : 1); ++plane)
			{
				for (uint32 y = 0; y < 4096; ++y)
				{
					TIFFReadScanline(tif, line.data(), y, plane);
					uint8* out = image.dataAsUint8() + (std::size_t(y) * 4096 * 4);
					if (planar)
					{
						for (uint32 x = 0; x < 4096; ++x)
						{
							// Puts the plane's samples back into every fourth byte, so a pixel is
							// whole only after the fourth pass.
							out[x * 4 + plane] = line[x];
						}
					}
					else
					{
						std::memcpy(out, line.data(), 4096 * 4);
					}
				}
			}
			TIFFClose(tif);
			benchmark::DoNotOptimize(image.data());
		}
	}

	// ---- SVG: 1024 x 1024, 1000 shapes ----

	const std::string& SvgDocument()
	{
		static const std::string text = [] {
			std::mt19937 random{ 3 };
			std::string s = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1024\" height=\"1024\">";
			for (int i = 0; i < 1000; ++i)
			{
				// The calls of v within one expression may run in any order the compiler picks, so
				// the document can differ between builds. Both renderers read the same stored
				// string, so within a run they draw the same shapes.
				const auto v = [&](const int range) { return std::to_string(random() % range); };
				// Odd numbers become circles and even ones rectangles, 500 of each; the opacity
				// runs from 0.0 to 0.9.
				s += (i % 2) ? ("<circle cx=\"" + v(1024) + "\" cy=\"" + v(1024) + "\" r=\"" + v(60) + "\"")
							 : ("<rect x=\"" + v(1024) + "\" y=\"" + v(1024) + "\" width=\"" + v(120) + "\" height=\"" +
								   v(120) + "\"");
				s += " fill=\"rgb(" + v(256) + "," + v(256) + "," + v(256) + ")\" fill-opacity=\"0." + v(10) + "\"/>";
			}
			return s + "</svg>";
		}();
		return text;
	}

	void OursSVG(benchmark::State& state)
	{
		DecodeLoop<SVGDecoder>(state, SvgDocument().data(), SvgDocument().size());
	}

	void RsvgRender(benchmark::State& state)
	{
		const std::string& text = SvgDocument();
		for (auto _ : state)
		{
			RsvgHandle* handle =
				rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(text.data()), text.size(), nullptr);
			Image image{ 1024, 1024, Color{ 0, 0, 0, 0 } };
			// cairo draws straight into the image's memory and does not own it, so the image has
			// to outlive the surface.
			cairo_surface_t* surface =
				cairo_image_surface_create_for_data(image.dataAsUint8(), CAIRO_FORMAT_ARGB32, 1024, 1024, 1024 * 4);
			cairo_t* cr = cairo_create(surface);
			const RsvgRectangle viewport{ 0, 0, 1024, 1024 };
			rsvg_handle_render_document(handle, cr, &viewport, nullptr);
			cairo_destroy(cr);
			cairo_surface_destroy(surface);
			g_object_unref(handle);
			uint8* p = image.dataAsUint8();
			// On a little-endian machine ARGB32 lies in memory as B, G, R, A with the colours
			// multiplied by alpha. The swap gives RGBA, and the division undoes the
			// multiplication: 64 at alpha 128 becomes 64 * 255 / 128 = 127. Pixels with alpha 0
			// are left out, as they would divide by zero.
			for (std::size_t i = 0; i < image.num_pixels(); ++i, p += 4)
			{
				const uint32 a = p[3];
				std::swap(p[0], p[2]);
				if (a > 0)
				{
					p[0] = uint8(p[0] * 255u / a);
					p[1] = uint8(p[1] * 255u / a);
					p[2] = uint8(p[2] * 255u / a);
				}
			}
			benchmark::DoNotOptimize(image.data());
		}
	}

	// Plain functions around the template, because the macro takes the registered name from the
	// text of its first argument.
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

// The second argument becomes the part after the slash, so this registers "OursBMP/bmp24", the
// name that main uses; the third is passed on as kind.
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
BENCHMARK(OursWebP)->Unit(benchmark::kMillisecond);
BENCHMARK(LibWebPDecode)->Unit(benchmark::kMillisecond);
BENCHMARK(OursEncodeWebP)->Unit(benchmark::kMillisecond);
BENCHMARK(LibWebPEncode)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OursGIF, single, "single")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(GifSlurp, single, "single")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OursGIF, animation, "animation")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(GifSlurp, animation, "animation")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OursTIFF, contiguous, "contiguous")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(TiffScanlines, contiguous, "contiguous")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OursTIFF, planar, "planar")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(TiffScanlines, planar, "planar")->Unit(benchmark::kMillisecond);
BENCHMARK(OursSVG)->Unit(benchmark::kMillisecond);
BENCHMARK(RsvgRender)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
	// Each pair names the engine's codec first and its reference second, spelled as registered;
	// setting the unit does not change a name.
	return bench::Run(argc, argv,
		{ { "OursBMP/bmp24", "Stb/bmp24" }, { "OursBMP/bmp32", "Stb/bmp32" }, { "OursTGA/tga", "Stb/tga" },
			{ "OursPPM/p6", "Stb/p6" }, { "OursEncodeBMP", "StbEncode/bmp" }, { "OursEncodeTGA", "StbEncode/tga" },
			{ "OursJPEG/jpeg", "TurboDecode" }, { "OursEncodeJPEG", "TurboEncode" }, { "OursWebP", "LibWebPDecode" },
			{ "OursEncodeWebP", "LibWebPEncode" }, { "OursGIF/single", "GifSlurp/single" },
			{ "OursGIF/animation", "GifSlurp/animation" }, { "OursTIFF/contiguous", "TiffScanlines/contiguous" },
			{ "OursTIFF/planar", "TiffScanlines/planar" }, { "OursSVG", "RsvgRender" } });
}
