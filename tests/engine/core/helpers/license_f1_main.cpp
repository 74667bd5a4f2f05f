// An engine program with a real window: it focuses its window, presses F1 through XTest as often as
// LICENSE_F1_PRESSES says (default 1) and runs frames until the keyboard has seen each press.
// LICENSE_F1_DISABLE=1 turns the default trigger off first. Prints "F1 seen <n>".
#include <X11/keysym.h>
#include <unistd.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include "engine/core/engine/LicenseManager.hpp"
#include "engine/core/engine/System.hpp"
#include "engine/input/Keyboard.hpp"
#include "engine/window/Window.hpp"
#include "xvfb/XClient.hpp"

using namespace vlk;

namespace
{
	/// Runs frames until F1 went down in one of them; false after the time limit.
	bool FramesUntilF1(const std::chrono::milliseconds limit)
	{
		const auto deadline = std::chrono::steady_clock::now() + limit;
		while (std::chrono::steady_clock::now() < deadline)
		{
			if (!System::Update())
			{
				return false;
			}
			// The licence step runs at the end of System::Update, so this frame's down is still readable here.
			if (KeyF1.down())
			{
				return true;
			}
			System::Sleep(2);
		}
		return false;
	}
}

void Main()
{
	const char* pressesText = std::getenv("LICENSE_F1_PRESSES");
	const int presses = pressesText ? std::atoi(pressesText) : 1;
	if (const char* disable = std::getenv("LICENSE_F1_DISABLE"); disable && (disable[0] == '1'))
	{
		LicenseManager::DisableDefaultTrigger();
	}

	System::Update();
	test::XClient x;
	const auto windows = x.windowsOfProcess(::getpid());
	if (windows.empty())
	{
		std::printf("no window\n");
		return;
	}
	x.focus(windows.front());
	const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds{ 10 };
	while (!Window::GetState().focused && (std::chrono::steady_clock::now() < deadline))
	{
		System::Update();
		System::Sleep(2);
	}

	int seen = 0;
	for (int i = 0; i < presses; ++i)
	{
		x.key(XK_F1, true);
		x.sync();
		const bool down = FramesUntilF1(std::chrono::seconds{ 10 });
		x.key(XK_F1, false);
		x.sync();
		// A few frames with the key up, so that the next press is a new one.
		for (int frame = 0; frame < 5; ++frame)
		{
			System::Update();
			System::Sleep(2);
		}
		if (down)
		{
			++seen;
		}
	}
	std::printf("F1 seen %d\n", seen);
	std::fflush(stdout);
}
