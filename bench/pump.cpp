// The main thread's event pump: its CPU time over 10 s with the window open and the application idle (aim: at most
// 2 % of one core, and within 1.5 times a bare SDL program pumping with SDL_WaitEventTimeout(..., 1)), and the
// median round trip of Window::SetTitle through the call queue (aim: under 2 ms).
// Needs an X display; without DISPLAY it runs itself under xvfb-run. Options: --seconds N (default 10).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <thread>
#include <vector>
#include <pthread.h>
#include <unistd.h>
#include <SDL.h>
#include "engine/core/engine/ProcessEntry.hpp"
#include "engine/core/engine/System.hpp"
#include "engine/window/CWindow.hpp"
#include "engine/window/Window.hpp"

namespace
{
	pthread_t g_mainThread;

	int g_seconds = 10;

	double g_engineCpuPercent = 0.0;

	[[nodiscard]] double ThreadCpuSeconds(const pthread_t thread)
	{
		clockid_t clock{};
		timespec ts{};
		if ((pthread_getcpuclockid(thread, &clock) != 0) || (clock_gettime(clock, &ts) != 0))
		{
			return 0.0;
		}
		return ts.tv_sec + ts.tv_nsec * 1e-9;
	}

	/// CPU percent of one core that `thread` used while `idle` ran on the calling thread.
	template <class Idle>
	[[nodiscard]] double CpuPercent(const pthread_t thread, Idle&& idle)
	{
		const double before = ThreadCpuSeconds(thread);
		const auto start = std::chrono::steady_clock::now();
		idle();
		const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
		return 100.0 * (ThreadCpuSeconds(thread) - before) / wall;
	}

	/// The reference: a bare SDL program with a shown window that pumps with a 1-ms wait.
	double ReferencePercent()
	{
		double percent = 0.0;
		SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER);
		SDL_Window* window = SDL_CreateWindow("reference", 0, 0, 800, 600, SDL_WINDOW_SHOWN);
		percent = CpuPercent(pthread_self(), [] {
			const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(g_seconds);
			SDL_Event event;
			while (std::chrono::steady_clock::now() < end)
			{
				while (SDL_WaitEventTimeout(&event, 1))
				{}
			}
		});
		SDL_DestroyWindow(window);
		SDL_Quit();
		return percent;
	}

	vlk::IVelkorComponent* MakeWindow()
	{
		return static_cast<vlk::IVelkorWindow*>(new vlk::CWindow);
	}

	void BenchMain()
	{
		vlk::System::Update();

		std::vector<double> trips;
		for (int i = 0; i < 200; ++i)
		{
			const auto start = std::chrono::steady_clock::now();
			vlk::Window::SetTitle((i % 2) ? U"Velkor pump A" : U"Velkor pump B");
			trips.push_back(
				std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
		}
		std::sort(trips.begin(), trips.end());
		std::printf("SetTitle round trip: median %.3f ms, 90th percentile %.3f ms (aim: median under 2 ms)\n",
			trips[trips.size() / 2], trips[trips.size() * 9 / 10]);

		g_engineCpuPercent =
			CpuPercent(g_mainThread, [] { std::this_thread::sleep_for(std::chrono::seconds(g_seconds)); });
		std::printf("engine pump, idle window: %.2f %% of one core over %d s (aim: at most 2 %%)\n", g_engineCpuPercent,
			g_seconds);
		std::fflush(stdout);
	}
}

int main(int argc, char** argv)
{
	for (int i = 1; i + 1 < argc; ++i)
	{
		if (std::strcmp(argv[i], "--seconds") == 0)
		{
			g_seconds = std::max(1, std::atoi(argv[i + 1]));
		}
	}
	const char* display = std::getenv("DISPLAY");
	if (!display || !*display)
	{
		std::vector<char*> args{ const_cast<char*>("xvfb-run"), const_cast<char*>("-a"), const_cast<char*>("-s"),
			const_cast<char*>("-screen 0 1280x720x24 -dpi 96 -nolisten tcp") };
		for (int i = 0; i < argc; ++i)
		{
			args.push_back(argv[i]);
		}
		args.push_back(nullptr);
		::execvp("xvfb-run", args.data());
		std::perror("xvfb-run");
		return 1;
	}
	::setenv("VELKOR_NONINTERACTIVE", "1", 1);
	::setenv("SDL_VIDEODRIVER", "x11", 0);

	// The benchmarks are headless builds; the real window goes into the window slot.
	vlk::detail::ReplaceComponentFactory(vlk::IVelkorWindow::EngineSlot, &MakeWindow);
	g_mainThread = pthread_self();
	const int result = vlk::detail::ProcessMain(argc, argv, &BenchMain);

	const double reference = ReferencePercent();
	std::printf("bare SDL pump (SDL_WaitEventTimeout, 1 ms): %.2f %% of one core; engine / reference = %.2f (aim: at "
				"most 1.5)\n",
		reference, (reference > 0.0) ? g_engineCpuPercent / reference : 0.0);
	return result;
}
