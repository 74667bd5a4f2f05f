// The audio enumerations: formats with Unspecified sharing Unknown's value, the General MIDI programs, and piano
// keys by name with their sharps and flats.

void test_formats()
{
	Test::Assert(AudioFormat::Unspecified == AudioFormat::Unknown);
	Test::AssertEq(int(AudioFormat::WAVE), 1);
	Test::AssertEq(int(AudioFormat::OggVorbis), 4);
	Test::AssertEq(int(AudioFormat::MIDI), 9);
}

void test_instruments()
{
	const Array<GMInstrument> instruments = { GMInstrument::Piano1, GMInstrument::MutedGuitar, GMInstrument::Violin,
		GMInstrument::Ocarina, GMInstrument::SquareWave, GMInstrument::Gunshot };
	const Array<int> values = { 0, 28, 40, 79, 80, 127 };
	for (uint i = 0; i < instruments.size(); ++i)
	{
		Test::AssertEq(int(instruments[i]), values[i]);
	}
}

void test_piano_keys()
{
	Test::AssertEq(int(PianoKey::C_1), 0);
	Test::AssertEq(int(PianoKey::CS_1), 1);
	Test::AssertEq(int(PianoKey::DF_1), 1);
	Test::AssertEq(int(PianoKey::C4), 60);
	Test::AssertEq(int(PianoKey::A4), 69);
	Test::Assert(PianoKey::CS4 == PianoKey::DF4);
	Test::AssertEq(int(PianoKey::DF4), 61);
	Test::Assert(PianoKey::FF4 == PianoKey::E4);
	Test::AssertEq(int(PianoKey::FF4), 64);
	Test::Assert(PianoKey::ES4 == PianoKey::F4);
	Test::AssertEq(int(PianoKey::ES4), 65);
	Test::AssertEq(int(PianoKey::B8), 119);
	Test::AssertEq(int(PianoKey::FS9), 126);
	Test::AssertEq(int(PianoKey::GF9), 126);
	Test::AssertEq(int(PianoKey::G9), 127);
}

void test_mix_buses()
{
	Test::AssertEq(int(MixBus::Index2), 2);
	Test::Assert(MixBus2 == MixBus::Index2);
	Test::AssertEq(int(MixBus0), 0);
	Test::AssertEq(int(MixBus3), 3);
}
