#include "engine/audio/AudioFile.hpp"
#include "engine/audio/IVelkorAudioDecoder.hpp"
#include "engine/audio/Wave.hpp"
#include "engine/audio/detail/AudioComponents.hpp"
#include "engine/core/log/EngineLogFormat.hpp"
#include "engine/fs/BinaryReader.hpp"
#include "engine/fs/FileSystem.hpp"

namespace vlk::detail
{
	bool IsAudioPathReadable(const StringView path) noexcept
	{
		try
		{
			return (FileSystem::IsResourcePath(path) ? FileSystem::IsResource(path) : FileSystem::IsFile(path));
		}
		catch (...)
		{
			// A status that cannot be read: let the reader try.
			return true;
		}
	}

	Wave DecodeAudioFile(const StringView path, const AudioFormat format)
	{
		const auto* decoders = AudioComponent<IVelkorAudioDecoder>();
		if (!decoders || !IsAudioPathReadable(path))
		{
			return {};
		}
		BinaryReader reader{ path };
		if (!reader.isOpen())
		{
			return {};
		}
		AudioDecodeFailure failure;
		Wave wave = decoders->decode(reader, path, format, failure);
		if (!wave.isEmpty())
		{
			return wave;
		}
		// The empty handle plays the stand-in sound, so that without a line a wrong file would go unnoticed. A
		// good file that something else stopped (a MIDI file without its SoundFont) is not blamed.
		if (failure.cause.empty())
		{
			WriteEngineLog(LogSeverity::Fail, U"❌ Wave::Wave(): No decoder could read the audio file `{}`", path);
		}
		else
		{
			WriteEngineLog(
				LogSeverity::Fail, U"❌ Wave::Wave(): The audio file `{}` was not decoded: {}", path, failure.cause);
		}
		return wave;
	}

	AudioFormat DetectAudioFileFormat(const StringView path)
	{
		const auto* decoders = AudioComponent<IVelkorAudioDecoder>();
		if (!decoders || !IsAudioPathReadable(path))
		{
			return AudioFormat::Unknown;
		}
		BinaryReader reader{ path };
		if (!reader.isOpen())
		{
			return AudioFormat::Unknown;
		}
		return decoders->detectFormat(reader);
	}
}
