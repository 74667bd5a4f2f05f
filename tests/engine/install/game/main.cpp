// The outside-project test's game: one line of Font{30} text in yellow on black, its own resource, and one General
// MIDI note rendered offline with the engine's SoundFont. It prints
//   font: ok|empty
//   typefaces: <how many of the 17 give an empty font> of 17 empty
//   resource: <the first line of /game/greeting.txt, or nothing>
//   note: <frames> frames, peak <largest sample>
// and draws the text for 3 frames. When VELKOR_TEST_MARKS names a folder, it then writes "drawn" there and keeps
// the text on the screen until "shot" appears (the test's screenshot of the X server), for at most 20 seconds.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include "engine/Velkor.hpp"

void Main()
{
	using namespace vlk;
	const Font font{ 30 };
	std::printf("font: %s\n", font.isEmpty() ? "empty" : "ok");
	int32 empty = 0;
	for (uint8 typeface = 0; typeface < 17; ++typeface)
	{
		empty += Font{ 30, static_cast<Typeface>(typeface) }.isEmpty() ? 1 : 0;
	}
	std::printf("typefaces: %d of 17 empty\n", empty);

	TextReader reader{ U"/game/greeting.txt" };
	const Optional<String> greeting = reader.readLine();
	std::printf("resource: %s\n", greeting ? greeting->toUTF8().c_str() : "");

	const Wave note{ GMInstrument::Piano1, 60, Duration{ 0.25 } };
	float peak = 0.0f;
	for (const WaveSample& sample : note)
	{
		peak = std::max({ peak, std::abs(sample.left), std::abs(sample.right) });
	}
	std::printf("note: %zu frames, peak %.3f\n", static_cast<std::size_t>(note.size()), peak);
	std::fflush(stdout);

	const char* marks = std::getenv("VELKOR_TEST_MARKS");
	const std::filesystem::path folder = marks ? marks : "";
	const auto until = std::chrono::steady_clock::now() + std::chrono::seconds{ 20 };
	Scene::SetBackground(ColorF{ 0.0 });
	for (int32 frame = 0; System::Update(); ++frame)
	{
		font(U"Velkor draws text").draw(40, 40, ColorF{ 1.0, 1.0, 0.0 });
		if (frame == 3)
		{
			if (!marks)
			{
				break;
			}
			std::ofstream{ folder / "drawn" } << "drawn\n";
		}
		if (frame > 3 && (std::filesystem::exists(folder / "shot") || std::chrono::steady_clock::now() > until))
		{
			break;
		}
	}
}
