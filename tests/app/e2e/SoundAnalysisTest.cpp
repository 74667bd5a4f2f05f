// The countdown check on made-up mixes: the beeps are judged on the program's scene clock, which falls behind the
// wall clock when frames come more slowly than ten a second, and a wrong pace on that clock still fails.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include "SoundAnalysis.hpp"

using namespace vlk::test::e2e;

namespace
{
	constexpr double SinglePeak = -15.0;
	constexpr double DoublePeak = -12.0;

	/// 20 single beeps `every` seconds of mix apart, the double beep (two onsets 0.15 s apart) twice that after the
	/// last, silence around them.
	Windows Countdown(const double every)
	{
		Windows w;
		const double end = 1.0 + (21.0 * every) + 1.5;
		const auto count = std::size_t(std::lround(end / w.seconds));
		w.rmsDb.assign(count, -100.0);
		w.peakDb.assign(count, -100.0);
		const auto sound = [&](const double at, const double length, const double peak) {
			const auto first = std::size_t(std::lround(at / w.seconds));
			for (std::size_t i = first; i < first + std::size_t(std::lround(length / w.seconds)); ++i)
			{
				w.rmsDb[i] = peak - 5.0;
				w.peakDb[i] = peak;
			}
		};
		for (int k = 0; k < 20; ++k)
		{
			sound(1.0 + (k * every), 0.1, SinglePeak);
		}
		const double pair = 1.0 + (21.0 * every);
		sound(pair, 0.06, DoublePeak);
		sound(pair + 0.15, 0.06, DoublePeak);
		return w;
	}

	/// A mix written as it plays, one 1024-frame buffer of 48 kHz stereo at a time, and frames shown every `frame`
	/// seconds (none: not known).
	WriteTimeline Timeline(const Windows& w, const double frame)
	{
		WriteTimeline t;
		t.rate = 48000.0 * 2 * sizeof(float);
		t.buffer = 1024 * 2 * sizeof(float);
		const double total = double(w.rmsDb.size()) * w.seconds;
		for (std::uintmax_t written = t.buffer; double(written) <= (total * t.rate) + double(t.buffer);
			 written += t.buffer)
		{
			t.samples.emplace_back(double(written) / t.rate, written);
		}
		if (frame > 0.0)
		{
			for (double at = 0.0; at <= total + 1.0; at += frame)
			{
				t.frames.push_back(at);
			}
		}
		return t;
	}

	std::string Faults(const Windows& w, const WriteTimeline& t)
	{
		std::string text;
		for (const std::string& fault : CheckCountdown(w, { SinglePeak, DoublePeak }, &t))
		{
			text += fault + "\n";
		}
		return text;
	}
}

TEST(CountdownCheck, JudgesTheBeepsOnTheProgramsSceneClock)
{
	struct Case
	{
		const char* what;
		double frame;
		double every;
		bool passes;
	};
	const Case cases[] = {
		{ "60 frames a second, a beep a second", 1.0 / 60, 1.0, true },
		{ "frames not known, a beep a second", 0.0, 1.0, true },
		// 5 frames a second: the scene clock takes 0.1 s a frame, half the wall clock, so a beep a second of scene
		// time comes every 2 s of the mix.
		{ "5 frames a second, a beep every 2 s of the mix", 0.2, 2.0, true },
		{ "frames not known, a beep every 2 s of the mix", 0.0, 2.0, false },
		{ "60 frames a second, a beep every 1.2 s", 1.0 / 60, 1.2, false },
		{ "5 frames a second, a beep every 2.4 s of the mix", 0.2, 2.4, false },
	};
	for (const Case& c : cases)
	{
		const Windows w = Countdown(c.every);
		const std::string faults = Faults(w, Timeline(w, c.frame));
		EXPECT_EQ(faults.empty(), c.passes) << c.what << ":\n" << faults;
	}
}

TEST(CountdownCheck, TheSceneClockStepsAtMostATenthASecondAFrame)
{
	WriteTimeline t;
	EXPECT_DOUBLE_EQ(t.sceneTime(3.0), 3.0) << "no frames: the wall clock";
	t.frames = { 1.0, 1.05, 1.5, 1.6 };
	EXPECT_DOUBLE_EQ(t.sceneTime(0.5), 0.5);
	EXPECT_DOUBLE_EQ(t.sceneTime(1.05), 1.05);
	EXPECT_DOUBLE_EQ(t.sceneTime(1.5), 1.15);
	EXPECT_DOUBLE_EQ(t.sceneTime(1.6), 1.25);
	EXPECT_DOUBLE_EQ(t.sceneTime(9.0), 1.35) << "past the last frame, one step at most";
}
