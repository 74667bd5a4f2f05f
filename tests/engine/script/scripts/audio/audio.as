// Audio handles: empty handles, shared and released copies, swapping, the playback settings scripts see, notes
// whose key keeps its low 8 bits, and buses outside 0-3.

Wave Tone(uint frames)
{
	Wave w;
	for (uint i = 0; i < frames; ++i)
	{
		const float v = float(Math::Sin(2 * Math::Pi * 440 * i / 44100.0)) * 0.25f;
		w << WaveSample(v, v);
	}
	return w;
}

void test_empty_handles()
{
	const Audio a;
	Test::Assert(a.isEmpty());
	Test::Assert(!bool(a));
	Test::Assert(a == Audio());
	Test::Assert(Audio(Wave()).isEmpty());
	Test::Assert(Audio("no such file.wav").isEmpty());
	Test::Assert(Audio(Audio::Stream, "no such file.ogg", true).isEmpty());
	// The component's empty sound: silent, and nothing is thrown.
	a.play();
	a.setVolume(0.5).setPan(0.5);
	a.stop();
	Test::Assert(a.isEmpty());
}

void test_copies_share_and_release_leaves_the_other()
{
	Audio a(Tone(44100), true);
	Test::Assert(!a.isEmpty());
	Test::AssertEq(a.samples(), 44100);
	Test::AssertEq(a.sampleRate(), 44100);
	Test::AssertEq(a.lengthSec(), 1.0);
	Test::Assert(!a.isStreaming());
	Test::Assert(a.isLoop());
	Audio b = a;
	Test::Assert(b == a);
	a.play();
	Test::Assert(a.isPlaying());
	b.release();
	Test::Assert(b.isEmpty());
	Test::Assert(!(b == a));
	Test::Assert(a.isPlaying());
	a.stop();
	Test::Assert(!a.isPlaying());
}

void test_swap_exchanges_the_sounds()
{
	Audio a(Tone(100));
	Audio b(Tone(200));
	const Audio savedA = a;
	const Audio savedB = b;
	a.swap(b);
	Test::Assert(a == savedB && b == savedA);
	Test::AssertEq(a.samples(), 200);
}

void test_settings()
{
	const Audio a(Tone(1000));
	a.setLoop(true);
	Test::Assert(a.isLoop());
	a.setLoop(false);
	Test::Assert(!a.isLoop());
	Test::AssertEq(a.setPan(3.0).getPan(), 1.0);
	Test::AssertEq(a.setPan(-3.0).getPan(), -1.0);
	Test::AssertEq(a.setSpeedBySemitone(12).getSpeed(), 2.0);
	Test::AssertEq(a.setSpeedBySemitone(-12).getSpeed(), 0.5);
	Test::AssertEq(a.setSpeed(1.5).getSpeed(), 1.5);
	Test::AssertEq(a.setVolume(0.25).getVolume(), 0.25);
	a.seekSamples(441);
	Test::AssertNear(a.posSec(), 0.01, 1e-9);
	Test::AssertEq(a.posSample(), 441);
	a.seekTime(-1.0);
	Test::AssertEq(a.posSec(), 0.0);
	Test::AssertEq(a.loopCount(), 0);
	a.setLoopPoint(10);
	a.setLoopPoint(SecondsF(0.001));
}

void test_buses_outside_the_four_do_nothing()
{
	const Audio a(Tone(44100));
	a.play(MixBus(7));
	Test::Assert(!a.isPlaying());
	a.play(MixBus(256));
	Test::Assert(!a.isPlaying());
	a.playOneShot(MixBus(7));
	a.playOneShot(1.0, 0.0, 1.0, MixBus(-1));
	Test::AssertEq(GlobalAudio::BusGetVolume(MixBus(7)), 0.0);
	GlobalAudio::BusSetVolume(MixBus(7), 0.5);
	Test::AssertEq(GlobalAudio::BusGetVolume(MixBus(7)), 0.0);
	Array<float>@ samples = GlobalAudio::BusGetSamples(MixBus(7));
	Test::Assert(samples !is null);
	Test::AssertEq(samples.size(), 0);
	a.play(MixBus::Index1, SecondsF(0.1));
	Test::Assert(a.isPlaying());
	a.stop();
}

void test_notes_keep_the_keys_low_8_bits()
{
	const Audio low(GMInstrument::Piano1, PianoKey::C4, SecondsF(0.5));
	const Audio wrapped(GMInstrument::Piano1, 256 + 60, SecondsF(0.5));
	Test::Assert(!low.isEmpty() && !wrapped.isEmpty());
	Test::AssertEq(low.samples(), wrapped.samples());
	const Wave a(GMInstrument::Piano1, PianoKey::C4, SecondsF(0.5));
	const Wave b(GMInstrument(256), 256 + 60, SecondsF(0.5));
	Test::AssertEq(a.size(), b.size());
	Test::Assert(a.size() > 22050);
	float peak = 0;
	for (uint i = 0; i < a.size(); ++i)
	{
		peak = Max(peak, Abs(a[i].left));
		Test::AssertEq(a[i].left, b[i].left);
	}
	Test::Assert(peak > 0.01, "the note is audible");
	const Wave released(GMInstrument::Violin, PianoKey::A4, SecondsF(0.25), SecondsF(0.25), 0.5, Arg::sampleRate = 22050);
	Test::AssertEq(released.sampleRate(), 22050);
	Test::Assert(released.size() > 0);
}
