// Speaks a sentence through the audio device (SDL's dummy driver when there is none), waits until it has been
// spoken, and lists which languages have a voice.
//   example-speech ["text to speak"]
#include <chrono>
#include <cstdio>
#include <thread>
#include <utility>
#include "engine/Velkor.hpp"

namespace
{
	using namespace vlk;

	void Show(const String& line)
	{
		std::puts(line.toUTF8().c_str());
	}

	// The table pairs each code with its printable name; a language missing here is not queried,
	// so a new code needs its own entry.
	constexpr std::pair<LanguageCode, const char32*> Languages[] = {
		{ LanguageCode::Unspecified, U"Unspecified" },
		{ LanguageCode::ArabicSA, U"ArabicSA" },
		{ LanguageCode::ChineseCN, U"ChineseCN" },
		{ LanguageCode::ChineseHK, U"ChineseHK" },
		{ LanguageCode::ChineseTW, U"ChineseTW" },
		{ LanguageCode::EnglishAU, U"EnglishAU" },
		{ LanguageCode::EnglishGB, U"EnglishGB" },
		{ LanguageCode::EnglishUS, U"EnglishUS" },
		{ LanguageCode::FrenchFR, U"FrenchFR" },
		{ LanguageCode::GermanDE, U"GermanDE" },
		{ LanguageCode::HindiIN, U"HindiIN" },
		{ LanguageCode::ItalianIT, U"ItalianIT" },
		{ LanguageCode::Japanese, U"Japanese" },
		{ LanguageCode::Korean, U"Korean" },
		{ LanguageCode::PortugueseBR, U"PortugueseBR" },
		{ LanguageCode::RussianRU, U"RussianRU" },
		{ LanguageCode::SpanishES, U"SpanishES" },
	};
}

int main(int argc, char* argv[])
{
	using namespace std::chrono_literals;
	try
	{
		// Declared inside the try, so it outlives the speech calls below and is destroyed before
		// the handler prints.
		VelkorEngine engine;
		detail::InitializeEngine();
		// Only the first argument is spoken, so a sentence with spaces has to be quoted in the
		// shell.
		const String text = (argc > 1) ? TextCodec::DecodeUTF8(argv[1]) : String{ U"Welcome to the flight school." };

		// Taken before Speak, so the printed time includes that call; a steady clock keeps system
		// time changes out of the limit.
		const auto start = std::chrono::steady_clock::now();
		if (!TextToSpeech::Speak(text, LanguageCode::EnglishUS))
		{
			Show(U"Text to speech is not available");
			return 1;
		}
		// The 30 s limit keeps speech that never ends from blocking the program.
		while (TextToSpeech::IsSpeaking() && ((std::chrono::steady_clock::now() - start) < 30s))
		{
			std::this_thread::sleep_for(10ms);
		}
		const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
		Show(Fmt(U"Spoke \"{}\" in {:.1f} s", text, seconds));

		for (const auto& [code, name] : Languages)
		{
			Show(Fmt(U"HasLanguage({}) = {}", name, TextToSpeech::HasLanguage(code)));
		}
		// Still speaking here means the wait hit its limit, which the exit code reports as
		// failure.
		return TextToSpeech::IsSpeaking() ? 1 : 0;
	}
	catch (const Error& error)
	{
		std::fprintf(stderr, "%s\n", error.what().toUTF8().c_str());
		return 1;
	}
}
