// Sound from a script: a wave built sample by sample, faded and saved as WAVE, a piano note rendered into a wave,
// both played on mix buses while the script reads the mixer's latest samples, and the keys a script can name.
#include <angelscript.h>
#include <cstdio>
#include "engine/script/Script.hpp"

namespace
{
	void Report(const vlk::String& line) { std::printf("%s\n", line.toUTF8().c_str()); }
}

void Main()
{
	using namespace vlk;
	using namespace AngelScript;

	Script::GetEngine()->RegisterGlobalFunction("void Report(const String& in)", asFUNCTION(Report), asCALL_CDECL);

	const Script script = Script::CreateFromCode(UR"(
void main()
{
	// Half a second of a 440 Hz tone, faded in and out over 10 ms.
	Wave tone(0, Arg::sampleRate = 44100);
	for (uint i = 0; i < 22050; ++i)
	{
		const float v = float(Math::Sin(2 * Math::Pi * 440 * i / 44100.0)) * 0.5f;
		tone << WaveSample(v, v);
	}
	tone.fadeIn(441).fadeOut(441);
	const String path = FileSystem::InitialDirectory() + "tone.wav";
	Report("saved tone.wav: " + (tone.save(path) ? "yes" : "no") + ", " + (tone.lengthSec() == 0.5 ? "0.5 s" : "not 0.5 s"));

	const Wave note(GMInstrument::Piano1, PianoKey::A4, SecondsF(0.25));
	Report("the piano note is " + (note.isEmpty() ? "silent" : "audible"));

	const Audio a(path);
	const Audio piano(note);
	GlobalAudio::BusSetVolume(MixBus1, 0.5);
	a.play(MixBus0);
	piano.play(MixBus1);
	// The output mixes in blocks of its own: wait for the first.
	for (int frame = 0; frame < 100 && GlobalAudio::GetActiveVoiceCount() == 0 && System::Update(); ++frame)
	{
		System::Sleep(10);
	}
	Report("voices playing: " + (GlobalAudio::GetActiveVoiceCount() > 0 ? "some" : "none"));
	Report("latest samples: " + (GlobalAudio::GetSamples().size() == 256 ? "256" : "not 256"));
	a.stop();
	piano.stop();

	Report("keys: " + KeyA.name() + ", " + KeyEnter.name() + ", " + MouseL.name());
}
)");
	if (!script.isCompiled())
	{
		std::printf("The script does not compile\n");
		return;
	}
	if (const ScriptResult<void> result = script.run(U"void main()"); !result)
	{
		std::printf("The script failed: %s\n", result.error().toUTF8().c_str());
	}
}
