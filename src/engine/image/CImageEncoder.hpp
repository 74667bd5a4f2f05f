// velkor: internal
#pragma once
#include "engine/image/IVelkorImageEncoder.hpp"
#include "engine/image/ImageCodecRegistry.hpp"

namespace vlk
{
	// Encoder counterpart of the decoder component, with a separate registry held by value. Codecs
	// are chosen here by encoder name rather than by format; encoderNameFromExtension supplies
	// such a name when only a file extension is known.
	class CImageEncoder : public IVelkorImageEncoder
	{
	public:
		void init() override;

		[[nodiscard]] String encoderNameFromExtension(StringView extension) const override;

		bool save(const Image& image, StringView encoderName, StringView path) const override;

		[[nodiscard]] ByteBuffer encode(const Image& image, StringView encoderName) const override;

		bool encode(const Image& image, StringView encoderName, IWriter& writer) const override;

		bool add(std::unique_ptr<IImageEncoder>& encoder) override;

		void remove(StringView name) override;

		[[nodiscard]] const EncoderList& enumEncoder() const override;

	private:
		detail::ImageEncoderRegistry m_encoders;
	};
}
