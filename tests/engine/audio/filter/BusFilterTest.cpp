// The bus filters rendered offline: the biquads against sox, pitch shifting against SoundTouch's own tool, the echo
// and reverb on impulses and noise, how the setters fill, update and replace a slot, and what they refuse.
#include <gtest/gtest.h>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <numbers>
#include <random>
#include <string>
#include <vector>
#include "engine/audio/Audio.hpp"
#include "engine/audio/AudioTestSupport.hpp"
#include "engine/audio/CAudio.hpp"
#include "engine/audio/CFFT.hpp"
#include "engine/audio/FFTResult.hpp"
#include "engine/audio/GlobalAudio.hpp"
#include "engine/audio/MixerBus.hpp"
#include "engine/audio/Wave.hpp"
#include "engine/audio/filter/BiquadFilter.hpp"
#include "engine/audio/filter/CustomFilter.hpp"
#include "engine/audio/filter/EchoFilter.hpp"
#include "engine/audio/filter/ReverbFilter.hpp"
#include "engine/audio/mixer/Mixer.hpp"
#include "engine/audio/mixer/MixerTestSupport.hpp"
#include "engine/audio/mixer/OfflineAudioEngine.hpp"
#include "support/TempFolder.hpp"

namespace vlk::test
{
	namespace
	{
		/// Mono white noise in both channels, below the master's clip knee.
		[[nodiscard]] Wave Noise(const std::size_t frames, const uint32 rate, const float amplitude = 0.25f,
			const unsigned seed = 1)
		{
			// The fixed seed gives the same noise on each call, which the tests that compare two
			// renders sample by sample rely on.
			std::mt19937 random{ seed };
			std::uniform_real_distribution<float> value{ -amplitude, amplitude };
			Wave wave(frames, rate);
			for (WaveSample& s : wave)
			{
				s = WaveSample{ value(random) };
			}
			return wave;
		}

		// The phase is worked out in double from the frame index rather than summed up, so it does
		// not drift over long waves.
		[[nodiscard]] Wave Sine(const std::size_t frames, const double hz, const uint32 rate, const float gain = 0.5f)
		{
			Wave wave(frames, rate);
			for (std::size_t i = 0; i < frames; ++i)
			{
				wave[i] = WaveSample{ float(gain * std::sin(2.0 * std::numbers::pi * hz * double(i) / rate)) };
			}
			return wave;
		}

		/// A wave of `frames` zeros with `value` in frame 0.
		[[nodiscard]] Wave Impulse(const std::size_t frames, const uint32 rate, const float value = 0.5f)
		{
			Wave wave(frames, WaveSample{ 0.0f }, rate);
			wave[0] = WaveSample{ value };
			return wave;
		}

		// Frame i of a render lies at 2i (left) and 2i + 1 (right), so this returns one float per
		// frame and its indices are frame numbers.
		[[nodiscard]] std::vector<float> Left(const std::vector<float>& interleaved)
		{
			std::vector<float> left(interleaved.size() / 2);
			for (std::size_t i = 0; i < left.size(); ++i)
			{
				left[i] = interleaved[2 * i];
			}
			return left;
		}

		/// Plays the wave once on MixBus0 and renders it through.
		template <uint32 Rate>
		[[nodiscard]] std::vector<float> Through(const OfflineAudioEngine<Rate>& engine, const Wave& wave)
		{
			// The sound lives until the render is done. Just wave.size() frames are rendered, so a
			// tail that outlasts the input is heard only if the wave itself ends in silence.
			// Filters stay on the bus afterwards, and a second call on the same engine runs
			// through them again.
			const Audio sound{ wave };
			sound.play(MixBus0);
			return engine.Render(wave.size());
		}

		// Sum of squares over both channels for frames from up to, but not including, to. The
		// bounds are frames, not floats, and to must not exceed half the vector's size.
		[[nodiscard]] double Energy(const std::vector<float>& interleaved, const std::size_t from, const std::size_t to)
		{
			double sum = 0.0;
			for (std::size_t i = 2 * from; i < 2 * to; ++i)
			{
				sum += double(interleaved[i]) * interleaved[i];
			}
			return sum;
		}

		// Reads headerless native floats. The copy by memcpy avoids alignment and aliasing
		// trouble, and bytes beyond the last whole float are dropped.
		[[nodiscard]] std::vector<float> ReadFloats(const std::string& path)
		{
			const std::string bytes = ReadFile(path);
			std::vector<float> samples(bytes.size() / sizeof(float));
			std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
			return samples;
		}

		// Looks the bus up through the engine's component, so an OfflineAudioEngine must be alive
		// at the call.
		[[nodiscard]] MixerBus& Bus0()
		{
			return OfflineAudioEngine<>::Component().getBus(MixBus0);
		}
	}

	TEST(BusFilters, BiquadsEqualSoxs)
	{
		const OfflineAudioEngine<48000> engine;
		TempFolder temp;
		const Wave noise = Noise(48000, 48000);
		std::vector<float> input(noise.size());
		for (std::size_t i = 0; i < noise.size(); ++i)
		{
			input[i] = noise[i].left;
		}
		WriteFile(temp / "in.f32", std::string{ reinterpret_cast<const char*>(input.data()), input.size() * sizeof(float) });
		// One filter setting in both notations: the numbers go to our setter, the strings to sox,
		// where the suffix q marks the width as a Q value. They must be kept in step by hand. The
		// wet share has no counterpart in the sox arguments.
		struct Row
		{
			bool highPass;
			double cutoff;
			double q;
			double wet;
			std::vector<std::string> sox;
		};
		const Row rows[] = {
			{ false, 1000.0, 0.707, 1.0, { "lowpass", "1000", "0.707q" } },
			{ false, 5000.0, 2.0, 1.0, { "lowpass", "5000", "2q" } },
			{ true, 200.0, 0.5, 1.0, { "highpass", "200", "0.5q" } },
			// Half wet: the mean of the dry noise and sox's output.
			{ false, 1000.0, 0.707, 0.5, { "lowpass", "1000", "0.707q" } },
		};
		for (const Row& row : rows)
		{
			SCOPED_TRACE(row.sox[0] + " " + row.sox[1] + " wet " + std::to_string(row.wet));
			// Raw f32 data has no header, so the input's type, rate and channel count must be
			// spelled out ahead of its name.
			std::vector<std::string> command = { "sox", "-t", "f32", "-r", "48000", "-c", "1", temp / "in.f32", "-t",
				"f32", temp / "out.f32" };
			// sox expects effects after the output file, so the row's arguments go at the end.
			command.insert(command.end(), row.sox.begin(), row.sox.end());
			ASSERT_EQ(RunProgram(command).exitCode, 0);
			const std::vector<float> sox = ReadFloats(temp / "out.f32");
			ASSERT_EQ(sox.size(), input.size());
			// A fresh filter each row: no state carried over.
			GlobalAudio::BusClearFilter(MixBus0, 0);
			if (row.highPass)
			{
				GlobalAudio::BusSetHighPassFilter(MixBus0, 0, row.cutoff, row.q, row.wet);
			}
			else
			{
				GlobalAudio::BusSetLowPassFilter(MixBus0, 0, row.cutoff, row.q, row.wet);
			}
			const std::vector<float> out = Through(engine, noise);
			double worst = 0.0;
			float peak = 0.0f;
			for (std::size_t i = 0; i < input.size(); ++i)
			{
				// Sox's output is fully wet, so the dry share is mixed in here: with wet 0.5, an
				// input of 0.2 and a sox sample of 0.1 the expected value is 0.15.
				const double expected = input[i] + (row.wet * (double(sox[i]) - input[i]));
				worst = std::max(worst, std::fabs(out[2 * i] - expected));
				// Both channels got the same noise, so they must agree to the bit. Filter state
				// leaking from one channel to the other would show here.
				ASSERT_EQ(out[2 * i], out[(2 * i) + 1]);
				peak = std::max(peak, std::fabs(out[2 * i]));
			}
			// Below the knee the master passes the bus unchanged.
			ASSERT_LT(peak, 0.75f);
			// A small tolerance instead of equality, as two implementations round differently.
			EXPECT_LT(worst, 1e-5);
		}
	}

	TEST(BusFilters, LowPassTurnedHighPassKeepsItsObjectAndSwitchesAtTheNextBlock)
	{
		const Wave noise = Noise(1024, 44100);
		std::vector<float> lowPassOnly;
		{
			const OfflineAudioEngine<44100> engine;
			GlobalAudio::BusSetLowPassFilter(MixBus0, 0, 1000.0, 0.707);
			// The reference: the same noise with the low pass left in place throughout. The braces
			// end this engine before the second one starts.
			lowPassOnly = Through(engine, noise);
		}
		const OfflineAudioEngine<44100> engine;
		GlobalAudio::BusSetLowPassFilter(MixBus0, 0, 1000.0, 0.707);
		const detail::IMixerFilter* object = Bus0().filter(0);
		const Audio sound{ noise };
		sound.play(MixBus0);
		// 256 frames are one mixer block, so the change of filter below falls exactly on a block
		// boundary.
		const std::vector<float> head = engine.Render(256);
		GlobalAudio::BusSetHighPassFilter(MixBus0, 0, 1000.0, 0.707);
		EXPECT_EQ(Bus0().filter(0), object);
		EXPECT_EQ(static_cast<const detail::BiquadFilter*>(object)->type(), detail::BiquadFilter::Type::HighPass);
		const std::vector<float> tail = engine.Render(768);
		// 256 stereo frames are 512 floats. Up to the change the output must equal the reference
		// bit for bit.
		EXPECT_EQ(head, std::vector<float>(lowPassOnly.begin(), lowPassOnly.begin() + 512));
		// tail[0] is frame 256, the same place as float 512 of the reference. It differs already,
		// so the switch does not wait for a later block.
		EXPECT_NE(tail[0], lowPassOnly[512]);
	}

	TEST(BusFilters, PitchShiftMatchesSoundTouchsOwnTool)
	{
		const OfflineAudioEngine<44100> engine;
		ASSERT_TRUE(GlobalAudio::SupportsPitchShift());
		TempFolder temp;
		const Wave sine = Sine(3 * 44100, 440.0, 44100);
		ASSERT_TRUE(sine.save(Widen(temp / "in.wav")));
		ASSERT_EQ(RunProgram({ "soundstretch", temp / "in.wav", temp / "out.wav", "-pitch=5" }).exitCode, 0);
		const Wave reference{ StringView{ Widen(temp / "out.wav") } };
		// The search below reads the reference up to frame 56099 + 8191 = 64290, so two seconds,
		// 88200 frames, keep it within bounds.
		ASSERT_GT(reference.size(), 2u * 44100u);

		GlobalAudio::BusSetPitchShiftFilter(MixBus0, 0, 5.0);
		const std::vector<float> out = Through(engine, sine);
		// Five semitones up: 440 x 2^(5/12) = 587.33 Hz.
		const std::vector<float> settled(out.begin() + (2 * 22050), out.end());
		EXPECT_NEAR(StrongestTone(settled, 44100, 570.0, 605.0, 44100.0), 587.3, 1.5);

		// An 8192-frame stretch against the tool's output, at the lag that lines them up best.
		constexpr std::size_t Stretch = 8192;
		constexpr std::size_t At = 44100;
		double best = -1.0;
		// Our stretch stays fixed at frame 44100 while the reference slides from 32100 to 56099,
		// because the tool and the mixer delay the sound by different amounts.
		for (std::size_t start = At - 12000; start < At + 12000; ++start)
		{
			double dot = 0.0;
			double ours = 0.0;
			double theirs = 0.0;
			for (std::size_t i = 0; i < Stretch; i += 1)
			{
				const double a = out[2 * (At + i)];
				const double b = reference[start + i].left;
				dot += a * b;
				ours += a * a;
				theirs += b * b;
			}
			// Normalised correlation: 1 means the same shape whatever the gain, and -1, the value
			// best starts from, is the lowest possible. A difference in volume alone would
			// therefore not fail this check.
			best = std::max(best, dot / std::sqrt(ours * theirs));
		}
		EXPECT_GE(best, 0.999);
	}

	TEST(BusFilters, PitchShiftGivesTheSameSamplesWhateverTheRenderSize)
	{
		const Wave sine = Sine(20000, 440.0, 44100);
		std::vector<std::vector<float>> outputs;
		// 100 cuts blocks apart, 256 matches them and 1000 is no multiple of them, so samples left
		// over between calls are put to the test.
		for (const std::size_t chunk : { std::size_t{ 100 }, std::size_t{ 256 }, std::size_t{ 1000 } })
		{
			const OfflineAudioEngine<44100> engine;
			GlobalAudio::BusSetPitchShiftFilter(MixBus0, 0, 5.0);
			const Audio sound{ sine };
			sound.play(MixBus0);
			std::vector<float> out;
			for (std::size_t done = 0; done < sine.size(); done += chunk)
			{
				// The last part may be short: 20000 frames in chunks of 256 leave 32 for the final
				// call. The three outputs thus have equal lengths and can be compared whole.
				const std::vector<float> part = engine.Render(std::min(chunk, sine.size() - done));
				out.insert(out.end(), part.begin(), part.end());
			}
			outputs.push_back(out);
		}
		EXPECT_EQ(outputs[0], outputs[1]);
		EXPECT_EQ(outputs[1], outputs[2]);
		// Primed: sound from the first block on, though SoundTouch's own latency keeps its start silent.
		EXPECT_GT(Energy(outputs[0], 8384, 9384), 1.0);
	}

	namespace
	{
		/// A SoundTouch stand-in that has only half of each block ready and fills what it gives with 0.5.
		namespace HoldingBack
		{
			// Stands behind the opaque handle. It remembers only the size of the latest put, from
			// which Ready() derives its answer; the samples themselves are dropped.
			struct Instance
			{
				unsigned lastPut = 0;
			};

			void* Create() { return new Instance; }
			void Destroy(void* h) { delete static_cast<Instance*>(h); }
			void SetPitch(void*, float) {}
			void SetUnsigned(void*, unsigned) {}
			void Put(void* h, const float*, const unsigned n) { static_cast<Instance*>(h)->lastPut = n; }
			unsigned Ready(void* h) { return static_cast<Instance*>(h)->lastPut / 2; }
			// Fills and reports as many frames as asked for, without checking them against
			// Ready(). Limiting the request is left to the caller, and the fixed 0.5 makes
			// received samples easy to tell from padding and from the input.
			unsigned Receive(void*, float* out, const unsigned most)
			{
				std::fill(out, out + most, 0.5f);
				return most;
			}
		}

		/// The real library, with every count of ready samples checked against the block just put.
		namespace Watching
		{
			// The function table has no room for user data, so the counters are globals. g_real
			// must be set before Put() or Ready() runs, as both call through it.
			const SoundTouchFunctions* g_real = nullptr;
			unsigned g_lastPut = 0;
			unsigned g_short = 0;
			unsigned g_checks = 0;

			void Put(void* h, const float* samples, const unsigned n)
			{
				g_lastPut = n;
				// The table holds untyped pointers, so the real signature is restored before the
				// call. A mismatch would not be caught by the compiler.
				reinterpret_cast<void (*)(void*, const float*, unsigned)>(g_real->putSamples)(h, samples, n);
			}

			unsigned Ready(void* h)
			{
				const unsigned ready = reinterpret_cast<unsigned (*)(void*)>(g_real->numSamples)(h);
				++g_checks;
				// Counts the shortfalls instead of failing inside the callback. g_lastPut is
				// shared by all handles and holds the latest put, whichever handle it came from.
				g_short += (ready < g_lastPut) ? 1 : 0;
				return ready;
			}
		}

		// Turns a function pointer into the untyped form the table stores. The language leaves
		// this conversion to the platform; those that load functions by name from shared libraries
		// support it.
		template <class Function>
		[[nodiscard]] void* Entry(Function* function)
		{
			return reinterpret_cast<void*>(function);
		}
	}

	TEST(BusFilters, ABlockSoundTouchHasNotFilledStartsWithZerosAndThePrimedLibraryNeverFallsShort)
	{
		detail::Mixer mixer{ 44100 };
		// The entries are matched by position, so their order must follow the fields of
		// SoundTouchFunctions. One SetUnsigned serves two of the setters, since both ignore their
		// value.
		const SoundTouchFunctions holding{ Entry(&HoldingBack::Create), Entry(&HoldingBack::Destroy),
			Entry(&HoldingBack::SetPitch), Entry(&HoldingBack::SetUnsigned), Entry(&HoldingBack::SetUnsigned),
			Entry(&HoldingBack::Put), Entry(&HoldingBack::Receive), Entry(&HoldingBack::Ready) };
		{
			PlanarSound constant = PlanarSound::Constant(4096, 0.3f);
			MixerBus bus{ mixer, &holding };
			bus.setPitchShiftFilter(0, 5.0);
			bus.play(constant.source, 1.0, 0.0, false);
			const std::vector<float> out = Render(mixer, 1024);
			// Four blocks of 256, with 128 frames ready in each: frames 0 to 127 are zero and 128
			// to 255 are 0.5, then it starts again. Frame 300 is 44 into its block and so must be
			// zero.
			for (std::size_t k = 0; k < 1024; ++k)
			{
				// Never the block's own 0.3.
				ASSERT_EQ(out[2 * k], ((k % 256) < 128) ? 0.0f : 0.5f) << "frame " << k;
			}
		}

		const OfflineAudioEngine<44100> engine;
		const SoundTouchFunctions* real = OfflineAudioEngine<44100>::Component().getSoundTouchFunctions();
		ASSERT_NE(real, nullptr);
		Watching::g_real = real;
		// A copy of the real table with two entries swapped for the counting ones; the rest still
		// lead straight to the library. The bus is handed its address, so the copy is declared
		// first and outlives the bus.
		SoundTouchFunctions watched = *real;
		watched.putSamples = Entry(&Watching::Put);
		watched.numSamples = Entry(&Watching::Ready);
		PlanarSound sine = PlanarSound::Sine(44100, 300.0, 44100.0);
		MixerBus bus{ OfflineAudioEngine<44100>::Component().getMixer(), &watched };
		bus.setPitchShiftFilter(0, -7.0);
		bus.play(sine.source, 1.0, 0.0, false);
		// 44100 frames hold 172 whole blocks, so two channels must give at least 344 checks.
		// Without that lower bound a shortfall count of zero could simply mean that the counters
		// were never reached.
		const std::vector<float> out = engine.Render(44100);
		// Two channels a block, every block with as much ready as it put.
		EXPECT_GE(Watching::g_checks, 2u * (44100u / 256u));
		EXPECT_EQ(Watching::g_short, 0u);
		EXPECT_GT(Energy(out, 22050, 44100), 100.0);
	}

	TEST(BusFilters, WithoutSoundTouchPitchShiftPassesTheSamples)
	{
		const Wave sine = Sine(10000, 440.0, 44100);
		std::vector<float> plain;
		{
			const OfflineAudioEngine<44100> engine;
			plain = Through(engine, sine);
		}
		// A library name that cannot be loaded stands for a machine without SoundTouch.
		const OfflineAudioEngine<44100> engine{ U"libSoundTouchDll.so.missing" };
		EXPECT_FALSE(GlobalAudio::SupportsPitchShift());
		GlobalAudio::BusSetPitchShiftFilter(MixBus0, 0, 5.0);
		// The slot is filled even so. The filter is there and can be queried, but hands the
		// samples on unchanged, which the exact comparison below confirms.
		ASSERT_NE(dynamic_cast<detail::CustomFilter*>(Bus0().filter(0)), nullptr);
		EXPECT_EQ(Through(engine, sine), plain);
	}

	TEST(BusFilters, TheSettersFillUpdateAndReplaceSlotsAsSpecified)
	{
		const OfflineAudioEngine<44100> engine;
		// Null if the slot is empty or holds another kind of filter, so the lookup doubles as a
		// check of the kind.
		const auto shifter = [](const std::size_t slot) { return dynamic_cast<detail::CustomFilter*>(Bus0().filter(slot)); };
		// Pitch out of range on an empty slot: a shifter at 0. On a slot at 5: it stays 5.
		GlobalAudio::BusSetPitchShiftFilter(MixBus0, 0, 13.0);
		ASSERT_NE(shifter(0), nullptr);
		EXPECT_EQ(shifter(0)->pitch(), 0.0f);
		GlobalAudio::BusSetPitchShiftFilter(MixBus0, 1, 5.0);
		for (const double refused : { 13.0, -13.0, std::numeric_limits<double>::quiet_NaN() })
		{
			GlobalAudio::BusSetPitchShiftFilter(MixBus0, 1, refused);
			EXPECT_EQ(shifter(1)->pitch(), 5.0f);
			// The filter keeps a pitch of its own and its running instance holds another. A
			// refused value must leave both alone, or they would drift apart.
			EXPECT_EQ(shifter(1)->instance().parameter(detail::CustomFilter::Pitch), 5.0f);
		}
		// The end of the range itself is accepted; 13 and -13 lie just outside.
		GlobalAudio::BusSetPitchShiftFilter(MixBus0, 1, -12.0);
		EXPECT_EQ(shifter(1)->instance().parameter(detail::CustomFilter::Pitch), -12.0f);
		EXPECT_EQ(shifter(1)->getParamCount(), 2u);
		EXPECT_STREQ(shifter(1)->getParamName(0), "Wet");
		EXPECT_STREQ(shifter(1)->getParamName(1), "Pitch");
		EXPECT_EQ(shifter(1)->getParamName(2), nullptr);
		EXPECT_EQ(shifter(1)->getParamMax(1), 12.0f);
		EXPECT_EQ(shifter(1)->getParamMin(1), -12.0f);
		EXPECT_EQ(shifter(1)->getParamMax(0), 0.0f);

		// An echo delay of 0 becomes 0.0001 s: 4 frames at 44100.
		GlobalAudio::BusSetEchoFilter(MixBus0, 2, 0.0, 0.5);
		auto* echo = dynamic_cast<detail::EchoFilter*>(Bus0().filter(2));
		ASSERT_NE(echo, nullptr);
		EXPECT_EQ(echo->delayFrames(), 4u);
		// An echo update is a new echo; other kinds are replaced.
		GlobalAudio::BusSetEchoFilter(MixBus0, 2, 0.01, 0.5);
		ASSERT_NE(dynamic_cast<detail::EchoFilter*>(Bus0().filter(2)), nullptr);
		EXPECT_EQ(static_cast<detail::EchoFilter*>(Bus0().filter(2))->delayFrames(), 441u);
		GlobalAudio::BusSetReverbFilter(MixBus0, 3, false, 0.5, 0.5, 1.0);
		const detail::IMixerFilter* reverb = Bus0().filter(3);
		ASSERT_NE(dynamic_cast<const detail::ReverbFilter*>(reverb), nullptr);
		GlobalAudio::BusSetReverbFilter(MixBus0, 3, true, 0.9, 0.1, 0.0);
		// Unlike an echo, a reverb is updated in place: the pointer stays the same although the
		// freeze, size, damping and width changed.
		EXPECT_EQ(Bus0().filter(3), reverb);
		GlobalAudio::BusSetEchoFilter(MixBus0, 3, 0.01, 0.5);
		EXPECT_NE(dynamic_cast<detail::EchoFilter*>(Bus0().filter(3)), nullptr);

		// Clearing an empty slot, and slots of 8 or more, change nothing.
		GlobalAudio::BusClearFilter(MixBus0, 4);
		GlobalAudio::BusClearFilter(MixBus0, 8);
		GlobalAudio::BusSetEchoFilter(MixBus0, 8, 0.1, 0.5);
		GlobalAudio::BusSetLowPassFilter(MixBus0, std::numeric_limits<std::size_t>::max(), 1000.0, 1.0);
		// Slots 4 to the last were addressed only by the clear above, so a filter here would mean
		// that an out-of-range index had wrapped round or been cut down to a valid one.
		for (std::size_t slot = 4; slot < MixerBus::FilterSlots; ++slot)
		{
			EXPECT_EQ(Bus0().filter(slot), nullptr) << "slot " << slot;
		}
		EXPECT_NE(Bus0().filter(0), nullptr);
		GlobalAudio::BusClearFilter(MixBus0, 0);
		EXPECT_EQ(Bus0().filter(0), nullptr);
		// An index above 3 reaches no bus, and clearing a bus never made does not make it.
		GlobalAudio::BusSetEchoFilter(MixBus(7), 0, 0.1, 0.5);
		GlobalAudio::BusClearFilter(MixBus2, 0);
		// Asking for samples is the way to see from outside that the clear did not bring the bus
		// into being.
		EXPECT_TRUE(GlobalAudio::BusGetSamples(MixBus2).empty());
	}

	TEST(BusFilters, AnEchoOverAReverbLeavesOnlyTheEcho)
	{
		const Wave noise = Noise(8000, 44100);
		std::vector<float> echoOnly;
		{
			const OfflineAudioEngine<44100> engine;
			GlobalAudio::BusSetEchoFilter(MixBus0, 0, 0.02, 0.6, 0.8);
			echoOnly = Through(engine, noise);
		}
		const OfflineAudioEngine<44100> engine;
		GlobalAudio::BusSetReverbFilter(MixBus0, 0, false, 0.9, 0.2, 1.0);
		GlobalAudio::BusSetEchoFilter(MixBus0, 0, 0.02, 0.6, 0.8);
		// Equal to the bit: a reverb still running, or anything it left in the slot, would change
		// at least some samples.
		EXPECT_EQ(Through(engine, noise), echoOnly);
	}

	TEST(BusFilters, AnImpulseThroughTheEchoRepeatsAtTheDelay)
	{
		const OfflineAudioEngine<44100> engine;
		GlobalAudio::BusSetEchoFilter(MixBus0, 0, 0.01, 0.5);
		const std::vector<float> out = Left(Through(engine, Impulse(2000, 44100)));
		// The 2000 frames take in the impulse and four repeats, at 441, 882, 1323 and 1764. At 882
		// the integer division gives 2, so 0.5 x 0.5^2 = 0.125 is expected; between the repeats
		// there must be true silence.
		for (std::size_t i = 0; i < out.size(); ++i)
		{
			// 1, decay, decay^2, ... of the impulse, every D = 441 frames.
			const float expected = ((i % 441) == 0) ? (0.5f * std::pow(0.5f, float(i / 441))) : 0.0f;
			ASSERT_FLOAT_EQ(out[i], expected) << "frame " << i;
		}
		// A decay of 5 is held at 0.99, so the repeats still die away.
		GlobalAudio::BusSetEchoFilter(MixBus0, 0, 0.001, 5.0);
		// 0.001 s is 44 whole frames. By frame 40000 more than 900 repeats have passed, and 0.5 x
		// 0.99^910 is about 0.00005, well under the limit below. At a decay of 5 the repeats would
		// grow instead.
		const std::vector<float> held = Left(Through(engine, Impulse(44100, 44100)));
		EXPECT_FLOAT_EQ(held[44], 0.5f * 0.99f);
		float tail = 0.0f;
		for (std::size_t i = 40000; i < held.size(); ++i)
		{
			tail = std::max(tail, std::fabs(held[i]));
		}
		EXPECT_LT(tail, 1e-3f);
	}

	namespace
	{
		/// A 0.2 s noise burst, then `seconds` of silence, through a reverb set as given.
		[[nodiscard]] std::vector<float> ReverbTail(const bool freeze, const double roomSize, const double damp,
			const double width, const double wet, const double seconds)
		{
			// An engine of its own for each call, so no tail carries over from one setting to the
			// next.
			const OfflineAudioEngine<44100> engine;
			GlobalAudio::BusSetReverbFilter(MixBus0, 0, freeze, roomSize, damp, width, wet);
			Wave burst = Noise(std::size_t(44100 * (0.2 + seconds)), 44100, 0.25f, 9);
			// 8820 frames are the 0.2 s of the burst at 44100 Hz. The silence is part of the wave
			// because Through() renders no further than the wave's end.
			for (std::size_t i = 8820; i < burst.size(); ++i)
			{
				burst[i] = WaveSample{ 0.0f };
			}
			return Through(engine, burst);
		}

		/// Energy of a stretch of the left channel above a frequency, from its spectrum.
		[[nodiscard]] double EnergyAbove(const std::vector<float>& interleaved, const std::size_t from, const double hz)
		{
			CFFT fft;
			fft.init();
			const std::vector<float> left = Left(interleaved);
			FFTResult result;
			// Takes 16384 frames of the left channel, so from + 16384 must not run past the
			// render.
			fft.analyze(result, left.data() + from, 16384, 44100, 6);
			double sum = 0.0;
			// The division turns a frequency into a bin index and rounds down, so the bin just
			// below hz may be counted too.
			for (std::size_t i = std::size_t(hz / result.resolution); i < result.magnitudes.size(); ++i)
			{
				sum += double(result.magnitudes[i]) * result.magnitudes[i];
			}
			return sum;
		}
	}

	TEST(BusFilters, TheReverbsParametersShapeItsTail)
	{
		constexpr std::size_t Stop = 8820;
		// Turns seconds after the end of the burst into a frame number: 0.5 becomes 8820 + 22050 =
		// 30870.
		const auto seconds = [](const double s) { return Stop + std::size_t(s * 44100); };
		// Dry only at wet 0.
		{
			const OfflineAudioEngine<44100> engine;
			const Wave noise = Noise(20000, 44100);
			const std::vector<float> plain = Through(engine, noise);
			GlobalAudio::BusSetReverbFilter(MixBus0, 0, false, 0.9, 0.5, 1.0, 0.0);
			EXPECT_EQ(Through(engine, noise), plain);
		}
		const std::vector<float> large = ReverbTail(false, 0.9, 0.5, 1.0, 1.0, 2.0);
		const std::vector<float> small = ReverbTail(false, 0.3, 0.5, 1.0, 1.0, 2.0);
		EXPECT_GT(Energy(large, seconds(0.5), seconds(1.0)), 10.0 * Energy(small, seconds(0.5), seconds(1.0)));
		// The small room must have some tail, or the factor of ten above would be met by plain
		// silence.
		EXPECT_GT(Energy(small, Stop, seconds(0.1)), 0.0);

		// Width 1 keeps the channels' tails apart; width 0 mixes them into one.
		bool differ = false;
		for (std::size_t i = Stop; i < large.size(); i += 2)
		{
			// The burst is the same in both channels, so a difference can come only from the
			// reverb.
			differ |= (large[i] != large[i + 1]);
		}
		EXPECT_TRUE(differ);
		const std::vector<float> narrow = ReverbTail(false, 0.9, 0.5, 0.0, 1.0, 0.5);
		for (std::size_t i = 0; i < narrow.size(); i += 2)
		{
			ASSERT_EQ(narrow[i], narrow[i + 1]) << "frame " << i / 2;
		}

		// Damping takes the highs first.
		const std::vector<float> bright = ReverbTail(false, 0.8, 0.0, 1.0, 1.0, 1.0);
		const std::vector<float> dull = ReverbTail(false, 0.8, 1.0, 1.0, 1.0, 1.0);
		// Measured 0.3 s after the burst, on the tail alone. Both renders start from the same
		// noise, so the damping is the only thing that sets their highs apart.
		EXPECT_LT(EnergyAbove(dull, seconds(0.3), 5000.0), 0.5 * EnergyAbove(bright, seconds(0.3), 5000.0));
	}

	TEST(BusFilters, AFrozenReverbKeepsItsTail)
	{
		const OfflineAudioEngine<44100> engine;
		GlobalAudio::BusSetReverbFilter(MixBus0, 0, false, 0.8, 0.3, 1.0);
		const Audio burst{ Noise(8820, 44100) };
		burst.play(MixBus0);
		(void)engine.Render(8820);
		// Frozen as the input stops: the tail loops, and new input is muted.
		GlobalAudio::BusSetReverbFilter(MixBus0, 0, true, 0.8, 0.3, 1.0);
		// Noise with another seed, one second long. It plays through the early window below and
		// has ended before the late one, so input leaking into the reverb would raise the early
		// energy and upset the ratio.
		const Audio more{ Noise(44100, 44100, 0.25f, 3) };
		more.play(MixBus0);
		// 99225 frames, which is just where the late window ends.
		const std::vector<float> out = engine.Render(2 * 44100 + 11025);
		const double early = Energy(out, 22050, 22050 + 11025);
		const double late = Energy(out, 88200, 88200 + 11025);
		EXPECT_GT(early, 1.0);
		// The windows start 1.5 s apart. A tail that still decayed would lose far more than a
		// tenth in that time.
		EXPECT_GE(late, 0.9 * early);
	}

	TEST(BusFilters, NoFilterAllocatesWhileItRuns)
	{
		const OfflineAudioEngine<44100> engine;
		const Audio noise{ Noise(44100, 44100), true };
		noise.play(MixBus0);
		const auto setters = std::vector<std::function<void()>>{
			[] { GlobalAudio::BusSetLowPassFilter(MixBus0, 0, 2000.0, 1.0, 0.7); },
			[] { GlobalAudio::BusSetHighPassFilter(MixBus0, 0, 300.0, 0.5); },
			[] { GlobalAudio::BusSetEchoFilter(MixBus0, 0, 0.3, 0.6, 0.5); },
			[] { GlobalAudio::BusSetReverbFilter(MixBus0, 0, false, 0.7, 0.4, 0.8, 0.6); },
			[] { GlobalAudio::BusSetPitchShiftFilter(MixBus0, 0, 3.0); },
		};
		std::vector<float> block(2 * 256);
		for (std::size_t kind = 0; kind < setters.size(); ++kind)
		{
			SCOPED_TRACE(kind);
			setters[kind]();
			// One block is rendered before the probe exists, so what a filter sets up when
			// installed or on its first block is not counted.
			OfflineAudioEngine<44100>::Component().getMixer().render(block.data(), 256);
			// Made anew for each filter, after the setter has run: allocating in a setter is
			// allowed, allocating in the 1000 blocks that follow is not.
			AllocationProbe probe;
			for (int i = 0; i < 1000; ++i)
			{
				OfflineAudioEngine<44100>::Component().getMixer().render(block.data(), 256);
			}
			EXPECT_EQ(probe.count(), 0u);
		}
	}

	TEST(BusFilters, ArgumentsOutOfRangeNeverBreakTheMix)
	{
		const OfflineAudioEngine<44100> engine;
		const double nan = std::numeric_limits<double>::quiet_NaN();
		const double inf = std::numeric_limits<double>::infinity();
		// Refused outright: nothing is installed.
		for (const double bad : { nan, inf, -inf })
		{
			GlobalAudio::BusSetLowPassFilter(MixBus0, 0, bad, 1.0);
			GlobalAudio::BusSetHighPassFilter(MixBus0, 0, 1000.0, bad);
			GlobalAudio::BusSetEchoFilter(MixBus0, 0, 0.1, 0.5, bad);
			GlobalAudio::BusSetReverbFilter(MixBus0, 0, false, bad, 0.5, 0.5);
			// A pitch that is not finite leaves an empty slot empty, whereas a finite one out of
			// range, such as 13, installs a shifter at 0.
			GlobalAudio::BusSetPitchShiftFilter(MixBus0, 0, bad);
		}
		EXPECT_EQ(Bus0().filter(0), nullptr);
		// Held within their ranges: each in a slot of its own, all at once.
		GlobalAudio::BusSetLowPassFilter(MixBus0, 0, -1.0, -1.0, 3.0);
		GlobalAudio::BusSetHighPassFilter(MixBus0, 1, 1e9, 1e9, -1.0);
		GlobalAudio::BusSetEchoFilter(MixBus0, 2, 1e9, 5.0, 2.0);
		GlobalAudio::BusSetReverbFilter(MixBus0, 3, false, 3.0, -1.0, 7.0, 9.0);
		// This pitch is within range. It adds the fifth kind of filter, so the whole set runs in
		// one chain.
		GlobalAudio::BusSetPitchShiftFilter(MixBus0, 4, -1.0);
		// The echo's delay held at 10 s: a line of 441000 frames, not of 10^9 seconds.
		EXPECT_EQ(static_cast<detail::EchoFilter*>(Bus0().filter(2))->delayFrames(), 441000u);
		const Audio noise{ Noise(44100, 44100, 0.5f) };
		noise.play(MixBus0);
		const std::vector<float> out = engine.Render(44100);
		double energy = 0.0;
		for (const float v : out)
		{
			// Checked before the bound so that a NaN or an infinity is reported as such.
			ASSERT_TRUE(std::isfinite(v));
			ASSERT_LE(std::fabs(v), 1.0f);
			energy += double(v) * v;
		}
		// Silence would pass the checks above, so some sound must come through.
		EXPECT_GT(energy, 0.0);
	}
}
