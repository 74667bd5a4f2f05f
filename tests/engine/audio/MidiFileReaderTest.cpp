// The Standard MIDI File reader and the block schedule of a MIDI render, on files written by mido and on
// hand-made bytes.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "engine/audio/AudioTestSupport.hpp"
#include "engine/audio/soundfont/MidiFileReader.hpp"
#include "engine/audio/soundfont/MidiSchedule.hpp"
#include "engine/audio/synth/SynthTestSupport.hpp"

namespace vlk
{
	namespace
	{
		using Type = detail::MidiMessage::Type;

		[[nodiscard]] std::vector<uint8> Bytes(const std::string& text)
		{
			return { text.begin(), text.end() };
		}

		[[nodiscard]] Optional<Array<detail::MidiMessage>> ReadCase(const std::string& name)
		{
			const std::vector<uint8> bytes = Bytes(test::ReadFile(test::SynthCase(name)));
			EXPECT_FALSE(bytes.empty()) << name;
			return detail::ReadMidiFile(bytes);
		}

		/// A header (format, division) and the chunks after it.
		[[nodiscard]] std::vector<uint8> File(const int format, const uint16 division, const std::vector<uint8>& chunks)
		{
			std::vector<uint8> file{ 'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, static_cast<uint8>(format), 0, 1,
				static_cast<uint8>(division >> 8), static_cast<uint8>(division) };
			file.insert(file.end(), chunks.begin(), chunks.end());
			return file;
		}

		[[nodiscard]] std::vector<uint8> Track(const std::vector<uint8>& events, const uint32 declared = ~0u)
		{
			const uint32 length = (declared == ~0u) ? static_cast<uint32>(events.size()) : declared;
			std::vector<uint8> chunk{ 'M', 'T', 'r', 'k', static_cast<uint8>(length >> 24),
				static_cast<uint8>(length >> 16), static_cast<uint8>(length >> 8), static_cast<uint8>(length) };
			chunk.insert(chunk.end(), events.begin(), events.end());
			return chunk;
		}

		[[nodiscard]] std::vector<uint8> Join(std::initializer_list<std::vector<uint8>> parts)
		{
			std::vector<uint8> all;
			for (const auto& part : parts)
			{
				all.insert(all.end(), part.begin(), part.end());
			}
			return all;
		}

		// Note on and off of key 60 on channel 0, 96 ticks apart (100 ms at 480 ticks and 120 bpm).
		const std::vector<uint8> NoteOnOff{ 0x00, 0x90, 60, 100, 0x60, 0x80, 60, 0 };

		struct RecordingSink final : detail::IMidiSink
		{
			std::vector<std::string> calls;

			void noteOn(uint8 c, uint8 k, uint8 v) override { calls.push_back(fmt::format("on {} {} {}", c, k, v)); }
			void noteOff(uint8 c, uint8 k) override { calls.push_back(fmt::format("off {} {}", c, k)); }
			void controlChange(uint8 c, uint8 n, uint8 v) override
			{
				calls.push_back(fmt::format("cc {} {} {}", c, n, v));
			}
			void programChange(uint8 c, uint8 p) override { calls.push_back(fmt::format("program {} {}", c, p)); }
			void pitchBend(uint8 c, uint32 v) override { calls.push_back(fmt::format("bend {} {}", c, v)); }
		};
	}

	TEST(MidiFileReader, TicksBecomeMillisecondsThroughTheTempoMapAndSMPTEFrames)
	{
		struct Case
		{
			const char* file;
			std::vector<double> noteTimes;
		};
		// tempo.mid switches from 500000 to 250000 us a quarter after 480 ticks; smpte.mid counts 1 ms a tick and
		// ignores its tempo event.
		const Case cases[] = {
			{ "velocity0.mid", { 0.0, 500.0, 500.0, 750.0 } },
			{ "tempo.mid", { 0.0, 500.0, 500.0, 1000.0 } },
			{ "smpte.mid", { 0.0, 500.0 } },
		};
		for (const Case& c : cases)
		{
			const auto messages = ReadCase(c.file);
			ASSERT_TRUE(messages) << c.file;
			std::vector<double> times;
			for (const detail::MidiMessage& message : *messages)
			{
				if ((message.type == Type::NoteOn) || (message.type == Type::NoteOff))
				{
					times.push_back(message.time);
				}
			}
			ASSERT_EQ(times.size(), c.noteTimes.size()) << c.file;
			for (std::size_t i = 0; i < times.size(); ++i)
			{
				EXPECT_NEAR(times[i], c.noteTimes[i], 1e-9) << c.file << " note event " << i;
			}
		}
	}

	TEST(MidiFileReader, TracksMergeInTimeOrderAndTiesKeepTrackOrder)
	{
		// tracks.mid: a tempo track, then channel 0 (keys 60 and 64, 480 ticks each) and channel 1 (key 48 for 960).
		const auto messages = ReadCase("tracks.mid");
		ASSERT_TRUE(messages);
		std::vector<std::string> order;
		for (const detail::MidiMessage& m : *messages)
		{
			order.push_back(fmt::format("{}:{}:{}:{}", static_cast<int>(m.type), m.channel, m.data1, m.time));
		}
		const std::vector<std::string> expected{ "7:0:0:0", "1:0:60:0", "1:1:48:0", "0:0:60:500", "1:0:64:500",
			"0:0:64:1000", "0:1:48:1000" };
		EXPECT_EQ(order, expected);
	}

	TEST(MidiFileReader, RunningStatusTempoAndSkippedEvents)
	{
		// Running status after a note on; SysEx, a text meta and an unknown chunk are skipped by their lengths.
		const std::vector<uint8> events{ 0x00, 0xF0, 0x03, 1, 2, 0xF7, 0x00, 0xFF, 0x01, 0x02, 'h', 'i', 0x00, 0x90, 60,
			100, 0x60, 60, 0, 0x00, 0xFF, 0x51, 0x03, 0x03, 0xD0, 0x90, 0x60, 0xC3, 7, 0x00, 0xE2, 0x00, 0x40 };
		const auto file = File(0, 480, Join({ { 'X', 'F', 'I', 'R', 0, 0, 0, 2, 9, 9 }, Track(events) }));
		const auto messages = detail::ReadMidiFile(file);
		ASSERT_TRUE(messages);
		ASSERT_EQ(messages->size(), 5u);
		EXPECT_EQ((*messages)[1].type, Type::NoteOn);
		EXPECT_EQ((*messages)[1].data2, 0);
		EXPECT_NEAR((*messages)[1].time, 100.0, 1e-9);
		EXPECT_EQ((*messages)[2].type, Type::SetTempo);
		EXPECT_EQ((*messages)[2].value, 250000u);
		// 96 ticks at 250000 us a quarter after the tempo change.
		EXPECT_EQ((*messages)[3].type, Type::ProgramChange);
		EXPECT_EQ((*messages)[3].channel, 3);
		EXPECT_NEAR((*messages)[3].time, 150.0, 1e-9);
		EXPECT_EQ((*messages)[4].type, Type::PitchBend);
		EXPECT_EQ((*messages)[4].value, 8192u);
	}

	TEST(MidiFileReader, RefusesWhatIsNoMidiFile)
	{
		const std::vector<uint8> track = Track(NoteOnOff);
		std::vector<uint8> shortHeader = File(0, 480, track);
		shortHeader[7] = 5;
		std::vector<uint8> longHeader = File(0, 480, {});
		longHeader[7] = 200;
		std::vector<uint8> notMThd = File(0, 480, track);
		notMThd[0] = 'X';
		const std::vector<std::pair<const char*, std::vector<uint8>>> cases{
			{ "empty", {} },
			{ "not MThd", notMThd },
			{ "header length 5", shortHeader },
			{ "header past the end", longHeader },
			{ "format 3", File(3, 480, track) },
			{ "division 0", File(0, 0, track) },
			{ "SMPTE with 0 ticks a frame", File(0, 0xE700, track) },
			{ "no channel or tempo messages",
				File(0, 480, Track({ 0x00, 0xFF, 0x01, 0x01, 'x', 0x00, 0xFF, 0x2F, 0 })) },
			{ "no track", File(1, 480, {}) },
			{ "running status with none yet", File(0, 480, Track({ 0x00, 60, 100 })) },
		};
		for (const auto& [name, bytes] : cases)
		{
			EXPECT_FALSE(detail::ReadMidiFile(bytes)) << name;
		}
	}

	TEST(MidiFileReader, ABadTrackEndsThereAndTheOthersCount)
	{
		const std::vector<uint8> good = Track(NoteOnOff);
		struct Case
		{
			const char* name;
			std::vector<uint8> track;
			std::size_t messages;
		};
		const Case cases[] = {
			{ "five-byte delta", { 0x00, 0x90, 61, 100, 0x81, 0x81, 0x81, 0x81, 0x01, 0x80, 61, 0 }, 1 },
			{ "meta length past the chunk", { 0x00, 0x90, 61, 100, 0x00, 0xFF, 0x01, 0x7F, 'x' }, 1 },
			{ "SysEx length past the chunk", { 0x00, 0x90, 61, 100, 0x00, 0xF0, 0x20, 1 }, 1 },
			{ "system byte", { 0x00, 0x90, 61, 100, 0x00, 0xF8, 0x00, 0x80, 61, 0 }, 1 },
			{ "data cut short", { 0x00, 0x90, 61 }, 0 },
			{ "end of track", { 0x00, 0x90, 61, 100, 0x00, 0xFF, 0x2F, 0x00, 0x00, 0x80, 61, 0 }, 1 },
		};
		for (const Case& c : cases)
		{
			const auto messages = detail::ReadMidiFile(File(1, 480, Join({ Track(c.track), good })));
			ASSERT_TRUE(messages) << c.name;
			EXPECT_EQ(messages->size(), c.messages + 2) << c.name;
		}
		// A length past the end of the file reads to the end.
		const auto cut = detail::ReadMidiFile(File(0, 480, Track(NoteOnOff, 0x7FFFFFF0)));
		ASSERT_TRUE(cut);
		EXPECT_EQ(cut->size(), 2u);
	}

	TEST(MidiFileReader, AllocatesInProportionToTheFile)
	{
		// A forged track length and many events: the largest allocation is the message list itself.
		std::vector<uint8> events;
		for (int i = 0; i < 20000; ++i)
		{
			events.insert(events.end(), { 0x00, 0x90, 60, 100 });
		}
		const std::vector<uint8> file = File(0, 480, Track(events, 0xFFFFFFFF));
		const test::AllocationProbe probe;
		const auto messages = detail::ReadMidiFile(file);
		ASSERT_TRUE(messages);
		EXPECT_EQ(messages->size(), 20000u);
		EXPECT_LT(probe.largest(), 32 * file.size());
	}

	TEST(MidiSchedule, NotesAreListedInFramesOfTheBlockTheirMessagesWereAppliedBefore)
	{
		// velocity0.mid: key 60 from 0 to 500 ms (closed by velocity 0), key 62 from 500 to 750 ms. At 44100 Hz a
		// block is 1.4512 ms: 500 ms is due before block 345 (frame 22016), 750 ms before block 517.
		const auto messages = ReadCase("velocity0.mid");
		ASSERT_TRUE(messages);
		MIDINoteLists notes;
		detail::MidiSchedule schedule{ *messages, 44100, notes };
		EXPECT_EQ(schedule.blockCount(), 517u);
		RecordingSink sink;
		for (uint64 i = 0; i < schedule.blockCount(); ++i)
		{
			schedule.applyNextBlock(sink);
		}
		const std::vector<std::string> calls{ "on 0 60 100", "off 0 60", "on 0 62 100", "off 0 62" };
		EXPECT_EQ(sink.calls, calls);
		const Array<MIDINote> expected{ { 60, 0, 22016 }, { 62, 22016, 11008 } };
		EXPECT_EQ(notes[0], expected);
		for (std::size_t channel = 1; channel < 16; ++channel)
		{
			EXPECT_TRUE(notes[channel].empty()) << channel;
		}
	}

	TEST(MidiSchedule, PitchBendsOnlyWhenTheValueChangesAndRepeatedNotesOpenOnce)
	{
		// Bends to the centre (no change), up, up again (no change), then a reset of the controllers and up again;
		// a second note on of an open key, then note offs of a key never opened.
		const std::vector<uint8> events{ 0x00, 0xE0, 0x00, 0x40, 0x00, 0xE0, 0x00, 0x50, 0x00, 0xE0, 0x00, 0x50, 0x00,
			0xB0, 121, 0, 0x00, 0xE0, 0x00, 0x50, 0x00, 0x90, 64, 90, 0x61, 0x90, 64, 80, 0x61, 0x80, 64, 0, 0x00, 0x80,
			65, 0 };
		const auto messages = detail::ReadMidiFile(File(0, 480, Track(events)));
		ASSERT_TRUE(messages);
		MIDINoteLists notes;
		detail::MidiSchedule schedule{ *messages, 48000, notes };
		RecordingSink sink;
		for (uint64 i = 0; i < schedule.blockCount(); ++i)
		{
			schedule.applyNextBlock(sink);
		}
		const std::vector<std::string> calls{ "bend 0 10240", "cc 0 121 0", "bend 0 10240", "on 0 64 90", "on 0 64 80",
			"off 0 64", "off 0 65" };
		EXPECT_EQ(sink.calls, calls);
		// At 48000 Hz a block is 1.3333 ms: the note opens before block 1 and closes at 202.08 ms, before block 152.
		const Array<MIDINote> expected{ { 64, 0, 151 * 64 } };
		EXPECT_EQ(notes[0], expected);
	}
}
