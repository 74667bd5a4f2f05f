// velkor: internal
#pragma once
#include <cstddef>
#include <memory>
#include "engine/audio/IAudioDecoder.hpp"
#include "engine/core/Array.hpp"
#include "engine/core/component/IVelkorComponent.hpp"

namespace vlk
{
	/// Audio decoder registry (engine slot 21): the decoders in priority order, and the choice of one by the format
	/// asked for, then the file's first 48 bytes, then the hint's extension. It takes no lock: decoding may run on
	/// any thread, but add and remove must not run while another thread decodes.
	class IVelkorAudioDecoder : public IVelkorComponent
	{
	public:
		static constexpr std::size_t EngineSlot = ComponentSlot::AudioDecoder;

		using DecoderList = Array<std::unique_ptr<IAudioDecoder>>;

		/// Registers WAVE, OggVorbis, Opus, MIDI, MP3, AAC, WMA and FLAC, in that order.
		virtual void init() = 0;

		/// The format of the first decoder whose signature matches the first 48 bytes; `Unknown` when none does or
		/// the reader gives no header (closed, no peeking, under 16 bytes).
		[[nodiscard]] virtual AudioFormat detectFormat(IReader& reader) const = 0;

		/// The named decoder's result with an empty hint; the empty wave when none has that name.
		[[nodiscard]] virtual Wave decodeWith(IReader& reader, StringView name) const = 0;

		/// A requested format wins, with no fallback; otherwise signature, then extension.
		[[nodiscard]] virtual Wave decode(IReader& reader, StringView hint, AudioFormat format) const = 0;

		/// As above, with the chosen decoder's account of an empty wave; the cause stays empty when none fits.
		[[nodiscard]] virtual Wave decode(
			IReader& reader, StringView hint, AudioFormat format, AudioDecodeFailure& failure) const = 0;

		/// Takes the decoder unless it is null or one of exactly that name is registered; then false, and it stays
		/// the caller's.
		virtual bool add(std::unique_ptr<IAudioDecoder>& decoder) = 0;

		/// Deletes every decoder of that name; the others keep their order.
		virtual void remove(StringView name) = 0;

		[[nodiscard]] virtual const DecoderList& decoders() const noexcept = 0;
	};
}
