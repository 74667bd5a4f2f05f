// The Standard MIDI File reader that the SoundFont component renders from: the header, every track chunk to the
// end of the file, and each track's channel and tempo events with running status (system-exclusive ones passed
// over), merged in time order and timed through the tempo map. The file is outside input: every length is checked
// against the bytes left before it is used, nothing is sized by a count read from the file, and a track that stops
// making sense ends there while the others still count.
#include "engine/audio/soundfont/MidiFileReader.hpp"
#include <algorithm>
#include <cstring>

namespace vlk::detail
{
	namespace
	{
		constexpr uint32 DefaultTempo = 500000;

		struct TimedMessage
		{
			uint64 tick = 0;
			MidiMessage message;
		};

		[[nodiscard]] uint32 BigEndian(const uint8* p, const std::size_t count) noexcept
		{
			uint32 value = 0;
			for (std::size_t i = 0; i < count; ++i)
			{
				value = (value << 8) | p[i];
			}
			return value;
		}

		/// Reads one track's events until its end, or until it stops making sense.
		class TrackReader
		{
		public:
			TrackReader(const uint8* begin, const uint8* end) noexcept
				: m_p{ begin },
				  m_end{ end }
			{}

			void read(Array<TimedMessage>& out)
			{
				uint64 tick = 0;
				uint8 running = 0;
				while (m_p < m_end)
				{
					uint32 delta = 0;
					if (!readVariable(delta) || (m_p >= m_end))
					{
						return;
					}
					tick += delta;
					uint8 status = *m_p;
					if (status & 0x80)
					{
						++m_p;
					}
					else if (running == 0)
					{
						return;
					}
					else
					{
						status = running;
					}

					if (status < 0xF0)
					{
						running = status;
						if (!readChannelMessage(status, tick, out))
						{
							return;
						}
					}
					else if (status == 0xFF)
					{
						if (!readMeta(tick, out))
						{
							return;
						}
					}
					else if ((status == 0xF0) || (status == 0xF7))
					{
						uint32 length = 0;
						if (!readVariable(length) || !skip(length))
						{
							return;
						}
					}
					else
					{
						// System common and real-time bytes have no place in a file.
						return;
					}
				}
			}

		private:
			const uint8* m_p;

			const uint8* m_end;

			/// At most four bytes; a fourth that continues is not a quantity of this format.
			bool readVariable(uint32& value) noexcept
			{
				value = 0;
				for (int i = 0; i < 4; ++i)
				{
					if (m_p >= m_end)
					{
						return false;
					}
					const uint8 byte = *m_p++;
					value = (value << 7) | (byte & 0x7F);
					if (!(byte & 0x80))
					{
						return true;
					}
				}
				return false;
			}

			bool skip(const uint32 length) noexcept
			{
				if (static_cast<std::size_t>(m_end - m_p) < length)
				{
					return false;
				}
				m_p += length;
				return true;
			}

			bool readChannelMessage(const uint8 status, const uint64 tick, Array<TimedMessage>& out)
			{
				const uint8 kind = (status >> 4);
				const std::size_t count = ((kind == 0xC) || (kind == 0xD)) ? 1 : 2;
				if (static_cast<std::size_t>(m_end - m_p) < count)
				{
					return false;
				}
				MidiMessage message;
				message.channel = (status & 0x0F);
				message.type = static_cast<MidiMessage::Type>(kind - 0x8);
				// A status byte where data belongs is kept to seven bits, so every value stays in range.
				message.data1 = (m_p[0] & 0x7F);
				message.data2 = (count == 2) ? (m_p[1] & 0x7F) : 0;
				m_p += count;
				if (message.type == MidiMessage::Type::PitchBend)
				{
					message.value = (message.data1 | (static_cast<uint32>(message.data2) << 7));
				}
				out.push_back({ tick, message });
				return true;
			}

			bool readMeta(const uint64 tick, Array<TimedMessage>& out)
			{
				if (m_p >= m_end)
				{
					return false;
				}
				const uint8 type = *m_p++;
				uint32 length = 0;
				if (!readVariable(length) || (static_cast<std::size_t>(m_end - m_p) < length))
				{
					return false;
				}
				if (type == 0x2F)
				{
					// End of track.
					return false;
				}
				if ((type == 0x51) && (length >= 3))
				{
					MidiMessage message;
					message.type = MidiMessage::Type::SetTempo;
					message.value = BigEndian(m_p, 3);
					out.push_back({ tick, message });
				}
				m_p += length;
				return true;
			}
		};
	}

	Optional<Array<MidiMessage>> ReadMidiFile(const std::span<const uint8> bytes)
	{
		const uint8* data = bytes.data();
		const std::size_t size = bytes.size();
		if ((size < 14) || (std::memcmp(data, "MThd", 4) != 0))
		{
			return none;
		}
		const uint32 headerLength = BigEndian(data + 4, 4);
		if ((headerLength < 6) || ((size - 8) < headerLength))
		{
			return none;
		}
		const uint32 format = BigEndian(data + 8, 2);
		const uint32 division = BigEndian(data + 12, 2);
		if (2 < format)
		{
			return none;
		}
		// Metrical: ticks per quarter note. SMPTE: frames per second (negative) and ticks per frame.
		double smpteMillisecondsPerTick = 0.0;
		if (division & 0x8000)
		{
			const int framesPerSecond = -static_cast<int>(static_cast<int8>(division >> 8));
			const uint32 ticksPerFrame = (division & 0xFF);
			if ((framesPerSecond <= 0) || (ticksPerFrame == 0))
			{
				return none;
			}
			// 29 stands for 29.97 frames per second (drop frame).
			const double rate = (framesPerSecond == 29) ? 29.97 : framesPerSecond;
			smpteMillisecondsPerTick = 1000.0 / (rate * ticksPerFrame);
		}
		else if (division == 0)
		{
			return none;
		}

		// Every chunk to the end of the file, whatever the header's track count says; a chunk cut short by the end
		// of the file is read up to it.
		Array<TimedMessage> timed;
		std::size_t pos = (8 + static_cast<std::size_t>(headerLength));
		while ((size - pos) >= 8)
		{
			const uint8* chunk = (data + pos);
			const std::size_t length = std::min<std::size_t>(BigEndian(chunk + 4, 4), (size - pos - 8));
			if (std::memcmp(chunk, "MTrk", 4) == 0)
			{
				TrackReader{ chunk + 8, chunk + 8 + length }.read(timed);
			}
			pos += (8 + length);
		}
		if (timed.empty())
		{
			return none;
		}

		// Tracks were read in order, so a stable sort keeps track order, then file order, at equal ticks.
		std::stable_sort(
			timed.begin(), timed.end(), [](const TimedMessage& a, const TimedMessage& b) { return a.tick < b.tick; });

		// Ticks to milliseconds: with a metrical division each tempo change starts a segment at the time it falls,
		// and a message's time is its segment's start plus its ticks since the change at that tempo; an SMPTE
		// division gives every tick one fixed length.
		Array<MidiMessage> messages;
		messages.reserve(timed.size());
		uint32 tempo = DefaultTempo;
		uint64 tempoTick = 0;
		double tempoTime = 0.0;
		for (const TimedMessage& entry : timed)
		{
			MidiMessage message = entry.message;
			if (smpteMillisecondsPerTick != 0.0)
			{
				message.time = (static_cast<double>(entry.tick) * smpteMillisecondsPerTick);
			}
			else
			{
				message.time = tempoTime +
					(static_cast<double>(entry.tick - tempoTick) * tempo / (1000.0 * static_cast<double>(division)));
				if (message.type == MidiMessage::Type::SetTempo)
				{
					tempo = message.value;
					tempoTick = entry.tick;
					tempoTime = message.time;
				}
			}
			messages.push_back(message);
		}
		return messages;
	}
}
