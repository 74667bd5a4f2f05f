/*
 * Plays WAVE data straight from disk, converting a block at a time. `load` parses the header once
 * and keeps the layout and the path; `open` then gives each voice a stream with its own reader,
 * buffers and position, so voices of one source don't disturb each other. A read works out its
 * byte offset from the frame position, which makes seeking a mere change of that number.
 */
#include "engine/audio/mixer/WAVEStreamSource.hpp"
#include <algorithm>
#include <vector>
#include "engine/audio/WaveSample.hpp"
#include "engine/core/log/EngineLogFormat.hpp"
#include "engine/fs/BinaryReader.hpp"

namespace vlk::detail
{
	namespace
	{
		constexpr std::size_t BlockFrames = 1024;

		class WAVEStream final : public IMixerStream
		{
		public:
			WAVEStream(const StringView path, const WAVEStreamInfo& info)
				: m_reader{ path },
				  m_info{ info },
				  m_bytes(BlockFrames * info.frameSize),
				  m_frames(BlockFrames)
			{}

			[[nodiscard]] bool isOpen() const { return m_reader.isOpen(); }

			std::size_t getAudio(float* left, float* right, const std::size_t frames) override
			{
				std::size_t done = 0;
				while ((done < frames) && !m_ended)
				{
					// At frame 9000 of 10000, a request for 1500 gets 1000 here; the next round
					// wants 0, marks the end, and 1000 is returned. A request that stops exactly
					// on the last frame leaves the end unmarked until the next call.
					const auto wanted = static_cast<std::size_t>(
						std::min<uint64>({ frames - done, BlockFrames, m_info.frameCount - m_frame }));
					if (wanted == 0)
					{
						m_ended = true;
						break;
					}
					const int64 got = m_reader.read(m_bytes.data(),
						m_info.dataOffset + static_cast<int64>(m_frame * m_info.frameSize),
						static_cast<int64>(wanted * m_info.frameSize));
					// A failed read counts as no frames, and a partial frame at the tail is
					// dropped.
					const std::size_t whole = (got > 0) ? (static_cast<std::size_t>(got) / m_info.frameSize) : 0;
					ConvertWAVEFrames(m_info, m_bytes.data(), whole, m_frames.data());
					for (std::size_t i = 0; i < whole; ++i)
					{
						left[done + i] = m_frames[i].left;
						right[done + i] = m_frames[i].right;
					}
					done += whole;
					m_frame += whole;
					// A file that shrank ends here.
					if (whole < wanted)
					{
						m_ended = true;
					}
				}
				return done;
			}

			[[nodiscard]] bool hasEnded() const override { return m_ended; }

			void rewind() override { seek(0); }

			void seek(const uint64 frame) override
			{
				// The clamp keeps `frameCount - m_frame` from wrapping below zero in `getAudio`.
				m_frame = std::min(frame, m_info.frameCount);
				// Without this, a stream that had ended would give nothing after a rewind or a
				// repeat.
				m_ended = false;
			}

		private:
			BinaryReader m_reader;

			WAVEStreamInfo m_info;

			std::vector<uint8> m_bytes;

			std::vector<WaveSample> m_frames;

			uint64 m_frame = 0;

			bool m_ended = false;
		};
	}

	bool WAVEStreamSource::load(const StringView path)
	{
		BinaryReader reader{ path };
		if (!reader.isOpen())
		{
			return false;
		}
		String failure;
		if (!ReadWAVEHeader(reader, m_info, failure))
		{
			WriteEngineLog(LogSeverity::Fail, U"WAVEDecoder::decode(): {}", failure);
			return false;
		}
		// A frame size of 0 would divide by zero in `getAudio`.
		if ((m_info.frameCount == 0) || (m_info.sampleRate == 0) || (m_info.frameSize == 0))
		{
			return false;
		}
		m_path = String{ path };
		m_baseRate = static_cast<double>(m_info.sampleRate);
		return true;
	}

	std::unique_ptr<IMixerStream> WAVEStreamSource::open() const
	{
		// The file is opened anew here, so this can fail even after a successful load.
		auto stream = std::make_unique<WAVEStream>(m_path, m_info);
		if (!stream->isOpen())
		{
			return nullptr;
		}
		return stream;
	}
}
