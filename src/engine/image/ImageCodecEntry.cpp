/*
 * Turns calls that name a path and a format into calls on the engine's decoder and encoder
 * components, which do the actual work. On the decode side, WithReader looks up the component,
 * opens the path and passes both to a lambda that picks the member to call. On the encode side,
 * the format or else the path's extension becomes an encoder name first. The component is looked
 * up anew on each call, so a call before start-up or after teardown gives an empty result or
 * false.
 */
#include "engine/core/component/EngineComponents.hpp"
#include "engine/fs/BinaryReader.hpp"
#include "engine/fs/ByteBuffer.hpp"
#include "engine/fs/FileSystem.hpp"
#include "engine/image/IVelkorImageDecoder.hpp"
#include "engine/image/IVelkorImageEncoder.hpp"
#include "engine/image/Image.hpp"
#include "engine/image/ImageDecoder.hpp"
#include "engine/image/ImageEncoder.hpp"
#include "engine/image/ImageCodecRegistry.hpp"

namespace vlk
{
	namespace
	{
		/// The component, or null before start-up and after teardown.
		template <class Interface>
		[[nodiscard]] Interface* Component() noexcept
		{
			return detail::EngineComponent<Interface>();
		}
	}

	namespace ImageDecoder
	{
		namespace
		{
			/// Opens the path and hands the reader to the decoder component; `Result{}` when either is missing.
			template <class Result, class Call>
			[[nodiscard]] Result WithReader(const StringView path, Call&& call)
			{
				auto* decoders = Component<IVelkorImageDecoder>();
				if (!decoders || !detail::IsReadablePath(path))
				{
					return Result{};
				}
				BinaryReader reader{ path };
				if (!reader.isOpen())
				{
					return Result{};
				}
				// The reader lives in this frame and closes on return, so a result must not refer
				// back to it.
				return call(*decoders, reader);
			}
		}

		Image Decode(const StringView path, const ImageFormat format)
		{
			return WithReader<Image>(
				path, [&](const IVelkorImageDecoder& d, IReader& r) { return d.decode(r, path, format); });
		}

		Optional<ImageInfo> GetImageInfo(const StringView path, const ImageFormat format)
		{
			return WithReader<Optional<ImageInfo>>(
				path, [&](const IVelkorImageDecoder& d, IReader& r) { return d.getImageInfo(r, path, format); });
		}

		Grid<uint16> DecodeGrey16(const StringView path, const ImageFormat format)
		{
			return WithReader<Grid<uint16>>(
				path, [&](const IVelkorImageDecoder& d, IReader& r) { return d.decodeGrey16(r, path, format); });
		}
	}

	namespace ImageEncoder
	{
		namespace
		{
			// A given format wins over the path: saving as PNG to "a.jpg" looks for the PNG
			// encoder.
			[[nodiscard]] String EncoderName(
				const IVelkorImageEncoder& encoders, const ImageFormat format, const StringView path)
			{
				if (format != ImageFormat::Unspecified)
				{
					return String{ ImageFormatName(format) };
				}
				return encoders.encoderNameFromExtension(FileSystem::Extension(path));
			}
		}

		bool Save(const Image& image, const ImageFormat format, const StringView path)
		{
			auto* encoders = Component<IVelkorImageEncoder>();
			// EncoderName takes the component by reference, so the null test has to come first.
			if (image.isEmpty() || !encoders)
			{
				return false;
			}
			return encoders->save(image, EncoderName(*encoders, format, path), path);
		}

		ByteBuffer Encode(const Image& image, const ImageFormat format)
		{
			auto* encoders = Component<IVelkorImageEncoder>();
			if (image.isEmpty() || !encoders)
			{
				return {};
			}
			// With no path to take an extension from, the format alone names the encoder.
			return encoders->encode(image, ImageFormatName(format));
		}
	}
}
