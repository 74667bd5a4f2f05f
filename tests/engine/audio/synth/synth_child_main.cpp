// A program that starts the SoundFont component (or the speech component) in the cache folder its environment
// names and reports on standard output, one "LOG <severity> <text>" line per log message first.
// VELKOR_TEST_SCENARIO chooses what it does:
//   "soundfont"  init and two notes (their log lines too), then "RESULT 1|0" and "NOTE <frames> <rate> <peak>
//                <frequency>" for the first, key 69 of program 64 held 0.5 s and released for 0.2 s at 44100 Hz,
//                then for each file of VELKOR_TEST_LOAD (paths
//                separated by ':') the log lines of its load as a Wave and "LOADED <frames> <path>"
//   "speech"     the speech component on an offline mixer: "HAS <code> <0|1>" for Unspecified and English (US),
//                "SPEAK <0|1>", "SPEAKING <0|1>", then "VOLUME", "SPEED" and "DEFAULT" after setting them
//   "first"      the process's first synthesis of VELKOR_TEST_TEXT (espeak-ng's voices vary a little from one
//                utterance to the next), written to VELKOR_TEST_OUTPUT as mono 32-bit floats; VELKOR_TEST_HOW says
//                how: "synthesize <language>" (the worker's samples / 32768), "speak <volume>" (the speech
//                component, mixed offline at 22050 Hz) or "playSpeech" (the audio component's speech sound, mixed)
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <thread>
#include <vector>
#include "engine/audio/CAudio.hpp"
#include "engine/audio/IVelkorAudioDecoder.hpp"
#include "engine/audio/IVelkorSoundFont.hpp"
#include "engine/audio/CTextToSpeech.hpp"
#include "engine/audio/IVelkorTextToSpeech.hpp"
#include "engine/audio/SpeechSynthParams.hpp"
#include "engine/audio/Wave.hpp"
#include "engine/audio/mixer/Mixer.hpp"
#include "engine/audio/speech/SpeechSynthesizer.hpp"
#include "engine/core/engine/EngineLog.hpp"
#include "engine/core/engine/VelkorEngine.hpp"
#include "engine/text/TextCodec.hpp"
#include "xvfb/ChildReport.hpp"

namespace
{
	void PrintLog(const vlk::LogSeverity severity, const vlk::StringView text)
	{
		vlk::test::child::Out("LOG {} {}", static_cast<int>(severity), vlk::TextCodec::EncodeUTF8(text));
	}

	vlk::IVelkorComponent* MakeOfflineAudio()
	{
		return static_cast<vlk::IVelkorAudio*>(new vlk::CAudio{ vlk::CAudio::Output::Offline, 22050 });
	}

	/// From upward zero crossings over the middle of the wave.
	double Frequency(const vlk::Wave& wave)
	{
		double first = -1.0;
		double last = -1.0;
		int crossings = 0;
		for (std::size_t i = (wave.size() / 10); (i + 1) < (wave.size() / 2); ++i)
		{
			const float a = wave[i].left;
			const float b = wave[i + 1].left;
			if ((a < 0.0f) && (0.0f <= b))
			{
				last = (static_cast<double>(i) + (a / (a - b)));
				first = (crossings++ == 0) ? last : first;
			}
		}
		return (crossings < 2) ? 0.0 : ((crossings - 1) * wave.sampleRate() / (last - first));
	}

	void SoundFont()
	{
		using namespace vlk;
		const VelkorEngine engine{ detail::MakeFactoryTable(1) };
		detail::SetEngineLogObserver(&PrintLog);
		VELKOR_ENGINE(SoundFont)->init();
		const Wave note{ GMInstrument(64), 69, Duration{ 0.5 }, Duration{ 0.2 } };
		// A second sound, for what is logged once only.
		const Wave other{ GMInstrument::Piano1, 60, Duration{ 0.1 } };
		detail::SetEngineLogObserver(nullptr);
		float peak = 0.0f;
		for (const WaveSample& s : note)
		{
			peak = std::max({ peak, std::abs(s.left), std::abs(s.right) });
		}
		test::child::Out("RESULT {}", note.isEmpty() ? 0 : 1);
		test::child::Out("NOTE {} {} {:.4f} {:.2f}", note.size(), note.sampleRate(), peak, Frequency(note));

		const char* loads = std::getenv("VELKOR_TEST_LOAD");
		if (!loads)
		{
			return;
		}
		VELKOR_ENGINE(AudioDecoder)->init();
		std::istringstream paths{ loads };
		for (std::string path; std::getline(paths, path, ':');)
		{
			detail::SetEngineLogObserver(&PrintLog);
			const Wave wave{ StringView{ TextCodec::DecodeUTF8(path) } };
			detail::SetEngineLogObserver(nullptr);
			test::child::Out("LOADED {} {}", wave.size(), path);
		}
	}

	void Speech()
	{
		using namespace vlk;
		VelkorEngine::FactoryTable table = detail::MakeFactoryTable(1);
		table[IVelkorAudio::EngineSlot] = &MakeOfflineAudio;
		const VelkorEngine engine{ table };
		VELKOR_ENGINE(Audio)->init();
		detail::SetEngineLogObserver(&PrintLog);
		IVelkorTextToSpeech& speech = *VELKOR_ENGINE(TextToSpeech);
		test::child::Out("HAS 0 {}", speech.HasLanguage(LanguageCode::Unspecified) ? 1 : 0);
		test::child::Out("HAS 1033 {}", speech.HasLanguage(LanguageCode::EnglishUS) ? 1 : 0);
		test::child::Out("SPEAK {}", speech.Speak(U"Hello") ? 1 : 0);
		test::child::Out("SPEAKING {}", speech.IsSpeaking() ? 1 : 0);
		speech.Pause();
		speech.Resume();
		speech.SetVolume(0.5);
		speech.SetSpeed(2.0);
		speech.SetDefaultLanguage(LanguageCode::Japanese);
		test::child::Out("VOLUME {}", speech.GetVolume());
		test::child::Out("SPEED {}", speech.GetSpeed());
		test::child::Out("DEFAULT {}", static_cast<uint32>(speech.GetDefaultLanguage()));
		test::child::Out("PLAYSPEECH {}", static_cast<CAudio*>(VELKOR_ENGINE(Audio))->playSpeech(U"Hello", {}) ? 1 : 0);
		detail::SetEngineLogObserver(nullptr);
	}

	/// The left channel of the offline mix while `playing` holds.
	template <class Playing>
	std::vector<float> Mix(vlk::CAudio& audio, Playing&& playing)
	{
		std::vector<float> left;
		std::vector<float> block(2048);
		while (playing() && (left.size() < 22050 * 60))
		{
			audio.getMixer().render(block.data(), 1024);
			for (std::size_t i = 0; i < block.size(); i += 2)
			{
				left.push_back(block[i]);
			}
		}
		return left;
	}

	void First()
	{
		using namespace vlk;
		const char* text = std::getenv("VELKOR_TEST_TEXT");
		const char* how = std::getenv("VELKOR_TEST_HOW");
		const char* output = std::getenv("VELKOR_TEST_OUTPUT");
		if (!text || !how || !output)
		{
			test::child::Out("FAIL: VELKOR_TEST_TEXT, VELKOR_TEST_HOW and VELKOR_TEST_OUTPUT are needed");
			return;
		}
		VelkorEngine::FactoryTable table = detail::MakeFactoryTable(1);
		table[IVelkorAudio::EngineSlot] = &MakeOfflineAudio;
		const VelkorEngine engine{ table };
		VELKOR_ENGINE(Audio)->init();
		CAudio& audio = *static_cast<CAudio*>(VELKOR_ENGINE(Audio));
		std::istringstream words{ how };
		std::string mode;
		words >> mode;
		std::vector<float> samples;
		if (mode == "synthesize")
		{
			detail::SpeechVoiceSettings settings;
			words >> settings.language;
			for (const int16 s : detail::SpeechSynthesizer::Acquire()->synthesize(text, settings))
			{
				samples.push_back(s * (1.0f / 32768.0f));
			}
		}
		else if (mode == "speak")
		{
			double volume = 1.0;
			words >> volume;
			IVelkorTextToSpeech& speech = *VELKOR_ENGINE(TextToSpeech);
			speech.SetVolume(volume);
			test::child::Check(speech.Speak(TextCodec::DecodeUTF8(text)), "Speak");
			while (static_cast<CTextToSpeech&>(speech).isSynthesizing())
			{
				std::this_thread::sleep_for(std::chrono::milliseconds(1));
			}
			samples = Mix(audio, [&] { return speech.IsSpeaking(); });
		}
		else if (mode == "playSpeech")
		{
			test::child::Check(!audio.playSpeech(TextCodec::DecodeUTF8(text), SpeechSynthParams{}), "playSpeech");
			samples = Mix(audio, [&] { return audio.isSpeechPlaying(); });
		}
		std::FILE* file = std::fopen(output, "wb");
		std::fwrite(samples.data(), sizeof(float), samples.size(), file);
		std::fclose(file);
		test::child::Out("SAMPLES {}", samples.size());
	}
}

int main()
{
	const std::string scenario = vlk::test::child::Scenario();
	if (scenario == "soundfont")
	{
		SoundFont();
	}
	else if (scenario == "speech")
	{
		Speech();
	}
	else if (scenario == "first")
	{
		First();
	}
	else
	{
		vlk::test::child::Out("FAIL: unknown scenario {}", scenario);
		return 1;
	}
	return (vlk::test::child::g_failures == 0) ? 0 : 1;
}
