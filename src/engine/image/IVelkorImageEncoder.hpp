// velkor: internal
#pragma once
#include <cstddef>
#include <memory>
#include "engine/core/Array.hpp"
#include "engine/core/component/IVelkorComponent.hpp"
#include "engine/image/IImageEncoder.hpp"
#include "engine/text/String.hpp"

namespace vlk
{
	class ByteBuffer;
	class IWriter;
	class Image;

	/// Image encoder component (engine slot 37): the registered encoders in a fixed order, chosen by exact name.
	class IVelkorImageEncoder : public IVelkorComponent
	{
	public:
		static constexpr std::size_t EngineSlot = ComponentSlot::ImageEncoder;

		using EncoderList = Array<std::unique_ptr<IImageEncoder>>;

		/// Registers the engine's encoders in their order.
		virtual void init() = 0;

		/// The first encoder listing exactly that extension; "" for none.
		[[nodiscard]] virtual String encoderNameFromExtension(StringView extension) const = 0;

		virtual bool save(const Image& image, StringView encoderName, StringView path) const = 0;

		[[nodiscard]] virtual ByteBuffer encode(const Image& image, StringView encoderName) const = 0;

		virtual bool encode(const Image& image, StringView encoderName, IWriter& writer) const = 0;

		virtual bool add(std::unique_ptr<IImageEncoder>& encoder) = 0;

		virtual void remove(StringView name) = 0;

		[[nodiscard]] virtual const EncoderList& enumEncoder() const = 0;
	};
}
