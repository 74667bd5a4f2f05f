// velkor: internal
#pragma once
#include "engine/image/IVelkorImageDecoder.hpp"
#include "engine/image/ImageCodecRegistry.hpp"

namespace vlk
{
	// Decoder component that owns its registry by value, so the registry lives exactly as long as
	// the component. Call init to have the default decoders registered; add and remove change the
	// same registry that the decoding calls consult.
	class CImageDecoder : public IVelkorImageDecoder
	{
	public:
		void init() override;

		[[nodiscard]] Optional<ImageInfo> getImageInfo(
			IReader& reader, StringView path, ImageFormat format) const override;

		[[nodiscard]] Image decode(IReader& reader, StringView path, ImageFormat format) const override;

		[[nodiscard]] Grid<uint16> decodeGrey16(IReader& reader, StringView path, ImageFormat format) const override;

		bool add(std::unique_ptr<IImageDecoder>& decoder) override;

		void remove(StringView name) override;

		[[nodiscard]] const DecoderList& enumDecoder() const override;

	private:
		detail::ImageDecoderRegistry m_decoders;
	};
}
