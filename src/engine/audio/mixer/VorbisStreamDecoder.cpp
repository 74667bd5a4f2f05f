/*
 * Decodes Ogg Vorbis step by step through vorbisfile, which pulls its bytes from a BinaryReader by
 * callbacks. The factory builds the decoder and opens it, and hands it out only if the open
 * succeeded; `decode` and `seek` rely on that. Each decode appends one library read as stereo
 * float frames, and a seek moves where the next read begins.
 */
#include <algorithm>
#include <cstring>
#include <memory>
#include <vorbis/vorbisfile.h>
#include "engine/audio/codec/OggReaderCallbacks.hpp"
#include "engine/audio/mixer/StreamDecoder.hpp"
#include "engine/fs/BinaryReader.hpp"

namespace vlk::detail
{
	namespace
	{
		/// The same reads and scaling as the Ogg Vorbis decoder, so a stream gives the frames of the wave in memory.
		class VorbisStreamDecoder final : public IStreamDecoder
		{
		public:
			explicit VorbisStreamDecoder(const StringView path)
				: m_reader{ path }
			{}

			~VorbisStreamDecoder() override
			{
				if (m_open)
				{
					// Runs before the members are destroyed, so the reader the library points to
					// is still alive here.
					ov_clear(&m_file);
				}
			}

			// The library keeps the address of `m_reader`, so the object must stay where it was
			// opened.
			VorbisStreamDecoder(const VorbisStreamDecoder&) = delete;
			VorbisStreamDecoder& operator=(const VorbisStreamDecoder&) = delete;

			[[nodiscard]] bool open(StreamDecoderInfo& info)
			{
				if (!m_reader.isOpen())
				{
					return false;
				}
				// No close callback: the reader belongs to this object, and `ov_clear` must not
				// close it.
				const ov_callbacks callbacks{ OggReaderRead, OggReaderSeek, nullptr, OggReaderTell };
				if (ov_open_callbacks(&m_reader, &m_file, nullptr, 0, callbacks) != 0)
				{
					return false;
				}
				// Set before the checks below, so that a file refused by them is still cleared by
				// the destructor.
				m_open = true;
				const vorbis_info* vi = ov_info(&m_file, -1);
				// Negative when the library cannot tell the length, as for unseekable data, hence
				// the signed test.
				const ogg_int64_t total = ov_pcm_total(&m_file, -1);
				if (!vi || (total <= 0) || ((vi->channels != 1) && (vi->channels != 2)))
				{
					return false;
				}
				info.sampleRate = ((vi->rate > 0) ? uint32(std::min<long>(vi->rate, 0x7FFFFFFF)) : 44100);
				info.frames = uint64(total);
				return true;
			}

			bool decode(Array<WaveSample>& out) override
			{
				char buffer[4096];
				int link = 0;
				// Asks for little-endian, 2-byte, signed samples; the result counts bytes, not
				// frames.
				const long got = ov_read(&m_file, buffer, sizeof(buffer), 0, 2, 1, &link);
				if (got <= 0)
				{
					return false;
				}
				// A chained file can change its channel count from link to link, so the count is
				// taken from the link just read.
				const vorbis_info* vi = ov_info(&m_file, link);
				if (!vi || ((vi->channels != 1) && (vi->channels != 2)))
				{
					return false;
				}
				const std::size_t samples = (std::size_t(got) / 2);
				int16 values[sizeof(buffer) / 2];
				std::memcpy(values, buffer, samples * 2);
				if (vi->channels == 1)
				{
					for (std::size_t i = 0; i < samples; ++i)
					{
						// Maps -32768 to -1.0 and 32767 to just under 1.0; mono goes to both
						// sides.
						const float v = (values[i] / 32768.0f);
						out.push_back(WaveSample{ v, v });
					}
				}
				else
				{
					for (std::size_t i = 0; (i + 1) < samples; i += 2)
					{
						out.push_back(WaveSample{ (values[i] / 32768.0f), (values[i + 1] / 32768.0f) });
					}
				}
				return true;
			}

			bool seek(const uint64 frame) override
			{
				return (ov_pcm_seek(&m_file, ogg_int64_t(frame)) == 0);
			}

		private:
			BinaryReader m_reader;

			OggVorbis_File m_file{};

			bool m_open = false;
		};
	}

	std::unique_ptr<IStreamDecoder> OpenVorbisStreamDecoder(const StringView path, StreamDecoderInfo& info)
	{
		auto decoder = std::make_unique<VorbisStreamDecoder>(path);
		if (!decoder->open(info))
		{
			return nullptr;
		}
		return decoder;
	}
}
