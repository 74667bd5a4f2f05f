// velkor: internal
#pragma once
#include <span>
#include "engine/core/Array.hpp"
#include "engine/core/Optional.hpp"
#include "engine/core/Types.hpp"

namespace vlk::detail
{
	/// One event of a Standard MIDI File that a render may act on, at its time from the start of the file.
	struct MidiMessage
	{
		enum class Type : uint8
		{
			NoteOff,
			NoteOn,
			KeyPressure,
			ControlChange,
			ProgramChange,
			ChannelPressure,
			PitchBend,
			SetTempo,
		};

		/// Milliseconds from the start, through the tempo map.
		double time = 0.0;

		Type type = Type::NoteOff;

		uint8 channel = 0;

		/// The key, controller or program.
		uint8 data1 = 0;

		/// The velocity, controller value or pressure.
		uint8 data2 = 0;

		/// The 14-bit pitch-bend value (8192 is the centre), or the tempo in microseconds per quarter note.
		uint32 value = 0;
	};

	/// The channel and tempo messages of a Standard MIDI File (formats 0 to 2), all tracks merged in time order; none
	/// when the bytes are not such a file or hold no message. A track that turns bad ends there; the others count.
	/// Reads only inside `bytes` and allocates in proportion to them.
	[[nodiscard]] Optional<Array<MidiMessage>> ReadMidiFile(std::span<const uint8> bytes);
}
