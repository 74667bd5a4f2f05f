// velkor: internal
#pragma once
#include <span>
#include "engine/audio/GMInstrument.hpp"
#include "engine/audio/IVelkorSoundFont.hpp"
#include "engine/audio/WaveSample.hpp"
#include "engine/core/Types.hpp"
#include "engine/text/StringView.hpp"

struct _fluid_hashtable_t;
struct _fluid_synth_t;

namespace vlk
{
	class Wave;

	namespace detail
	{
		struct MidiMessage;
	}

	namespace SoundFont
	{
		/// The rate FluidSynth synthesises at for a requested rate: 44100 for 0 (the rate that means "default"),
		/// any other rate kept within the range FluidSynth takes.
		[[nodiscard]] uint32 SynthesisRate(uint32 requested);

		/// Frames of a time at a rate, truncated; 0 for a time that is 0, negative, NaN or infinite.
		[[nodiscard]] uint64 FramesOf(const Duration& time, uint32 rate) noexcept;

		/// Whether a render of that many frames stays within one hour.
		[[nodiscard]] bool FitsRenderLimit(uint64 frames, uint32 rate) noexcept;

		/// FitsRenderLimit, logging the one warning when not.
		[[nodiscard]] bool WithinRenderLimit(uint64 frames, uint32 rate);

		/// One SoundFont loaded from a file into a FluidSynth synthesizer for the length of one render: no reverb,
		/// no chorus, gain 1.0, no audio driver and no thread of its own. Not open when the file is missing, fails
		/// the structure check or FluidSynth refuses it.
		class SoundFontDetail
		{
		public:
			SoundFontDetail(StringView path, uint32 synthesisRate);

			/// From bytes in memory (which need to live only as long as the constructor runs).
			SoundFontDetail(std::span<const uint8> bytes, uint32 synthesisRate);

			SoundFontDetail(const SoundFontDetail&) = delete;
			SoundFontDetail& operator=(const SoundFontDetail&) = delete;

			~SoundFontDetail();

			[[nodiscard]] bool isOpen() const noexcept { return m_fontID >= 0; }

			/// N frames with the note on, then R with it off and the last min(R, rate / 10) faded out; trailing
			/// silence removed. The wave carries `resultRate`.
			[[nodiscard]] Wave render(GMInstrument instrument, uint8 key, uint64 noteFrames, uint64 releaseFrames,
				double velocity, uint32 resultRate);

			/// The messages in blocks of 64 frames, then `tailFrames`, then a fade over a tenth of a second. The
			/// lists get the notes that ended.
			[[nodiscard]] Wave renderMIDI(std::span<const detail::MidiMessage> messages, MIDINoteLists& notes,
				uint64 tailFrames, uint32 resultRate);

		private:
			_fluid_hashtable_t* m_settings = nullptr;

			_fluid_synth_t* m_synth = nullptr;

			uint32 m_rate;

			int m_fontID = -1;

			void load(std::span<const uint8> bytes);

			/// Synthesises `count` frames into `frames`.
			void write(WaveSample* frames, uint64 count);
		};
	}
}
