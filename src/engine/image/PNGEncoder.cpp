/*
 * Encodes an image as PNG through libpng, into a memory buffer or to a writer. Both entry points
 * set one output pointer in a session and share the same encoding step, during which libpng hands
 * its bytes to a callback that passes them to that output. An error, from libpng or from the
 * output, jumps back to the step's setjmp and becomes a false result, and the session's destructor
 * frees the libpng structures.
 */
#include "engine/image/PNGEncoder.hpp"
#include <csetjmp>
#include <new>
#include "engine/fs/ByteBuffer.hpp"
#include "engine/fs/IWriter.hpp"
#include "engine/image/Image.hpp"
#include "engine/image/PNGLibrary.hpp"

// As in the decoder: the step that calls libpng arms png_jmpbuf and keeps only trivially destructible locals.

namespace vlk
{
	namespace
	{
		// Set either buffer or writer before encoding; both are borrowed, and buffer wins if set.
		// libpng holds this object's address and the destructor frees the structures, so the
		// session must not be copied.
		struct WriteSession : detail::PNGErrorRecord
		{
			ByteBuffer* buffer = nullptr;

			IWriter* writer = nullptr;

			png_structp png = nullptr;

			png_infop info = nullptr;

			WriteSession() = default;

			WriteSession(const WriteSession&) = delete;

			WriteSession& operator=(const WriteSession&) = delete;

			~WriteSession()
			{
				if (png)
				{
					// info is null when create() failed after its first allocation; then png alone
					// is freed.
					png_destroy_write_struct(&png, (info ? &info : nullptr));
				}
			}

			[[nodiscard]] bool create() noexcept
			{
				// The handler casts the void pointer back to PNGErrorRecord, so it must be passed
				// as exactly that type.
				png = png_create_write_struct(PNG_LIBPNG_VER_STRING, static_cast<detail::PNGErrorRecord*>(this),
					detail::PNGErrorHandler, detail::PNGWarningHandler);
				if (!png)
				{
					return false;
				}
				info = png_create_info_struct(png);
				return (info != nullptr);
			}
		};

		void WriteCallback(const png_structp png, const png_bytep data, const png_size_t length)
		{
			auto* session = static_cast<WriteSession*>(png_get_io_ptr(png));
			bool complete = false;
			// An exception must not unwind through libpng's C frames, so it becomes a flag here.
			try
			{
				if (session->buffer)
				{
					session->buffer->append(data, length);
					complete = true;
				}
				else
				{
					complete = (session->writer->write(data, static_cast<int64>(length)) == static_cast<int64>(length));
				}
			}
			catch (...)
			{
				complete = false;
			}
			// Outside the handler: the error jumps away and must leave no exception object behind.
			if (!complete)
			{
				png_error(png, "Write Error: the output did not take every byte");
			}
		}

		// Without a function of its own libpng would flush the I/O pointer as a FILE*.
		void FlushCallback(png_structp)
		{}

		[[nodiscard]] bool WriteRGBA8(WriteSession& s, const Image& image)
		{
			// The first call returns 0 and goes on; PNGErrorHandler's jump comes back here with 1.
			if (setjmp(png_jmpbuf(s.png)))
			{
				return false;
			}
			png_set_write_fn(s.png, &s, WriteCallback, FlushCallback);
			png_set_IHDR(s.png, s.info, static_cast<png_uint_32>(image.width()),
				static_cast<png_uint_32>(image.height()), 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
				PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
			png_set_filter(s.png, PNG_FILTER_TYPE_BASE, PNG_ALL_FILTERS);
			png_write_info(s.png, s.info);
			const uint8* base = image.dataAsUint8();
			const png_size_t stride = image.stride();
			for (png_uint_32 y = 0; y < static_cast<png_uint_32>(image.height()); ++y)
			{
				png_write_row(s.png, base + (y * stride));
			}
			// Finishes the compressed data's trailing chunks, so it must follow the last row.
			png_write_end(s.png, nullptr);
			return true;
		}

		[[nodiscard]] bool Encode(WriteSession& s, const Image& image, const StringView operation)
		{
			if (!s.create())
			{
				return false;
			}
			if (!WriteRGBA8(s, image))
			{
				detail::LogPNGFailure(operation, s);
				return false;
			}
			return true;
		}
	}

	StringView PNGEncoder::name() const
	{
		return U"PNG";
	}

	ImageFormat PNGEncoder::imageFormat() const noexcept
	{
		return ImageFormat::PNG;
	}

	const Array<String>& PNGEncoder::fileExtensions() const
	{
		static const Array<String> extensions{ String{ U"png" } };
		return extensions;
	}

	ByteBuffer PNGEncoder::encode(const Image& image) const
	{
		ByteBuffer buffer;
		if (image.isEmpty())
		{
			return buffer;
		}
		WriteSession s;
		s.buffer = &buffer;
		if (!Encode(s, image, U"PNGEncoder::encode"))
		{
			// Drops the bytes gathered before the failure, so a caller gets a whole file or
			// nothing.
			return {};
		}
		return buffer;
	}

	bool PNGEncoder::save(const Image& image, IWriter& writer) const
	{
		if (image.isEmpty() || !writer.isOpen())
		{
			return false;
		}
		WriteSession s;
		s.writer = &writer;
		// Unlike encode, a failure leaves the bytes already written in the writer.
		return Encode(s, image, U"PNGEncoder::save");
	}
}
