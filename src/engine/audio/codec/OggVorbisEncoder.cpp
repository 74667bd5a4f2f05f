/*
 * Encodes a wave as one Ogg Vorbis stream with libvorbis and libogg. A VorbisWriter serves a
 * single encode: setUp() has to succeed before write(), which sends the three header packets, then
 * feeds the samples in blocks and passes finished packets through the Ogg stream to the writer as
 * pages. The public entry points differ in where the pages go: a file, a memory buffer or the
 * caller's writer.
 */
#include "engine/audio/codec/OggVorbisEncoder.hpp"
#include <algorithm>
#include <cmath>
#include <vorbis/vorbisenc.h>
#include "engine/audio/Wave.hpp"
#include "engine/core/Random.hpp"
#include "engine/fs/TextFileSave.hpp"
#include "engine/fs/ByteBuffer.hpp"
#include "engine/fs/IWriter.hpp"
#include "engine/fs/MemoryWriter.hpp"

namespace vlk
{
	namespace
	{
		constexpr float Quality = 0.6f;

		// Must not exceed the 4096 frames requested from vorbis_analysis_buffer in write().
		constexpr std::size_t BlockFrames = 512;

		/// libvorbis's encoder state, cleared in reverse order however the write ends.
		class VorbisWriter
		{
		public:
			VorbisWriter() { vorbis_info_init(&m_info); }

			~VorbisWriter()
			{
				if (m_streaming)
				{
					ogg_stream_clear(&m_stream);
					vorbis_block_clear(&m_block);
					vorbis_dsp_clear(&m_dsp);
				}
				if (m_commented)
				{
					vorbis_comment_clear(&m_comment);
				}
				// Last, because the analysis state keeps a pointer to m_info.
				vorbis_info_clear(&m_info);
			}

			// The library structs own heap memory and point at each other, so a copy would free
			// the same memory twice.
			VorbisWriter(const VorbisWriter&) = delete;
			VorbisWriter& operator=(const VorbisWriter&) = delete;

			/// False for a rate the library has no set-up for.
			[[nodiscard]] bool setUp(const uint32 sampleRate)
			{
				// Where long has 32 bits, a larger rate would turn negative in the cast below.
				if ((sampleRate == 0) || (sampleRate > 0x7FFFFFFF))
				{
					return false;
				}
				return (vorbis_encode_init_vbr(&m_info, 2, long(sampleRate), Quality) == 0);
			}

			[[nodiscard]] bool write(const Wave& wave, IWriter& writer)
			{
				vorbis_comment_init(&m_comment);
				m_commented = true;
				vorbis_comment_add_tag(&m_comment, "ENCODER", "Velkor");
				if ((vorbis_analysis_init(&m_dsp, &m_info) != 0) || (vorbis_block_init(&m_dsp, &m_block) != 0))
				{
					return false;
				}
				// A random serial number makes a clash unlikely when streams are chained or
				// multiplexed.
				ogg_stream_init(&m_stream, Random(int32(0x7FFFFFFF), GetDefaultRNG()));
				m_streaming = true;

				ogg_packet header{};
				ogg_packet comments{};
				ogg_packet codebooks{};
				if (vorbis_analysis_headerout(&m_dsp, &m_comment, &header, &comments, &codebooks) != 0)
				{
					return false;
				}
				ogg_stream_packetin(&m_stream, &header);
				ogg_stream_packetin(&m_stream, &comments);
				ogg_stream_packetin(&m_stream, &codebooks);
				ogg_page page{};
				// Flushing forces the headers out at once, as Vorbis audio has to begin on a fresh
				// page.
				while (ogg_stream_flush(&m_stream, &page) != 0)
				{
					if (!writePage(page, writer))
					{
						return false;
					}
				}

				bool ended = false;
				std::size_t done = 0;
				// Ends on the page that carries the end-of-stream flag, not when the samples run
				// out: 1200 frames go in as 512, 512, 176 and then 0.
				while (!ended)
				{
					const std::size_t frames = std::min(BlockFrames, (wave.size() - done));
					if (frames == 0)
					{
						// Zero frames tells libvorbis that the input is over, so it releases what
						// it still buffers and marks the last packet.
						vorbis_analysis_wrote(&m_dsp, 0);
					}
					else
					{
						// Requested anew for each block, since the library may move its storage
						// between calls.
						float** channels = vorbis_analysis_buffer(&m_dsp, 4096);
						for (std::size_t i = 0; i < frames; ++i)
						{
							const WaveSample& sample = wave[done + i];
							channels[0][i] = Clean(sample.left);
							channels[1][i] = Clean(sample.right);
						}
						vorbis_analysis_wrote(&m_dsp, int(frames));
						done += frames;
					}
					// One block of input may yield no analysis block or several, because libvorbis
					// waits for a full window.
					while (vorbis_analysis_blockout(&m_dsp, &m_block) == 1)
					{
						// Given no packet here, the encoder leaves the result to the bitrate calls
						// below, which hand it out.
						vorbis_analysis(&m_block, nullptr);
						vorbis_bitrate_addblock(&m_block);
						ogg_packet packet{};
						while (vorbis_bitrate_flushpacket(&m_dsp, &packet) == 1)
						{
							ogg_stream_packetin(&m_stream, &packet);
							while (!ended && (ogg_stream_pageout(&m_stream, &page) != 0))
							{
								if (!writePage(page, writer))
								{
									return false;
								}
								ended = (ogg_page_eos(&page) != 0);
							}
						}
					}
				}
				return true;
			}

		private:
			vorbis_info m_info{};
			vorbis_comment m_comment{};
			vorbis_dsp_state m_dsp{};
			vorbis_block m_block{};
			ogg_stream_state m_stream{};
			bool m_commented = false;
			bool m_streaming = false;

			/// NaN as silence, and the range of the WAVE writer.
			[[nodiscard]] static float Clean(const float x) noexcept
			{
				// NaN needs its own test, as it compares false with both limits and would pass
				// through the clamp.
				return (std::isnan(x) ? 0.0f : std::clamp(x, -1.0f, 1.0f));
			}

			[[nodiscard]] static bool writePage(const ogg_page& page, IWriter& writer)
			{
				return ((writer.write(page.header, page.header_len) == page.header_len) &&
					(writer.write(page.body, page.body_len) == page.body_len));
			}
		};
	}

	StringView OggVorbisEncoder::name() const
	{
		return U"OggVorbis";
	}

	const Array<String>& OggVorbisEncoder::fileExtensions() const
	{
		static const Array<String> extensions{ U"ogg" };
		return extensions;
	}

	bool OggVorbisEncoder::save(const Wave& wave, const StringView path) const
	{
		// Refusals come before the file is opened, so an existing file keeps its bytes.
		VorbisWriter vorbis;
		if (wave.isEmpty() || !vorbis.setUp(wave.sampleRate()))
		{
			return false;
		}
		// Through a synced temporary: a full disk leaves the old file whole.
		return detail::SaveWholeFile(path, [&](IWriter& writer) { return vorbis.write(wave, writer); });
	}

	ByteBuffer OggVorbisEncoder::encode(const Wave& wave) const
	{
		VorbisWriter vorbis;
		MemoryWriter writer;
		// The order matters: write() relies on setUp(). After a failed write the partial bytes are
		// dropped with the writer.
		if (wave.isEmpty() || !vorbis.setUp(wave.sampleRate()) || !vorbis.write(wave, writer))
		{
			return {};
		}
		return writer.retrieve();
	}

	bool OggVorbisEncoder::encode(const Wave& wave, IWriter& writer) const
	{
		VorbisWriter vorbis;
		// Pages written before a failure stay in the caller's writer.
		return (!wave.isEmpty() && writer.isOpen() && vorbis.setUp(wave.sampleRate()) && vorbis.write(wave, writer));
	}
}
