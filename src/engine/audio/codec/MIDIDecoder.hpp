#pragma once
#include "engine/audio/IAudioDecoder.hpp"

namespace vlk
{
	/// Standard MIDI files, rendered by the SoundFont component at 44100 Hz with a 0.5-second tail.
	class MIDIDecoder : public IAudioDecoder
	{
	public:
		/// "MIDI".
		[[nodiscard]] StringView name() const override;
		/// "MThd" 00 00 00 06, then a format word of 0, 1 or 2.
		[[nodiscard]] bool matchesSignature(const uint8 (&header)[HeaderSize]) const override;
		/// "mid".
		[[nodiscard]] const Array<String>& fileExtensions() const override;
		[[nodiscard]] AudioFormat format() const noexcept override;
		[[nodiscard]] Wave decode(IReader& reader, StringView hint) const override;
		/// A MIDI file that the SoundFont cannot render (not ready, not loadable, too long) names that cause.
		[[nodiscard]] Wave decode(IReader& reader, StringView hint, AudioDecodeFailure& failure) const override;
		/// The SoundFont component reads the path itself.
		[[nodiscard]] Wave decode(StringView path) const override;
	};
}
