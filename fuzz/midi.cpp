// replay-area: audio
// The Standard MIDI File reader and the block schedule of a MIDI render, without the synthesizer: messages come out
// in time order with valid channels and values, and every listed note lies inside the rendered blocks.
#include "FuzzTarget.hpp"
#include <span>
#include "engine/audio/soundfont/MidiFileReader.hpp"
#include "engine/audio/soundfont/MidiSchedule.hpp"

namespace
{
	class NullSink final : public vlk::detail::IMidiSink
	{
	public:
		void noteOn(vlk::uint8 channel, vlk::uint8 key, vlk::uint8 velocity) override
		{
			VELKOR_FUZZ_CHECK((channel < 16) && (key < 128) && (0 < velocity) && (velocity < 128));
		}

		void noteOff(vlk::uint8 channel, vlk::uint8 key) override { VELKOR_FUZZ_CHECK((channel < 16) && (key < 128)); }

		void controlChange(vlk::uint8 channel, vlk::uint8 controller, vlk::uint8 value) override
		{
			VELKOR_FUZZ_CHECK((channel < 16) && (controller < 128) && (value < 128));
		}

		void programChange(vlk::uint8 channel, vlk::uint8 program) override
		{
			VELKOR_FUZZ_CHECK((channel < 16) && (program < 128));
		}

		void pitchBend(vlk::uint8 channel, vlk::uint32 value) override
		{
			VELKOR_FUZZ_CHECK((channel < 16) && (value < 16384));
		}
	};
}

VELKOR_FUZZ_TARGET(midi)
{
	using namespace vlk;
	const auto messages = detail::ReadMidiFile(std::span<const uint8>{ data, size });
	if (!messages)
	{
		return;
	}
	VELKOR_FUZZ_CHECK(!messages->empty());
	VELKOR_FUZZ_CHECK(messages->size() <= size);
	double previous = 0.0;
	for (const detail::MidiMessage& message : *messages)
	{
		VELKOR_FUZZ_CHECK((previous <= message.time) && (message.channel < 16));
		previous = message.time;
	}
	// A render refuses a timeline past an hour; ten minutes keep the fuzzer quick.
	constexpr uint32 Rate = 8000;
	MIDINoteLists notes;
	detail::MidiSchedule schedule{ *messages, Rate, notes };
	if ((schedule.blockCount() * detail::MidiSchedule::BlockFrames) > (600u * Rate))
	{
		return;
	}
	NullSink sink;
	for (uint64 i = 0; i < schedule.blockCount(); ++i)
	{
		schedule.applyNextBlock(sink);
	}
	const uint64 frames = (schedule.blockCount() * detail::MidiSchedule::BlockFrames);
	for (const Array<MIDINote>& list : notes)
	{
		for (const MIDINote& note : list)
		{
			VELKOR_FUZZ_CHECK((note.key < 128) && ((static_cast<uint64>(note.start) + note.length) < frames));
		}
	}
}
