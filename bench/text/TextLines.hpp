#pragma once
// The text benchmarks' lines: mixed English/Japanese lines of about 40 glyphs, cycled until the count is reached.
// Shared by the engine's program and its SFML twin, so that both draw the same characters.
#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

namespace textbench
{
	inline constexpr const char* MplusLight = "/usr/share/fonts/opentype/mplus/Mplus1-Light.otf";

	inline constexpr int Frames = 200;

	inline constexpr std::size_t GlyphCounts[] = { 2000, 10000, 50000 };

	[[nodiscard]] inline std::vector<std::u32string> Lines(const std::size_t glyphs)
	{
		const std::u32string parts[] = { U"Body Settings 機体設定", U"Wind speed 風速 3.5 m/s",
			U"Controller 操作設定 Mode2", U"Altitude 高度 12 m", U"Reset to defaults 初期値に戻す",
			U"Press Enter to start" };
		std::vector<std::u32string> lines;
		std::size_t total = 0;
		for (std::size_t i = 0; total < glyphs; ++i)
		{
			std::u32string line = parts[i % 6] + U" " + parts[(i * 7 + 3) % 6];
			if (total + line.size() > glyphs)
			{
				line = line.substr(0, glyphs - total);
			}
			total += line.size();
			lines.push_back(std::move(line));
		}
		return lines;
	}

	/// The median of the frames after the first fifth.
	template <class Vector>
	[[nodiscard]] double Median(Vector times)
	{
		times.erase(times.begin(), times.begin() + std::ptrdiff_t(times.size() / 5));
		std::sort(times.begin(), times.end());
		return times.empty() ? 0.0 : times[times.size() / 2];
	}
}
