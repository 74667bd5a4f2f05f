// velkor: internal
#pragma once
#include <cstddef>
#include <memory>
#include "engine/core/Array.hpp"
#include "engine/core/Grid.hpp"
#include "engine/core/component/IVelkorComponent.hpp"
#include "engine/core/Optional.hpp"
#include "engine/image/IImageDecoder.hpp"
#include "engine/image/ImageFormat.hpp"

namespace vlk
{
	class IReader;
	class Image;

	/// Image decoder component (engine slot 38): the registered decoders in a fixed order, and the choice of a
	/// decoder by format, then by the first 16 bytes, then by the path's extension.
	class IVelkorImageDecoder : public IVelkorComponent
	{
	public:
		static constexpr std::size_t EngineSlot = ComponentSlot::ImageDecoder;

		using DecoderList = Array<std::unique_ptr<IImageDecoder>>;

		/// Registers the engine's decoders in their order.
		virtual void init() = 0;

		[[nodiscard]] virtual Optional<ImageInfo> getImageInfo(
			IReader& reader, StringView path, ImageFormat format) const = 0;

		[[nodiscard]] virtual Image decode(IReader& reader, StringView path, ImageFormat format) const = 0;

		[[nodiscard]] virtual Grid<uint16> decodeGrey16(IReader& reader, StringView path, ImageFormat format) const = 0;

		/// Takes the decoder unless one of exactly that name is registered; then false, and it stays the caller's.
		virtual bool add(std::unique_ptr<IImageDecoder>& decoder) = 0;

		/// Deletes every decoder of that name.
		virtual void remove(StringView name) = 0;

		[[nodiscard]] virtual const DecoderList& enumDecoder() const = 0;
	};
}
