// FFmpeg's decoding of one compressed audio input, for the codec component's whole-file decode and the streamed
// sources' decoder: custom I/O over the engine reader, the best audio stream, and swresample to stereo float at the
// source's rate. The input is outside data: the probe accepts only the containers the engine decodes, nothing the
// input names (a playlist entry, a URL) is ever opened, a damaged packet is skipped, and a change of rate or channel
// layout in the middle ends the sound there. Calls run on the caller's thread; one source per decode.
#include "engine/audio/ffmpeg/FFmpegAudioSource.hpp"
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <limits>
#include "engine/audio/ffmpeg/FFmpegLog.hpp"
#include "engine/audio/ffmpeg/ReaderIO.hpp"
extern "C"
{
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/intreadwrite.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

namespace vlk::detail
{
	namespace
	{
		constexpr int IOBufferSize = (32 * 1024);

		constexpr uint64 PrerollFrames = 8192;

		/// Outside input names only containers the engine decodes; anything else (playlists, concat scripts,
		/// images) is refused at the probe.
		constexpr const char* FormatWhitelist = "mp3,aac,mov,asf,flac";

		std::atomic<uint64> g_nestedOpens{ 0 };

		/// Nothing an input names is ever opened: no other file, no URL.
		int RefuseNestedOpen(AVFormatContext*, AVIOContext**, const char*, int, AVDictionary**)
		{
			g_nestedOpens.fetch_add(1, std::memory_order_relaxed);
			return AVERROR(EPERM);
		}

		[[nodiscard]] bool SameLayout(const AVChannelLayout& a, const AVChannelLayout& b)
		{
			return (av_channel_layout_compare(&a, &b) == 0);
		}
	}

	uint64 FFmpegNestedOpenCount() noexcept
	{
		return g_nestedOpens.load(std::memory_order_relaxed);
	}

	struct FFmpegAudioSource::State
	{
		AVIOContext* io = nullptr;
		AVFormatContext* format = nullptr;
		AVCodecContext* codec = nullptr;
		SwrContext* swr = nullptr;
		AVPacket* packet = nullptr;
		AVFrame* frame = nullptr;
		AVStream* stream = nullptr;
		int streamIndex = -1;
		uint32 rate = 0;
		AVChannelLayout layout{};
		int sampleFormat = -1;
		bool mono = false;
		bool inputEnded = false;
		bool flushed = false;
		bool ended = false;
		/// The frame a seek asked for, and the frames still to drop before it (-1 until the first frame after the
		/// seek tells where decoding resumed).
		int64 seekFrame = 0;
		int64 skipTarget = 0;

		~State()
		{
			swr_free(&swr);
			av_frame_free(&frame);
			av_packet_free(&packet);
			avcodec_free_context(&codec);
			avformat_close_input(&format);
			if (io)
			{
				av_freep(&io->buffer);
				avio_context_free(&io);
			}
			av_channel_layout_uninit(&layout);
		}

		[[nodiscard]] bool setUpConversion(const AVChannelLayout& in, const int inFormat)
		{
			swr_free(&swr);
			AVChannelLayout source{};
			if ((in.order == AV_CHANNEL_ORDER_UNSPEC) || (av_channel_layout_check(&in) == 0))
			{
				if (in.nb_channels <= 0)
				{
					return false;
				}
				av_channel_layout_default(&source, in.nb_channels);
			}
			else if (av_channel_layout_copy(&source, &in) < 0)
			{
				return false;
			}
			mono = (source.nb_channels == 1);
			// Mono stays one channel and is copied to both sides: swr's own up-mix would lower it by 3 dB.
			AVChannelLayout target{};
			av_channel_layout_default(&target, (mono ? 1 : 2));
			const int made = swr_alloc_set_opts2(&swr, &target, AV_SAMPLE_FMT_FLT, int(rate), &source,
				AVSampleFormat(inFormat), int(rate), 0, nullptr);
			av_channel_layout_uninit(&source);
			av_channel_layout_uninit(&target);
			if ((made < 0) || !swr)
			{
				return false;
			}
			// The default down-mix matrix sums channels past full scale; bound each output's gains by 1.
			av_opt_set_double(swr, "rematrix_maxval", 1.0, 0);
			if (swr_init(swr) < 0)
			{
				swr_free(&swr);
				return false;
			}
			sampleFormat = inFormat;
			return true;
		}

		/// Appends the converted frames of `frame`, dropping the head that lies before a seek's target. swr writes
		/// straight into the frames' tail: stereo float pairs are the frames' own layout, and mono is spread to both
		/// sides in place, from the end.
		[[nodiscard]] bool append(const AVFrame* input, Array<WaveSample>& out)
		{
			const int inputFrames = (input ? input->nb_samples : 0);
			const int capacity = swr_get_out_samples(swr, inputFrames);
			if (capacity < 0)
			{
				return false;
			}
			if (capacity == 0)
			{
				return true;
			}
			const std::size_t at = out.size();
			out.resize(at + std::size_t(capacity));
			uint8_t* planes[1] = { reinterpret_cast<uint8_t*>(out.data() + at) };
			const int got = swr_convert(swr, planes, capacity,
				(input ? const_cast<const uint8_t**>(input->extended_data) : nullptr), inputFrames);
			if (got < 0)
			{
				out.resize(at);
				return false;
			}
			WaveSample* frames = (out.data() + at);
			if (mono)
			{
				const float* values = reinterpret_cast<const float*>(frames);
				for (std::size_t i = std::size_t(got); i-- > 0;)
				{
					frames[i] = WaveSample{ values[i] };
				}
			}
			std::size_t first = 0;
			if (skipTarget > 0)
			{
				first = std::size_t(std::min<int64>(skipTarget, got));
				skipTarget -= int64(first);
				std::memmove(frames, frames + first, (std::size_t(got) - first) * sizeof(WaveSample));
			}
			out.resize(at + (std::size_t(got) - first));
			return true;
		}

		/// Frame index of a decoded frame's first sample, from its timestamp; -1 when it has none.
		[[nodiscard]] int64 framePosition(const AVFrame& decoded) const
		{
			const int64 pts = decoded.best_effort_timestamp;
			if (pts == AV_NOPTS_VALUE)
			{
				return -1;
			}
			const int64 start = ((stream->start_time == AV_NOPTS_VALUE) ? 0 : stream->start_time);
			return av_rescale_q(pts - start, stream->time_base, AVRational{ 1, int(rate) });
		}
	};

	FFmpegAudioSource::FFmpegAudioSource() = default;

	FFmpegAudioSource::~FFmpegAudioSource()
	{
		// The contexts first: their release may log too.
		m_state.reset();
		FlushFFmpegLog();
	}

	FFmpegOpenResult FFmpegAudioSource::open(IReader& reader)
	{
		SetUpFFmpeg();
		m_state = std::make_unique<State>();
		State& s = *m_state;
		auto* buffer = static_cast<unsigned char*>(av_malloc(IOBufferSize));
		if (!buffer)
		{
			return FFmpegOpenResult::OpenFailed;
		}
		s.io = avio_alloc_context(buffer, IOBufferSize, 0, &reader, ReaderIORead, nullptr, ReaderIOSeek);
		if (!s.io)
		{
			av_free(buffer);
			return FFmpegOpenResult::OpenFailed;
		}
		s.format = avformat_alloc_context();
		if (!s.format)
		{
			return FFmpegOpenResult::OpenFailed;
		}
		s.format->pb = s.io;
		s.format->flags |= AVFMT_FLAG_CUSTOM_IO;
		s.format->format_whitelist = av_strdup(FormatWhitelist);
		s.format->io_open = RefuseNestedOpen;
		if (avformat_open_input(&s.format, nullptr, nullptr, nullptr) < 0)
		{
			// avformat_open_input frees the context it was handed when it fails.
			s.format = nullptr;
			return FFmpegOpenResult::OpenFailed;
		}
		if (avformat_find_stream_info(s.format, nullptr) < 0)
		{
			return FFmpegOpenResult::OpenFailed;
		}

		const AVCodec* decoder = nullptr;
		s.streamIndex = av_find_best_stream(s.format, AVMEDIA_TYPE_AUDIO, -1, -1, &decoder, 0);
		if ((s.streamIndex < 0) || !decoder)
		{
			return FFmpegOpenResult::ConfigureFailed;
		}
		s.stream = s.format->streams[s.streamIndex];
		s.codec = avcodec_alloc_context3(decoder);
		if (!s.codec || (avcodec_parameters_to_context(s.codec, s.stream->codecpar) < 0))
		{
			return FFmpegOpenResult::ConfigureFailed;
		}
		s.codec->thread_count = 1;
		if (avcodec_open2(s.codec, decoder, nullptr) < 0)
		{
			return FFmpegOpenResult::ConfigureFailed;
		}
		if ((s.codec->sample_rate <= 0) || (av_channel_layout_copy(&s.layout, &s.codec->ch_layout) < 0))
		{
			return FFmpegOpenResult::ConfigureFailed;
		}
		s.rate = uint32(s.codec->sample_rate);
		s.packet = av_packet_alloc();
		s.frame = av_frame_alloc();
		if (!s.packet || !s.frame || !s.setUpConversion(s.layout, s.codec->sample_fmt))
		{
			return FFmpegOpenResult::ConfigureFailed;
		}
		for (unsigned i = 0; i < s.format->nb_streams; ++i)
		{
			s.format->streams[i]->discard = ((int(i) == s.streamIndex) ? AVDISCARD_DEFAULT : AVDISCARD_ALL);
		}
		return FFmpegOpenResult::Opened;
	}

	uint32 FFmpegAudioSource::sampleRate() const noexcept
	{
		return (m_state ? m_state->rate : 0);
	}

	uint64 FFmpegAudioSource::lengthFrames() const noexcept
	{
		if (!m_state || !m_state->stream || (m_state->rate == 0))
		{
			return 0;
		}
		const State& s = *m_state;
		if (s.stream->duration != AV_NOPTS_VALUE && s.stream->duration > 0)
		{
			return uint64(av_rescale_q(s.stream->duration, s.stream->time_base, AVRational{ 1, int(s.rate) }));
		}
		if (s.format->duration != AV_NOPTS_VALUE && s.format->duration > 0)
		{
			return uint64(av_rescale_q(s.format->duration, AVRational{ 1, AV_TIME_BASE }, AVRational{ 1, int(s.rate) }));
		}
		return 0;
	}

	uint64 FFmpegAudioSource::countMP3Frames()
	{
		if (!m_state || !m_state->codec || (m_state->codec->codec_id != AV_CODEC_ID_MP3))
		{
			return 0;
		}
		State& s = *m_state;
		int64 duration = 0;
		int64 skipped = 0;
		while (av_read_frame(s.format, s.packet) >= 0)
		{
			if (s.packet->stream_index == s.streamIndex)
			{
				duration += std::max<int64>(0, s.packet->duration);
				std::size_t size = 0;
				const uint8_t* skip = av_packet_get_side_data(s.packet, AV_PKT_DATA_SKIP_SAMPLES, &size);
				if (skip && (size >= 8))
				{
					skipped += int64(AV_RL32(skip)) + int64(AV_RL32(skip + 4));
				}
			}
			av_packet_unref(s.packet);
		}
		const int64 frames = av_rescale_q(duration, s.stream->time_base, AVRational{ 1, int(s.rate) }) - skipped;
		return uint64(std::max<int64>(0, frames));
	}

	// FFmpeg's send and receive loop: frames are taken while the decoder has them; when it wants input (EAGAIN) the
	// next packet of our stream goes in, and at the input's end the flush (a null packet) goes in once and what the
	// decoder still holds drains out. It returns as soon as a decoded frame was appended, so a streamed reader gets
	// the sound a frame at a time; once the decoder has ended, the samples swresample kept back are appended too.
	FFmpegStep FFmpegAudioSource::decodeMore(Array<WaveSample>& out)
	{
		if (!m_state || !m_state->swr)
		{
			return FFmpegStep::Error;
		}
		State& s = *m_state;
		const std::size_t before = out.size();
		while (!s.ended)
		{
			const int received = avcodec_receive_frame(s.codec, s.frame);
			if (received == 0)
			{
				// A new rate or channel layout ends the sound here.
				if ((s.frame->sample_rate != int(s.rate)) || !SameLayout(s.frame->ch_layout, s.layout))
				{
					av_frame_unref(s.frame);
					s.inputEnded = true;
					s.flushed = true;
					s.ended = true;
					break;
				}
				if ((s.frame->format != s.sampleFormat) && !s.setUpConversion(s.layout, s.frame->format))
				{
					av_frame_unref(s.frame);
					return FFmpegStep::Error;
				}
				if (s.skipTarget < 0)
				{
					// First frame after a seek: its timestamp tells how many frames lie before the target. Only
					// the stream's first frame comes without one: MP3's decoder drops the encoder delay there and
					// cannot move the timestamp past it.
					const int64 at = std::max<int64>(0, s.framePosition(*s.frame));
					s.skipTarget = std::max<int64>(0, (s.seekFrame - at));
				}
				const bool ok = s.append(s.frame, out);
				av_frame_unref(s.frame);
				if (!ok)
				{
					return FFmpegStep::Error;
				}
				if (out.size() != before)
				{
					return FFmpegStep::Frames;
				}
				continue;
			}
			if (received == AVERROR_EOF)
			{
				s.ended = true;
				break;
			}
			if (received != AVERROR(EAGAIN))
			{
				if (received == AVERROR_INVALIDDATA)
				{
					continue;
				}
				return FFmpegStep::Error;
			}
			if (s.inputEnded)
			{
				if (s.flushed)
				{
					s.ended = true;
					break;
				}
				s.flushed = true;
				if (avcodec_send_packet(s.codec, nullptr) < 0)
				{
					s.ended = true;
				}
				continue;
			}
			const int read = av_read_frame(s.format, s.packet);
			if (read == AVERROR_EOF)
			{
				s.inputEnded = true;
				continue;
			}
			if (read < 0)
			{
				return FFmpegStep::Error;
			}
			if (s.packet->stream_index != s.streamIndex)
			{
				av_packet_unref(s.packet);
				continue;
			}
			const int sent = avcodec_send_packet(s.codec, s.packet);
			av_packet_unref(s.packet);
			// A damaged packet is skipped; decoding goes on with the next.
			if ((sent < 0) && (sent != AVERROR_INVALIDDATA) && (sent != AVERROR(EAGAIN)))
			{
				return FFmpegStep::Error;
			}
		}
		// What swr still holds belongs to the end of the sound.
		if (s.swr && !s.append(nullptr, out))
		{
			return FFmpegStep::Error;
		}
		return ((out.size() != before) ? FFmpegStep::Frames : FFmpegStep::End);
	}

	bool FFmpegAudioSource::seek(const uint64 frame)
	{
		if (!m_state || !m_state->swr)
		{
			return false;
		}
		State& s = *m_state;
		if (frame > uint64(std::numeric_limits<int32>::max()) * 4)
		{
			return false;
		}
		// Back to the start means the stream's start time, never 0: for MP3 it carries the encoder delay.
		const int64 start = ((s.stream->start_time == AV_NOPTS_VALUE) ? 0 : s.stream->start_time);
		// Decoding resumes a little before the frame, so that overlapped blocks and MP3's bit reservoir are whole
		// again when the frame comes; the frames before it are dropped by their timestamps.
		const uint64 from = ((frame > PrerollFrames) ? (frame - PrerollFrames) : 0);
		const int64 target = start + av_rescale_q(int64(from), AVRational{ 1, int(s.rate) }, s.stream->time_base);
		if (av_seek_frame(s.format, s.streamIndex, target, AVSEEK_FLAG_BACKWARD) < 0)
		{
			return false;
		}
		avcodec_flush_buffers(s.codec);
		if (!s.setUpConversion(s.layout, s.sampleFormat))
		{
			return false;
		}
		s.inputEnded = false;
		s.flushed = false;
		s.ended = false;
		// The first frame decoded after the seek tells how far before the target it starts.
		s.skipTarget = -1;
		s.seekFrame = int64(frame);
		return true;
	}
}
