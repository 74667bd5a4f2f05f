/*
 * Picks the decoder for a compressed file's format and wraps the FFmpeg one, which reports sample
 * rate and length on opening, then decodes, seeks and counts frames through one source over one
 * reader.
 */
#include <memory>
#include "engine/audio/ffmpeg/FFmpegAudioSource.hpp"
#include "engine/audio/mixer/StreamDecoder.hpp"
#include "engine/fs/BinaryReader.hpp"

namespace vlk::detail
{
	namespace
	{
		class FFmpegStreamDecoder final : public IStreamDecoder
		{
		public:
			explicit FFmpegStreamDecoder(const StringView path)
				: m_reader{ path }
			{}

			[[nodiscard]] bool open(StreamDecoderInfo& info)
			{
				if (!m_reader.isOpen() || (m_source.open(m_reader) != FFmpegOpenResult::Opened))
				{
					return false;
				}
				info.sampleRate = m_source.sampleRate();
				info.frames = m_source.lengthFrames();
				// A zero rate or length is refused, but info is already overwritten by then, so
				// its values count only after a true result.
				return ((info.sampleRate != 0) && (info.frames != 0));
			}

			bool decode(Array<WaveSample>& out) override
			{
				// Any other step result becomes false, so the caller cannot tell from it why no
				// frames came.
				return (m_source.decodeMore(out) == FFmpegStep::Frames);
			}

			bool seek(const uint64 frame) override { return m_source.seek(frame); }

			uint64 scanFrames() override { return m_source.countMP3Frames(); }

		private:
			// Declared first: the source reads it until it is destroyed.
			BinaryReader m_reader;

			FFmpegAudioSource m_source;
		};
	}

	std::unique_ptr<IStreamDecoder> OpenFFmpegStreamDecoder(const StringView path, StreamDecoderInfo& info)
	{
		auto decoder = std::make_unique<FFmpegStreamDecoder>(path);
		if (!decoder->open(info))
		{
			return nullptr;
		}
		return decoder;
	}

	std::unique_ptr<IStreamDecoder> OpenStreamDecoder(
		const AudioFormat format, const StringView path, StreamDecoderInfo& info)
	{
		switch (format)
		{
		case AudioFormat::MP3:
		case AudioFormat::FLAC:
			return OpenFFmpegStreamDecoder(path, info);
		case AudioFormat::OggVorbis:
			return OpenVorbisStreamDecoder(path, info);
		// Other formats, Unknown among them, give the same null as a failed open, without touching
		// the path.
		default:
			return nullptr;
		}
	}
}
