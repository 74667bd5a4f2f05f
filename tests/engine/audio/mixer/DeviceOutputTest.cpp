#include <gtest/gtest.h>
#include <SDL.h>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>
#include "engine/audio/Audio.hpp"
#include "engine/audio/CAudio.hpp"
#include "engine/audio/mixer/Mixer.hpp"
#include "engine/audio/Wave.hpp"
#include "engine/audio/AudioTestSupport.hpp"
#include "support/LogCapture.hpp"

namespace vlk::test
{
	namespace
	{
		/// The engine with its default audio component: the SDL2 device.
		class DeviceAudioEngine
		{
		public:
			DeviceAudioEngine() { VELKOR_ENGINE(Audio)->init(); }

		private:
			AudioEngine m_engine;
		};

		[[nodiscard]] bool LogHasPrefix(const LogCapture& log, const LogSeverity severity, const std::u32string& prefix)
		{
			for (const auto& line : log.lines())
			{
				if ((line.severity == severity) &&
					std::u32string_view{ line.text.data(), line.text.size() }.starts_with(prefix))
				{
					return true;
				}
			}
			return false;
		}
	}

	TEST(AudioDevice, TheDummyDriverPlaysSoundsInRealTime)
	{
		::setenv("SDL_AUDIODRIVER", "dummy", 1);
		LogCapture log;
		const DeviceAudioEngine engine;
		EXPECT_TRUE(
			LogHasPrefix(log, LogSeverity::Info, U"🎧 Audio backend: SDL2 (dummy) (channel count: 2, sample rate: "));
		const Audio sound{ Wave{ Duration{ 0.3 }, WaveSample{ 0.1f } } };
		const auto start = std::chrono::steady_clock::now();
		sound.play(MixBus1);
		EXPECT_TRUE(sound.isPlaying());
		while (sound.isPlaying() && (std::chrono::steady_clock::now() - start < std::chrono::seconds{ 5 }))
		{
			std::this_thread::sleep_for(std::chrono::milliseconds{ 5 });
		}
		const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
		EXPECT_FALSE(sound.isPlaying());
		EXPECT_NEAR(elapsed, 0.3, 0.15);
	}

	TEST(AudioDevice, AnUnknownDriverFallsBackToTheDummyOne)
	{
		::setenv("SDL_AUDIODRIVER", "nosuchdriver", 1);
		LogCapture log;
		const DeviceAudioEngine engine;
		EXPECT_TRUE(LogHasPrefix(log, LogSeverity::Warning, U"⚠️ No audio device ("));
		EXPECT_TRUE(LogHasPrefix(log, LogSeverity::Info, U"🎧 Audio backend: SDL2 (dummy)"));
	}

	TEST(AudioDevice, DestroyingTheEngineWhileSoundsPlayClosesTheDevice)
	{
		::setenv("SDL_AUDIODRIVER", "dummy", 1);
		{
			const DeviceAudioEngine engine;
			const Audio sound{ Wave{ Duration{ 2.0 }, WaveSample{ 0.1f } } };
			sound.play(MixBus1);
			Audio{}.playOneShot(MixBus2, 1.0, 0.0, 1.0);
			std::this_thread::sleep_for(std::chrono::milliseconds{ 50 });
			EXPECT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0u);
		}
		EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
	}

	TEST(AudioDevice, TheDiskDriverCapturesTheNullTone)
	{
		const std::filesystem::path file = std::filesystem::path{ VELKOR_BINARY_DIR } / "audio_disk_capture.raw";
		std::filesystem::remove(file);
		::setenv("SDL_AUDIODRIVER", "disk", 1);
		::setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
		uint32 rate = 0;
		{
			const DeviceAudioEngine engine;
			rate = static_cast<CAudio*>(VELKOR_ENGINE(Audio))->getMixer().sampleRate();
			const Audio null;
			null.play();
			const auto start = std::chrono::steady_clock::now();
			while (null.isPlaying() && (std::chrono::steady_clock::now() - start < std::chrono::seconds{ 5 }))
			{
				std::this_thread::sleep_for(std::chrono::milliseconds{ 10 });
			}
			std::this_thread::sleep_for(std::chrono::milliseconds{ 100 });
		}
		std::ifstream in{ file, std::ios::binary };
		std::vector<float> samples((std::filesystem::file_size(file)) / sizeof(float));
		in.read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(samples.size() * sizeof(float)));
		ASSERT_GT(samples.size(), 0u);
		float peak = 0.0f;
		std::size_t first = samples.size();
		std::size_t last = 0;
		for (std::size_t i = 0; i < samples.size(); i += 2)
		{
			peak = std::max(peak, std::abs(samples[i]));
			if (samples[i] != 0.0f)
			{
				first = std::min(first, i / 2);
				last = i / 2;
			}
		}
		EXPECT_NEAR(peak, 0.5f, 0.01f);
		EXPECT_NEAR(static_cast<double>(last - first) / rate, 0.5, 0.01);

		// sox reads the capture the same way.
		const std::string command = "sox -t raw -r " + std::to_string(rate) + " -e floating-point -b 32 -c 2 '" +
			file.string() + "' -n stat 2>&1";
		std::string report;
		if (FILE* pipe = ::popen(command.c_str(), "r"))
		{
			char buffer[256];
			while (std::fgets(buffer, sizeof(buffer), pipe))
			{
				report += buffer;
			}
			::pclose(pipe);
		}
		const auto at = report.find("Maximum amplitude:");
		ASSERT_NE(at, std::string::npos) << report;
		EXPECT_NEAR(std::stod(report.substr(at + 18)), 0.5, 0.01) << report;
	}
}
