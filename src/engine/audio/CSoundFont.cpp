// The SoundFont component's start-up and its renders, reached through `Wave`'s note constructors and the MIDI decoder.
// `init` checks the engine SoundFont's copy in the user cache against the size and checksum of the embedded
// compressed one and extracts it again when it is missing or differs; each render then loads a FluidSynth bank
// afresh from that copy (`SoundFontDetail`), once the render's length is known to stay within an hour. Nothing here
// throws: a failure gives the empty wave, with its reason in the caller's `AudioDecodeFailure` when one is given.
#include "engine/audio/CSoundFont.hpp"
#include <atomic>
#include <cstdio>
#include <memory>
#include "engine/audio/DecompressZstdFile.hpp"
#include "engine/audio/Wave.hpp"
#include "engine/audio/ZstdContent.hpp"
#include "engine/audio/soundfont/MidiFileReader.hpp"
#include "engine/audio/soundfont/MidiSchedule.hpp"
#include "engine/audio/soundfont/SoundFontDetail.hpp"
#include "engine/core/log/EngineLogFormat.hpp"
#include "engine/fs/ByteBuffer.hpp"
#include "engine/fs/FileSystem.hpp"
#include "engine/fs/IReader.hpp"
#include "engine/fs/TextFileSave.hpp"
#include "engine/text/Fmt.hpp"

namespace vlk
{
	namespace
	{
		constexpr StringView SoundFontFileName = U"GMGSx.sf2";

		/// The whole file through the C library, as a disk file only.
		[[nodiscard]] ByteBuffer ReadDiskFile(const StringView path)
		{
			ByteBuffer bytes;
			std::FILE* file = std::fopen(path.toANSI().c_str(), "rb");
			if (!file)
			{
				return bytes;
			}
			uint8 block[16384];
			std::size_t count;
			while ((count = std::fread(block, 1, sizeof(block), file)) != 0)
			{
				bytes.append(block, count);
			}
			std::fclose(file);
			return bytes;
		}

		/// A bank that does not load makes the render silent: say so, once for each render.
		void LogUnloadable(const StringView operation, const StringView path)
		{
			WriteEngineLog(LogSeverity::Fail, U"❌ {}(): The SoundFont `{}` could not be loaded", operation, path);
		}

		/// The rate a result carries: 0 stays 0 (the caller's choice, synthesised at 44100), any other rate is the
		/// one it was synthesised at.
		[[nodiscard]] uint32 ResultRate(const uint32 requested)
		{
			return (requested == 0) ? 0 : SoundFont::SynthesisRate(requested);
		}
	}

	void CSoundFont::init()
	{
		m_initialized = false;
		m_unavailable = NotStarted;
		m_notEmbedded = false;
		m_reportedNotEmbedded = false;
		try
		{
			const String cache = detail::EngineCacheFolder();
			const String folder = cache.empty() ? String{} : (cache + U"soundfont/");
			WriteEngineLog(LogSeverity::Info, U"soundfontCacheDirectory: " + folder);
			m_cacheFile = folder + SoundFontFileName;
			const String resource = Resource(U"engine/soundfont/" + String{ SoundFontFileName } + U".zstdcmp");
			// The embedded copy's size and checksum tell a damaged or truncated copy in the cache (a full disk, a
			// killed writer of an older version, a user's edit), which would make every note silent.
			const Optional<detail::ZstdContent> expected = detail::ReadZstdContent(resource);
			// A start killed while it extracted left its temporary, which no later extraction reuses.
			if (!folder.empty())
			{
				detail::RemoveUnheldTemporaries(folder);
			}
			if (!folder.empty() && FileSystem::Exists(m_cacheFile))
			{
				if (!expected || detail::FileHasZstdContent(m_cacheFile, *expected))
				{
					WriteEngineLog(LogSeverity::Info, U"ℹ️ Engine font `{0}` found in the user cache directory",
						SoundFontFileName);
					m_initialized = true;
					return;
				}
				WriteEngineLog(LogSeverity::Warning,
					U"⚠️ Engine font `{0}` in the user cache directory differs from the embedded copy: extracting it "
					U"again",
					SoundFontFileName);
			}
			if (!FileSystem::Exists(resource))
			{
				WriteEngineLog(LogSeverity::Info, U"Engine soundfont `{0}` not found", resource);
				m_unavailable = Fmt(U"the engine SoundFont `{}` was not found", resource);
				m_notEmbedded = true;
				return;
			}
			// Without a cache folder there is nowhere to write: that counts as a failed decompression.
			if (folder.empty())
			{
				WriteEngineLog(LogSeverity::Error, U"✖ Engine font `{0}` decompression failed", SoundFontFileName);
				m_unavailable =
					Fmt(U"the engine SoundFont `{}` could not be extracted: there is no user cache directory",
						SoundFontFileName);
				return;
			}
			const bool extracted = detail::DecompressZstdFile(resource, m_cacheFile);
			// The file in place is checked again whether this extraction worked or not: another program starting at
			// the same time may have put a good copy there meanwhile, or replaced this one's.
			if (!(expected ? detail::FileHasZstdContent(m_cacheFile, *expected) : extracted))
			{
				// Only this extraction's own temporary is gone; the cache file is another program's to keep.
				WriteEngineLog(LogSeverity::Error, U"✖ Engine font `{0}` decompression failed", SoundFontFileName);
				m_unavailable =
					Fmt(U"the engine SoundFont `{}` could not be extracted to the user cache directory `{}`",
						SoundFontFileName, folder);
				return;
			}
			if (!extracted)
			{
				WriteEngineLog(LogSeverity::Info, U"ℹ️ Engine font `{0}` found in the user cache directory",
					SoundFontFileName);
			}
			m_initialized = true;
		}
		catch (...)
		{
			m_initialized = false;
		}
	}

	void CSoundFont::initFromFile(const StringView path)
	{
		m_cacheFile = String{ path };
		m_unavailable.clear();
		m_notEmbedded = false;
		m_initialized = true;
	}

	void CSoundFont::reportNotEmbedded() const
	{
		// A silent note is what a program built with ENGINE_ASSETS MINIMAL meets first.
		if (m_notEmbedded &&
			!std::atomic_ref<bool>{ m_reportedNotEmbedded }.exchange(true, std::memory_order_relaxed))
		{
			WriteEngineLog(LogSeverity::Warning,
				U"⚠️ The General MIDI SoundFont `{0}` is not embedded in this program (no resource "
				U"`engine/soundfont/{0}.zstdcmp`; ENGINE_ASSETS ALL or SOUNDFONT embeds it) and not in the SoundFont "
				U"cache: General MIDI sounds are empty",
				SoundFontFileName);
		}
	}

	Wave CSoundFont::render(const GMInstrument instrument, const uint8 key, const Duration& noteOn,
		const Duration& release, const double velocity, const uint32 sampleRate) const
	{
		if (!m_initialized)
		{
			reportNotEmbedded();
			return {};
		}
		const uint32 rate = SoundFont::SynthesisRate(sampleRate);
		const uint64 noteFrames = SoundFont::FramesOf(noteOn, rate);
		const uint64 releaseFrames = SoundFont::FramesOf(release, rate);
		if (((noteFrames + releaseFrames) < noteFrames) ||
			!SoundFont::WithinRenderLimit(noteFrames + releaseFrames, rate))
		{
			return {};
		}
		SoundFont::SoundFontDetail font{ m_cacheFile, rate };
		if (!font.isOpen())
		{
			LogUnloadable(U"CSoundFont::render", m_cacheFile);
			return {};
		}
		return font.render(instrument, key, noteFrames, releaseFrames, velocity, ResultRate(sampleRate));
	}

	Wave CSoundFont::renderMIDI(
		IReader& reader, MIDINoteLists& notes, const uint32 sampleRate, const Duration& tail) const
	{
		if (!m_initialized)
		{
			reportNotEmbedded();
			return {};
		}
		const ByteBuffer file{ reader };
		return renderMessages(file, notes, sampleRate, tail, nullptr);
	}

	Wave CSoundFont::renderMIDI(
		const StringView path, MIDINoteLists& notes, const uint32 sampleRate, const Duration& tail) const
	{
		if (!m_initialized)
		{
			reportNotEmbedded();
			return {};
		}
		const ByteBuffer file = ReadDiskFile(path);
		return renderMessages(file, notes, sampleRate, tail, nullptr);
	}

	Wave CSoundFont::renderMIDI(IReader& reader, MIDINoteLists& notes, const uint32 sampleRate, const Duration& tail,
		AudioDecodeFailure& failure) const
	{
		// Read even without a SoundFont: whether the bytes are MIDI decides whom an empty wave blames.
		const ByteBuffer file{ reader };
		return renderMessages(file, notes, sampleRate, tail, &failure);
	}

	Wave CSoundFont::renderMessages(const ByteBuffer& file, MIDINoteLists& notes, const uint32 sampleRate,
		const Duration& tail, AudioDecodeFailure* failure) const
	{
		const Optional<Array<detail::MidiMessage>> messages = detail::ReadMidiFile(file.span());
		if (!messages)
		{
			return {};
		}
		// A MIDI file: from here on an empty wave is not the file's fault.
		if (!m_initialized)
		{
			if (failure)
			{
				failure->cause = m_unavailable;
			}
			return {};
		}
		const uint32 rate = SoundFont::SynthesisRate(sampleRate);
		const uint64 tailFrames = SoundFont::FramesOf(tail, rate);
		MIDINoteLists unused;
		const uint64 loopFrames =
			(detail::MidiSchedule{ *messages, rate, unused }.blockCount() * detail::MidiSchedule::BlockFrames);
		const uint64 frames = (loopFrames + tailFrames);
		if ((frames < loopFrames) ||
			!(failure ? SoundFont::FitsRenderLimit(frames, rate) : SoundFont::WithinRenderLimit(frames, rate)))
		{
			if (failure)
			{
				failure->cause = U"its render would last longer than 1 hour";
			}
			return {};
		}
		SoundFont::SoundFontDetail font{ m_cacheFile, rate };
		if (!font.isOpen())
		{
			if (failure)
			{
				failure->cause = Fmt(U"the SoundFont `{}` could not be loaded", m_cacheFile);
			}
			else
			{
				LogUnloadable(U"CSoundFont::renderMIDI", m_cacheFile);
			}
			return {};
		}
		for (Array<MIDINote>& list : notes)
		{
			list.clear();
		}
		return font.renderMIDI(*messages, notes, tailFrames, ResultRate(sampleRate));
	}
}
