#include "engine/audio/CAudioCodec.hpp"
#include "engine/audio/Wave.hpp"
#include "engine/audio/detail/DecodeReserve.hpp"
#include "engine/audio/ffmpeg/FFmpegAudioSource.hpp"
#include "engine/core/Error.hpp"
#include "engine/core/lazy/LazyLibraries.hpp"
#include "engine/core/log/EngineLogFormat.hpp"
#include "engine/fs/IReader.hpp"
#include "engine/text/Fmt.hpp"

namespace vlk
{
	namespace
	{
		/// Frames past this cannot be counted by a wave's users; a stream that decodes further stops there.
		constexpr std::size_t MaxFrames = 0xFFFFFFFFull;

		/// The first library a decode calls into that cannot be opened, or null. Without it every call fails as a
		/// damaged file would, so it is asked first.
		[[nodiscard]] const detail::LazyLibrary* MissingDecodeLibrary()
		{
			for (detail::LazyLibrary* library : { &detail::lazy::AVUtilLibrary, &detail::lazy::AVFormatLibrary,
					 &detail::lazy::AVCodecLibrary, &detail::lazy::SwResampleLibrary })
			{
				if (!library->load())
				{
					return library;
				}
			}
			return nullptr;
		}
	}

	CAudioCodec::~CAudioCodec() = default;

	void CAudioCodec::init()
	{
		// Start-up only asks whether FFmpeg's libraries are there: mapping them (and their hundred dependencies)
		// waits for the first decode, which sets FFmpeg up and finds its decoder then. One that is missing is
		// opened at once, so that it reports itself as any first use would.
		const auto present = [](detail::LazyLibrary& library) { return (library.canBeFound() || library.load()); };
		if (!present(detail::lazy::AVUtilLibrary) || !present(detail::lazy::AVCodecLibrary))
		{
			throw EngineError{ U"CAudioCodec::init(): FFmpeg has no MP3 decoder" };
		}
		if (!present(detail::lazy::AVFormatLibrary))
		{
			throw EngineError{ U"CAudioCodec::init(): FFmpeg has no mp3 demuxer" };
		}
	}

	Wave CAudioCodec::decode(IReader& reader, const AudioFormat format) const
	{
		AudioDecodeFailure failure;
		Wave wave = decode(reader, format, failure);
		if (!failure.cause.empty())
		{
			WriteEngineLog(LogSeverity::Fail, U"✖ CAudioCodec::decode(): {}", failure.cause);
		}
		return wave;
	}

	Wave CAudioCodec::decode(IReader& reader, AudioFormat, AudioDecodeFailure& failure) const
	{
		if (!reader.isOpen())
		{
			return {};
		}
		if (const detail::LazyLibrary* missing = MissingDecodeLibrary())
		{
			failure.cause = Fmt(U"{} is not available", StringView{ missing->feature() });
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
