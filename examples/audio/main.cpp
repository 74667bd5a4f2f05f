// Plays the null audio, then an embedded WAVE sound looping on MixBus1 while its volume, pan and speed change every
// 1/60 s and one-shots fire over it, as the application plays its sound effects.
//   example-audio                     plays on the audio device (SDL's dummy driver when there is none)
//   example-audio --render out.wav    mixes offline, without a device, and saves the mix as WAVE
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <thread>
#include "engine/Velkor.hpp"
#include "engine/audio/CAudio.hpp"

namespace
{
	using namespace vlk;

	constexpr uint32 RenderRate = 44100;

	// 44100 / 60 is exactly 735, so stepping by whole frames loses no time: 60 steps make one
	// second of sound.
	constexpr std::size_t FramesPerStep = RenderRate / 60;

	void Show(const String& line)
	{
		std::puts(line.toUTF8().c_str());
	}

	IVelkorComponent* MakeOfflineAudio()
	{
		return static_cast<IVelkorAudio*>(new CAudio{ CAudio::Output::Offline, RenderRate });
	}

	/// One step of the application's pattern: the loop follows the "drone", one-shots fire now and then.
	void Step(const Audio& loop, const Audio& shot, const int step)
	{
		const double t = step / 60.0;
		// Volume swings between 0.2 and 0.8 and pan over the full -1 to 1. Speed switches every 30
		// steps, so steps 0 to 29 run at 1.0 and steps 30 to 59 at 1.025.
		loop.setVolume(0.5 + 0.3 * std::sin(t * 4.0))
			.setPan(std::sin(t * 2.0))
			.setSpeed((step % 60 < 30) ? 1.0 : 1.025);
		if ((step % 15) == 0)
		{
			shot.playOneShot(MixBus1, 1.5, std::sin(t * 7.0) * 1.5, 1.0 + 0.1 * std::sin(t));
		}
	}

	int Render(const String& output)
	{
		VelkorEngine::FactoryTable table = detail::MakeFactoryTable(detail::BuildRendererOption);
		// The slot must be replaced before the engine is built from the table; the cast to CAudio
		// below relies on this factory having made the component.
		table[IVelkorAudio::EngineSlot] = &MakeOfflineAudio;
		VelkorEngine engine{ table };
		detail::InitializeEngine();
		auto& mixer = static_cast<CAudio*>(VELKOR_ENGINE(Audio))->getMixer();

		Wave mix;
		// Appends silent frames and lets the mixer fill them. The start is kept as an index and
		// data() is read only after the growth, because push_back may move the buffer.
		const auto render = [&](const std::size_t frames) {
			const std::size_t start = mix.size();
			for (std::size_t i = 0; i < frames; ++i)
			{
				mix.push_back(WaveSample{ 0.0f });
			}
			// The cast treats each WaveSample as two consecutive floats, so its layout must stay a
			// plain left and right pair.
			mixer.render(reinterpret_cast<float*>(mix.data() + start), frames);
		};

		const Audio null;
		null.play();
		render(RenderRate / 2 + FramesPerStep);

		const Audio loop{ U"/example/audio/tone.wav", true };
		const Audio shot{ Wave{ Duration{ 0.1 }, WaveSample{ 0.2f } } };
		loop.play(MixBus1);
		for (int step = 0; step < 120; ++step)
		{
			Step(loop, shot, step);
			render(FramesPerStep);
		}
		loop.stop(Duration{ 0.2 });
		// A quarter second (11025 frames) outlasts the 0.2 s given to stop, so the loop's ending
		// is in the saved mix too.
		render(RenderRate / 4);

		if (not mix.save(output))
		{
			Show(Fmt(U"Saving {} failed", output));
			return 1;
		}
		const Wave back{ output };
		float peak = 0.0f;
		for (const WaveSample& frame : back)
		{
			peak = std::max({ peak, std::abs(frame.left), std::abs(frame.right) });
		}
		Show(Fmt(U"{}: {} frames at {} Hz, peak {:.3f}", output, back.size(), back.sampleRate(), peak));
		// The read-back must keep the frame count, and its peak must lie from 0.1 to 1.0, which
		// rules out a silent mix.
		if ((back.size() != mix.size()) || (peak < 0.1f) || (peak > 1.0f))
		{
			return 1;
		}
		Show(U"The rendered mix is not silent");
		return 0;
	}

	int PlayOnDevice()
	{
		VelkorEngine engine;
		detail::InitializeEngine();
		using Clock = std::chrono::steady_clock;

		const Audio null;
		null.play();
		const auto start = Clock::now();
		// Sampled right after play: if the null audio never started, the wait below would end at
		// once.
		const bool nullStarted = null.isPlaying();
		// The 3 s limit keeps the program from hanging if playback never finishes.
		while (null.isPlaying() && (Clock::now() - start < std::chrono::seconds{ 3 }))
		{
			std::this_thread::sleep_for(std::chrono::milliseconds{ 10 });
		}
		const double nullSeconds = std::chrono::duration<double>(Clock::now() - start).count();

		const Audio loop{ U"/example/audio/tone.wav", true };
		const Audio shot{ Wave{ Duration{ 0.1 }, WaveSample{ 0.2f } } };
		loop.play(MixBus1);
		for (int step = 0; step < 60; ++step)
		{
			Step(loop, shot, step);
			std::this_thread::sleep_for(std::chrono::microseconds{ 16667 });
		}
		// Both values are read before stop, which would change them.
		const bool loopPlaying = loop.isPlaying();
		const std::size_t voices = GlobalAudio::GetActiveVoiceCount();
		loop.stop();
		Show(Fmt(U"Null audio {:.2f} s, loop playing: {}, active voices: {}", nullSeconds, loopPlaying, voices));
		if (nullStarted && (nullSeconds > 0.3) && (nullSeconds < 1.5) && loopPlaying && (voices >= 2))
		{
			Show(U"The device played every sound");
			return 0;
		}
		return 1;
	}
}

int main(int argc, char* argv[])
{
	try
	{
		// Exactly two arguments select rendering; a lone --render falls through to the usage text
		// and exit code 2.
		if ((argc == 3) && (std::strcmp(argv[1], "--render") == 0))
		{
			return Render(TextCodec::DecodeUTF8(argv[2]));
		}
		if (argc != 1)
		{
			std::fputs("usage: example-audio [--render out.wav]\n", stderr);
			return 2;
		}
		return PlayOnDevice();
	}
	catch (const std::exception& error)
	{
		std::fprintf(stderr, "%s\n", error.what());
		return 1;
	}
}
