// GlobalAudio on the dummy output: idle voices, the master volume with its fades, bus volumes, and filter slots.

void test_idle()
{
	Test::AssertEq(GlobalAudio::GetActiveVoiceCount(), 0);
	Array<float>@ samples = GlobalAudio::GetSamples();
	Test::Assert(samples !is null);
	GlobalAudio::PauseAll();
	GlobalAudio::ResumeAll();
}

void test_master_volume()
{
	GlobalAudio::SetVolume(0.5);
	Test::AssertEq(GlobalAudio::GetVolume(), 0.5);
	GlobalAudio::FadeVolume(0.25, SecondsF(-1));
	Test::AssertEq(GlobalAudio::GetVolume(), 0.25);
	GlobalAudio::SetVolume(1.0);
	Test::AssertEq(GlobalAudio::GetVolume(), 1.0);
}

void test_bus_volumes_and_filters()
{
	// An untouched bus reads 0 although its sounds play at full volume.
	Test::AssertEq(GlobalAudio::BusGetVolume(MixBus3), 0.0);
	GlobalAudio::BusSetVolume(MixBus2, 0.5);
	Test::AssertEq(GlobalAudio::BusGetVolume(MixBus2), 0.5);
	GlobalAudio::BusFadeVolume(MixBus2, 0.25, SecondsF(0));
	Test::AssertEq(GlobalAudio::BusGetVolume(MixBus2), 0.25);
	GlobalAudio::BusSetLowPassFilter(MixBus1, 0, 1000, 0.5);
	GlobalAudio::BusSetHighPassFilter(MixBus1, 1, 200, 0.5, 0.5);
	GlobalAudio::BusSetEchoFilter(MixBus1, 2, 0.1, 0.5);
	GlobalAudio::BusSetReverbFilter(MixBus1, 3, false, 0.5, 0.5, 1.0);
	GlobalAudio::BusSetPitchShiftFilter(MixBus1, 4, 2.0);
	GlobalAudio::BusClearFilter(MixBus1, 0);
	GlobalAudio::BusClearFilter(MixBus1, 8);
	// Slot 8 does not exist: the bus is not even created by it.
	GlobalAudio::BusSetLowPassFilter(MixBus0, 8, 1000, 0.5);
	Test::AssertEq(GlobalAudio::BusGetVolume(MixBus0), 0.0);
	GlobalAudio::SupportsPitchShift();
}
