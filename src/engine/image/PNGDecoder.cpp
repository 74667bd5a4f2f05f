// The PNG decoder over libpng, for the codec registry's default set (the one decoder with a 16-bit grey form) and
// the `png` fuzz target. libpng pulls the bytes through a read callback that also watches the chunk headers going
// by, which is where a hostile length is refused before libpng allocates for it; the rows are then read straight
// into the image.
#include "engine/image/PNGDecoder.hpp"
#include <algorithm>
#include <bit>
#include <csetjmp>
#include <cstring>
#include "engine/core/log/EngineLogFormat.hpp"
#include "engine/fs/IReader.hpp"
#include "engine/image/Image.hpp"
#include "engine/image/PNGLibrary.hpp"
#include "engine/text/Fmt.hpp"

// libpng reports errors by longjmp. Every step that calls into libpng is its own small function that arms
// png_jmpbuf first and keeps only trivially destructible locals, so a jump never skips a destructor; the objects
// that need one (the image, the grid, the libpng structures' owner) live in the caller's frame.

namespace vlk
{
	namespace
	{
		/// A compressed chunk may not inflate past this, and from a reader of unknown size no ancillary chunk may
		/// declare more.
		constexpr png_alloc_size_t ChunkMallocMax = 8 * 1024 * 1024;

		/// Deflate expands at most 1032:1; a header promising more raw data than this many times the compressed
		/// image data is refused before anything is allocated for it.
		constexpr uint64 MaxInflateRatio = 1032;

		/// Ancillary chunks the decoder has no use for: libpng skips them as it reads, keeping nothing.
		constexpr png_byte IgnoredChunks[] =
			"tEXt\0zTXt\0iTXt\0tIME\0pHYs\0oFFs\0pCAL\0sCAL\0sPLT\0hIST\0bKGD\0sBIT\0eXIf";

		constexpr int IgnoredChunkCount = static_cast<int>(sizeof(IgnoredChunks) / 5);

		[[nodiscard]] uint32 ReadUint32BE(const uint8* bytes) noexcept
		{
			return (uint32{ bytes[0] } << 24) | (uint32{ bytes[1] } << 16) | (uint32{ bytes[2] } << 8) | bytes[3];
		}

		[[nodiscard]] bool IsIDAT(const uint8* type) noexcept
		{
			return (std::memcmp(type, "IDAT", 4) == 0);
		}

		struct ReadSession : detail::PNGErrorRecord
		{
			IReader* reader = nullptr;

			png_structp png = nullptr;

			png_infop info = nullptr;

			png_uint_32 width = 0;

			png_uint_32 height = 0;

			int bitDepth = 0;

			int colorType = 0;

			int passes = 1;

			png_size_t rowBytes = 0;

			png_byte channels = 0;

			/// Bytes from the decoder's start position to the end of the reader; -1 when the reader does not know.
			int64 streamSize = -1;

			/// Bytes handed to libpng so far, and where the next chunk's 8-byte header (length, type) begins.
			uint64 streamOffset = 0;

			uint64 nextChunk = 8;

			/// The header of the latest chunk seen, filled as its bytes pass.
			uint8 chunkHeader[8] = {};

			explicit ReadSession(IReader& source)
				: reader{ &source }
			{
				const int64 size = source.size();
				const int64 pos = source.getPos();
				if ((size > 0) && (0 <= pos) && (pos <= size))
				{
					streamSize = (size - pos);
				}
			}

			ReadSession(const ReadSession&) = delete;

			ReadSession& operator=(const ReadSession&) = delete;

			~ReadSession()
			{
				if (png)
				{
					png_destroy_read_struct(&png, (info ? &info : nullptr), nullptr);
				}
			}

			[[nodiscard]] bool create() noexcept
			{
				png = png_create_read_struct(PNG_LIBPNG_VER_STRING, static_cast<detail::PNGErrorRecord*>(this),
					detail::PNGErrorHandler, detail::PNGWarningHandler);
				if (!png)
				{
					return false;
				}
				info = png_create_info_struct(png);
				return (info != nullptr);
			}
		};

		/// Follows the chunk headers in the bytes just read and refuses a chunk whose declared length cannot be
		/// there, before libpng allocates for it: with a known size the chunk and its CRC must fit in what is left,
		/// else an ancillary chunk may not exceed ChunkMallocMax. Returns the error message, or nullptr.
		// libpng asks for a chunk's header, its data and its CRC in separate reads of its own sizes, and allocates
		// the data's buffer between the first two, so this check sits in the read callback. The chunk boundaries
		// are followed across reads: `nextChunk` is where the next header begins in the stream, and its 8 bytes are
		// gathered into `chunkHeader` as they pass, even when one read ends inside them.
		[[nodiscard]] const char* CheckChunkHeaders(ReadSession& s, const png_const_bytep data, const png_size_t length)
		{
			const uint64 begin = s.streamOffset;
			const uint64 end = (begin + length);
			s.streamOffset = end;
			while (s.nextChunk < end)
			{
				const uint64 headerEnd = (s.nextChunk + 8);
				const uint64 from = std::max(begin, s.nextChunk);
				const uint64 to = std::min(end, headerEnd);
				std::memcpy(
					s.chunkHeader + (from - s.nextChunk), data + (from - begin), static_cast<size_t>(to - from));
				if (end < headerEnd)
				{
					break; // the rest of the header comes with the next read
				}
				const uint64 declared = ReadUint32BE(s.chunkHeader);
				if (s.streamSize >= 0)
				{
					const uint64 size = static_cast<uint64>(s.streamSize);
					const uint64 left = ((size > headerEnd) ? (size - headerEnd) : 0);
					if ((declared + 4) > left)
					{
						return "Read Error: a chunk is longer than the rest of the data";
					}
				}
				else if ((s.chunkHeader[4] & 0x20) && (declared > ChunkMallocMax))
				{
					return "Read Error: an ancillary chunk is longer than 8 MiB";
				}
				s.nextChunk = (headerEnd + declared + 4);
			}
			return nullptr;
		}

		void ReadCallback(const png_structp png, const png_bytep data, const png_size_t length)
		{
			auto* session = static_cast<ReadSession*>(png_get_io_ptr(png));
			bool complete = false;
			try
			{
				complete = (session->reader->read(data, static_cast<int64>(length)) == static_cast<int64>(length));
			}
			catch (...)
			{
				complete = false;
			}
			// Outside the handler: the error jumps away and must leave no exception object behind.
			if (!complete)
			{
				png_error(png, "Read Error: the data ends early");
			}
			if (const char* refusal = CheckChunkHeaders(*session, data, length))
			{
				png_error(png, refusal);
			}
		}

		/// Whether the reader holds the `length` bytes from `pos` on (true when it cannot tell without reading).
		[[nodiscard]] bool BytesExist(IReader& reader, const int64 pos, const uint64 length)
		{
			uint8 last = 0;
			return (length == 0) || !reader.supportsPeek() ||
				(reader.peek(&last, pos + static_cast<int64>(length) - 1, 1) == 1);
		}

		/// The compressed image data the file really holds, counted up to `enough`: the IDAT chunk whose header
		/// libpng read last and the IDAT chunks right after it, looked at without moving the reader.
		[[nodiscard]] uint64 CompressedImageBytes(ReadSession& s, const uint64 enough)
		{
			if (!IsIDAT(s.chunkHeader + 4))
			{
				return 0;
			}
			uint64 length = ReadUint32BE(s.chunkHeader);
			int64 pos = s.reader->getPos();
			uint64 total = 0;
			while (BytesExist(*s.reader, pos, length + 4))
			{
				total += length;
				if ((total >= enough) || !s.reader->supportsPeek())
				{
					break;
				}
				pos += static_cast<int64>(length + 4);
				uint8 header[8];
				if ((s.reader->peek(header, pos, 8) != 8) || !IsIDAT(header + 4))
				{
					break;
				}
				length = ReadUint32BE(header);
				pos += 8;
			}
			return total;
		}

		[[nodiscard]] bool ReadHeader(ReadSession& s)
		{
			if (setjmp(png_jmpbuf(s.png)))
			{
				return false;
			}
			png_set_read_fn(s.png, &s, ReadCallback);
			// The side limit is the decoder's own, checked right after the header with its own message.
			png_set_user_limits(s.png, PNG_UINT_31_MAX, PNG_UINT_31_MAX);
			png_set_chunk_malloc_max(s.png, ChunkMallocMax);
			png_set_keep_unknown_chunks(s.png, PNG_HANDLE_CHUNK_NEVER, IgnoredChunks, IgnoredChunkCount);
			png_set_benign_errors(s.png, 1);
			png_read_info(s.png, s.info);
			int interlace = 0;
			png_get_IHDR(s.png, s.info, &s.width, &s.height, &s.bitDepth, &s.colorType, &interlace, nullptr, nullptr);
			return true;
		}

		/// Gamma for a screen gamma of 2.2 when the file has gAMA, interlace handling, then the row layout.
		/// Called only from a step that has armed png_jmpbuf.
		void FinishRequests(ReadSession& s)
		{
			double fileGamma = 0.0;
			if (png_get_gAMA(s.png, s.info, &fileGamma))
			{
				png_set_gamma(s.png, 2.2, fileGamma);
			}
			s.passes = png_set_interlace_handling(s.png);
			png_read_update_info(s.png, s.info);
			s.channels = png_get_channels(s.png, s.info);
			s.rowBytes = png_get_rowbytes(s.png, s.info);
		}

		/// RGBA8 out of any colour type and bit depth.
		[[nodiscard]] bool RequestRGBA8(ReadSession& s)
		{
			if (setjmp(png_jmpbuf(s.png)))
			{
				return false;
			}
			if (s.colorType == PNG_COLOR_TYPE_PALETTE)
			{
				png_set_palette_to_rgb(s.png);
			}
			if (png_get_valid(s.png, s.info, PNG_INFO_tRNS))
			{
				png_set_tRNS_to_alpha(s.png);
			}
			if ((s.colorType == PNG_COLOR_TYPE_GRAY) && (s.bitDepth < 8))
			{
				png_set_expand_gray_1_2_4_to_8(s.png);
			}
			if (s.bitDepth == 16)
			{
				png_set_scale_16(s.png);
			}
			if (s.bitDepth < 8)
			{
				png_set_packing(s.png);
			}
			if ((s.colorType == PNG_COLOR_TYPE_GRAY) || (s.colorType == PNG_COLOR_TYPE_GRAY_ALPHA))
			{
				png_set_gray_to_rgb(s.png);
			}
			png_set_filler(s.png, 0xFF, PNG_FILLER_AFTER);
			FinishRequests(s);
			return true;
		}

		/// The grey samples of a 16-bit grey file as they are; a tRNS chunk is not turned into alpha.
		[[nodiscard]] bool RequestGrey16(ReadSession& s)
		{
			if (setjmp(png_jmpbuf(s.png)))
			{
				return false;
			}
			FinishRequests(s);
			return true;
		}

		/// Reads every pass of every row into rows `stride` bytes apart, then the end of the file.
		[[nodiscard]] bool ReadRows(ReadSession& s, const png_bytep base, const png_size_t stride)
		{
			if (setjmp(png_jmpbuf(s.png)))
			{
				return false;
			}
			for (int pass = 0; pass < s.passes; ++pass)
			{
				for (png_uint_32 y = 0; y < s.height; ++y)
				{
					png_read_row(s.png, base + (y * stride), nullptr);
				}
			}
			png_read_end(s.png, nullptr);
			return true;
		}

		[[nodiscard]] uint64 FileChannels(const int colorType) noexcept
		{
			switch (colorType)
			{
			case PNG_COLOR_TYPE_GRAY_ALPHA:
				return 2;
			case PNG_COLOR_TYPE_RGB:
				return 3;
			case PNG_COLOR_TYPE_RGB_ALPHA:
				return 4;
			default:
				return 1;
			}
		}

		/// Header, side limit and allocation bound, shared by decode and decodeGrey16. False after logging.
		[[nodiscard]] bool OpenForPixels(ReadSession& s, const StringView operation)
		{
			if (!ReadHeader(s))
			{
				detail::LogPNGFailure(operation, s);
				return false;
			}
			if ((s.width > Image::MaxSide) || (s.height > Image::MaxSide))
			{
				WriteEngineLog(
					LogSeverity::Fail, U"PNGDecoder::decode(): Image size {}x{} is not supported", s.width, s.height);
				return false;
			}
			// The least raw (inflated) data this header needs, filter bytes included.
			const uint64 rowBytes = ((uint64{ s.width } * FileChannels(s.colorType) * uint64(s.bitDepth) + 7) / 8) + 1;
			const uint64 rawBytes = rowBytes * s.height;
			const uint64 neededCompressed = ((rawBytes + MaxInflateRatio - 1) / MaxInflateRatio);
			if (CompressedImageBytes(s, neededCompressed) < neededCompressed)
			{
				WriteEngineLog(LogSeverity::Fail, U"{}(): The image data is too short for a {}x{} image", operation,
					s.width, s.height);
				return false;
			}
			return true;
		}
	}

	StringView PNGDecoder::name() const
	{
		return U"PNG";
	}

	ImageFormat PNGDecoder::imageFormat() const noexcept
	{
		return ImageFormat::PNG;
	}

	bool PNGDecoder::matchesSignature(const uint8 (&bytes)[16]) const
	{
		static constexpr uint8 Signature[8] = { 0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A };
		return (std::memcmp(bytes, Signature, sizeof(Signature)) == 0);
	}

	const Array<String>& PNGDecoder::fileExtensions() const
	{
		static const Array<String> extensions{ String{ U"png" } };
		return extensions;
	}

	Optional<ImageInfo> PNGDecoder::getImageInfo(IReader& reader, StringView) const
	{
		ReadSession s{ reader };
		if (!s.create())
		{
			return none;
		}
		if (!ReadHeader(s))
		{
			detail::LogPNGFailure(U"PNGDecoder::getImageInfo", s);
			return none;
		}

		ImagePixelFormat pixelFormat = ImagePixelFormat::R8G8B8A8;
		switch (s.colorType)
		{
		case PNG_COLOR_TYPE_GRAY:
			pixelFormat = ((s.bitDepth == 16) ? ImagePixelFormat::Grey16 : ImagePixelFormat::Grey8);
			break;
		case PNG_COLOR_TYPE_GRAY_ALPHA:
			pixelFormat = ((s.bitDepth == 16) ? ImagePixelFormat::Grey16A16 : ImagePixelFormat::Grey8A8);
			break;
		case PNG_COLOR_TYPE_RGB:
			pixelFormat = ImagePixelFormat::R8G8B8;
			break;
		default:
			break;
		}
		return ImageInfo{ Point{ static_cast<int32>(s.width), static_cast<int32>(s.height) }, ImageFormat::PNG,
			pixelFormat, false };
	}

	Image PNGDecoder::decode(IReader& reader, StringView) const
	{
		static constexpr StringView Operation = U"PNGDecoder::decode";
		ReadSession s{ reader };
		if (!s.create() || !OpenForPixels(s, Operation))
		{
			return {};
		}
		if (!RequestRGBA8(s))
		{
			detail::LogPNGFailure(Operation, s);
			return {};
		}
		if ((s.channels != 4) || (s.rowBytes != (png_size_t{ s.width } * 4)))
		{
			WriteEngineLog(
				LogSeverity::Fail, U"{}(): Unexpected row layout of {} channels", Operation, int(s.channels));
			return {};
		}

		// A single pass writes every row whole; the interlaced passes each fill only their own pixels of a row, so
		// the image starts transparent black for them. A failed read drops the image.
		Image image =
			((s.passes == 1) ? Image{ s.width, s.height, detail::UnsetPixels{} } : Image{ s.width, s.height });
		if (!ReadRows(s, image.dataAsUint8(), image.stride()))
		{
			detail::LogPNGFailure(Operation, s);
			return {};
		}
		return image;
	}

	Grid<uint16> PNGDecoder::decodeGrey16(IReader& reader, StringView) const
	{
		static constexpr StringView Operation = U"PNGDecoder::decodeGrey16";
		ReadSession s{ reader };
		if (!s.create() || !OpenForPixels(s, Operation))
		{
			return {};
		}
		if ((s.bitDepth != 16) || (s.colorType != PNG_COLOR_TYPE_GRAY))
		{
			return {};
		}
		if (!RequestGrey16(s))
		{
			detail::LogPNGFailure(Operation, s);
			return {};
		}
		if ((s.channels != 1) || (s.rowBytes != (png_size_t{ s.width } * 2)))
		{
			return {};
		}

		Grid<uint16> grid(s.width, s.height);
		if (!ReadRows(s, reinterpret_cast<png_bytep>(grid.data()), png_size_t{ s.width } * 2))
		{
			detail::LogPNGFailure(Operation, s);
			return {};
		}
		// The file holds the samples most significant byte first.
		if constexpr (std::endian::native == std::endian::little)
		{
			for (uint16& sample : grid)
			{
				sample = static_cast<uint16>((sample >> 8) | (sample << 8));
			}
		}
		return grid;
	}
}
