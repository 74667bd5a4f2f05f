// The engine's video capture over FFmpeg's libavformat, libavcodec and libswscale, behind VideoReader's
// IVideoCapture. It answers the few OpenCV capture properties the reader asks for, in OpenCV's numbers, so that a
// test's fake can stand in for it. Driven by the reader alone, under its mutex once its decoding task runs. A damaged
// or hostile file is held to local files, frames near the opened size and a bounded run of packets without a frame.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <opencv2/core.hpp>
#include <opencv2/videoio.hpp>
#include "engine/audio/ffmpeg/FFmpegLog.hpp"
#include "engine/image/detail/VideoCapture.hpp"
extern "C"
{
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/display.h>
#include <libavutil/frame.h>
#include <libswscale/swscale.h>
}

namespace vlk::detail
{
	namespace
	{
		/// Packets in a row that give no frame before a grab gives up (a damaged file must not spin).
		constexpr int MaxPacketsWithoutFrame = 4096;

		/// Frames before a seek target where the search for a key frame starts; it widens while it lands late.
		constexpr int64_t FirstSeekMargin = 16;

		/// How many times the opened area a later frame of another size may have; larger frames are not decoded.
		constexpr double MaxFrameGrowth = 16.0;

		/// The reader's own limit on a frame.
		constexpr double MaxDecodedPixels = double(1 << 26);

		/// Beyond any count the reader keeps.
		constexpr double MaxFrameIndex = 2147483647.0;

		/// FFmpeg's own messages go to the engine log, as the sound decoders' do, never to stderr.
		void QuietLibraryLog()
		{
			SetUpFFmpeg();
		}

		/// Degrees clockwise that the stream asks its frames to be turned (0, 90, 180 or 270).
		[[nodiscard]] int StreamRotation(const AVStream& stream)
		{
			size_t size = 0;
			const uint8_t* matrix = av_stream_get_side_data(&stream, AV_PKT_DATA_DISPLAYMATRIX, &size);
			if (!matrix || (size < (9 * sizeof(int32_t))))
			{
				return 0;
			}
			const double angle = -av_display_rotation_get(reinterpret_cast<const int32_t*>(matrix));
			if (!std::isfinite(angle))
			{
				return 0;
			}
			const long quarter = std::lround(angle / 90.0);
			return int((((quarter % 4) + 4) % 4) * 90);
		}

		/// The video track of a file decoded by FFmpeg directly. Every frame is converted from its own size and
		/// format into the size the file opened with: a damaged stream whose frames change size can neither make the
		/// conversion read past a frame nor hand the reader a frame of another size.
		class FFmpegVideoCapture final : public IVideoCapture
		{
		public:
			FFmpegVideoCapture() = default;

			FFmpegVideoCapture(const FFmpegVideoCapture&) = delete;

			FFmpegVideoCapture& operator=(const FFmpegVideoCapture&) = delete;

			~FFmpegVideoCapture() override { release(); }

			bool open(const std::string& path) override
			{
				release();
				if (!openInput(path))
				{
					release();
					return false;
				}
				m_path = path;
				return true;
			}

			void release() override
			{
				sws_freeContext(m_scaler);
				m_scaler = nullptr;
				av_frame_free(&m_bgr);
				av_frame_free(&m_frame);
				av_packet_free(&m_packet);
				avcodec_free_context(&m_decoder);
				avformat_close_input(&m_format);
				m_stream = nullptr;
				m_width = m_height = m_rotation = 0;
				m_fps = 0.0;
				m_firstTimestamp = AV_NOPTS_VALUE;
				m_hasFrame = m_pending = m_draining = false;
				m_path.clear();
				FlushFFmpegLog();
			}

			bool grab() override
			{
				if (!m_format)
				{
					return false;
				}
				if (m_pending)
				{
					// The frame a seek stopped at.
					m_pending = false;
					m_hasFrame = true;
					return true;
				}
				return decodeNext();
			}

			bool retrieve(cv::Mat& frame) override
			{
				if (!m_hasFrame || (m_frame->width <= 0) || (m_frame->height <= 0) || !m_frame->data[0])
				{
					return false;
				}
				m_scaler =
					sws_getCachedContext(m_scaler, m_frame->width, m_frame->height, AVPixelFormat(m_frame->format),
						m_bgr->width, m_bgr->height, AV_PIX_FMT_BGR24, SWS_BICUBIC, nullptr, nullptr, nullptr);
				if (!m_scaler)
				{
					return false;
				}
				if (sws_scale(m_scaler, m_frame->data, m_frame->linesize, 0, m_frame->height, m_bgr->data,
						m_bgr->linesize) != m_bgr->height)
				{
					return false;
				}
				const cv::Mat converted(
					m_bgr->height, m_bgr->width, CV_8UC3, m_bgr->data[0], size_t(m_bgr->linesize[0]));
				switch (m_rotation)
				{
				case 90:
					cv::rotate(converted, frame, cv::ROTATE_90_CLOCKWISE);
					break;
				case 180:
					cv::rotate(converted, frame, cv::ROTATE_180);
					break;
				case 270:
					cv::rotate(converted, frame, cv::ROTATE_90_COUNTERCLOCKWISE);
					break;
				default:
					converted.copyTo(frame);
					break;
				}
				return true;
			}

			bool set(const int property, const double value) override
			{
				if ((property != cv::CAP_PROP_POS_FRAMES) || !m_format || !std::isfinite(value))
				{
					return false;
				}
				const double count = frameCount();
				const double last = ((std::isfinite(count) && (0.0 < count)) ? std::min(count, MaxFrameIndex) : 0.0);
				seek(int64_t(std::clamp(value, 0.0, last)));
				return true;
			}

			[[nodiscard]] double get(const int property) const override
			{
				if (!m_format)
				{
					return 0.0;
				}
				const bool turned = ((m_rotation % 180) != 0);
				switch (property)
				{
				case cv::CAP_PROP_FRAME_WIDTH:
					return (turned ? m_height : m_width);
				case cv::CAP_PROP_FRAME_HEIGHT:
					return (turned ? m_width : m_height);
				case cv::CAP_PROP_FPS:
					return m_fps;
				case cv::CAP_PROP_FRAME_COUNT:
					return frameCount();
				default:
					return 0.0;
				}
			}

		private:
			std::string m_path;

			AVFormatContext* m_format = nullptr;

			AVStream* m_stream = nullptr;

			AVCodecContext* m_decoder = nullptr;

			AVPacket* m_packet = nullptr;

			/// The last decoded frame, as the decoder gave it.
			AVFrame* m_frame = nullptr;

			/// The conversion target, of the size the file opened with (FFmpeg pads its rows and its end).
			AVFrame* m_bgr = nullptr;

			SwsContext* m_scaler = nullptr;

			int m_width = 0;

			int m_height = 0;

			int m_rotation = 0;

			double m_fps = 0.0;

			/// The time stamp of frame 0, learnt from the first frame decoded.
			int64_t m_firstTimestamp = AV_NOPTS_VALUE;

			bool m_hasFrame = false;

			/// A seek decoded the frame the next grab gives.
			bool m_pending = false;

			/// The file has ended; the decoder gives what it still holds.
			bool m_draining = false;

			bool openInput(const std::string& path)
			{
				QuietLibraryLog();
				AVDictionary* options = nullptr;
				// Segments named by playlists and the like stay on local files.
				av_dict_set(&options, "protocol_whitelist", "file", 0);
				const int opened = avformat_open_input(&m_format, path.c_str(), nullptr, &options);
				av_dict_free(&options);
				if ((opened < 0) || (avformat_find_stream_info(m_format, nullptr) < 0))
				{
					return false;
				}
				const AVCodec* codec = nullptr;
				for (unsigned i = 0; (i < m_format->nb_streams) && !m_stream; ++i)
				{
					AVStream* stream = m_format->streams[i];
					if ((stream->codecpar->codec_type == AVMEDIA_TYPE_VIDEO) &&
						!(stream->disposition & AV_DISPOSITION_ATTACHED_PIC))
					{
						codec = avcodec_find_decoder(stream->codecpar->codec_id);
						m_stream = (codec ? stream : nullptr);
					}
				}
				if (!m_stream)
				{
					return false;
				}
				m_decoder = avcodec_alloc_context3(codec);
				if (!m_decoder || (avcodec_parameters_to_context(m_decoder, m_stream->codecpar) < 0))
				{
					return false;
				}
				m_decoder->pkt_timebase = m_stream->time_base;
				// A damaged stream can announce a frame of another, huge size half way: the decoder refuses frames
				// far beyond the opened size instead of allocating them (they would be scaled down anyway).
				const double openedPixels =
					(double(std::max(m_stream->codecpar->width, 1)) * double(std::max(m_stream->codecpar->height, 1)));
				m_decoder->max_pixels = int64_t(std::min(openedPixels * MaxFrameGrowth, MaxDecodedPixels));
				m_decoder->thread_count = 0;
				if (avcodec_open2(m_decoder, codec, nullptr) < 0)
				{
					return false;
				}
				m_width = m_decoder->width;
				m_height = m_decoder->height;
				m_rotation = StreamRotation(*m_stream);
				m_fps = av_q2d(av_guess_frame_rate(m_format, m_stream, nullptr));
				m_packet = av_packet_alloc();
				m_frame = av_frame_alloc();
				m_bgr = av_frame_alloc();
				return (m_packet && m_frame && m_bgr);
			}

			/// The conversion target, made at the first frame (the reader has accepted the size by then).
			[[nodiscard]] bool hasTarget()
			{
				if (m_bgr->data[0])
				{
					return true;
				}
				if ((m_width <= 0) || (m_height <= 0))
				{
					return false;
				}
				m_bgr->format = AV_PIX_FMT_BGR24;
				m_bgr->width = m_width;
				m_bgr->height = m_height;
				return (av_frame_get_buffer(m_bgr, 0) == 0);
			}

			/// As OpenCV's FFmpeg capture counts: the stream's count, else duration × rate rounded. Files without
			/// either give a negative number, which the reader treats as no count.
			[[nodiscard]] double frameCount() const
			{
				if (m_stream->nb_frames != 0)
				{
					return double(m_stream->nb_frames);
				}
				double seconds = (double(m_format->duration) / double(AV_TIME_BASE));
				if (seconds < 1e-6)
				{
					seconds = (double(m_stream->duration) * av_q2d(m_stream->time_base));
				}
				return std::floor((seconds * m_fps) + 0.5);
			}

			[[nodiscard]] int64_t frameTimestamp() const noexcept
			{
				return (
					(m_frame->best_effort_timestamp != AV_NOPTS_VALUE) ? m_frame->best_effort_timestamp : m_frame->pts);
			}

			/// The index of the decoded frame from its time stamp, or -1 when it cannot be told.
			[[nodiscard]] int64_t frameIndex() const noexcept
			{
				const int64_t timestamp = frameTimestamp();
				if ((timestamp == AV_NOPTS_VALUE) || (m_firstTimestamp == AV_NOPTS_VALUE))
				{
					return -1;
				}
				const double index =
					std::round((double(timestamp) - double(m_firstTimestamp)) * av_q2d(m_stream->time_base) * m_fps);
				return ((std::isfinite(index) && (std::abs(index) < 1e15)) ? int64_t(index) : -1);
			}

			bool decodeNext()
			{
				m_hasFrame = false;
				if (!hasTarget())
				{
					return false;
				}
				for (int packets = 0; packets < MaxPacketsWithoutFrame;)
				{
					const int received = avcodec_receive_frame(m_decoder, m_frame);
					if (received == 0)
					{
						if (m_firstTimestamp == AV_NOPTS_VALUE)
						{
							m_firstTimestamp = frameTimestamp();
						}
						m_hasFrame = true;
						return true;
					}
					if ((received == AVERROR_EOF) || m_draining)
					{
						return false;
					}
					if (received != AVERROR(EAGAIN))
					{
						// A frame that did not decode: go on with the next packet, as FFmpeg's own player does.
						++packets;
					}
					if (av_read_frame(m_format, m_packet) < 0)
					{
						m_draining = true;
						avcodec_send_packet(m_decoder, nullptr);
						continue;
					}
					if (m_packet->stream_index == m_stream->index)
					{
						avcodec_send_packet(m_decoder, m_packet);
					}
					av_packet_unref(m_packet);
					++packets;
				}
				return false;
			}

			/// Back to the start of the file by opening it again: for files whose time stamps cannot be sought.
			void rewind()
			{
				const std::string path = m_path;
				const int64_t firstTimestamp = m_firstTimestamp;
				release();
				if (open(path))
				{
					m_firstTimestamp = firstTimestamp;
				}
			}

			void seekByDecoding(const int64_t target)
			{
				rewind();
				for (int64_t skipped = 0; (skipped < target) && m_format && decodeNext(); ++skipped)
				{}
			}

			void restartDecoder()
			{
				avcodec_flush_buffers(m_decoder);
				m_hasFrame = m_pending = m_draining = false;
			}

			/// The next grab gives frame `target` (or nothing, past the end). A key frame some way before the target
			/// is sought by time stamp and decoded forward; when it lands after the target, the margin widens.
			/// FFmpeg's backward seek should land on a key frame at or before the time stamp asked for, but some
			/// containers' indexes land later; the margin then doubles until the first frame decoded is at or before
			/// the target. Frame indices come from time stamps against frame 0's, so a file without a usable rate or
			/// time stamps falls back to reading from the start up to the target, which is slower but needs neither.
			void seek(const int64_t target)
			{
				const double timeBase = av_q2d(m_stream->time_base);
				if (!(m_fps > 0.0) || !std::isfinite(m_fps) || !(timeBase > 0.0))
				{
					seekByDecoding(target);
					return;
				}
				if (m_firstTimestamp == AV_NOPTS_VALUE)
				{
					seekByDecoding(0);
					if (!m_format || !decodeNext() || (m_firstTimestamp == AV_NOPTS_VALUE))
					{
						seekByDecoding(target);
						return;
					}
				}
				for (int64_t margin = FirstSeekMargin;; margin *= 2)
				{
					const int64_t from = std::max<int64_t>(target - margin, 0);
					const double timestamp = std::round(double(m_firstTimestamp) + (double(from) / m_fps / timeBase));
					if (!(std::abs(timestamp) < 9e18) ||
						(av_seek_frame(m_format, m_stream->index, int64_t(timestamp), AVSEEK_FLAG_BACKWARD) < 0))
					{
						seekByDecoding(target);
						return;
					}
					restartDecoder();
					if (!decodeNext())
					{
						if (from == 0)
						{
							return;
						}
						continue;
					}
					int64_t index = frameIndex();
					if (index < 0)
					{
						seekByDecoding(target);
						return;
					}
					if ((target < index) && (0 < from))
					{
						continue;
					}
					while (index < target)
					{
						if (!decodeNext())
						{
							return;
						}
						index = frameIndex();
						if (index < 0)
						{
							seekByDecoding(target);
							return;
						}
					}
					m_pending = true;
					return;
				}
			}
		};
	}

	std::unique_ptr<IVideoCapture> MakeFFmpegVideoCapture()
	{
		return std::make_unique<FFmpegVideoCapture>();
	}
}
