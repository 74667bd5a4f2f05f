// velkor: internal
#pragma once
#include "engine/audio/IVelkorSoundFont.hpp"

namespace vlk
{
	/// Placeholder SoundFont component: answers as a SoundFont that is not ready, with the empty wave.
	class CSoundFont : public IVelkorSoundFont
	{
	public:
		void init() override {}

		[[nodiscard]] Wave render(GMInstrument instrument, uint8 key, const Duration& noteOn, const Duration& release,
			double velocity, uint32 sampleRate) const override;

		[[nodiscard]] Wave renderMIDI(
			IReader& reader, MIDINoteLists& notes, uint32 sampleRate, const Duration& tail) const override;

		[[nodiscard]] Wave renderMIDI(
			StringView path, MIDINoteLists& notes, uint32 sampleRate, const Duration& tail) const override;
	};
}
