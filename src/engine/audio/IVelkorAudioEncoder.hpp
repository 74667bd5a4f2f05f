// velkor: internal
#pragma once
#include <cstddef>
#include <memory>
#include "engine/audio/IAudioEncoder.hpp"
#include "engine/core/Array.hpp"
#include "engine/core/component/IVelkorComponent.hpp"

namespace vlk
{
	/// Audio encoder registry (engine slot 20): the encoders in priority order, chosen by exact name. No lock, as
	/// for the decoders.
	class IVelkorAudioEncoder : public IVelkorComponent
	{
	public:
		static constexpr std::size_t EngineSlot = ComponentSlot::AudioEncoder;

		using EncoderList = Array<std::unique_ptr<IAudioEncoder>>;

		/// Registers WAVE, then OggVorbis.
		virtual void init() = 0;

		/// The first encoder listing exactly that (lower-case) extension; "" for an empty one or none.
		[[nodiscard]] virtual String encoderNameFor(StringView extension) const = 0;

		/// False when no encoder has the name; else the encoder's result.
		virtual bool save(const Wave& wave, StringView encoderName, StringView path) const = 0;

		[[nodiscard]] virtual ByteBuffer encode(const Wave& wave, StringView encoderName) const = 0;

		virtual bool encode(const Wave& wave, StringView encoderName, IWriter& writer) const = 0;

		/// As for decoders: a null or same-named encoder is refused and stays the caller's.
		virtual bool add(std::unique_ptr<IAudioEncoder>& encoder) = 0;

		virtual void remove(StringView name) = 0;

		[[nodiscard]] virtual const EncoderList& encoders() const noexcept = 0;
	};
}
