// velkor: internal
#pragma once
#include "engine/audio/IVelkorSoundFont.hpp"
#include "engine/text/String.hpp"

namespace vlk
{
	class ByteBuffer;

	/// The SoundFont component: makes sure the engine SoundFont's cache copy exists at start-up, then renders notes
	/// and MIDI files through FluidSynth, each call with a SoundFont loaded afresh from that copy.
	class CSoundFont : public IVelkorSoundFont
	{
	public:
		/// Logs what it finds, extracts the cache copy when it is missing, and never throws.
		void init() override;

		[[nodiscard]] Wave render(GMInstrument instrument, uint8 key, const Duration& noteOn, const Duration& release,
			double velocity, uint32 sampleRate) const override;

		[[nodiscard]] Wave renderMIDI(
			IReader& reader, MIDINoteLists& notes, uint32 sampleRate, const Duration& tail) const override;

		[[nodiscard]] Wave renderMIDI(
			StringView path, MIDINoteLists& notes, uint32 sampleRate, const Duration& tail) const override;

		[[nodiscard]] Wave renderMIDI(IReader& reader, MIDINoteLists& notes, uint32 sampleRate, const Duration& tail,
			AudioDecodeFailure& failure) const override;

		/// Renders from this file instead of the engine's cache copy, as if `init` had found it there (tests choose
		/// their SoundFont so).
		void initFromFile(StringView path);

		/// Whether `init` succeeded; renders give the empty wave until it has.
		[[nodiscard]] bool isInitialized() const noexcept { return m_initialized; }

	private:
		bool m_initialized = false;

		String m_cacheFile;

		static constexpr const char32* NotStarted = U"the engine SoundFont is not available";

		/// Why renders give the empty wave while not initialised, for the line that names a MIDI file.
		String m_unavailable{ NotStarted };

		/// `init` found neither the cache copy nor the embedded one: the program was built without the SoundFont.
		bool m_notEmbedded = false;

		/// Set through std::atomic_ref, as renders run on any thread; a plain bool keeps the component movable.
		mutable bool m_reportedNotEmbedded = false;

		/// The first General MIDI sound made without an embedded SoundFont says why it is empty, once.
		void reportNotEmbedded() const;

		/// The reasons a MIDI file was not rendered go to `failure` when given, else to the log.
		[[nodiscard]] Wave renderMessages(const ByteBuffer& file, MIDINoteLists& notes, uint32 sampleRate,
			const Duration& tail, AudioDecodeFailure* failure) const;
	};
}
