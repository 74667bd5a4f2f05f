// Plays a generated loop on MixBus0 and steps through the bus effects, one a second: dry, low-pass, high-pass,
// echo, reverb, and pitch +5 and -5 semitones when the pitch-shift library is there. Each second it prints the
// peak of the master output's spectrum.
//   example-audio-effects [--render out.wav]
// With --render the mix is made offline, as fast as it goes, and saved as a WAVE file.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <numbers>
#include <thread>
#include <vector>
#include "engine/Velkor.hpp"
#include "engine/audio/CAudio.hpp"
#include "engine/audio/FFTResult.hpp"
#include "engine/audio/GlobalAudio.hpp"
#include "engine/audio/mixer/Mixer.hpp"
#include "engine/core/engine/ProcessEntry.hpp"

namespace
{
	using namespace vlk;

	constexpr uint32 Rate = 44100;

	void Show(const String& line)
	{
		std::puts(line.toUTF8().c_str());
		std::fflush(stdout);
	}

	/// Two seconds of A (440 Hz) with its octave, a high partial at 3520 Hz and a little noise, in pulses.
	[[nodiscard]] Wave MakeLoop()
	{
		Wave wave(2 * Rate, Rate);
		uint32 noise = 1;
		for (std::size_t i = 0; i < wave.size(); ++i)
		{
			const double t = double(i) / Rate;
			const double pulse = 0.6 + 0.4 * std::cos(2.0 * std::numbers::pi * 2.0 * t);
			noise = noise * 1664525u + 1013904223u;
			const double value = pulse * (0.30 * std::sin(2.0 * std::numbers::pi * 440.0 * t) +
										  0.10 * std::sin(2.0 * std::numbers::pi * 880.0 * t) +
										  0.12 * std::sin(2.0 * std::numbers::pi * 3520.0 * t)) +
				0.02 * (double(noise >> 8) / double(1 << 24) - 0.5);
			wave[i] = WaveSample{ float(value) };
		}
		return wave;
	}

	struct Step
	{
		const char32* name;
		std::function<void()> apply;
	};

	[[nodiscard]] std::vector<Step> Steps()
	{
		std::vector<Step> steps = {
			{ U"dry", [] { GlobalAudio::BusClearFilter(MixBus0, 0); } },
			{ U"low-pass 600 Hz", [] { GlobalAudio::BusSetLowPassFilter(MixBus0, 0, 600.0, 0.707); } },
			{ U"high-pass 3000 Hz", [] { GlobalAudio::BusSetHighPassFilter(MixBus0, 0, 3000.0, 0.707); } },
			{ U"echo 0.25 s", [] { GlobalAudio::BusSetEchoFilter(MixBus0, 0, 0.25, 0.5); } },
			{ U"reverb", [] { GlobalAudio::BusSetReverbFilter(MixBus0, 0, false, 0.8, 0.5, 1.0, 0.5); } },
		};
		if (GlobalAudio::SupportsPitchShift())
		{
			steps.push_back({ U"pitch +5", [] { GlobalAudio::BusSetPitchShiftFilter(MixBus0, 0, 5.0); } });
			steps.push_back({ U"pitch -5", [] { GlobalAudio::BusSetPitchShiftFilter(MixBus0, 0, -5.0); } });
		}
		else
		{
			Show(U"No pitch-shift library: the pitch steps are left out");
		}
		return steps;
	}

	/// The frequency of the master spectrum's largest bin.
	[[nodiscard]] double PeakFrequency()
	{
		FFTResult spectrum;
		VELKOR_ENGINE(Audio)->GetFFT(spectrum);
		std::size_t peak = 0;
		for (std::size_t i = 1; i < spectrum.magnitudes.size(); ++i)
		{
			if (spectrum.magnitudes[peak] < spectrum.magnitudes[i])
			{
				peak = i;
			}
		}
		return double(peak) * spectrum.resolution;
	}

	IVelkorComponent* MakeOfflineAudio()
	{
		return static_cast<IVelkorAudio*>(new CAudio{ CAudio::Output::Offline, Rate });
	}

	int Run(const char* renderPath)
	{
		const Audio loop{ MakeLoop(), true };
		loop.play(MixBus0);
		Wave mix;
		for (const Step& step : Steps())
		{
			step.apply();
			if (renderPath)
			{
				// A second of the mix, in device-sized blocks.
				auto& mixer = static_cast<CAudio*>(VELKOR_ENGINE(Audio))->getMixer();
				std::vector<float> block(2 * 1024);
				for (std::size_t done = 0; done < Rate; done += 1024)
				{
					const std::size_t n = std::min<std::size_t>(1024, Rate - done);
					mixer.render(block.data(), n);
					for (std::size_t k = 0; k < n; ++k)
					{
						mix.push_back(WaveSample{ block[2 * k], block[(2 * k) + 1] });
					}
				}
			}
			else
			{
				std::this_thread::sleep_for(std::chrono::seconds{ 1 });
			}
			Show(Fmt(U"{}: peak at {:.0f} Hz", step.name, PeakFrequency()));
		}
		loop.stop();
		if (!renderPath)
		{
			return 0;
		}
		mix.setSampleRate(Rate);
		const String path = TextCodec::DecodeUTF8(renderPath);
		if (!mix.save(path))
		{
			Show(Fmt(U"Saving {} failed", path));
			return 1;
		}
		float peak = 0.0f;
		for (const WaveSample& s : Wave{ path })
		{
			peak = std::max({ peak, std::fabs(s.left), std::fabs(s.right) });
		}
		Show(Fmt(U"Rendered {}: {:.1f} s, peak level {:.2f}", path, mix.lengthSec(), peak));
		return (peak > 0.0f) ? 0 : 1;
	}
}

int main(int argc, char* argv[])
{
	const char* renderPath = nullptr;
	if ((argc == 3) && (std::strcmp(argv[1], "--render") == 0))
	{
		renderPath = argv[2];
	}
	else if (argc != 1)
	{
		std::fputs("usage: example-audio-effects [--render out.wav]\n", stderr);
		return 2;
	}
	try
	{
		VelkorEngine::FactoryTable table = detail::StartupFactoryTable();
		if (renderPath)
		{
			table[IVelkorAudio::EngineSlot] = &MakeOfflineAudio;
		}
		VelkorEngine engine{ table };
		detail::InitializeEngine();
		return Run(renderPath);
	}
	catch (const Error& error)
	{
		std::fprintf(stderr, "example-audio-effects: %s\n", error.what().toUTF8().c_str());
		return 1;
	}
}
