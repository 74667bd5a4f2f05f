// velkor: internal
#pragma once
#include <array>
#include <cstddef>
#include "engine/audio/AudioDecodeFailure.hpp"
#include "engine/audio/GMInstrument.hpp"
#include "engine/audio/MIDINote.hpp"
#include "engine/core/Array.hpp"
#include "engine/core/Duration.hpp"
#include "engine/core/component/IVelkorComponent.hpp"
#include "engine/text/StringView.hpp"

namespace vlk
{
	class IReader;
	class Wave;

	/// The notes a MIDI render met, one list per MIDI channel.
	using MIDINoteLists = std::array<Array<MIDINote>, 16>;

	/// SoundFont component (engine slot 23): notes and MIDI files rendered into waves. Each call is independent,
	/// so calls may run on any thread.
	class IVelkorSoundFont : public IVelkorComponent
	{
	public:
		static constexpr std::size_t EngineSlot = ComponentSlot::SoundFont;

		virtual void init() = 0;

		/// One note held for `noteOn`, then released for `release`, at the rate; the empty wave when the SoundFont
		/// is not ready.
		[[nodiscard]] virtual Wave render(GMInstrument instrument, uint8 key, const Duration& noteOn,
			const Duration& release, double velocity, uint32 sampleRate) const = 0;

		/// A Standard MIDI File with `tail` of silence after its last event; the lists get the notes it played.
		[[nodiscard]] virtual Wave renderMIDI(
			IReader& reader, MIDINoteLists& notes, uint32 sampleRate, const Duration& tail) const = 0;

		[[nodiscard]] virtual Wave renderMIDI(
			StringView path, MIDINoteLists& notes, uint32 sampleRate, const Duration& tail) const = 0;

		/// As the reader form, telling a MIDI file it cannot render (the SoundFont is not ready or does not load,
		/// the render would be too long) from bytes that are no MIDI file: only for the former the cause is set,
		/// and nothing is logged.
		[[nodiscard]] virtual Wave renderMIDI(IReader& reader, MIDINoteLists& notes, uint32 sampleRate,
			const Duration& tail, AudioDecodeFailure& failure) const = 0;
	};
}
