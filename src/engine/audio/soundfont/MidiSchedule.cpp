/*
 * Turns time-ordered messages into sink calls, block by block, and pairs note ons with note offs
 * into the note lists. The constructor fixes how many blocks reach the last message. Each
 * applyNextBlock call then advances the clock one block and resumes at the first message not yet
 * applied.
 */
#include "engine/audio/soundfont/MidiSchedule.hpp"
#include <cmath>

namespace vlk::detail
{
	namespace
	{
		constexpr uint32 PitchBendCentre = 8192;

		constexpr uint8 ResetAllControllers = 121;

		constexpr double MaxBlocks = 1099511627776.0;
	}

	MidiSchedule::MidiSchedule(
		const std::span<const MidiMessage> messages, const uint32 sampleRate, MIDINoteLists& notes) noexcept
		: m_messages{ messages },
		  m_notes{ notes },
		  m_blockMilliseconds{ (BlockFrames * 1000.0) / sampleRate }
	{
		m_pitchBend.fill(PitchBendCentre);
		if (messages.empty())
		{
			return;
		}
		// The clock before block k (from 1) is k blocks; it is computed by multiplying, so it does not drift.
		const double last = std::max(messages.back().time, 0.0);
		// Past 2^40 blocks (years at any rate) the count only has to be too long to render.
		double blocks = std::max(std::ceil(last / m_blockMilliseconds), 1.0);
		// The division can round either way, so the count is stepped to the smallest whose
		// product, the same one applyNextBlock computes, reaches the last message; one block short
		// would leave it unapplied.
		if (blocks < MaxBlocks)
		{
			while ((blocks * m_blockMilliseconds) < last)
			{
				++blocks;
			}
			while ((1.0 < blocks) && (last <= ((blocks - 1.0) * m_blockMilliseconds)))
			{
				--blocks;
			}
		}
		m_blocks = static_cast<uint64>(std::min(blocks, MaxBlocks));
	}

	void MidiSchedule::applyNextBlock(IMidiSink& sink)
	{
		// Taken before the increment, so the position is the block's start and the clock its end.
		// At 48000 Hz a message at 2 ms misses block 0 (clock 1.33) and falls in block 1 (2.67),
		// at frame 64.
		const uint32 position = static_cast<uint32>(m_block * BlockFrames);
		++m_block;
		const double clock = (static_cast<double>(m_block) * m_blockMilliseconds);
		while ((m_next < m_messages.size()) && (m_messages[m_next].time <= clock))
		{
			apply(m_messages[m_next], position, sink);
			++m_next;
		}
	}

	void MidiSchedule::apply(const MidiMessage& message, const uint32 position, IMidiSink& sink)
	{
		const uint8 channel = (message.channel & 0x0F);
		switch (message.type)
		{
		case MidiMessage::Type::NoteOn:
			if (message.data2 != 0)
			{
				sink.noteOn(channel, message.data1, message.data2);
				NoteEntry& entry = m_table[channel][message.data1 & 0x7F];
				// A repeated note on keeps the first start, so the next note off closes a single
				// note.
				if (!entry.active)
				{
					entry = { position, true };
				}
				break;
			}
			[[fallthrough]];
		case MidiMessage::Type::NoteOff:
		{
			sink.noteOff(channel, message.data1);
			NoteEntry& entry = m_table[channel][message.data1 & 0x7F];
			if (entry.active)
			{
				m_notes[channel].push_back(
					MIDINote{ static_cast<uint8>(message.data1 & 0x7F), entry.start, (position - entry.start) });
				entry.active = false;
			}
			break;
		}
		case MidiMessage::Type::ControlChange:
			sink.controlChange(channel, message.data1, message.data2);
			if (message.data1 == ResetAllControllers)
			{
				// The synthesizer centres the wheel again.
				m_pitchBend[channel] = PitchBendCentre;
			}
			break;
		case MidiMessage::Type::ProgramChange:
			sink.programChange(channel, message.data1);
			break;
		case MidiMessage::Type::PitchBend:
			if (message.value != m_pitchBend[channel])
			{
				m_pitchBend[channel] = message.value;
				sink.pitchBend(channel, message.value);
			}
			break;
		// Tempo is already in the message times; key and channel pressure are not passed on.
		default:
			break;
		}
	}
}
