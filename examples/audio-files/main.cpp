// Decodes each audio file named on the command line (WAVE, MP3, AAC, WMA, FLAC, Ogg Vorbis, Opus) and prints its
// format, rate, frames and length; saves the first as Ogg Vorbis and as WAVE and reads both back; then streams the
// first for half a second on MixBus1.
//   example-audio-files <file>...
#include <chrono>
#include <cstdio>
#include <thread>
#include "engine/Velkor.hpp"
#include "engine/audio/AudioFile.hpp"

namespace
{
	using namespace vlk;

	void Show(const String& line)
	{
		std::puts(line.toUTF8().c_str());
	}

	[[nodiscard]] StringView FormatName(const AudioFormat format)
	{
		switch (format)
		{
		case AudioFormat::WAVE:
			return U"WAVE";
		case AudioFormat::MP3:
			return U"MP3";
		case AudioFormat::AAC:
			return U"AAC";
		case AudioFormat::OggVorbis:
			return U"Ogg Vorbis";
		case AudioFormat::Opus:
			return U"Opus";
		case AudioFormat::WMA:
			return U"WMA";
		case AudioFormat::FLAC:
			return U"FLAC";
		case AudioFormat::MIDI:
			return U"MIDI";
		default:
			return U"unknown";
		}
	}

	void Describe(const StringView what, const AudioFormat format, const Wave& wave)
	{
		Show(Fmt(U"{}: {}, {} Hz, {} frames, {:.3f} s", what, FormatName(format), wave.sampleRate(), wave.size(),
			wave.lengthSec()));
	}
}

int main(int argc, char* argv[])
{
	if (argc < 2)
	{
		std::fputs("usage: example-audio-files <file>...\n", stderr);
		return 2;
	}
	try
	{
		VelkorEngine engine;
		detail::InitializeEngine();

		int failures = 0;
		Wave first;
		String firstPath;
		for (int i = 1; i < argc; ++i)
		{
			const String path = TextCodec::DecodeUTF8(argv[i]);
			const Wave wave{ path };
			if (wave.isEmpty())
			{
				Show(Fmt(U"{} did not decode", path));
				++failures;
				continue;
			}
			Describe(path, detail::DetectAudioFileFormat(path), wave);
			if (first.isEmpty())
			{
				first = wave;
				firstPath = path;
			}
		}
		if (first.isEmpty())
		{
			return 1;
		}

		// Written into the working folder, then read back through the decoders.
		for (const StringView name : { StringView{ U"first.ogg" }, StringView{ U"first.wav" } })
		{
			if (!first.save(name))
			{
				Show(Fmt(U"Saving {} failed", name));
				return 1;
			}
			const Wave back{ name };
			Describe(name, detail::DetectAudioFileFormat(name), back);
			if (back.size() != first.size())
			{
				Show(Fmt(U"{} read back {} frames instead of {}", name, back.size(), first.size()));
				return 1;
			}
		}

		const Audio streamed{ Audio::Stream, firstPath };
		if (streamed.isEmpty())
		{
			Show(Fmt(U"{} could not be opened as a stream", firstPath));
			return 1;
		}
		streamed.play(MixBus1);
		std::this_thread::sleep_for(std::chrono::milliseconds{ 500 });
		Show(Fmt(U"Played {} for 0.5 s ({}): {} frames", firstPath,
			(streamed.isStreaming() ? U"streamed" : U"decoded whole"), streamed.samplesPlayed()));
		streamed.stop();
		return (failures == 0) ? 0 : 1;
	}
	catch (const Error& error)
	{
		std::fprintf(stderr, "example-audio-files: %s\n", error.what().toUTF8().c_str());
		return 1;
	}
}
