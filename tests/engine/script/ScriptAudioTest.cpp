// The sound bindings seen from C++: the piano-key names, and scripts' sounds mixed offline at 44100 Hz, read back
// as samples (voices, the spectrum of the latest output, a stereo file's channels, bus volumes and filter slots);
// and a script-made wave as an outside tool reads it.
#include <angelscript.h>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>
#include "ScriptTestSupport.hpp"
#include "support/TempFolder.hpp"
#include "engine/audio/CAudio.hpp"
#include "engine/audio/GlobalAudio.hpp"
#include "engine/audio/IVelkorAudioDecoder.hpp"
#include "engine/audio/IVelkorAudioEncoder.hpp"
#include "engine/audio/mixer/Mixer.hpp"

namespace vlk::test
{
	namespace
	{
		using namespace AngelScript;

		// The cast picks the IVelkorAudio base before the pointer becomes an IVelkorComponent*.
		// Render() casts the engine's audio component back to CAudio, which holds only while this
		// factory fills the slot.
		IVelkorComponent* MakeOfflineAudio() { return static_cast<IVelkorAudio*>(new CAudio{ CAudio::Output::Offline, 44100 }); }

		class ScriptAudioTest : public ScriptEngineTest
		{
		protected:
			// Replaces the base SetUp() without calling it, so the engine is built here. The slot
			// must be filled before VelkorEngine is given the table, and the decoder and encoder
			// are initialized before the audio.
			void SetUp() override
			{
				VelkorEngine::FactoryTable table = detail::MakeFactoryTable(1);
				table[IVelkorAudio::EngineSlot] = &MakeOfflineAudio;
				m_engine = std::make_unique<VelkorEngine>(table);
				VELKOR_ENGINE(AudioDecoder)->init();
				VELKOR_ENGINE(AudioEncoder)->init();
				VELKOR_ENGINE(Audio)->init();
			}

			/// The next frames of the mix, interleaved.
			[[nodiscard]] static std::vector<float> Render(const std::size_t frames)
			{
				// Two floats a frame, one for each channel. A call goes on where the last one
				// ended, so tests render a block and drop it to move forward in time.
				std::vector<float> out(frames * 2);
				static_cast<CAudio*>(VELKOR_ENGINE(Audio))->getMixer().render(out.data(), frames);
				return out;
			}

			[[nodiscard]] static Script Compiled(const std::string& code)
			{
				Script script = Script::CreateFromCode(U32(code));
				// EXPECT and not ASSERT, because GoogleTest's ASSERT macros return without a value
				// and so need a void function. A failed compile is reported with its messages, and
				// the test still gets the script.
				EXPECT_TRUE(script.isCompiled()) << Joined(script.messages());
				return script;
			}

			TempFolder m_folder;
		};

		/// The strongest DFT bin of the samples (one channel), from 1 to n / 2.
		[[nodiscard]] std::size_t PeakBin(const std::vector<float>& samples)
		{
			// Bin k stands for k * rate / n Hz: 4410 samples at 44100 Hz give steps of 10 Hz, 256
			// samples steps of about 172.3 Hz. Bin 0, the constant offset, is left out.
			const std::size_t n = samples.size();
			std::size_t best = 0;
			// Lower than a real power can be, so bin 1 is taken even from silence. Fewer than two
			// samples skip the loop and give 0.
			double bestPower = -1.0;
			for (std::size_t k = 1; k <= n / 2; ++k)
			{
				double re = 0.0;
				double im = 0.0;
				// A plain sum for each bin: 4410 samples cost 2205 * 4410, about 9.7 million
				// steps, so the blocks passed in should stay short.
				for (std::size_t i = 0; i < n; ++i)
				{
					const double phase = 2.0 * std::numbers::pi * static_cast<double>(k * i) / static_cast<double>(n);
					re += samples[i] * std::cos(phase);
					im -= samples[i] * std::sin(phase);
				}
				// The strict comparison keeps the lower bin when two are equally strong.
				if (bestPower < (re * re + im * im))
				{
					bestPower = re * re + im * im;
					best = k;
				}
			}
			return best;
		}

		[[nodiscard]] std::vector<float> Channel(const std::vector<float>& interleaved, const std::size_t channel)
		{
			std::vector<float> out;
			for (std::size_t i = channel; i < interleaved.size(); i += 2)
			{
				out.push_back(interleaved[i]);
			}
			return out;
		}

		[[nodiscard]] float Peak(const std::vector<float>& samples)
		{
			float peak = 0.0f;
			for (const float v : samples)
			{
				peak = std::max(peak, std::abs(v));
			}
			return peak;
		}

		// A script function that makes a looping sine sound of the frequency.
		const std::string ToneSource = "Audio Tone(double hz) { Wave w; for (uint i = 0; i < 44100; ++i) { "
									   "const float v = float(Math::Sin(2 * Math::Pi * hz * i / 44100.0)) * 0.25f; "
									   "w << WaveSample(v, v); } return Audio(w, true); }\n";

		TEST_F(ScriptAudioTest, PianoKeysFollowTheNamingRule)
		{
			const asITypeInfo* keys = scriptEngine()->GetTypeInfoByName("PianoKey");
			ASSERT_NE(keys, nullptr);
			// 19 names an octave: the ten octaves from -1 to 8 give 190, and octave 9 adds the 13
			// names from C to G, whose values end at 127.
			ASSERT_EQ(keys->GetEnumValueCount(), 203u);
			const char* notes[] = { "C", "CS", "DF", "D", "DS", "EF", "E", "FF", "F", "ES", "FS", "GF", "G", "GS", "AF",
				"A", "AS", "BF", "B" };
			// Semitones above C, in step with notes. Enharmonic names share a value: CS and DF are
			// both 1, FF equals E at 4, and ES equals F at 5.
			const int offsets[] = { 0, 1, 1, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 8, 8, 9, 10, 10, 11 };
			asUINT index = 0;
			for (int octave = -1; octave <= 9; ++octave)
			{
				for (std::size_t n = 0; n < std::size(notes); ++n)
				{
					// A4 gives 12 * 5 + 9 = 69 and C_1 gives 0. The minus sign of octave -1 cannot
					// stand in an identifier, hence "_1".
					const int value = 12 * (octave + 1) + offsets[n];
					if (value > 127)
					{
						// Leaves before index++, so a key past the range takes up no place in the
						// enum. GS9 would be 120 + 8 = 128.
						continue;
					}
					int registered = -1;
					const char* name = keys->GetEnumValueByIndex(index++, &registered);
					const std::string expected = notes[n] + ((octave < 0) ? std::string{ "_1" } : std::to_string(octave));
					EXPECT_EQ(name, expected);
					EXPECT_EQ(registered, value) << expected;
				}
			}
			EXPECT_EQ(index, 203u);
			EXPECT_EQ(scriptEngine()->GetTypeInfoByName("GMInstrument")->GetEnumValueCount(), 128u);
			EXPECT_EQ(scriptEngine()->GetTypeInfoByName("AudioFormat")->GetEnumValueCount(), 11u);
		}

		TEST_F(ScriptAudioTest, VoicesAndTheSpectrumOfTheLatestSamples)
		{
			Script script = Compiled(ToneSource +
				"Audio kept;\n"
				"uint64 voices() { return GlobalAudio::GetActiveVoiceCount(); }\n"
				"void start() { kept = Tone(440); kept.play(); }\n"
				"void stop() { kept.stop(); }\n"
				"Array<float>@ samples() { return GlobalAudio::GetSamples(); }\n"
				"double busVolume() { return GlobalAudio::BusGetVolume(MixBus0); }\n");
			(void)Render(256);
			EXPECT_EQ(script.call<uint64>(U"uint64 voices()").value(), 0u);
			// Read before a sound has played, so the 1.0 further down is the doing of play() and
			// not a default.
			EXPECT_EQ(script.call<double>(U"double busVolume()").value(), 0.0);
			ASSERT_TRUE(script.call<void>(U"void start()"));
			(void)Render(1024);
			// The sound's voice and bus 0's own voice, which stays after the sound stops.
			EXPECT_EQ(script.call<uint64>(U"uint64 voices()").value(), 2u);
			// A default play() makes bus 0, at full volume.
			EXPECT_EQ(script.call<double>(U"double busVolume()").value(), 1.0);

			// The script array's elements, read in the script.
			Script reader = Compiled("uint n() { return GlobalAudio::GetSamples().size(); }\n"
									 "float at(uint i) { return GlobalAudio::GetSamples()[i]; }\n");
			// Nothing is rendered between these calls, so the samples fetched anew for each
			// element all belong to the same stretch of output.
			const uint32 n = reader.call<uint32>(U"uint n()").value();
			ASSERT_EQ(n, 256u);
			std::vector<float> latest;
			for (uint32 i = 0; i < n; ++i)
			{
				latest.push_back(reader.call<float>(U"float at(uint)", i).value());
			}
			// About 2.55, which lies between two bins. The tolerance of 1.0 therefore accepts bins
			// 2 and 3 and no others.
			const double expectedBin = 440.0 / (44100.0 / 256.0);
			EXPECT_LE(std::abs(static_cast<double>(PeakBin(latest)) - expectedBin), 1.0);

			ASSERT_TRUE(script.call<void>(U"void stop()"));
			(void)Render(2048);
			EXPECT_EQ(script.call<uint64>(U"uint64 voices()").value(), 1u);
		}

		TEST_F(ScriptAudioTest, AStereoFileKeepsItsChannels)
		{
			const std::string path = m_folder.path() + "/t.wav";
			// Half a second is 22050 frames, more than the 4096 + 4410 rendered below, so both
			// blocks lie inside the sound. Different tones on the two channels would reveal a swap
			// or a mix-down.
			const std::string command = "sox -n -r 44100 -b 16 -c 2 '" + path + "' synth 0.5 sine 440 sine 660";
			// 16-bit: the engine's WAVE decoder reads no 32-bit integer samples, sox's default here.
			ASSERT_EQ(std::system(command.c_str()), 0) << command;
			Script script = Compiled("Audio kept;\nvoid start(const String& in path) { kept = Audio(path); "
									 "kept.play(); }\nbool empty() { return kept.isEmpty(); }\n");
			ASSERT_TRUE(script.call<void>(U"void start(const String& in)", U32(path)));
			ASSERT_FALSE(script.call<bool>(U"bool empty()").value());
			(void)Render(4096);
			const std::vector<float> block = Render(4410);
			// 4410 frames: 440 Hz is bin 44, 660 Hz bin 66.
			EXPECT_EQ(PeakBin(Channel(block, 0)), 44u);
			EXPECT_EQ(PeakBin(Channel(block, 1)), 66u);
		}

		TEST_F(ScriptAudioTest, ABusAtZeroVolumeIsSilentAndSlotEightChangesNothing)
		{
			Script script = Compiled(ToneSource +
				"Audio a; Audio b;\n"
				"void start() { a = Tone(441); b = Tone(882); a.play(MixBus0); b.play(MixBus1); }\n"
				"void mute() { GlobalAudio::BusSetVolume(MixBus1, 0); }\n"
				"void slotEight() { GlobalAudio::BusSetLowPassFilter(MixBus0, 8, 100, 0.5); }\n");
			ASSERT_TRUE(script.call<void>(U"void start()"));
			(void)Render(4410);
			// 4410 frames: 441 Hz is bin 44.1, 882 Hz bin 88.2; both sound.
			const std::vector<float> both = Channel(Render(4410), 0);
			ASSERT_TRUE(script.call<void>(U"void mute()"));
			(void)Render(4410);
			// Measured one block after the mute, so the change itself falls into the dropped
			// frames.
			const std::vector<float> muted = Channel(Render(4410), 0);
			EXPECT_EQ(PeakBin(muted), 44u);
			// Two tones of amplitude 0.25, one at twice the other's frequency, peak above 0.25
			// together. The next check pins what is left to one tone's amplitude.
			EXPECT_LT(Peak(muted), Peak(both));
			EXPECT_NEAR(Peak(muted), 0.25f, 0.01f);

			// The same stretch with and without the out-of-range filter slot.
			ASSERT_TRUE(script.call<void>(U"void slotEight()"));
			// No block is dropped here, so an effect at the very start would be seen too. A
			// low-pass filter taking hold would lower the peak of the 441 Hz tone.
			const std::vector<float> after = Channel(Render(4410), 0);
			EXPECT_EQ(PeakBin(after), 44u);
			EXPECT_NEAR(Peak(after), 0.25f, 0.01f);
		}

		TEST_F(ScriptAudioTest, ASavedStereoWaveReadsBackInAnOutsideTool)
		{
			const std::string path = m_folder.path() + "/made.wav";
			Script script = Compiled("bool make(const String& in path) { Wave w(0, Arg::sampleRate = 22050); "
									 "for (uint i = 0; i < 1000; ++i) { w << WaveSample(0.5, -0.5); } "
									 "return w.save(path); }\n");
			ASSERT_TRUE(script.call<bool>(U"bool make(const String& in)", U32(path)).value());
			// Asks soxi for one property and reads the first line it prints. A pipe that does not
			// open or prints nothing gives -1, which matches none of the expected values, so the
			// check fails with a number to show.
			auto soxi = [&path](const char* option) {
				const std::string command = std::string{ "soxi " } + option + " '" + path + "'";
				std::FILE* pipe = ::popen(command.c_str(), "r");
				char line[128] = {};
				const bool read = pipe && std::fgets(line, sizeof(line), pipe);
				if (pipe)
				{
					::pclose(pipe);
				}
				return read ? std::stol(line) : -1L;
			};
			EXPECT_EQ(soxi("-c"), 2);
			EXPECT_EQ(soxi("-r"), 22050);
			// soxi counts samples per channel, so 1000 stereo frames are 1000 and not 2000.
			EXPECT_EQ(soxi("-s"), 1000);
		}
	}
}
