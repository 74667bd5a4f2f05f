// Text to speech and the speech sound over espeak-ng, mixed offline at espeak-ng's 22050 Hz: the worker's samples
// against espeak-ng's own command line, voices by language, volume and speed, replacing speech, the unavailable
// library, and the audio component's speech sound.
#include <gtest/gtest.h>
#include <chrono>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>
#include "engine/audio/CTextToSpeech.hpp"
#include "engine/audio/GlobalAudio.hpp"
#include "engine/audio/SpeechSynthParams.hpp"
#include "engine/audio/TextToSpeech.hpp"
#include "engine/audio/mixer/OfflineAudioEngine.hpp"
#include "engine/audio/synth/SynthTestSupport.hpp"
#include "engine/audio/speech/SpeechSynthesizer.hpp"
#include "support/LogCapture.hpp"
#include "support/TempFolder.hpp"
#include "xvfb/ChildProcess.hpp"

namespace vlk
{
	namespace
	{
		using namespace std::chrono_literals;

		using Engine = test::OfflineAudioEngine<22050>;

		const std::string Sentence = "Hello world, this is a test.";

		[[nodiscard]] CTextToSpeech& Speech()
		{
			return *static_cast<CTextToSpeech*>(VELKOR_ENGINE(TextToSpeech));
		}

		[[nodiscard]] std::shared_ptr<detail::SpeechSynthesizer> Synthesizer()
		{
			return detail::SpeechSynthesizer::Acquire();
		}

		[[nodiscard]] std::vector<int16> Synthesise(
			const std::string& text, const std::string& language = "en", const int rate = 175)
		{
			detail::SpeechVoiceSettings settings;
			settings.language = language;
			settings.rate = rate;
			return Synthesizer()->synthesize(text, settings);
		}

		void WaitForSynthesis()
		{
			const auto deadline = std::chrono::steady_clock::now() + 60s;
			while (Speech().isSynthesizing() && (std::chrono::steady_clock::now() < deadline))
			{
				std::this_thread::sleep_for(1ms);
			}
			ASSERT_FALSE(Speech().isSynthesizing());
		}

		/// Renders until the speech component stops speaking; the left channel of what played.
		[[nodiscard]] std::vector<float> RenderSpeech(const std::size_t limit = 22050 * 60)
		{
			std::vector<float> left;
			while (Speech().IsSpeaking() && (left.size() < limit))
			{
				const std::vector<float> block = Engine::Render(1024);
				for (std::size_t i = 0; i < block.size(); i += 2)
				{
					left.push_back(block[i]);
				}
			}
			return left;
		}

		/// Whether `mixed` starts with the frames times `gain` and holds only silence after them. The mixer rounds
		/// its output off above 0.75, so there a value may only come closer to 0.75.
		[[nodiscard]] testing::AssertionResult MixedAs(
			const std::vector<float>& mixed, const std::vector<float>& frames, const float gain)
		{
			if (frames.empty() || (mixed.size() < frames.size()))
			{
				return testing::AssertionFailure() << mixed.size() << " frames mixed for " << frames.size();
			}
			for (std::size_t i = 0; i < mixed.size(); ++i)
			{
				const float expected = (i < frames.size()) ? (frames[i] * gain) : 0.0f;
				const bool roundedOff = (0.75f < std::abs(expected)) && (0.75f < std::abs(mixed[i])) &&
					(std::abs(mixed[i]) <= std::abs(expected)) && ((mixed[i] < 0.0f) == (expected < 0.0f));
				if ((mixed[i] != expected) && !roundedOff)
				{
					return testing::AssertionFailure() << "frame " << i << ": " << mixed[i] << " for " << expected;
				}
			}
			return testing::AssertionSuccess();
		}

		/// What the last utterance delivered to the speech voice.
		[[nodiscard]] std::vector<float> Delivered()
		{
			return Speech().utteranceFrames();
		}

		/// The left plane of the audio component's speech sound.
		[[nodiscard]] std::vector<float> SpeechSoundFrames(const CAudio& audio)
		{
			const MixerAudio* sound = audio.speechSound();
			return sound ? std::vector<float>(sound->getSamples(0), sound->getSamples(0) + sound->samples())
						 : std::vector<float>{};
		}

		/// The first synthesis of a fresh process (espeak-ng's voices vary a little from one utterance to the next,
		/// so exact comparisons each take one): `how` is "synthesize <language>", "speak <volume>" or "playSpeech".
		[[nodiscard]] std::vector<float> FirstSynthesis(const std::string& text, const std::string& how)
		{
			const test::TempFolder folder;
			test::ChildOptions options;
			options.environment = { { "VELKOR_TEST_SCENARIO", "first" }, { "VELKOR_TEST_TEXT", text },
				{ "VELKOR_TEST_HOW", how }, { "VELKOR_TEST_OUTPUT", folder / "samples.f32" } };
			const test::ChildRun run = test::RunChild({ VELKOR_SYNTH_CHILD }, options);
			EXPECT_EQ(run.exitCode, 0) << run.describe();
			const std::string bytes = test::ReadFile(folder / "samples.f32");
			std::vector<float> samples(bytes.size() / sizeof(float));
			std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
			return samples;
		}

		/// The 16-bit samples of a WAVE file's data chunk.
		[[nodiscard]] std::vector<int16> WaveSamples(const std::string& bytes)
		{
			std::size_t pos = 12;
			while ((pos + 8) <= bytes.size())
			{
				uint32 size = 0;
				std::memcpy(&size, bytes.data() + pos + 4, 4);
				if (bytes.compare(pos, 4, "data") == 0)
				{
					const std::size_t count = std::min<std::size_t>(size, bytes.size() - pos - 8) / 2;
					std::vector<int16> samples(count);
					std::memcpy(samples.data(), bytes.data() + pos + 8, count * 2);
					return samples;
				}
				pos += (8 + size + (size & 1));
			}
			return {};
		}
	}

	TEST(SpeechSynthesizer, SamplesEqualEspeakNgsCommandLine)
	{
		std::string story;
		for (int i = 0; i < 135; ++i)
		{
			story += "The quick brown fox jumps over the lazy dog. ";
		}
		struct Case
		{
			const char* what;
			std::string text;
			/// Fewer samples than these would be a cut.
			std::size_t moreThan;
		};
		// Over six minutes of speech: all of it, to the last word.
		const Case cases[] = { { "a sentence", Sentence, 22050 }, { "a long text", story, 300u * 22050 } };
		for (const Case& c : cases)
		{
			SCOPED_TRACE(c.what);
			const test::TempFolder folder;
			const test::ChildResult run =
				test::RunProgram({ "espeak-ng", "-v", "en-us", "-w", folder / "ref.wav", c.text });
			ASSERT_EQ(run.exitCode, 0);
			const std::vector<int16> reference = WaveSamples(test::ReadFile(folder / "ref.wav"));
			const std::vector<float> ours = FirstSynthesis(c.text, "synthesize en-us");
			ASSERT_GT(ours.size(), c.moreThan);
			ASSERT_LE(ours.size(), reference.size());
			for (std::size_t i = 0; i < ours.size(); ++i)
			{
				ASSERT_EQ(ours[i], reference[i] * (1.0f / 32768.0f)) << i;
			}
			// The tool adds a pause at the end.
			EXPECT_TRUE(
				std::all_of(reference.begin() + ours.size(), reference.end(), [](int16 s) { return s == 0; }));
		}
		EXPECT_EQ(Synthesizer()->sampleRate(), 22050u);
	}

	TEST(SpeechSynthesizer, TheSpeechComponentAndTheSpeechSoundMixWhatTheWorkerMakes)
	{
		// At volume 0.5 the mix is half of the samples; the speech sound speaks only the ASCII characters.
		EXPECT_TRUE(MixedAs(FirstSynthesis(Sentence, "speak 0.5"), FirstSynthesis(Sentence, "synthesize en"), 0.5f));
		EXPECT_TRUE(
			MixedAs(FirstSynthesis("Hello 世界", "playSpeech"), FirstSynthesis("Hello ", "synthesize en"), 1.0f));
	}

	TEST(SpeechSynthesizer, CutsAfterAnHourAndACancelledSynthesisDeliversNothing)
	{
		{
			test::LogCapture log;
			const std::vector<int16> samples = Synthesise(std::string(1000000, 'a') + " b");
			EXPECT_EQ(samples.size(), 3600u * 22050);
			EXPECT_TRUE(log.contains(LogSeverity::Warning, U"⚠️ TextToSpeech: speech cut after 1 hour"));
		}
		auto synthesizer = Synthesizer();
		auto cancel = std::make_shared<std::atomic<bool>>(true);
		std::atomic<bool> delivered{ false };
		synthesizer->synthesizeAsync(Sentence, {}, cancel, [&](std::vector<int16>&&) { delivered = true; });
		// Queued behind it: once this one has run, the cancelled one has too.
		EXPECT_FALSE(synthesizer->synthesize("a", {}).empty());
		EXPECT_FALSE(delivered);
	}

	TEST(TextToSpeech, SpeaksThroughTheMixerAtTheVoicesVolume)
	{
		const Engine engine;
		TextToSpeech::SetVolume(0.5);
		ASSERT_TRUE(TextToSpeech::Speak(test::Widen(Sentence), LanguageCode::EnglishUS));
		EXPECT_TRUE(TextToSpeech::IsSpeaking());
		WaitForSynthesis();
		const std::vector<float> delivered = Delivered();
		EXPECT_NEAR(static_cast<double>(delivered.size()), static_cast<double>(Synthesise(Sentence, "en-us").size()),
			0.02 * delivered.size());
		EXPECT_TRUE(MixedAs(RenderSpeech(), delivered, 0.5f));
		EXPECT_FALSE(TextToSpeech::IsSpeaking());
	}

	TEST(TextToSpeech, LanguagesAndTheDefaultLanguage)
	{
		const Engine engine;
		const LanguageCode codes[] = { LanguageCode::Unspecified, LanguageCode::ArabicSA, LanguageCode::ChineseCN,
			LanguageCode::ChineseHK, LanguageCode::ChineseTW, LanguageCode::EnglishAU, LanguageCode::EnglishGB,
			LanguageCode::EnglishUS, LanguageCode::FrenchFR, LanguageCode::GermanDE, LanguageCode::HindiIN,
			LanguageCode::ItalianIT, LanguageCode::Japanese, LanguageCode::Korean, LanguageCode::PortugueseBR,
			LanguageCode::RussianRU, LanguageCode::SpanishES };
		for (const LanguageCode code : codes)
		{
			// espeak-ng-data 1.51 has no voice for Australian English or Taiwanese Mandarin.
			const bool expected = (code != LanguageCode::EnglishAU) && (code != LanguageCode::ChineseTW);
			EXPECT_EQ(TextToSpeech::HasLanguage(code), expected) << static_cast<uint32>(code);
		}
		EXPECT_FALSE(TextToSpeech::HasLanguage(static_cast<LanguageCode>(1234)));

		// Unspecified speaks the default language's voice; a language without a voice speaks the default voice.
		// The voices vary a little between utterances, so each is told by its envelope.
		const auto envelopeOf = [](const std::vector<float>& frames) {
			std::vector<WaveSample> stereo;
			for (const float f : frames)
			{
				stereo.push_back({ f, f });
			}
			return test::Envelope(stereo.data(), stereo.size(), 220);
		};
		const auto reference = [&](const std::string& language) {
			std::vector<float> frames;
			for (const int16 s : Synthesise("Hello", language))
			{
				frames.push_back(s * (1.0f / 32768.0f));
			}
			return envelopeOf(frames);
		};
		const std::vector<double> japanese = reference("ja");
		const std::vector<double> english = reference("en");
		TextToSpeech::SetDefaultLanguage(LanguageCode::Japanese);
		EXPECT_EQ(TextToSpeech::GetDefaultLanguage(), LanguageCode::Japanese);
		ASSERT_TRUE(TextToSpeech::Speak(U"Hello"));
		WaitForSynthesis();
		EXPECT_TRUE(MixedAs(RenderSpeech(), Delivered(), 1.0f));
		const std::vector<double> spoken = envelopeOf(Delivered());
		EXPECT_GT(test::Correlation(spoken, japanese), 0.95);
		EXPECT_LT(test::Correlation(spoken, english), test::Correlation(spoken, japanese) - 0.1);

		ASSERT_TRUE(TextToSpeech::Speak(U"Hello", LanguageCode::EnglishAU));
		WaitForSynthesis();
		EXPECT_TRUE(MixedAs(RenderSpeech(), Delivered(), 1.0f));
		EXPECT_GT(test::Correlation(envelopeOf(Delivered()), english), 0.95);
	}

	TEST(TextToSpeech, AFailedVoiceSearchIsRepeatedAndAFoundOneIsNot)
	{
		const Engine engine;
		const auto synthesizer = Synthesizer();
		const std::size_t before = synthesizer->voiceSearches();
		EXPECT_FALSE(TextToSpeech::HasLanguage(LanguageCode::EnglishAU));
		EXPECT_FALSE(TextToSpeech::HasLanguage(LanguageCode::EnglishAU));
		EXPECT_EQ(synthesizer->voiceSearches(), before + 2);
		EXPECT_TRUE(TextToSpeech::HasLanguage(LanguageCode::GermanDE));
		EXPECT_TRUE(TextToSpeech::HasLanguage(LanguageCode::GermanDE));
		ASSERT_TRUE(TextToSpeech::Speak(U"Hallo", LanguageCode::GermanDE));
		EXPECT_EQ(synthesizer->voiceSearches(), before + 3);
		// Unspecified never searches.
		EXPECT_TRUE(TextToSpeech::HasLanguage(LanguageCode::Unspecified));
		EXPECT_EQ(synthesizer->voiceSearches(), before + 3);
	}

	TEST(TextToSpeech, VolumeAndSpeedAreStoredWithinTheirRanges)
	{
		const Engine engine;
		EXPECT_EQ(TextToSpeech::GetVolume(), 1.0);
		EXPECT_EQ(TextToSpeech::GetSpeed(), 1.0);
		TextToSpeech::SetVolume(1.5);
		EXPECT_EQ(TextToSpeech::GetVolume(), 1.0);
		TextToSpeech::SetVolume(-0.5);
		EXPECT_EQ(TextToSpeech::GetVolume(), 0.0);
		TextToSpeech::SetSpeed(3.0);
		EXPECT_EQ(TextToSpeech::GetSpeed(), 2.0);
		TextToSpeech::SetSpeed(-1.0);
		EXPECT_EQ(TextToSpeech::GetSpeed(), 0.0);

		// The platform's rate steps: 1.06 is still step 0; 0 and 2 are steps -8 and 8.
		EXPECT_EQ(CTextToSpeech::RateOf(1.06), 175);
		EXPECT_EQ(CTextToSpeech::RateOf(1.0), 175);
		EXPECT_EQ(CTextToSpeech::RateOf(0.0), 73);
		EXPECT_EQ(CTextToSpeech::RateOf(2.0), 421);

		// Speed 0 speaks slower than speed 1, from the next utterance on.
		TextToSpeech::SetVolume(1.0);
		ASSERT_TRUE(TextToSpeech::Speak(test::Widen(Sentence)));
		WaitForSynthesis();
		const std::size_t slow = RenderSpeech().size();
		TextToSpeech::SetSpeed(1.0);
		ASSERT_TRUE(TextToSpeech::Speak(test::Widen(Sentence)));
		WaitForSynthesis();
		const std::size_t normal = RenderSpeech().size();
		EXPECT_GT(slow, normal * 3 / 2);
	}

	TEST(TextToSpeech, VolumeChangesTheVoiceSpeakingAtOnce)
	{
		const Engine engine;
		ASSERT_TRUE(TextToSpeech::Speak(test::Widen(Sentence)));
		WaitForSynthesis();
		const std::vector<float> frames = Delivered();
		ASSERT_GT(frames.size(), 12288u);
		(void)Engine::Render(4096);
		TextToSpeech::SetVolume(0.25);
		// The mixer ramps a change over a short stretch; soon the voice plays at a quarter.
		(void)Engine::Render(4096);
		const std::vector<float> later = Engine::Render(4096);
		for (std::size_t i = 0; i < 4096; ++i)
		{
			ASSERT_EQ(later[2 * i], frames[8192 + i] * 0.25f) << i;
		}
	}

	TEST(TextToSpeech, ASecondSpeakCutsOffTheFirstAndPauseHoldsIt)
	{
		const Engine engine;
		ASSERT_TRUE(TextToSpeech::Speak(test::Widen(Sentence)));
		WaitForSynthesis();
		(void)Engine::Render(4096);
		// The second text replaces the first at once: what plays next is its start.
		ASSERT_TRUE(TextToSpeech::Speak(U"Stop."));
		EXPECT_TRUE(TextToSpeech::IsSpeaking());
		WaitForSynthesis();
		EXPECT_LT(Delivered().size(), 22050u);
		EXPECT_TRUE(MixedAs(RenderSpeech(), Delivered(), 1.0f));

		// A text still being synthesised is cut off too: only the last one plays.
		ASSERT_TRUE(TextToSpeech::Speak(test::Widen(std::string(20000, 'a'))));
		ASSERT_TRUE(TextToSpeech::Speak(U"Go."));
		WaitForSynthesis();
		EXPECT_LT(Delivered().size(), 22050u);
		EXPECT_TRUE(MixedAs(RenderSpeech(), Delivered(), 1.0f));

		// Paused, it still speaks, and plays on from where it stopped.
		ASSERT_TRUE(TextToSpeech::Speak(test::Widen(Sentence)));
		WaitForSynthesis();
		const std::vector<float> frames = Delivered();
		const std::vector<float> start = Engine::Render(2048);
		TextToSpeech::Pause();
		const std::vector<float> paused = Engine::Render(4096);
		EXPECT_TRUE(std::all_of(paused.begin(), paused.end(), [](float s) { return s == 0.0f; }));
		EXPECT_TRUE(TextToSpeech::IsSpeaking());
		TextToSpeech::Resume();
		const std::vector<float> resumed = Engine::Render(2048);
		for (std::size_t i = 0; i < 2048; ++i)
		{
			ASSERT_EQ(start[2 * i], frames[i]) << i;
			ASSERT_EQ(resumed[2 * i], frames[2048 + i]) << i;
		}
	}

	TEST(TextToSpeech, EmptyTextOnlyCJKAndInvalidUTF16)
	{
		const Engine engine;
		// Accepted, with nothing to hear.
		ASSERT_TRUE(TextToSpeech::Speak(U""));
		WaitForSynthesis();
		const std::vector<float> silence = RenderSpeech();
		EXPECT_TRUE(std::all_of(silence.begin(), silence.end(), [](float s) { return s == 0.0f; }));
		EXPECT_FALSE(TextToSpeech::IsSpeaking());
		// The default English voice names what it cannot read.
		ASSERT_TRUE(TextToSpeech::Speak(U"世界"));
		WaitForSynthesis();
		EXPECT_FALSE(Delivered().empty());
		EXPECT_TRUE(MixedAs(RenderSpeech(), Delivered(), 1.0f));
		// A lone surrogate goes to espeak-ng as U+FFFD.
		String broken = U"a b";
		broken[1] = static_cast<char32>(0xD800);
		EXPECT_EQ(detail::SpeechTextUTF8(broken),
			"a\xEF\xBF\xBD"
			"b");
		EXPECT_EQ(detail::SpeechTextUTF8(U"日本 ok"), "日本 ok");
		ASSERT_TRUE(TextToSpeech::Speak(broken));
		WaitForSynthesis();
		EXPECT_TRUE(MixedAs(RenderSpeech(), Delivered(), 1.0f));
	}

	TEST(TextToSpeech, AMissingLibraryIsUnavailableOnceAndTheGettersStillWork)
	{
		const String previous = detail::SpeechSynthesizer::SetLibraryName(U"libespeak-ng-missing.so.1");
		{
			const Engine engine;
			test::LogCapture log;
			EXPECT_FALSE(TextToSpeech::HasLanguage(LanguageCode::Unspecified));
			EXPECT_FALSE(TextToSpeech::Speak(U"Hello"));
			EXPECT_FALSE(TextToSpeech::IsSpeaking());
			TextToSpeech::Pause();
			TextToSpeech::Resume();
			TextToSpeech::SetVolume(0.3);
			TextToSpeech::SetSpeed(0.3);
			EXPECT_EQ(TextToSpeech::GetVolume(), 1.0);
			EXPECT_EQ(TextToSpeech::GetSpeed(), 1.0);
			TextToSpeech::SetDefaultLanguage(LanguageCode::Korean);
			EXPECT_EQ(TextToSpeech::GetDefaultLanguage(), LanguageCode::Korean);
			EXPECT_FALSE(Engine::Component().playSpeech(U"Hello", SpeechSynthParams{}));
			std::size_t unavailable = 0;
			for (const auto& line : log.lines())
			{
				unavailable +=
					(line.severity == LogSeverity::Warning) && (line.text == U"⚠️ TextToSpeech unavailable");
			}
			EXPECT_EQ(unavailable, 1u);
		}
		detail::SpeechSynthesizer::SetLibraryName(previous);
	}

	TEST(TextToSpeech, AnEmptyDataFolderIsUnavailable)
	{
		const test::TempFolder data;
		test::ChildOptions options;
		options.environment = { { "ESPEAK_DATA_PATH", data.path() }, { "VELKOR_TEST_SCENARIO", "speech" } };
		const test::ChildRun run = test::RunChild({ VELKOR_SYNTH_CHILD }, options);
		ASSERT_EQ(run.exitCode, 0) << run.describe();
		std::istringstream out{ run.out };
		std::vector<std::string> lines;
		std::size_t unavailable = 0;
		for (std::string line; std::getline(out, line);)
		{
			unavailable += (line == "LOG 2 ⚠️ TextToSpeech unavailable");
			if (!line.starts_with("LOG "))
			{
				lines.push_back(line);
			}
		}
		EXPECT_EQ(unavailable, 1u) << run.describe();
		const std::vector<std::string> expected{ "HAS 0 0", "HAS 1033 0", "SPEAK 0", "SPEAKING 0", "VOLUME 1",
			"SPEED 1", "DEFAULT 1041", "PLAYSPEECH 0" };
		EXPECT_EQ(lines, expected) << run.describe();
	}

	TEST(SpeechSound, SpeaksTheASCIICharactersOnMixBus0)
	{
		const Engine engine;
		CAudio& audio = Engine::Component();
		// Before any speech every operation does nothing.
		EXPECT_FALSE(audio.isSpeechPlaying());
		audio.pauseSpeech();
		audio.resumeSpeech();
		audio.stopSpeech();
		(void)Engine::Render(256);
		EXPECT_EQ(audio.getActiveVoiceCount(), 0u);

		// The mix is the sound's frames, on MixBus0; the exact samples are compared in fresh processes above.
		EXPECT_FALSE(audio.playSpeech(U"Hello 世界", SpeechSynthParams{}));
		EXPECT_TRUE(audio.isSpeechPlaying());
		EXPECT_EQ(audio.speechSound()->sampleRate(), 22050u);
		std::vector<float> left;
		while (audio.isSpeechPlaying())
		{
			const std::vector<float> block = Engine::Render(1024);
			for (std::size_t i = 0; i < block.size(); i += 2)
			{
				left.push_back(block[i]);
			}
		}
		EXPECT_TRUE(MixedAs(left, SpeechSoundFrames(audio), 1.0f));

		// Text without ASCII plays nothing; a refused playback speed is reported.
		EXPECT_FALSE(audio.playSpeech(U"世界", SpeechSynthParams{}));
		EXPECT_FALSE(audio.isSpeechPlaying());
		SpeechSynthParams still;
		still.playbackSpeed = 0.0;
		EXPECT_TRUE(audio.playSpeech(U"Hello", still));

		// Higher and faster parameters make shorter speech.
		SpeechSynthParams fast;
		fast.baseSpeed = 20.0;
		EXPECT_FALSE(audio.playSpeech(test::Widen(Sentence), SpeechSynthParams{}));
		const std::size_t normal = audio.speechSound()->samples();
		EXPECT_FALSE(audio.playSpeech(test::Widen(Sentence), fast));
		EXPECT_LT(audio.speechSound()->samples(), normal * 2 / 3);
	}

	TEST(SpeechSound, ReplacesPausesResumesAndPlaysAnEndedSpeechAgain)
	{
		const Engine engine;
		CAudio& audio = Engine::Component();
		ASSERT_FALSE(audio.playSpeech(U"One two three four five.", SpeechSynthParams{}));
		(void)Engine::Render(4096);
		// The second replaces the first: what follows is its start.
		ASSERT_FALSE(audio.playSpeech(U"Six.", SpeechSynthParams{}));
		const std::vector<float> six = SpeechSoundFrames(audio);
		ASSERT_GT(six.size(), 4096u);
		const std::vector<float> block = Engine::Render(2048);
		for (std::size_t i = 0; i < 2048; ++i)
		{
			ASSERT_EQ(block[2 * i], six[i]) << i;
		}
		audio.pauseSpeech();
		EXPECT_FALSE(audio.isSpeechPlaying());
		const std::vector<float> paused = Engine::Render(2048);
		EXPECT_TRUE(std::all_of(paused.begin(), paused.end(), [](float s) { return s == 0.0f; }));
		audio.resumeSpeech();
		EXPECT_TRUE(audio.isSpeechPlaying());
		EXPECT_EQ(Engine::Render(1)[0], six[2048]);
		audio.stopSpeech();
		EXPECT_FALSE(audio.isSpeechPlaying());
		// Stopped or ended, resuming starts it again from the beginning.
		audio.resumeSpeech();
		EXPECT_TRUE(audio.isSpeechPlaying());
		EXPECT_EQ(Engine::Render(1)[0], six[0]);
	}

	TEST(SpeechSound, PauseAllHoldsASpeakingVoiceAndTheSpeechSoundAndResumeAllPlaysThemOn)
	{
		const Engine engine;
		CAudio& audio = Engine::Component();
		struct Case
		{
			const char* what;
			std::function<std::vector<float>()> start;
		};
		const Case cases[] = {
			{ "the text-to-speech voice",
				[] {
					EXPECT_TRUE(TextToSpeech::Speak(test::Widen(Sentence)));
					WaitForSynthesis();
					return Delivered();
				} },
			{ "the speech sound",
				[&] {
					EXPECT_FALSE(audio.playSpeech(test::Widen(Sentence), SpeechSynthParams{}));
					return SpeechSoundFrames(audio);
				} },
		};
		for (const Case& c : cases)
		{
			SCOPED_TRACE(c.what);
			const std::vector<float> frames = c.start();
			ASSERT_GT(frames.size(), 4096u);
			const std::vector<float> before = Engine::Render(2048);
			EXPECT_GT(audio.getActiveVoiceCount(), 0u);

			GlobalAudio::PauseAll();
			const std::vector<float> paused = Engine::Render(4096);
			EXPECT_TRUE(std::all_of(paused.begin(), paused.end(), [](float s) { return s == 0.0f; }));
			EXPECT_EQ(audio.getActiveVoiceCount(), 0u);

			GlobalAudio::ResumeAll();
			const std::vector<float> after = Engine::Render(2048);
			for (std::size_t i = 0; i < 2048; ++i)
			{
				ASSERT_EQ(before[2 * i], frames[i]) << i;
				// On from the frame it stopped at: nothing was lost or played twice.
				ASSERT_EQ(after[2 * i], frames[2048 + i]) << i;
			}
			// Silence before the next case: the empty text replaces the speech, and the sound stops.
			ASSERT_TRUE(TextToSpeech::Speak(U""));
			WaitForSynthesis();
			(void)RenderSpeech();
			audio.stopSpeech();
		}
	}

	TEST(SpeechSound, PlaysInRealTimeOnTheDevice)
	{
		const test::AudioEngine engine;
		VELKOR_ENGINE(Audio)->init();
		IVelkorAudio& audio = *VELKOR_ENGINE(Audio);
		const std::string text = "Hello world, this is a longer test.";
		const std::size_t frames = Synthesise(text).size();
		ASSERT_GT(frames, 22050u * 3 / 2);
		ASSERT_LT(frames, 22050u * 5 / 2);
		const auto start = std::chrono::steady_clock::now();
		ASSERT_FALSE(audio.playSpeech(test::Widen(text), SpeechSynthParams{}));
		std::this_thread::sleep_until(start + 1s);
		EXPECT_TRUE(audio.isSpeechPlaying());
		std::this_thread::sleep_until(start + 3s);
		EXPECT_FALSE(audio.isSpeechPlaying());
	}
}
