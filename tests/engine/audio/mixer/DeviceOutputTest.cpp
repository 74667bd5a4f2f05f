/*
 * Plays sounds through SDL2's own audio drivers instead of rendering offline, so playback advances
 * on the device's clock and the tests wait with sleeps. A test picks its driver through
 * SDL_AUDIODRIVER before it builds the engine, and the engine's scope marks when the device should
 * close. SDL's disk driver writes the output to a raw file of interleaved stereo floats, which is
 * then read back. The process-end test runs its body in a child process and reports through the
 * exit code.
 */
#include <gtest/gtest.h>
#include <SDL.h>
#include <algorithm>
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
#include "engine/audio/output/sdl/MixerOutput.hpp"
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
			// The member is built before this body runs, so the engine is in place when its audio
			// component is looked up and started.
			DeviceAudioEngine() { VELKOR_ENGINE(Audio)->init(); }

		private:
			AudioEngine m_engine;
		};

		// Matches only the start of a line, so messages whose tail depends on the machine, such as
		// the sample rate, can still be checked.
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
		// Has to exist before the engine, since the backend line is logged while the engine
		// starts.
		LogCapture log;
		const DeviceAudioEngine engine;
		EXPECT_TRUE(
			LogHasPrefix(log, LogSeverity::Info, U"🎧 Audio backend: SDL2 (dummy) (channel count: 2, sample rate: "));
		const Audio sound{ Wave{ Duration{ 0.3 }, WaveSample{ 0.1f } } };
		const auto start = std::chrono::steady_clock::now();
		sound.play(MixBus1);
		EXPECT_TRUE(sound.isPlaying());
		// The five-second cap turns a device that never advances into a failed check instead of a
		// hang.
		while (sound.isPlaying() && (std::chrono::steady_clock::now() - start < std::chrono::seconds{ 5 }))
		{
			std::this_thread::sleep_for(std::chrono::milliseconds{ 5 });
		}
		const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
		EXPECT_FALSE(sound.isPlaying());
		// The wide tolerance absorbs device buffering and the 5 ms polling. A driver that rendered
		// as fast as it could would end far below 0.15 s.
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
			// This one-shot belongs to a temporary with no wave, so no handle to it is left when
			// the scope ends.
			Audio{}.playOneShot(MixBus2, 1.0, 0.0, 1.0);
			std::this_thread::sleep_for(std::chrono::milliseconds{ 50 });
			// Without this check the zero after the scope could also mean that audio had never
			// been started.
			EXPECT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0u);
		}
		EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
	}

	TEST(AudioDevice, TheDiskDriverCapturesTheNullTone)
	{
		const std::filesystem::path file = std::filesystem::path{ VELKOR_BINARY_DIR } / "audio_disk_capture.raw";
		// A capture left by an earlier run must not be mistaken for this one.
		std::filesystem::remove(file);
		::setenv("SDL_AUDIODRIVER", "disk", 1);
		::setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
		uint32 rate = 0;
		{
			const DeviceAudioEngine engine;
			// Read while the engine is alive; the frame counts below need it after the engine has
			// gone.
			rate = static_cast<CAudio*>(VELKOR_ENGINE(Audio))->getMixer().sampleRate();
			const Audio null;
			null.play();
			const auto start = std::chrono::steady_clock::now();
			while (null.isPlaying() && (std::chrono::steady_clock::now() - start < std::chrono::seconds{ 5 }))
			{
				std::this_thread::sleep_for(std::chrono::milliseconds{ 10 });
			}
			// Gives the device time to write out the tone's tail before the scope closes it.
			std::this_thread::sleep_for(std::chrono::milliseconds{ 100 });
		}
		std::ifstream in{ file, std::ios::binary };
		std::vector<float> samples((std::filesystem::file_size(file)) / sizeof(float));
		in.read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(samples.size() * sizeof(float)));
		ASSERT_GT(samples.size(), 0u);
		float peak = 0.0f;
		std::size_t first = samples.size();
		std::size_t last = 0;
		// Steps over interleaved pairs, so only the left channel is examined and i / 2 is the
		// frame number.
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
		// At 48000 Hz, for example, the tone must span 24000 frames, give or take 480.
		EXPECT_NEAR(static_cast<double>(last - first) / rate, 0.5, 0.01);

		// sox reads the capture the same way.
		const std::string command = "sox -t raw -r " + std::to_string(rate) + " -e floating-point -b 32 -c 2 '" +
			file.string() + "' -n stat 2>&1";
		std::string report;
		// The stat effect reports on stderr, which the command's 2>&1 sends into this pipe.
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
		// 18 is the length of the label searched for; stod skips the spaces after it.
		EXPECT_NEAR(std::stod(report.substr(at + 18)), 0.5, 0.01) << report;
	}

	namespace
	{
		/// Plays a sound on the disk driver, ends the engine as the process's end does, and checks the capture file
		/// after it; the exit code says what failed.
		[[noreturn]] void LeaveTheDeviceToTheExit(const std::filesystem::path& file)
		{
			std::filesystem::remove(file);
			::setenv("SDL_AUDIODRIVER", "disk", 1);
			::setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
			{
				const DeviceAudioEngine engine;
				const Audio sound{ Wave{ Duration{ 2.0 }, WaveSample{ 0.5f } } };
				sound.play();
				std::this_thread::sleep_for(std::chrono::milliseconds{ 100 });
				// Must come before the scope ends, so that the engine's destruction leaves the
				// device open for the checks below.
				detail::SDLMixerOutput::LeaveDevicesToProcessEnd();
			}
			const auto atEnd = std::filesystem::file_size(file);
			std::this_thread::sleep_for(std::chrono::milliseconds{ 200 });
			const auto later = std::filesystem::file_size(file);
			// The buffer rendered before the pause, and the file's write buffer, may still land after `atEnd`.
			const std::uintmax_t from = atEnd + 32768;
			// At 48000 Hz a frame of two floats takes 8 bytes, so 200 ms add about 76800 bytes,
			// well over the 40960 required here.
			if ((SDL_WasInit(SDL_INIT_AUDIO) == 0) || (later < from + 8192))
			{
				std::fprintf(stderr, "device closed or stopped: %ju -> %ju bytes\n", atEnd, later);
				std::exit(2);
			}
			std::ifstream in{ file, std::ios::binary };
			std::vector<float> samples((later - from) / sizeof(float));
			in.seekg(static_cast<std::streamoff>(from));
			in.read(
				reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(samples.size() * sizeof(float)));
			for (const float sample : samples)
			{
				if (sample != 0.0f)
				{
					std::fprintf(stderr, "sound after the end: %g\n", sample);
					std::exit(3);
				}
			}
			// Samples were written before the end: the capture is the device's.
			std::ifstream head{ file, std::ios::binary };
			std::vector<float> first(atEnd / sizeof(float));
			head.read(
				reinterpret_cast<char*>(first.data()), static_cast<std::streamsize>(first.size() * sizeof(float)));
			// One sample of exactly the wave's value is enough; without it, silence later on would
			// prove nothing.
			if (std::find(first.begin(), first.end(), 0.5f) == first.end())
			{
				std::fprintf(stderr, "no sound before the end\n");
				std::exit(4);
			}
			// Audio must survive this call while video and events are shut down.
			detail::SDLMixerOutput::QuitSDL();
			if ((SDL_WasInit(SDL_INIT_AUDIO) == 0) || (SDL_WasInit(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0))
			{
				std::fprintf(stderr, "quit %x\n", SDL_WasInit(SDL_INIT_EVERYTHING));
				std::exit(5);
			}
			std::exit(0);
		}
	}

	// At the process's end the device is silenced and left running, not closed (a close sleeps through SDL's drain):
	// its thread goes on writing silence, no callback renders into the engine that went, and SDL's other parts quit.
	TEST(AudioDevice, AtTheProcessEndTheDeviceIsSilencedAndLeftToTheExit)
	{
		const std::filesystem::path file = std::filesystem::path{ VELKOR_BINARY_DIR } / "audio_disk_left.raw";
		// The child process keeps the changed environment and the device left open away from the
		// other tests.
		EXPECT_EXIT(LeaveTheDeviceToTheExit(file), ::testing::ExitedWithCode(0), "");
	}
}
