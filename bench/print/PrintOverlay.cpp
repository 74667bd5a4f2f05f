// The print overlay's CPU cost per frame, up to the recorded commands (no flush): 40 visible lines, which the overlay
// shapes anew every frame, against the same 40 lines built once as DrawableText and drawn into the same rectangles;
// and an idle overlay (one lock) against one uncontended std::mutex lock and unlock. Medians of the last 80 %.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <vector>
#include "engine/core/engine/Scene.hpp"
#include "engine/core/engine/System.hpp"
#include "engine/core/engine/VelkorEngine.hpp"
#include "engine/font/DrawableText.hpp"
#include "engine/font/IVelkorPrint.hpp"
#include "engine/font/Print.hpp"
#include "engine/render/2d/Graphics2D.hpp"
#include "engine/render/2d/ScopedRenderStates2D.hpp"
#include "engine/text/Format.hpp"
#include "engine/window/Window.hpp"

using namespace vlk;

namespace
{
	constexpr int Frames = 200;

	constexpr int Lines = 40;

	// Takes the samples by value, since it cuts and sorts them. The first fifth is dropped in time
	// order, before the sort, so that slow starting frames go and not merely small values: of 200
	// samples 40 go, and index 80 of the sorted 160 is returned. An empty list gives 0.
	[[nodiscard]] double Median(std::vector<double> times)
	{
		times.erase(times.begin(), times.begin() + std::ptrdiff_t(times.size() / 5));
		std::sort(times.begin(), times.end());
		return times.empty() ? 0.0 : times[times.size() / 2];
	}

	[[nodiscard]] String LineText(const int i)
	{
		return U"Line " + ToString(i) + U": altitude 12.5 m, wind 3.5 m/s, battery 87 %";
	}

	// Only `draw` lies between the two clock reads; the flush and the system update follow outside
	// them. When the update reports false the loop ends, and the median covers the frames taken so
	// far.
	template <class Draw>
	[[nodiscard]] double PerFrame(Draw&& draw)
	{
		std::vector<double> times;
		for (int frame = 0; frame < Frames; ++frame)
		{
			const auto start = std::chrono::steady_clock::now();
			draw();
			times.push_back(
				std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
			Graphics2D::Flush();
			if (!System::Update())
			{
				break;
			}
		}
		return Median(times);
	}
}

void Main()
{
	Window::Resize(1280, 1000);
	IVelkorPrint& print = *VELKOR_ENGINE(Print);
	for (int i = 0; i < Lines; ++i)
	{
		Print << LineText(i);
	}
	const Font& font = print.getFont();
	const double overlay = PerFrame([&] { print.draw(); });

	std::vector<DrawableText> texts;
	for (int i = 0; i < Lines; ++i)
	{
		texts.emplace_back(font, LineText(i));
	}
	// The wrap width leaves 10 pixels on each side, so a 1280-pixel scene gives 1260; it never
	// falls below 40.
	const double wrap = std::max(40, Scene::Width() - 20);
	const double built = PerFrame([&] {
		const ScopedRenderStates2D states{ BlendState::AlphaBlend, RasterizerState::SolidCullNone,
			SamplerState::ClampLinear };
		for (int i = 0; i < Lines; ++i)
		{
			const RectF area{ 10, 10 + font.height() * i, wrap, 65536 };
			// Each line is drawn twice, a black copy shifted by 0.85 pixels and then the white
			// text over it, so the order matters.
			texts[std::size_t(i)].draw(RectF{ area.x + 0.85, area.y + 0.85, area.w, area.h }, ColorF{ 0, 0, 0, 1 });
			texts[std::size_t(i)].draw(area, ColorF{ 1.0 });
		}
	});
	std::printf("40 lines: overlay %.1f us, pre-built texts %.1f us per frame, ratio %.2f (aim <= 2)\n", overlay, built,
		overlay / built);

	// Without this the loop below would time 40 lines and not the idle path.
	ClearPrint();
	constexpr int Calls = 100000;
	std::mutex mutex;
	const auto t0 = std::chrono::steady_clock::now();
	for (int i = 0; i < Calls; ++i)
	{
		print.draw();
	}
	const auto t1 = std::chrono::steady_clock::now();
	for (int i = 0; i < Calls; ++i)
	{
		mutex.lock();
		// The empty statement clobbers memory, which keeps the compiler from moving memory
		// accesses across it.
		asm volatile("" ::: "memory");
		mutex.unlock();
	}
	const auto t2 = std::chrono::steady_clock::now();
	const double idle = std::chrono::duration<double, std::nano>(t1 - t0).count() / Calls;
	const double lock = std::chrono::duration<double, std::nano>(t2 - t1).count() / Calls;
	std::printf("idle overlay %.1f ns per frame, mutex lock and unlock %.1f ns, ratio %.2f (aim <= 3)\n", idle, lock,
		idle / lock);
}
