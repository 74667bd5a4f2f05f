// An engine program in full screen that calls System::MessageBoxOK while a second thread looks at the window from
// outside (XGetImage) and then clicks OK (scenario "click") or closes the window ("close"). Prints the pixels it read,
// the box's result and what the next System::Update gave.
#include <unistd.h>
#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <string>
#include <optional>
#include <thread>
#include <vector>
#include "engine/core/engine/Scene.hpp"
#include "engine/core/engine/System.hpp"
#include "engine/core/engine/SystemMessageBox.hpp"
#include "engine/window/Window.hpp"
#include "xvfb/ChildReport.hpp"
#include "xvfb/XClient.hpp"

using namespace vlk;
using namespace std::chrono_literals;
using test::child::Out;

namespace
{
	constexpr const char32* LongText =
		U"This message is far longer than the box can hold, so that its rows run past the bottom of the text area "
		U"and the rest of it has to be cut with an ellipsis where it no longer fits. It goes on and on with more "
		U"words than anybody would read in a message box, and then some more words, and then even more of them.";

	void Report(const char* name, const std::array<int, 3>& c)
	{
		Out("{} {} {} {}", name, c[0], c[1], c[2]);
	}

	/// The darkest pixel of a strip, as its red value.
	int Darkest(const test::XWindowCapture& image, const int x0, const int y0, const int x1, const int y1)
	{
		int darkest = 255;
		for (int y = y0; y < y1; ++y)
		{
			for (int x = x0; x < x1; ++x)
			{
				darkest = std::min(darkest, image.at(x, y)[0]);
			}
		}
		return darkest;
	}

	void Drive(const std::string scenario, const std::atomic<bool>& inBox)
	{
		while (!inBox.load())
		{
			std::this_thread::sleep_for(5ms);
		}
		test::XClient x;
		std::vector<test::XWindowId> windows;
		std::optional<test::XWindowCapture> capture;
		// Polled: on a loaded machine the box's first frames take a while to reach the window.
		const auto deadline = std::chrono::steady_clock::now() + 30s;
		while (std::chrono::steady_clock::now() < deadline)
		{
			std::this_thread::sleep_for(100ms);
			windows = x.windowsOfProcess(::getpid());
			capture = windows.empty() ? std::nullopt : x.capture(windows.front());
			// Left of the text area the panel shows whatever the text.
			if (capture && (capture->width > 400) &&
				(capture->at((capture->width - 360) / 2 + 10, capture->height / 2)[0] > 200))
			{
				break;
			}
		}
		// A few frames more, so that the whole box is drawn.
		std::this_thread::sleep_for(300ms);
		Out("windows {}", windows.size());
		if (windows.empty())
		{
			return;
		}
		const test::XWindowId window = windows.front();
		capture = x.capture(window);
		if (!capture)
		{
			Out("FAIL: no capture");
			return;
		}
		const int w = capture->width, h = capture->height;
		const int bx = (w - 360) / 2, by = (h - 240) / 2;
		Out("size {} {}", w, h);
		Report("centre", capture->at(bx + 180, by + 120));
		Report("corner", capture->at(5, 5));
		// Between the text area's bottom (y + 160) and the button (y + 180), and right of the area.
		Out("below_text {}", Darkest(*capture, bx + 20, by + 162, bx + 340, by + 178));
		Out("right_of_text {}", Darkest(*capture, bx + 342, by + 20, bx + 352, by + 160));
		Out("in_text {}", Darkest(*capture, bx + 20, by + 20, bx + 340, by + 160));

		if (scenario == "click")
		{
			x.pointerMove(bx + 180, by + 200);
			x.sync();
			std::array<int, 3> hovered{};
			const auto hoverDeadline = std::chrono::steady_clock::now() + 20s;
			while (std::chrono::steady_clock::now() < hoverDeadline)
			{
				std::this_thread::sleep_for(100ms);
				if (const auto image = x.capture(window))
				{
					hovered = image->at(bx + 130, by + 185);
					if (hovered[0] == 255)
					{
						break;
					}
				}
			}
			Report("hovered", hovered);
			x.pointerButton(1, true);
			x.sync();
			std::this_thread::sleep_for(200ms);
			x.pointerButton(1, false);
			x.sync();
		}
		else
		{
			x.sendDeleteWindow(window);
			x.sync();
		}
	}
}

void Main()
{
	const std::string scenario = test::child::Scenario();
	Scene::SetResizeMode(ResizeMode::Actual);
	Window::SetFullscreen(true);
	const auto deadline = std::chrono::steady_clock::now() + 10s;
	while (!Window::GetState().fullscreen && (std::chrono::steady_clock::now() < deadline))
	{
		System::Update();
		System::Sleep(5);
	}
	for (int i = 0; i < 10; ++i)
	{
		System::Update();
	}
	Out("fullscreen {}", Window::GetState().fullscreen);

	const ColorF background = Scene::GetBackground();
	const uint32 triggers = System::GetTerminationTriggers();
	std::atomic<bool> inBox{ false };
	std::thread driver;
	if (scenario != "quiet")
	{
		driver = std::thread{ [&] { Drive(scenario, inBox); } };
	}
	inBox = true;
	const MessageBoxResult result =
		System::MessageBoxOK(U"Box title", (scenario == "close") ? StringView{ LongText } : StringView{ U"Hi" });
	Out("result {}", static_cast<int>(result));
	if (driver.joinable())
	{
		driver.join();
	}
	Out("restored {}", (Scene::GetBackground() == background) && (System::GetTerminationTriggers() == triggers));
	Out("update {}", System::Update());
}
