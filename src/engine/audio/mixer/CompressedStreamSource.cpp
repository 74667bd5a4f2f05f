// The streamed source of MP3, FLAC and Ogg Vorbis files, and its reading per voice: a ring of frames decoded
// ahead, which the mixer's device thread reads under the mixer lock and the decode worker fills between reads.
// Two locks guard a stream: the decoder lock, always taken first, and the ring lock, held only to copy frames, so a
// read waits at worst for the block the worker is decoding. The first block and the loop's head are decoded at
// `open` on the caller's thread and kept, so a loop's repeat and a rewind decode nothing on the device thread.
#include "engine/audio/mixer/CompressedStreamSource.hpp"
#include <algorithm>
#include <atomic>
#include <mutex>
#include <optional>
#include <vector>
#include "engine/audio/mixer/StreamDecodeWorker.hpp"
#include "engine/audio/mixer/StreamDecoder.hpp"

namespace vlk::detail
{
	namespace
	{
		/// What open() decodes on the calling thread.
		constexpr std::size_t FirstBlockFrames = 4096;

		/// Twice the mixer's read window: a seam can overshoot the loop point by a frame or more at high speeds.
		constexpr std::size_t LoopHeadFrames = 8192;

		std::atomic<uint64> g_underruns{ 0 };

		std::atomic<uint64> g_seekDecodes{ 0 };

		/// False when the data ended first.
		[[nodiscard]] bool DecodeAtLeast(IStreamDecoder& decoder, Array<WaveSample>& out, const std::size_t frames)
		{
			while (out.size() < frames)
			{
				if (!decoder.decode(out))
				{
					return false;
				}
			}
			return true;
		}

		/// The shared state of one stream: its decoder (under the decoder lock) and the frames decoded ahead (under
		/// the ring lock). The decoder lock is always taken first.
		class StreamState final : public IStreamPrefetch
		{
		public:
			StreamState(std::unique_ptr<IStreamDecoder> decoder, const StreamDecoderInfo& info)
				: m_decoder{ std::move(decoder) },
				  m_total{ info.frames },
				  m_ahead{ std::max<std::size_t>(info.sampleRate / 2, FirstBlockFrames) }
			{
				m_ring.reserve(m_ahead * 2);
			}

			/// The first block, and for a looping source the head of the loop, decoded by a second decoder so that
			/// this one goes on from the first block undisturbed.
			[[nodiscard]] bool start(IStreamDecoder* headDecoder, const uint64 loopPoint)
			{
				std::lock_guard decoderLock{ m_decoderMutex };
				m_firstEnds = !DecodeAtLeast(*m_decoder, m_first, FirstBlockFrames);
				if (m_first.empty())
				{
					return false;
				}
				m_decoderFrame = m_first.size();
				if (headDecoder && (loopPoint >= m_first.size()) && (loopPoint < m_total) &&
					headDecoder->seek(loopPoint))
				{
					m_loopPoint = loopPoint;
					m_headEnds = !DecodeAtLeast(*headDecoder, m_loopHead, LoopHeadFrames);
				}
				std::lock_guard ringLock{ m_ringMutex };
				copyIn(m_first, 0, 0, m_firstEnds, m_first.size());
				return true;
			}

			std::size_t read(float* left, float* right, const std::size_t frames)
			{
				std::size_t done = 0;
				while (done < frames)
				{
					{
						std::lock_guard ringLock{ m_ringMutex };
						done += take(left + done, right + done, frames - done);
						if ((done == frames) || (m_readFrame >= m_total) || (m_decoderEnded && buffered() == 0))
						{
							break;
						}
					}
					// Too little decoded ahead: decode here, waiting at worst for the worker's block in progress.
					std::lock_guard decoderLock{ m_decoderMutex };
					{
						std::lock_guard ringLock{ m_ringMutex };
						if (buffered() != 0)
						{
							continue;
						}
					}
					g_underruns.fetch_add(1, std::memory_order_relaxed);
					decodeBlock();
				}
				// The worker starts on the stream at its first read: Mixer::play's seek and rewind come first, and
				// the decoder must still stand after the first block then.
				m_armed.store(true, std::memory_order_release);
				WakeStreamDecodeWorker();
				return done;
			}

			[[nodiscard]] bool ended() const
			{
				std::lock_guard ringLock{ m_ringMutex };
				return ((m_readFrame >= m_total) || (m_decoderEnded && (buffered() == 0)));
			}

			// A seek empties the ring. Inside a kept block it refills the ring from the copy and leaves the decoder
			// where it is until half the copy has been read (`lazySeek`): `Mixer::play` seeks to the loop point
			// and rewinds at once, and a looping voice comes back to the loop point each repeat, so a seek done
			// at once would mostly be thrown away. Anywhere else the decoder seeks and one block is decoded here.
			void seek(uint64 frame)
			{
				std::lock_guard decoderLock{ m_decoderMutex };
				frame = std::min(frame, m_total);
				{
					std::lock_guard ringLock{ m_ringMutex };
					m_ring.clear();
					m_readIndex = 0;
					m_readFrame = frame;
					m_decoderEnded = false;
					// Seeks into the first block or the loop head are copies; the decoder catches up later.
					if (frame < m_first.size())
					{
						copyIn(m_first, 0, frame, m_firstEnds, m_first.size());
						lazySeek(m_first.size());
						return;
					}
					if (m_loopPoint && (frame >= *m_loopPoint) && (frame < (*m_loopPoint + m_loopHead.size())))
					{
						copyIn(m_loopHead, *m_loopPoint, frame, m_headEnds, *m_loopPoint + m_loopHead.size());
						lazySeek(*m_loopPoint + m_loopHead.size());
						return;
					}
					m_pendingSeek = frame;
					m_lazyUntil = 0;
				}
				// Anywhere else: decoded here.
				g_seekDecodes.fetch_add(1, std::memory_order_relaxed);
				decodeBlock();
			}

			bool prefetch() override
			{
				if (!m_armed.load(std::memory_order_acquire))
				{
					return false;
				}
				std::unique_lock decoderLock{ m_decoderMutex, std::try_to_lock };
				if (!decoderLock.owns_lock())
				{
					return false;
				}
				{
					std::lock_guard ringLock{ m_ringMutex };
					if (m_decoderEnded || (buffered() >= m_ahead) || ((m_readFrame + buffered()) >= m_total))
					{
						return false;
					}
					// After a copy the decoder moves only once half of it is read: Mixer::play's seek to the loop
					// point is undone at once, and a decoder left where it stands needs no seek at all.
					if (m_pendingSeek && (buffered() > m_lazyUntil))
					{
						return false;
					}
				}
				decodeBlock();
				return true;
			}

		private:
			std::unique_ptr<IStreamDecoder> m_decoder;

			std::atomic<bool> m_armed{ false };

			const uint64 m_total;

			const std::size_t m_ahead;

			// Guarded by the decoder lock.
			std::mutex m_decoderMutex;
			Array<WaveSample> m_scratch;
			uint64 m_decoderFrame = 0;
			Array<WaveSample> m_first;
			bool m_firstEnds = false;
			std::optional<uint64> m_loopPoint;
			Array<WaveSample> m_loopHead;
			bool m_headEnds = false;
			std::optional<uint64> m_pendingSeek;
			std::size_t m_lazyUntil = 0;

			// Guarded by the ring lock.
			mutable std::mutex m_ringMutex;
			std::vector<WaveSample> m_ring;
			std::size_t m_readIndex = 0;
			uint64 m_readFrame = 0;
			bool m_decoderEnded = false;

			[[nodiscard]] std::size_t buffered() const noexcept { return (m_ring.size() - m_readIndex); }

			/// Both locks held: the decoder goes on from `frame` when the worker or a read next decodes.
			void lazySeek(const uint64 frame)
			{
				m_pendingSeek = frame;
				m_lazyUntil = (buffered() / 2);
			}

			/// Frames of a kept block from `frame` on; the block starts at `blockStart` and ends at `blockEnd`.
			void copyIn(const Array<WaveSample>& block, const uint64 blockStart, const uint64 frame, const bool endsData,
				const uint64 blockEnd)
			{
				const std::size_t from = std::size_t(frame - blockStart);
				m_ring.insert(m_ring.end(), block.begin() + std::ptrdiff_t(from), block.end());
				m_decoderEnded = (endsData && ((blockStart + block.size()) == blockEnd));
			}

			/// Decoder lock held: one block into the ring.
			void decodeBlock()
			{
				bool more = true;
				m_scratch.clear();
				if (m_pendingSeek)
				{
					if (*m_pendingSeek != m_decoderFrame)
					{
						more = m_decoder->seek(*m_pendingSeek);
						m_decoderFrame = *m_pendingSeek;
					}
					m_pendingSeek.reset();
				}
				{
					std::lock_guard ringLock{ m_ringMutex };
					if (m_decoderEnded)
					{
						return;
					}
				}
				if (more)
				{
					more = m_decoder->decode(m_scratch);
				}
				m_decoderFrame += m_scratch.size();
				std::lock_guard ringLock{ m_ringMutex };
				// Frames already read are dropped once they are most of the ring.
				if ((m_readIndex != 0) && (m_readIndex >= buffered()))
				{
					m_ring.erase(m_ring.begin(), m_ring.begin() + std::ptrdiff_t(m_readIndex));
					m_readIndex = 0;
				}
				m_ring.insert(m_ring.end(), m_scratch.begin(), m_scratch.end());
				if (!more)
				{
					m_decoderEnded = true;
				}
			}

			/// Ring lock held.
			[[nodiscard]] std::size_t take(float* left, float* right, const std::size_t frames)
			{
				const uint64 left_in_sound = ((m_readFrame < m_total) ? (m_total - m_readFrame) : 0);
				const std::size_t n = std::size_t(std::min<uint64>({ uint64(frames), uint64(buffered()), left_in_sound }));
				const WaveSample* p = (m_ring.data() + m_readIndex);
				for (std::size_t i = 0; i < n; ++i)
				{
					left[i] = p[i].left;
					right[i] = p[i].right;
				}
				m_readIndex += n;
				m_readFrame += n;
				return n;
			}
		};

		class CompressedStream final : public IMixerStream
		{
		public:
			explicit CompressedStream(std::shared_ptr<StreamState> state)
				: m_state{ std::move(state) }
			{}

			std::size_t getAudio(float* left, float* right, const std::size_t frames) override
			{
				return m_state->read(left, right, frames);
			}

			[[nodiscard]] bool hasEnded() const override { return m_state->ended(); }

			void rewind() override { m_state->seek(0); }

			void seek(const uint64 frame) override { m_state->seek(frame); }

		private:
			std::shared_ptr<StreamState> m_state;
		};
	}

	bool CompressedStreamSource::load(const StringView path, const AudioFormat format)
	{
		StreamDecoderInfo info;
		const auto decoder = OpenStreamDecoder(format, path, info);
		if (!decoder)
		{
			return false;
		}
		// MP3's header counts whole frames, the encoder delay and padding included.
		if (const uint64 scanned = decoder->scanFrames())
		{
			info.frames = scanned;
		}
		m_path = String{ path };
		m_format = format;
		m_frames = info.frames;
		m_baseRate = double(info.sampleRate);
		return true;
	}

	std::unique_ptr<IMixerStream> CompressedStreamSource::open() const
	{
		StreamDecoderInfo info;
		auto decoder = OpenStreamDecoder(m_format, m_path, info);
		if (!decoder)
		{
			return nullptr;
		}
		// The count the mixer plays by is the one load() reported.
		info.frames = m_frames;
		auto state = std::make_shared<StreamState>(std::move(decoder), info);
		StreamDecoderInfo headInfo;
		const auto headDecoder = (isLooping() ? OpenStreamDecoder(m_format, m_path, headInfo) : nullptr);
		if (!state->start(headDecoder.get(), loopPointFrame()))
		{
			return nullptr;
		}
		// Registered here, on the calling thread, so that the device thread never starts the worker.
		AddToStreamDecodeWorker(state);
		return std::make_unique<CompressedStream>(std::move(state));
	}

	uint64 CompressedStreamUnderruns() noexcept
	{
		return g_underruns.load(std::memory_order_relaxed);
	}

	uint64 CompressedStreamSeekDecodes() noexcept
	{
		return g_seekDecodes.load(std::memory_order_relaxed);
	}
}
