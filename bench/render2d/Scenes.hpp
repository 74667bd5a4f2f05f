#pragma once
// The scenes every program of the 2D rendering benchmark draws, the engine's and the twins' alike: seeded
// sprites or small shapes in a 1280 x 720 window, moving up to 2 px a frame and bouncing at the edges.
// Plain C++ only, so that the twins build without the engine.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace render2d
{
	inline constexpr int WindowWidth = 1280;
	inline constexpr int WindowHeight = 720;

	enum class SceneKind
	{
		Sprites32,
		Sprites4,
		Shapes,
	};

	struct Options
	{
		SceneKind kind = SceneKind::Sprites32;
		int count = 1000;
		/// 0 for the program's default, else the sample count it asks for (the twins only).
		int samples = 0;

		/// 200 for the frame times; callgrind runs take fewer.
		int frames = 200;

		/// How the 32 x 32 texture is sampled: each program's own default (the engine linear, SFML nearest), or the
		/// same filter in both, so that they draw the same picture.
		enum class Filter
		{
			Default,
			Linear,
			Nearest,
		} filter = Filter::Default;
	};

	/// From the environment: RENDER2D_SCENE (sprites32, sprites4, shapes), RENDER2D_COUNT, RENDER2D_SAMPLES,
	/// RENDER2D_FRAMES, RENDER2D_FILTER (linear, nearest).
	[[nodiscard]] inline Options ReadOptions()
	{
		Options options;
		if (const char* scene = std::getenv("RENDER2D_SCENE"))
		{
			const std::string name = scene;
			options.kind = ((name == "sprites4") ? SceneKind::Sprites4
												 : ((name == "shapes") ? SceneKind::Shapes : SceneKind::Sprites32));
		}
		if (const char* count = std::getenv("RENDER2D_COUNT"))
		{
			options.count = std::max(1, std::atoi(count));
		}
		if (const char* samples = std::getenv("RENDER2D_SAMPLES"))
		{
			options.samples = std::max(0, std::atoi(samples));
		}
		if (const char* frames = std::getenv("RENDER2D_FRAMES"))
		{
			options.frames = std::max(2, std::atoi(frames));
		}
		if (const char* filter = std::getenv("RENDER2D_FILTER"))
		{
			const std::string name = filter;
			options.filter =
				((name == "linear") ? Options::Filter::Linear
									: ((name == "nearest") ? Options::Filter::Nearest : Options::Filter::Default));
		}
		return options;
	}

	/// The side of a sprite, or the box a shape moves in (4 x 4 rect, radius-3 circle).
	[[nodiscard]] inline float ItemSize(const SceneKind kind) noexcept
	{
		return ((kind == SceneKind::Sprites32) ? 32.0f : ((kind == SceneKind::Sprites4) ? 4.0f : 6.0f));
	}

	struct Item
	{
		float x, y, vx, vy;
	};

	/// N seeded items in 1248 x 688 (a fixed linear congruential generator, the same in every program).
	class Movers
	{
	public:
		Movers(const int count, const float size)
			: m_size{ size }
		{
			std::uint32_t state = 12345u;
			const auto next = [&state] {
				state = (state * 1664525u) + 1013904223u;
				return float(state >> 8) / float(1u << 24);
			};
			m_items.resize(std::size_t(count));
			for (Item& item : m_items)
			{
				item.x = next() * (1248.0f - size);
				item.y = next() * (688.0f - size);
				item.vx = (next() * 4.0f) - 2.0f;
				item.vy = (next() * 4.0f) - 2.0f;
			}
		}

		void step() noexcept
		{
			for (Item& item : m_items)
			{
				item.x += item.vx;
				item.y += item.vy;
				if ((item.x < 0.0f) || (item.x > (1248.0f - m_size)))
				{
					item.vx = -item.vx;
					item.x = std::clamp(item.x, 0.0f, 1248.0f - m_size);
				}
				if ((item.y < 0.0f) || (item.y > (688.0f - m_size)))
				{
					item.vy = -item.vy;
					item.y = std::clamp(item.y, 0.0f, 688.0f - m_size);
				}
			}
		}

		[[nodiscard]] const std::vector<Item>& items() const noexcept { return m_items; }

	private:
		std::vector<Item> m_items;

		float m_size;
	};

	/// The 32 x 32 sprite: a disc of radius 15 in (255, 200, 80, 220) on transparent, RGBA bytes, top row first.
	[[nodiscard]] inline std::vector<std::uint8_t> DiscPixels()
	{
		std::vector<std::uint8_t> pixels(32 * 32 * 4, 0);
		for (int y = 0; y < 32; ++y)
		{
			for (int x = 0; x < 32; ++x)
			{
				const float dx = (x + 0.5f - 16.0f);
				const float dy = (y + 0.5f - 16.0f);
				if (((dx * dx) + (dy * dy)) <= (15.0f * 15.0f))
				{
					std::uint8_t* p = &pixels[std::size_t((y * 32) + x) * 4];
					p[0] = 255;
					p[1] = 200;
					p[2] = 80;
					p[3] = 220;
				}
			}
		}
		return pixels;
	}

	/// Frame times in milliseconds: prints the median of the last 80 % of them on one line the script reads.
	class FrameClock
	{
	public:
		void tick()
		{
			const auto now = std::chrono::steady_clock::now();
			if (m_started)
			{
				m_times.push_back(std::chrono::duration<double, std::milli>(now - m_last).count());
			}
			m_started = true;
			m_last = now;
		}

		void report(const char* program, const Options& options) const
		{
			std::vector<double> tail(m_times.begin() + std::ptrdiff_t(m_times.size() / 5), m_times.end());
			std::sort(tail.begin(), tail.end());
			const double median = (tail.empty() ? 0.0 : tail[tail.size() / 2]);
			const char* scene = ((options.kind == SceneKind::Sprites32)
					? "sprites32"
					: ((options.kind == SceneKind::Sprites4) ? "sprites4" : "shapes"));
			std::printf(
				"RESULT %s %s %d samples=%d median_ms=%.3f\n", program, scene, options.count, options.samples, median);
			std::fflush(stdout);
		}

	private:
		std::vector<double> m_times;

		std::chrono::steady_clock::time_point m_last{};

		bool m_started = false;
	};
}
