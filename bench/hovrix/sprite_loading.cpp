// The drone's 28 sprite pictures loaded as the main scene loads them (decode, upload and mipmaps on the OpenGL back
// end), against a plain libpng decode of the same 28 files in the same run; the shadow textures' build beside it, in
// frames at 60 Hz. Aim: the load at most 3 x the reference. Five rounds taking turns, medians. Run under Xvfb with
// llvmpipe on two cores: bench/hovrix/run.sh
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>
#include <png.h>
#include "app/sim/PlayerShadow.hpp"
#include "app/sim/SpriteAnimation.hpp"
#include "engine/core/engine/System.hpp"
#include "engine/core/engine/VelkorEngine.hpp"

namespace
{
	using Clock = std::chrono::steady_clock;

	[[nodiscard]] double Median(std::vector<double> values)
	{
		std::sort(values.begin(), values.end());
		return values[values.size() / 2];
	}

	[[nodiscard]] double SecondsSince(const Clock::time_point start)
	{
		return std::chrono::duration<double>(Clock::now() - start).count();
	}

	/// Every picture decoded to RGBA8 with libpng's simplified interface; false if one fails.
	[[nodiscard]] bool DecodeAll(const std::vector<std::string>& files, std::vector<png_byte>& pixels)
	{
		for (const std::string& file : files)
		{
			png_image image{};
			image.version = PNG_IMAGE_VERSION;
			if (!png_image_begin_read_from_file(&image, file.c_str()))
			{
				std::fprintf(stderr, "%s: %s\n", file.c_str(), image.message);
				return false;
			}
			image.format = PNG_FORMAT_RGBA;
			pixels.resize(PNG_IMAGE_SIZE(image));
			if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr))
			{
				std::fprintf(stderr, "%s: %s\n", file.c_str(), image.message);
				return false;
			}
		}
		return true;
	}
}

void Main()
{
	std::vector<std::string> files;
	for (const auto& entry : std::filesystem::directory_iterator{ HOVRIX_BENCH_PLAYER_DIR })
	{
		if (entry.path().extension() == ".png")
		{
			files.push_back(entry.path().string());
		}
	}
	if (files.size() != 28)
	{
		std::fprintf(
			stderr, "expected the 28 drone pictures in %s, found %zu\n", HOVRIX_BENCH_PLAYER_DIR, files.size());
		return;
	}
	vlk::System::Update();

	std::vector<double> loads;
	std::vector<double> references;
	std::vector<double> shadows;
	std::vector<png_byte> pixels;
	for (int round = 0; round < 5; ++round)
	{
		auto start = Clock::now();
		if (!DecodeAll(files, pixels))
		{
			return;
		}
		references.push_back(SecondsSince(start));

		Tarnwick::SpriteAnimation sprite;
		start = Clock::now();
		sprite.LoadPlayerSprites(U"Hovrix/image/unit/player/");
		loads.push_back(SecondsSince(start));

		Tarnwick::PlayerShadow shadow;
		start = Clock::now();
		shadow.Build(sprite);
		shadows.push_back(SecondsSince(start));
		// Lets the back end finish with this round's textures before the next one starts.
		vlk::System::Update();
	}
	const double load = Median(loads);
	const double reference = Median(references);
	const double shadow = Median(shadows);
	std::printf("LoadPlayerSprites (28 decodes, uploads, mipmaps): %.1f ms\n", 1000.0 * load);
	std::printf("libpng decode of the same 28 files:               %.1f ms\n", 1000.0 * reference);
	std::printf("PlayerShadow::Build:                              %.1f ms (%.2f frames at 60 Hz)\n", 1000.0 * shadow,
		shadow * 60.0);
	std::printf("ratio LoadPlayerSprites / libpng = %.2f (aim: at most 3)\n", load / reference);
	std::fflush(stdout);
}
