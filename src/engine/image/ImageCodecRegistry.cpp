// The decoder and encoder lists behind the image codec components, with the default sets in the engine's order. A
// decoder is chosen by the format asked for, else by the first 16 bytes, else by the path's extension, so the order
// decides between decoders that claim the same signature or extension. The lists hold no lock: they are filled in
// the components' init and changed only through add and remove.
#include "engine/image/ImageCodecRegistry.hpp"
#include <algorithm>
#include "engine/fs/ByteBuffer.hpp"
#include "engine/fs/FileSystem.hpp"
#include "engine/fs/IReader.hpp"
#include "engine/image/BMPDecoder.hpp"
#include "engine/image/BMPEncoder.hpp"
#include "engine/image/GIFDecoder.hpp"
#include "engine/image/GIFEncoder.hpp"
#include "engine/image/Image.hpp"
#include "engine/image/JPEGDecoder.hpp"
#include "engine/image/JPEGEncoder.hpp"
#include "engine/image/PNGDecoder.hpp"
#include "engine/image/PNGEncoder.hpp"
#include "engine/image/PPMDecoder.hpp"
#include "engine/image/PPMEncoder.hpp"
#include "engine/image/TGADecoder.hpp"
#include "engine/image/SVGDecoder.hpp"
#include "engine/image/TGAEncoder.hpp"
#include "engine/image/TIFFDecoder.hpp"
#include "engine/image/WebPDecoder.hpp"
#include "engine/image/WebPEncoder.hpp"

namespace vlk::detail
{
	namespace
	{
		// Names are compared exactly, case included. Entries are dereferenced without a null test,
		// so the lists must not hold a null codec.
		template <class List>
		[[nodiscard]] bool HasName(const List& list, const StringView name) noexcept
		{
			return std::any_of(list.begin(), list.end(), [name](const auto& codec) { return (codec->name() == name); });
		}

		// remove_if moves the survivors forward in their old order, which keeps the choice order
		// intact; erase then destroys what is left at the tail.
		template <class List>
		void RemoveName(List& list, const StringView name)
		{
			list.erase(
				std::remove_if(list.begin(), list.end(), [name](const auto& codec) { return (codec->name() == name); }),
				list.end());
		}

		// An exact comparison with no case folding: the extension must arrive in the form the
		// codec lists it.
		template <class Codec>
		[[nodiscard]] bool ListsExtension(const Codec& codec, const StringView extension)
		{
			const auto& extensions = codec.fileExtensions();
			return std::any_of(extensions.begin(), extensions.end(),
				[extension](const String& e) { return (StringView{ e } == extension); });
		}
	}

	// The pointer must not be null, since the searches over the list dereference each entry.
	void ImageDecoderRegistry::append(std::unique_ptr<IImageDecoder> decoder)
	{
		m_decoders.push_back(std::move(decoder));
	}

	// The pointer is moved from only after both tests pass, which is what leaves a refused decoder
	// with the caller. Testing for null first also makes the name() call valid.
	bool ImageDecoderRegistry::add(std::unique_ptr<IImageDecoder>& decoder)
	{
		if (!decoder || HasName(m_decoders, decoder->name()))
		{
			return false;
		}
		m_decoders.push_back(std::move(decoder));
		return true;
	}

	void ImageDecoderRegistry::remove(const StringView name)
	{
		RemoveName(m_decoders, name);
	}

	const IImageDecoder* ImageDecoderRegistry::choose(
		IReader& reader, const StringView path, const ImageFormat format) const
	{
		// A match here returns before the reader is touched. A format that no registered decoder
		// reports is not an error: control falls through to detection by content and then by
		// extension.
		if (format != ImageFormat::Unspecified)
		{
			for (const auto& decoder : m_decoders)
			{
				if (decoder->imageFormat() == format)
				{
					return decoder.get();
				}
			}
		}

		// Detection must not consume input, because the chosen decoder is handed this same reader
		// afterwards. A reader that cannot peek therefore gets no decoder, even if the path's
		// extension would match.
		if (!reader.isOpen() || !reader.supportsPeek())
		{
			return nullptr;
		}

		uint8 header[16] = {};
		// The cast keeps the comparison signed, so a negative count is also taken as too short;
		// against a plain sizeof it could convert to a huge unsigned value and pass. A source with
		// fewer than 16 bytes left ends here, before the signature and extension tests.
		if (reader.peek(header, sizeof(header)) < static_cast<int64>(sizeof(header)))
		{
			return nullptr;
		}

		// Content is tried before the name, so PNG data stored as "a.jpg" goes to the decoder that
		// recognises its bytes.
		for (const auto& decoder : m_decoders)
		{
			if (decoder->matchesSignature(header))
			{
				return decoder.get();
			}
		}

		// A reader that did not come from a named file may have no path, which leaves nothing more
		// to go by.
		if (path.isEmpty())
		{
			return nullptr;
		}

		const String extension = FileSystem::Extension(path);
		for (const auto& decoder : m_decoders)
		{
			if (ListsExtension(*decoder, extension))
			{
				return decoder.get();
			}
		}
		return nullptr;
	}

	Optional<ImageInfo> ImageDecoderRegistry::getImageInfo(
		IReader& reader, const StringView path, const ImageFormat format) const
	{
		// choose has at most peeked, so the decoder starts at the position where the caller left
		// the reader.
		if (const IImageDecoder* decoder = choose(reader, path, format))
		{
			return decoder->getImageInfo(reader, path);
		}
		return none;
	}

	Image ImageDecoderRegistry::decode(IReader& reader, const StringView path, const ImageFormat format) const
	{
		// Without a fitting decoder the result is a default-constructed Image and nothing is
		// thrown from here.
		if (const IImageDecoder* decoder = choose(reader, path, format))
		{
			return decoder->decode(reader, path);
		}
		return {};
	}

	Grid<uint16> ImageDecoderRegistry::decodeGrey16(
		IReader& reader, const StringView path, const ImageFormat format) const
	{
		if (const IImageDecoder* decoder = choose(reader, path, format))
		{
			return decoder->decodeGrey16(reader, path);
		}
		return {};
	}

	void ImageEncoderRegistry::append(std::unique_ptr<IImageEncoder> encoder)
	{
		m_encoders.push_back(std::move(encoder));
	}

	// Same contract as the decoder list: null and duplicate names are refused before the move, so
	// the caller's pointer stays intact.
	bool ImageEncoderRegistry::add(std::unique_ptr<IImageEncoder>& encoder)
	{
		if (!encoder || HasName(m_encoders, encoder->name()))
		{
			return false;
		}
		m_encoders.push_back(std::move(encoder));
		return true;
	}

	void ImageEncoderRegistry::remove(const StringView name)
	{
		RemoveName(m_encoders, name);
	}

	String ImageEncoderRegistry::encoderNameFromExtension(const StringView extension) const
	{
		// Returns early so that a path without an extension cannot match an encoder by accident.
		if (extension.isEmpty())
		{
			return {};
		}
		for (const auto& encoder : m_encoders)
		{
			if (ListsExtension(*encoder, extension))
			{
				// Copied into a String, so the name stays valid even if the encoder is removed
				// later.
				return String{ encoder->name() };
			}
		}
		return {};
	}

	// The pointer is borrowed. It survives growth of the list, since the list holds pointers to
	// the encoders, but not removal of that encoder.
	const IImageEncoder* ImageEncoderRegistry::find(const StringView name) const noexcept
	{
		for (const auto& encoder : m_encoders)
		{
			if (encoder->name() == name)
			{
				return encoder.get();
			}
		}
		return nullptr;
	}

	bool ImageEncoderRegistry::save(const Image& image, const StringView encoderName, const StringView path) const
	{
		const IImageEncoder* encoder = find(encoderName);
		// An unknown name, the empty one from a failed extension lookup included, normally finds
		// nothing and gives false without touching the path.
		return (encoder && encoder->save(image, path));
	}

	ByteBuffer ImageEncoderRegistry::encode(const Image& image, const StringView encoderName) const
	{
		if (const IImageEncoder* encoder = find(encoderName))
		{
			return encoder->encode(image);
		}
		return {};
	}

	// Writes through the encoder's writer overload of save; with an unknown name the writer is
	// left untouched.
	bool ImageEncoderRegistry::encode(const Image& image, const StringView encoderName, IWriter& writer) const
	{
		const IImageEncoder* encoder = find(encoderName);
		return (encoder && encoder->save(image, writer));
	}

	bool IsReadablePath(const StringView path) noexcept
	{
		try
		{
			// A resource path is looked up among the resources and not on disk. The function is
			// noexcept, so anything thrown by these queries has to be caught here or it would end
			// the program.
			return (FileSystem::IsResourcePath(path) ? FileSystem::IsResource(path) : FileSystem::IsFile(path));
		}
		catch (...)
		{
			// A status that cannot be read: let the reader try, and report, as for any other file.
			return true;
		}
	}

	// The engine's order: BMP, PNG, JPEG, WebP, TGA, TIFF, SVG, GIF, PPM.
	void RegisterDefaultImageDecoders(ImageDecoderRegistry& registry)
	{
		// Position in this list is priority in choose. append makes no name check, so filling the
		// same registry twice would leave two decoders of each kind.
		registry.append(std::make_unique<BMPDecoder>());
		registry.append(std::make_unique<PNGDecoder>());
		registry.append(std::make_unique<JPEGDecoder>());
		registry.append(std::make_unique<WebPDecoder>());
		registry.append(std::make_unique<TGADecoder>());
		registry.append(std::make_unique<TIFFDecoder>());
		registry.append(std::make_unique<SVGDecoder>());
		registry.append(std::make_unique<GIFDecoder>());
		registry.append(std::make_unique<PPMDecoder>());
	}

	// The engine's order: BMP, PNG, JPEG, WebP, TGA, GIF, PPM.
	void RegisterDefaultImageEncoders(ImageEncoderRegistry& registry)
	{
		// TIFF and SVG have decoders but no default encoder; one has to be registered through add
		// before such a file can be saved.
		registry.append(std::make_unique<BMPEncoder>());
		registry.append(std::make_unique<PNGEncoder>());
		registry.append(std::make_unique<JPEGEncoder>());
		registry.append(std::make_unique<WebPEncoder>());
		registry.append(std::make_unique<TGAEncoder>());
		registry.append(std::make_unique<GIFEncoder>());
		registry.append(std::make_unique<PPMEncoder>());
	}
}
