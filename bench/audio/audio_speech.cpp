// Speech synthesis of a 30 s text through the speech worker against plain espeak_Synth in synchronous mode into a
// preallocated buffer, in the same process and on the same library, taking turns, medians of the rounds.
//   audio_speech [rounds]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>
#include <dlfcn.h>
#include <espeak-ng/speak_lib.h>
#include "engine/audio/speech/SpeechSynthesizer.hpp"

namespace
{
	using Clock = std::chrono::steady_clock;

	const std::string Text =
		"The drone lifts off the pad and climbs into a light wind from the west. Hold the nose into the wind, keep "
		"the throttle steady and let the craft settle before the first turn. The course is painted on the field: "
		"follow the yellow line to the first gate, then bank gently to the left and pass the second gate at half "
		"speed. Watch the altitude on the gauge and do not drop below two metres. At the far end of the field, turn "
		"back, slow down over the blue square and land softly in the centre of the pad. Switch the motors off and wait "
		"for the propellers to stop.";

	// Takes a copy, so sorting leaves the caller's list alone. The default nine rounds give the
	// fifth smallest time.
	[[nodiscard]] double Median(std::vector<double> values)
	{
		std::sort(values.begin(), values.end());
		return values[values.size() / 2];
	}

	// Sized once before the rounds, so Collect never allocates while the clock runs. g_used is the
	// number of samples filled so far.
	std::vector<short> g_buffer;
	std::size_t g_used = 0;

	int Collect(short* samples, int count, espeak_EVENT*)
	{
		if (samples && (count > 0))
		{
			// Samples beyond the buffer's end are dropped: with room for 500, a chunk of 800
			// stores 500 and later ones store none.
			const std::size_t n = std::min<std::size_t>(count, g_buffer.size() - g_used);
			std::copy_n(samples, n, g_buffer.data() + g_used);
			g_used += n;
		}
		// Zero tells espeak to go on; 1 would stop the synthesis.
		return 0;
	}
}

int main(int argc, char* argv[])
{
	const int rounds = (argc > 1) ? std::atoi(argv[1]) : 9;
	// Has to come before the dlopen below, since RTLD_NOLOAD only returns a handle to a library
	// that is already loaded.
	auto synthesizer = vlk::detail::SpeechSynthesizer::Acquire();
	if (!synthesizer->isAvailable())
	{
		std::fputs("espeak-ng is not available\n", stderr);
		return 1;
	}
	// The same library the worker loaded, already initialised.
	void* library = dlopen("libespeak-ng.so.1", RTLD_NOW | RTLD_NOLOAD);
	auto setCallback = reinterpret_cast<decltype(&espeak_SetSynthCallback)>(dlsym(library, "espeak_SetSynthCallback"));
	auto setVoice = reinterpret_cast<decltype(&espeak_SetVoiceByName)>(dlsym(library, "espeak_SetVoiceByName"));
	auto synth = reinterpret_cast<decltype(&espeak_Synth)>(dlsym(library, "espeak_Synth"));
	// 120 s at 22050 Hz, about four times what the text needs.
	g_buffer.resize(22050 * 120);

	std::vector<double> ours;
	std::vector<double> plain;
	std::size_t ourSamples = 0;
	for (int round = 0; round < rounds; ++round)
	{
		auto start = Clock::now();
		ourSamples = synthesizer->synthesize(Text, {}).size();
		ours.push_back(std::chrono::duration<double>(Clock::now() - start).count());

		start = Clock::now();
		// The library keeps one callback and one voice for the whole process, so both are set
		// again after the worker's turn, inside the timed part.
		setCallback(&Collect);
		setVoice("en");
		g_used = 0;
		// The size includes the terminating zero. In synchronous mode the call returns after
		// Collect has had all the samples, so the time covers the whole synthesis.
		synth(Text.c_str(), Text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, nullptr);
		plain.push_back(std::chrono::duration<double>(Clock::now() - start).count());
	}
	// Plain time over worker time, so above 1 the worker is faster. Sample counts become seconds
	// at 22050 Hz: 661500 samples are 30 s.
	std::printf("speech  worker %.1f ms (%.1f s of speech), plain espeak_Synth %.1f ms (%.1f s): speed %.2fx "
				"(aim 0.95x)\n",
		Median(ours) * 1e3, ourSamples / 22050.0, Median(plain) * 1e3, g_used / 22050.0, Median(plain) / Median(ours));
	return 0;
}
