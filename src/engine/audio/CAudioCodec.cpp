#include "engine/audio/CAudioCodec.hpp"
#include "engine/audio/Wave.hpp"
#include "engine/audio/detail/DecodeReserve.hpp"
#include "engine/audio/ffmpeg/FFmpegAudioSource.hpp"
#include "engine/audio/ffmpeg/FFmpegLog.hpp"
#include "engine/core/Error.hpp"
#include "engine/core/log/EngineLogFormat.hpp"
#include "engine/fs/IReader.hpp"
#include "engine/text/TextCodec.hpp"
extern "C"
{
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace vlk
{
	namespace
	{
		/// Frames past this cannot be counted by a wave's users; a stream that decodes further stops there.
		constexpr std::size_t MaxFrames = 0xFFFFFFFFull;
	}

	CAudioCodec::~CAudioCodec() = default;

	void CAudioCodec::init()
	{
		detail::SetUpFFmpeg();
		const struct
		{
			AVCodecID id;
			const char32* name;
		} decoders[] = { { AV_CODEC_ID_MP3, U"MP3" }, { AV_CODEC_ID_AAC, U"AAC" }, { AV_CODEC_ID_WMAV1, U"WMAV1" },
			{ AV_CODEC_ID_WMAV2, U"WMAV2" }, { AV_CODEC_ID_FLAC, U"FLAC" } };
		for (const auto& decoder : decoders)
		{
			if (!avcodec_find_decoder(decoder.id))
			{
				throw EngineError{ U"CAudioCodec::init(): FFmpeg has no " + String{ decoder.name } + U" decoder" };
			}
		}
		for (const char* demuxer : { "mp3", "mov", "asf", "flac" })
		{
			if (!av_find_input_format(demuxer))
			{
				throw EngineError{ U"CAudioCodec::init(): FFmpeg has no " + TextCodec::DecodeUTF8(demuxer) +
					U" demuxer" };
			}
		}
	}

	Wave CAudioCodec::decode(IReader& reader, AudioFormat) const
	{
		if (!reader.isOpen())
		{
			return {};
		}
		detail::FFmpegAudioSource source;
		switch (source.open(reader))
		{
		case detail::FFmpegOpenResult::Opened:
			break;
		case detail::FFmpegOpenResult::OpenFailed:
			WriteEngineLog(LogSeverity::Fail, U"✖ CAudioCodec::decode(): avformat_open_input");
			return {};
		case detail::FFmpegOpenResult::ConfigureFailed:
			WriteEngineLog(LogSeverity::Fail,
				U"✖ CAudioCodec::decode(): configureAudioStream (対応していないオーディオフォーマットです)");
			return {};
		}
		Array<WaveSample> frames;
		frames.reserve(std::size_t(std::min<uint64>(MaxFrames,
			detail::InitialReserveFrames(source.lengthFrames(), uint64(std::max<int64>(0, reader.size()))))));
		for (;;)
		{
			const detail::FFmpegStep step = source.decodeMore(frames);
			if (step == detail::FFmpegStep::Error)
			{
				return {};
			}
			if ((step == detail::FFmpegStep::End) || (frames.size() >= MaxFrames))
			{
				break;
			}
		}
		if (frames.size() > MaxFrames)
		{
			frames.resize(MaxFrames);
		}
		return Wave{ std::move(frames), source.sampleRate() };
	}
}
