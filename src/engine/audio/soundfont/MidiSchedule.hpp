// velkor: internal
#pragma once
#include <array>
#include <span>
#include "engine/audio/IVelkorSoundFont.hpp"
#include "engine/audio/soundfont/MidiFileReader.hpp"

namespace vlk::detail
{
	/// What a MIDI render does to its synthesizer.
	class IMidiSink
	{
	public:
		virtual ~IMidiSink() = default;

		virtual void noteOn(uint8 channel, uint8 key, uint8 velocity) = 0;
		virtual void noteOff(uint8 channel, uint8 key) = 0;
		virtual void controlChange(uint8 channel, uint8 controller, uint8 value) = 0;
		virtual void programChange(uint8 channel, uint8 program) = 0;
		virtual void pitchBend(uint8 channel, uint32 value) = 0;
	};

	/// The time loop of a MIDI render in blocks of 64 frames: before each block the clock moves on by one block and
	/// every message due by then is applied. It keeps the note lists (in frames of the output, from the start of
	/// the block a message was applied before) and sends a pitch bend only when the channel's value changes.
	class MidiSchedule
	{
	public:
		static constexpr uint32 BlockFrames = 64;

		/// `messages` (in time order) must outlive the schedule; `sampleRate` is above 0.
		MidiSchedule(std::span<const MidiMessage> messages, uint32 sampleRate, MIDINoteLists& notes) noexcept;

		/// The blocks of the loop: it ends with the one before which the last message is applied (at most 2^40).
		[[nodiscard]] uint64 blockCount() const noexcept { return m_blocks; }

		/// Applies the messages due before the next block.
		void applyNextBlock(IMidiSink& sink);

	private:
		struct NoteEntry
		{
			uint32 start = 0;
			bool active = false;
		};

		std::span<const MidiMessage> m_messages;

		MIDINoteLists& m_notes;

		double m_blockMilliseconds;

		uint64 m_blocks = 0;

		uint64 m_block = 0;

		std::size_t m_next = 0;

		std::array<std::array<NoteEntry, 128>, 16> m_table{};

		std::array<uint32, 16> m_pitchBend;

		void apply(const MidiMessage& message, uint32 position, IMidiSink& sink);
	};
}
