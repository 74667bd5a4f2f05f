// The audio enumerations' values. Script enums are 32-bit; the wrappers that hand these to the engine take their
// low 8 bits.
#include <angelscript.h>
#include <iterator>
#include <string>
#include "engine/audio/AudioFormat.hpp"
#include "engine/audio/GMInstrument.hpp"

using namespace AngelScript;

namespace vlk::detail
{
	namespace
	{
		struct EnumValue
		{
			const char* name;
			int value;
		};

// Name and value come from the same token: VLK_FORMAT(MP3) gives the name "MP3" and the value of
// AudioFormat::MP3.
#define VLK_FORMAT(name) EnumValue{ #name, static_cast<int>(AudioFormat::name) }

		// Unspecified last: it shares Unknown's value.
		constexpr EnumValue AudioFormats[] = { VLK_FORMAT(Unknown), VLK_FORMAT(WAVE), VLK_FORMAT(MP3),
			VLK_FORMAT(AAC), VLK_FORMAT(OggVorbis), VLK_FORMAT(Opus), VLK_FORMAT(WMA), VLK_FORMAT(AIFF),
			VLK_FORMAT(FLAC), VLK_FORMAT(MIDI), VLK_FORMAT(Unspecified) };

#undef VLK_FORMAT
#define VLK_GM(name) EnumValue{ #name, static_cast<int>(GMInstrument::name) }

		// The position in this list sets only the order of registration; each value is read from
		// the engine's enumerator, so moving an entry does not change its number.
		constexpr EnumValue Instruments[] = {
			VLK_GM(Piano1), VLK_GM(Piano2), VLK_GM(Piano3), VLK_GM(Piano4), VLK_GM(ElectricPiano1), VLK_GM(ElectricPiano2),
			VLK_GM(Harpsichord), VLK_GM(Clavinet), VLK_GM(Celesta), VLK_GM(Glockenspiel), VLK_GM(MusicBox),
			VLK_GM(Vibraphone), VLK_GM(Marimba), VLK_GM(Xylophone), VLK_GM(TubularBells), VLK_GM(Dulcimer),
			VLK_GM(DrawbarOrgan), VLK_GM(PercussiveOrgan), VLK_GM(RockOrgan), VLK_GM(ChurchOrgan), VLK_GM(ReedOrgan),
			VLK_GM(Accordion), VLK_GM(Harmonica), VLK_GM(TangoAccordion), VLK_GM(NylonGuitar), VLK_GM(SteelGuitar),
			VLK_GM(JazzGuitar), VLK_GM(CleanGuitar), VLK_GM(MutedGuitar), VLK_GM(OverdrivenGuitar), VLK_GM(DistortionGuitar),
			VLK_GM(GuitarHarmonics), VLK_GM(AcousticBass), VLK_GM(FingeredBass), VLK_GM(PickedBass), VLK_GM(FretlessBass),
			VLK_GM(SlapBass1), VLK_GM(SlapBass2), VLK_GM(SynthBass1), VLK_GM(SynthBass2), VLK_GM(Violin), VLK_GM(Viola),
			VLK_GM(Cello), VLK_GM(Contrabass), VLK_GM(TremoloStrings), VLK_GM(PizzicatoStrings), VLK_GM(OrchestralHarp),
			VLK_GM(Timpani), VLK_GM(StringEnsemble1), VLK_GM(StringEnsemble2), VLK_GM(SynthStrings1), VLK_GM(SynthStrings2),
			VLK_GM(ChoirAahs), VLK_GM(VoiceOohs), VLK_GM(SynthChoir), VLK_GM(OrchestraHit), VLK_GM(Trumpet), VLK_GM(Trombone),
			VLK_GM(Tuba), VLK_GM(MutedTrumpet), VLK_GM(FrenchHorn), VLK_GM(BrassSection), VLK_GM(SynthBrass1),
			VLK_GM(SynthBrass2), VLK_GM(SopranoSax), VLK_GM(AltoSax), VLK_GM(TenorSax), VLK_GM(BaritoneSax), VLK_GM(Oboe),
			VLK_GM(EnglishHorn), VLK_GM(Bassoon), VLK_GM(Clarinet), VLK_GM(Piccolo), VLK_GM(Flute), VLK_GM(Recorder),
			VLK_GM(PanFlute), VLK_GM(Blownbottle), VLK_GM(Shakuhachi), VLK_GM(Whistle), VLK_GM(Ocarina), VLK_GM(SquareWave),
			VLK_GM(SawWave), VLK_GM(SynCalliope), VLK_GM(ChifferLead), VLK_GM(Charang), VLK_GM(SoloVox), VLK_GM(FifthSawWave),
			VLK_GM(BassAndLead), VLK_GM(Fantasia), VLK_GM(WarmPad), VLK_GM(Polysynth), VLK_GM(SpaceVoice), VLK_GM(BowedGlass),
			VLK_GM(MetalPad), VLK_GM(HaloPad), VLK_GM(SweepPad), VLK_GM(IceRain), VLK_GM(Soundtrack), VLK_GM(Crystal),
			VLK_GM(Atmosphere), VLK_GM(Brightness), VLK_GM(Goblin), VLK_GM(EchoDrops), VLK_GM(StarTheme), VLK_GM(Sitar),
			VLK_GM(Banjo), VLK_GM(Shamisen), VLK_GM(Koto), VLK_GM(Kalimba), VLK_GM(Bagpipe), VLK_GM(Fiddle), VLK_GM(Shanai),
			VLK_GM(TinkleBell), VLK_GM(Agogo), VLK_GM(SteelDrums), VLK_GM(Woodblock), VLK_GM(TaikoDrum), VLK_GM(MelodicTom),
			VLK_GM(SynthDrum), VLK_GM(ReverseCymbal), VLK_GM(GuitarFretNoise), VLK_GM(BreathNoise), VLK_GM(Seashore),
			VLK_GM(BirdTweet), VLK_GM(TelephoneRing), VLK_GM(Helicopter), VLK_GM(Applause), VLK_GM(Gunshot),
		};

#undef VLK_GM

		// Catches an entry dropped or added by mistake, though not one listed twice in place of
		// another.
		static_assert(std::size(Instruments) == 128);

		// A note name and its distance in semitones above the C of the same octave. The offsets in
		// the table must never fall from one entry to the next, because RegisterPianoKey stops at
		// the first key that is too high.
		struct NoteName
		{
			const char* name;
			int offset;
		};

		// Sharps (S) and flats (F) are names of their own for the same key.
		constexpr NoteName NoteNames[] = { { "C", 0 }, { "CS", 1 }, { "DF", 1 }, { "D", 2 }, { "DS", 3 },
			{ "EF", 3 }, { "E", 4 }, { "FF", 4 }, { "F", 5 }, { "ES", 5 }, { "FS", 6 }, { "GF", 6 }, { "G", 7 },
			{ "GS", 8 }, { "AF", 8 }, { "A", 9 }, { "AS", 10 }, { "BF", 10 }, { "B", 11 } };

		// Adds the half-open range [begin, end) to the enum `type`, in table order. The enum
		// itself must be declared before this runs.
		void RegisterValues(asIScriptEngine* engine, const char* type, const EnumValue* begin, const EnumValue* end)
		{
			for (const EnumValue* value = begin; value != end; ++value)
			{
				engine->RegisterEnumValue(type, value->name, value->value);
			}
		}
	}

	void RegisterAudioFormat(asIScriptEngine* engine)
	{
		RegisterValues(engine, "AudioFormat", std::begin(AudioFormats), std::end(AudioFormats));
	}

	void RegisterGMInstrument(asIScriptEngine* engine)
	{
		RegisterValues(engine, "GMInstrument", std::begin(Instruments), std::end(Instruments));
	}

	void RegisterPianoKey(asIScriptEngine* engine)
	{
		// MIDI note numbers, C4 = 60; octave -1 is written "_1". The first name above 127 ends the list (G9).
		for (int octave = -1; octave <= 9; ++octave)
		{
			// A minus sign cannot stand in a script identifier, hence the underscore for octave
			// -1.
			const std::string suffix = (octave < 0) ? std::string{ "_1" } : std::to_string(octave);
			for (const NoteName& note : NoteNames)
			{
				// Octave -1 starts at 0, so the octave is shifted by one: C_1 is 12 * 0 + 0 = 0,
				// and A4 is 12 * 5 + 9 = 69.
				const int value = (12 * (octave + 1)) + note.offset;
				// In octave 9, G is 120 + 7 = 127 and still registered; GS would be 128 and ends
				// both loops. Leaving early loses nothing, since the values only rise or repeat
				// from here on.
				if (127 < value)
				{
					return;
				}
				// The joined name, such as "CS4" for 61, is a temporary that lives until the call
				// returns. Names of one key, such as CS4 and DF4, are registered separately with
				// the same value.
				engine->RegisterEnumValue("PianoKey", (note.name + suffix).c_str(), value);
			}
		}
	}
}
