// velkor: internal
#pragma once
#include <memory>
#include "engine/core/Array.hpp"
#include "engine/core/Grid.hpp"
#include "engine/core/Optional.hpp"
#include "engine/image/IImageDecoder.hpp"
#include "engine/image/IImageEncoder.hpp"
#include "engine/image/ImageFormat.hpp"

namespace vlk
{
	class ByteBuffer;
	class IReader;
	class IWriter;
	class Image;
}

namespace vlk::detail
{
	/// The ordered decoder list behind the image decoder component, with its choice rules: by format, then by
	/// the first 16 bytes, then by the path's extension.
	class ImageDecoderRegistry
	{
	public:
		using List = Array<std::unique_ptr<IImageDecoder>>;

		/// Appends without a name check (start-up registration).
		void append(std::unique_ptr<IImageDecoder> decoder);

		/// Appends and takes ownership unless a decoder of exactly that name is registered; then returns false
		/// and leaves `decoder` with the caller.
		bool add(std::unique_ptr<IImageDecoder>& decoder);

		/// As above; a refused temporary is the caller's to drop.
		bool add(std::unique_ptr<IImageDecoder>&& decoder) { return add(decoder); }

		/// Deletes every decoder of that name; the others keep their order.
		void remove(StringView name);

		[[nodiscard]] const List& decoders() const noexcept { return m_decoders; }

		/// The decoder for the reader: the first of the format, else by signature (a peek of 16 bytes), else by
		/// the path's extension; null when none fits.
		[[nodiscard]] const IImageDecoder* choose(IReader& reader, StringView path, ImageFormat format) const;

		[[nodiscard]] Optional<ImageInfo> getImageInfo(IReader& reader, StringView path, ImageFormat format) const;

		[[nodiscard]] Image decode(IReader& reader, StringView path, ImageFormat format) const;

		[[nodiscard]] Grid<uint16> decodeGrey16(IReader& reader, StringView path, ImageFormat format) const;

	private:
		List m_decoders;
	};

	/// The ordered encoder list behind the image encoder component; encoders are chosen by exact name.
	class ImageEncoderRegistry
	{
	public:
		using List = Array<std::unique_ptr<IImageEncoder>>;

		void append(std::unique_ptr<IImageEncoder> encoder);

		/// As for decoders: a refused encoder stays with the caller.
		bool add(std::unique_ptr<IImageEncoder>& encoder);

		bool add(std::unique_ptr<IImageEncoder>&& encoder) { return add(encoder); }

		void remove(StringView name);

		[[nodiscard]] const List& encoders() const noexcept { return m_encoders; }

		/// The first encoder listing exactly that extension; "" for an empty extension or no match.
		[[nodiscard]] String encoderNameFromExtension(StringView extension) const;

		[[nodiscard]] const IImageEncoder* find(StringView name) const noexcept;

		bool save(const Image& image, StringView encoderName, StringView path) const;

		[[nodiscard]] ByteBuffer encode(const Image& image, StringView encoderName) const;

		bool encode(const Image& image, StringView encoderName, IWriter& writer) const;

	private:
		List m_encoders;
	};

	/// Whether the path names an existing file, or an embedded resource; checked before a reader opens it, so that
	/// decoding a missing path gives its empty result without a message.
	[[nodiscard]] bool IsReadablePath(StringView path) noexcept;

	/// Fills the lists in the engine's registration order.
	void RegisterDefaultImageDecoders(ImageDecoderRegistry& registry);

	void RegisterDefaultImageEncoders(ImageEncoderRegistry& registry);
}
