/*
 * Compresses images to JPEG in memory, for return as bytes or for writing to an open writer. Both
 * public paths turn away empty images first, then share Compress, which logs under the caller's
 * name and reports failure as an empty buffer. Nothing reaches the writer until compression has
 * succeeded.
 */
#include "engine/image/JPEGEncoder.hpp"
#include <climits>
#include <memory>
#include "engine/core/log/EngineLogFormat.hpp"
#include "engine/fs/ByteBuffer.hpp"
#include "engine/fs/IWriter.hpp"
#include "engine/image/Image.hpp"
#include "engine/image/JPEGLibrary.hpp"

namespace vlk
{
	namespace
	{
		constexpr int Quality = 90;

		/// The compressed file; empty (after one fail line) when the library fails.
		[[nodiscard]] ByteBuffer Compress(const Image& image, const StringView operation)
		{
			const detail::TurboJPEGHandle compressor{ true };
			if (!compressor.get())
			{
				WriteEngineLog(LogSeverity::Fail, U"❌ {}(): {}", operation, String{ U"TurboJPEG could not start" });
				return {};
			}
			const int width = image.width();
			const int height = image.height();
			// The worst case, left unset (a zeroed buffer of that size costs more than the few bytes copied out of
			// it), and not the library's to grow.
			unsigned long compressedSize = tjBufSize(width, height, TJSAMP_420);
			// tjAlloc takes an int, so a larger bound becomes null and ends in the out-of-memory
			// branch. Memory from tjAlloc must go back through tjFree.
			const std::unique_ptr<unsigned char, decltype(&tjFree)> buffer{
				(compressedSize <= static_cast<unsigned long>(INT_MAX)) ? tjAlloc(static_cast<int>(compressedSize)) : nullptr,
				&tjFree };
			unsigned char* out = buffer.get();
			if (!out)
			{
				WriteEngineLog(LogSeverity::Fail, U"❌ {}(): Out of memory for {} bytes", operation, compressedSize);
				return {};
			}
			// compressedSize goes in as the buffer's capacity and comes back as the length used.
			// TJFLAG_NOREALLOC keeps out pointing at the memory buffer owns, and needs the bound
			// above to be computed for the same subsampling.
			if (tjCompress2(compressor.get(), image.dataAsUint8(), width, width * 4, height, TJPF_RGBX, &out,
					&compressedSize, TJSAMP_420, Quality, TJFLAG_NOREALLOC) != 0)
			{
				WriteEngineLog(LogSeverity::Fail, U"❌ {}(): {}", operation, compressor.errorText());
				return {};
			}
			return ByteBuffer{ out, static_cast<std::size_t>(compressedSize) };
		}
	}

	StringView JPEGEncoder::name() const
	{
		return U"JPEG";
	}

	ImageFormat JPEGEncoder::imageFormat() const noexcept
	{
		return ImageFormat::JPEG;
	}

	const Array<String>& JPEGEncoder::fileExtensions() const
	{
		static const Array<String> extensions{ String{ U"jpg" }, String{ U"jpeg" } };
		return extensions;
	}

	ByteBuffer JPEGEncoder::encode(const Image& image) const
	{
		if (image.isEmpty())
		{
			return {};
		}
		return Compress(image, U"JPEGEncoder::encode");
	}

	bool JPEGEncoder::save(const Image& image, IWriter& writer) const
	{
		if (image.isEmpty() || !writer.isOpen())
		{
			return false;
		}
		const ByteBuffer bytes = Compress(image, U"JPEGEncoder::save");
		// The emptiness test comes first, as a failed compression would otherwise pass for a
		// complete write of 0 bytes.
		return (!bytes.isEmpty() &&
			(writer.write(bytes.data(), static_cast<int64>(bytes.size())) == static_cast<int64>(bytes.size())));
	}
}
