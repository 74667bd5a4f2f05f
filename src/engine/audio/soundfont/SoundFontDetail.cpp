// FluidSynth for the SoundFont component's renders: a bank loaded for one render from its bytes (a disk file is
// mapped) through a loader of our own that reads memory only, then synthesised offline on the calling thread into
// the wave. The bank and the MIDI file are outside input: the bytes pass the structure check before FluidSynth sees
// them, the memory loader refuses reads and seeks past the data, and each block of MIDI messages is held to a share
// of the synthesizer's voice queue, so a flood of notes cannot cost minutes and gigabytes of log.
#include "engine/audio/soundfont/SoundFontDetail.hpp"
#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fluidsynth.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include "engine/audio/Wave.hpp"
#include "engine/audio/soundfont/FluidSynthLog.hpp"
#include "engine/audio/soundfont/MidiSchedule.hpp"
#include "engine/audio/soundfont/SoundFontCheck.hpp"
#include "engine/core/log/EngineLog.hpp"
#include "engine/core/log/LibraryLog.hpp"
#include "engine/fs/ByteBuffer.hpp"

namespace vlk::SoundFont
{
	namespace
	{
		constexpr uint32 DefaultRate = 44100;

		constexpr uint64 MaxRenderSeconds = 3600;

		// Written into the wave in pieces, so that FluidSynth's int length never overflows.
		constexpr uint64 WriteChunkFrames = (1u << 20);

		constexpr int DrumChannel = 9;

		constexpr int DrumBank = 128;

		struct RateRange
		{
			uint32 low = 8000;
			uint32 high = 96000;
		};

		[[nodiscard]] const RateRange& FluidSynthRates()
		{
			static const RateRange range = [] {
				RateRange result;
				detail::RouteFluidSynthLog();
				if (fluid_settings_t* settings = new_fluid_settings())
				{
					double low = 0.0;
					double high = 0.0;
					if ((fluid_settings_getnum_range(settings, "synth.sample-rate", &low, &high) == FLUID_OK) &&
						(1.0 <= low) && (low <= high))
					{
						result = { static_cast<uint32>(low), static_cast<uint32>(high) };
					}
					delete_fluid_settings(settings);
				}
				return result;
			}();
			return range;
		}

		// The SoundFont is read from memory through a loader whose "file name" carries the bytes' address. The name
		// lies under /dev/null, which is no folder, so a loader that reads files can never open it.
		constexpr char MemoryPrefix[] = "/dev/null/velkor-soundfont-";

		struct MemoryFile
		{
			const uint8* data = nullptr;
			std::size_t size = 0;
			std::size_t pos = 0;
		};

		void* OpenMemory(const char* name)
		{
			const std::size_t prefix = (sizeof(MemoryPrefix) - 1);
			if (!name || (std::strncmp(name, MemoryPrefix, prefix) != 0))
			{
				return nullptr;
			}
			char* end = nullptr;
			const auto address = static_cast<std::uintptr_t>(std::strtoull(name + prefix, &end, 16));
			if (!end || (*end != '\0') || (address == 0))
			{
				return nullptr;
			}
			const auto* source = reinterpret_cast<const MemoryFile*>(address);
			return new MemoryFile{ source->data, source->size, 0 };
		}

		int ReadMemory(void* buffer, const fluid_long_long_t count, void* handle)
		{
			auto* file = static_cast<MemoryFile*>(handle);
			if ((count < 0) || (static_cast<uint64>(count) > (file->size - file->pos)))
			{
				return FLUID_FAILED;
			}
			std::memcpy(buffer, file->data + file->pos, static_cast<std::size_t>(count));
			file->pos += static_cast<std::size_t>(count);
			return FLUID_OK;
		}

		int SeekMemory(void* handle, const fluid_long_long_t offset, const int origin)
		{
			auto* file = static_cast<MemoryFile*>(handle);
			fluid_long_long_t base = 0;
			if (origin == SEEK_CUR)
			{
				base = static_cast<fluid_long_long_t>(file->pos);
			}
			else if (origin == SEEK_END)
			{
				base = static_cast<fluid_long_long_t>(file->size);
			}
			else if (origin != SEEK_SET)
			{
				return FLUID_FAILED;
			}
			if ((offset < -base) || ((static_cast<fluid_long_long_t>(file->size) - base) < offset))
			{
				return FLUID_FAILED;
			}
			file->pos = static_cast<std::size_t>(base + offset);
			return FLUID_OK;
		}

		fluid_long_long_t TellMemory(void* handle)
		{
			return static_cast<fluid_long_long_t>(static_cast<MemoryFile*>(handle)->pos);
		}

		int CloseMemory(void* handle)
		{
			delete static_cast<MemoryFile*>(handle);
			return FLUID_OK;
		}

		/// FluidSynth takes velocities 1 to 127; 0 would be a note off.
		[[nodiscard]] int VelocityOf(const double velocity) noexcept
		{
			if (!(velocity > 0.0))
			{
				return 0;
			}
			return static_cast<int>(std::clamp(std::round(velocity * 127.0), 1.0, 127.0));
		}

		/// What one block of MIDI messages may ask of the synthesizer, in places of its voice queue (polyphony 256
		/// times 64): half of it. Past that, the queue overflows, and FluidSynth spends time and a log line on every
		/// voice of every further message (200,000 note ons at one instant took two minutes and gigabytes of log).
		constexpr uint64 BlockQueueBudget = (256 * 64) / 2;

		/// A note on starts a voice of each of the preset's zones, some 50 places each.
		constexpr uint64 NoteOnCost = 128;

		class SynthSink final : public detail::IMidiSink
		{
		public:
			SynthSink(fluid_synth_t* synth, const int fontID) noexcept
				: m_synth{ synth },
				  m_fontID{ fontID }
			{}

			/// Starts the budget of the next block.
			void beginBlock() noexcept { m_spent = 0; }

			/// Messages left out because their block asked more than the synthesizer can take at once.
			[[nodiscard]] uint64 dropped() const noexcept { return m_dropped; }

			void noteOn(const uint8 channel, const uint8 key, const uint8 velocity) override
			{
				if (spend(NoteOnCost))
				{
					fluid_synth_noteon(m_synth, channel, key, velocity);
				}
			}

			void noteOff(const uint8 channel, const uint8 key) override
			{
				if (spend(1))
				{
					fluid_synth_noteoff(m_synth, channel, key);
				}
			}

			void controlChange(const uint8 channel, const uint8 controller, const uint8 value) override
			{
				if (spend(1))
				{
					fluid_synth_cc(m_synth, channel, controller, value);
				}
			}

			void programChange(const uint8 channel, const uint8 program) override
			{
				if (channel == DrumChannel)
				{
					// The drum channel takes its kits from the drum bank, the first kit when the font lacks one.
					if (fluid_synth_program_select(m_synth, channel, m_fontID, DrumBank, program) != FLUID_OK)
					{
						fluid_synth_program_select(m_synth, channel, m_fontID, DrumBank, 0);
					}
					return;
				}
				fluid_synth_program_change(m_synth, channel, program);
			}

			void pitchBend(const uint8 channel, const uint32 value) override
			{
				if (spend(1))
				{
					fluid_synth_pitch_bend(m_synth, channel, static_cast<int>(value));
				}
			}

		private:
			fluid_synth_t* m_synth;

			int m_fontID;

			uint64 m_spent = 0;

			uint64 m_dropped = 0;

			/// A message may touch every sounding voice once besides its own cost.
			[[nodiscard]] bool spend(const uint64 cost) noexcept
			{
				if (m_spent >= BlockQueueBudget)
				{
					++m_dropped;
					return false;
				}
				m_spent += cost + static_cast<uint64>(std::max(fluid_synth_get_active_voice_count(m_synth), 0));
				return true;
			}
		};
	}

	uint32 SynthesisRate(const uint32 requested)
	{
		if (requested == 0)
		{
			return DefaultRate;
		}
		const RateRange& range = FluidSynthRates();
		return std::clamp(requested, range.low, range.high);
	}

	uint64 FramesOf(const Duration& time, const uint32 rate) noexcept
	{
		const double seconds = time.count();
		if (!std::isfinite(seconds) || !(seconds > 0.0))
		{
			return 0;
		}
		// Anything this long is refused later; the cast must stay defined.
		return static_cast<uint64>(std::min(seconds * rate, 1.8e19));
	}

	bool FitsRenderLimit(const uint64 frames, const uint32 rate) noexcept
	{
		return (frames <= (MaxRenderSeconds * rate));
	}

	bool WithinRenderLimit(const uint64 frames, const uint32 rate)
	{
		if (FitsRenderLimit(frames, rate))
		{
			return true;
		}
		WriteEngineLog(LogSeverity::Warning, U"SoundFont: render longer than 1 hour refused");
		return false;
	}

	SoundFontDetail::SoundFontDetail(const StringView path, const uint32 synthesisRate)
		: m_rate{ synthesisRate }
	{
		// A disk file is mapped rather than copied: a fresh buffer of the bank's size costs as much in first
		// touches as FluidSynth's own parse of it. Whatever cannot be mapped is read whole.
		const int fd = ::open(path.toUTF8().c_str(), O_RDONLY | O_CLOEXEC);
		struct stat info
		{};
		if ((fd >= 0) && (::fstat(fd, &info) == 0) && S_ISREG(info.st_mode) && (0 < info.st_size))
		{
			const auto size = static_cast<std::size_t>(info.st_size);
			void* mapped = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
			::close(fd);
			if (mapped != MAP_FAILED)
			{
				load({ static_cast<const uint8*>(mapped), size });
				::munmap(mapped, size);
				return;
			}
		}
		else if (fd >= 0)
		{
			::close(fd);
		}
		const ByteBuffer bytes{ path };
		load(bytes.span());
	}

	SoundFontDetail::SoundFontDetail(const std::span<const uint8> bytes, const uint32 synthesisRate)
		: m_rate{ synthesisRate }
	{
		load(bytes);
	}

	SoundFontDetail::~SoundFontDetail()
	{
		// The synthesizer frees its fonts and loaders.
		if (m_synth)
		{
			delete_fluid_synth(m_synth);
		}
		if (m_settings)
		{
			delete_fluid_settings(m_settings);
		}
	}

	void SoundFontDetail::load(const std::span<const uint8> bytes)
	{
		if (!detail::IsSoundFontStructure(bytes))
		{
			return;
		}
		detail::RouteFluidSynthLog();
		m_settings = new_fluid_settings();
		if (!m_settings)
		{
			return;
		}
		fluid_settings_setnum(m_settings, "synth.sample-rate", m_rate);
		fluid_settings_setint(m_settings, "synth.reverb.active", 0);
		fluid_settings_setint(m_settings, "synth.chorus.active", 0);
		fluid_settings_setnum(m_settings, "synth.gain", 1.0);
		fluid_settings_setint(m_settings, "synth.cpu-cores", 1);
		// Every render loads its own copy; pinning each one in memory would only cost.
		fluid_settings_setint(m_settings, "synth.lock-memory", 0);
		m_synth = new_fluid_synth(m_settings);
		if (!m_synth)
		{
			return;
		}
		fluid_sfloader_t* loader = new_fluid_defsfloader(m_settings);
		if (!loader)
		{
			return;
		}
		fluid_sfloader_set_callbacks(loader, &OpenMemory, &ReadMemory, &SeekMemory, &TellMemory, &CloseMemory);
		fluid_synth_add_sfloader(m_synth, loader);

		MemoryFile source{ bytes.data(), bytes.size(), 0 };
		char name[sizeof(MemoryPrefix) + 2 * sizeof(void*) + 1];
		std::snprintf(name, sizeof(name), "%s%" PRIxPTR, MemoryPrefix, reinterpret_cast<std::uintptr_t>(&source));
		const int id = fluid_synth_sfload(m_synth, name, 1);
		m_fontID = (id == FLUID_FAILED) ? -1 : id;
	}

	void SoundFontDetail::write(WaveSample* frames, uint64 count)
	{
		while (count != 0)
		{
			const uint64 piece = std::min(count, WriteChunkFrames);
			float* out = &frames->left;
			fluid_synth_write_float(m_synth, static_cast<int>(piece), out, 0, 2, out, 1, 2);
			frames += piece;
			count -= piece;
		}
	}

	Wave SoundFontDetail::render(const GMInstrument instrument, const uint8 key, const uint64 noteFrames,
		const uint64 releaseFrames, const double velocity, const uint32 resultRate)
	{
		if (!isOpen())
		{
			return {};
		}
		Wave wave(noteFrames + releaseFrames, resultRate);
		fluid_synth_program_select(m_synth, 0, m_fontID, 0, static_cast<int>(instrument));
		if (const int fluidVelocity = VelocityOf(velocity))
		{
			fluid_synth_noteon(m_synth, 0, key, fluidVelocity);
		}
		write(wave.data(), noteFrames);
		if (releaseFrames != 0)
		{
			fluid_synth_noteoff(m_synth, 0, key);
			write(wave.data() + noteFrames, releaseFrames);
			wave.fadeOut(std::min<uint64>(releaseFrames, (m_rate / 10)));
		}
		fluid_synth_system_reset(m_synth);
		wave.removeSilenceFromEnd();
		detail::FlushFluidSynthLog();
		return wave;
	}

	// The schedule's block loop: before each block of 64 frames the messages due by its end go to the synthesizer,
	// then the block is synthesised, so a message sounds from the start of the block it falls in and the note lists
	// count in whole blocks. Then the tail lets the last notes ring, and a tenth of a second's fade ends the wave
	// without a click. The drum channel is General MIDI's tenth, on the drum bank's first kit until a program change.
	Wave SoundFontDetail::renderMIDI(const std::span<const detail::MidiMessage> messages, MIDINoteLists& notes,
		const uint64 tailFrames, const uint32 resultRate)
	{
		if (!isOpen())
		{
			return {};
		}
		detail::MidiSchedule schedule{ messages, m_rate, notes };
		const uint64 loopFrames = (schedule.blockCount() * detail::MidiSchedule::BlockFrames);
		Wave wave(loopFrames + tailFrames, resultRate);

		fluid_synth_set_channel_type(m_synth, DrumChannel, CHANNEL_TYPE_DRUM);
		fluid_synth_program_select(m_synth, DrumChannel, m_fontID, DrumBank, 0);
		SynthSink sink{ m_synth, m_fontID };
		for (uint64 block = 0; block < schedule.blockCount(); ++block)
		{
			sink.beginBlock();
			schedule.applyNextBlock(sink);
			write(wave.data() + block * detail::MidiSchedule::BlockFrames, detail::MidiSchedule::BlockFrames);
		}
		write(wave.data() + loopFrames, tailFrames);
		wave.fadeOut(m_rate / 10);
		fluid_synth_system_reset(m_synth);
		if (sink.dropped() != 0)
		{
			WriteEngineLog(LogSeverity::Warning,
				U"⚠️ SoundFont::renderMIDI(): " + detail::FormatLogCount(sink.dropped()) +
					U" MIDI messages were left out: they came faster than the synthesizer can take them");
		}
		detail::FlushFluidSynthLog();
		return wave;
	}
}
