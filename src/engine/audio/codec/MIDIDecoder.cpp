/*
 * Turns Standard MIDI data into a wave by having the SoundFont component render it. The decode
 * overloads all go through one template and differ only in the source, a reader or a path, and in
 * whether a failure cause is passed along.
 */
#include "engine/audio/codec/MIDIDecoder.hpp"
#include <cstring>
#include "engine/audio/IVelkorSoundFont.hpp"
#include "engine/audio/Wave.hpp"
#include "engine/audio/detail/AudioComponents.hpp"

namespace vlk
{
	namespace
	{
		constexpr uint32 MIDISampleRate = 44100;

		constexpr Duration MIDITail{ 0.5 };

		// `failure` is either empty or one AudioDecodeFailure, forwarded as the last argument.
		template <class Source, class... Failure>
		[[nodiscard]] Wave Render(Source&& source, Failure&... failure)
		{
			const auto* soundFont = detail::AudioComponent<IVelkorSoundFont>();
			if (!soundFont)
			{
				return {};
			}
			// The notes played are of no use to a plain decode.
			MIDINoteLists notes;
			return soundFont->renderMIDI(source, notes, MIDISampleRate, MIDITail, failure...);
		}
	}

	StringView MIDIDecoder::name() const
	{
		return U"MIDI";
	}

	bool MIDIDecoder::matchesSignature(const uint8 (&header)[HeaderSize]) const
	{
		// The format word is big-endian: header[8] is its high byte and must be 0, so 00 01 passes
		// and 00 03 does not.
		return ((std::memcmp(header, "MThd\0\0\0\x06", 8) == 0) && (header[8] == 0) && (header[9] <= 2));
	}

	const Array<String>& MIDIDecoder::fileExtensions() const
	{
		static const Array<String> extensions{ U"mid" };
		return extensions;
	}

	AudioFormat MIDIDecoder::format() const noexcept
	{
		return AudioFormat::MIDI;
	}

	Wave MIDIDecoder::decode(IReader& reader, StringView) const
	{
		return Render(reader);
	}

	Wave MIDIDecoder::decode(IReader& reader, StringView, AudioDecodeFailure& failure) const
	{
		return Render(reader, failure);
	}

	Wave MIDIDecoder::decode(const StringView path) const
	{
		return Render(path);
	}
}
