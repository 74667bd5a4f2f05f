#pragma once
// A child program's own window on the test's X server, shown and focused, and the pointer over it.
#include <unistd.h>
#include <chrono>
#include <fmt/format.h>
#include "engine/core/engine/System.hpp"
#include "engine/geometry2d/Vector2D.hpp"
#include "engine/window/Window.hpp"
#include "XPointer.hpp"
#include "xvfb/ChildReport.hpp"
#include "xvfb/EngineChild.hpp"
#include "xvfb/XClient.hpp"

namespace vlk::test
{
	/// Our window, shown and focused, and the X connection of the test.
	struct ChildDesktop
	{
		XClient x;

		XWindowId window = 0;

		/// Waits until the window is viewable, focuses it, and runs frames until the engine sees the focus.
		explicit ChildDesktop(const std::chrono::milliseconds focusWithin = std::chrono::seconds{ 5 })
		{
			System::Update();
			const auto windows = x.windowsOfProcess(::getpid());
			child::Check(windows.size() == 1, fmt::format("one X window, found {}", windows.size()));
			window = windows.empty() ? 0 : windows.front();
			child::Check(WaitUntil(
							 [&] {
								 auto g = x.geometry(window);
								 return g && g->viewable;
							 },
							 std::chrono::seconds{ 5 }),
				"viewable");
			x.focus(window);
			child::Check(child::UpdateUntil([] { return Window::GetState().focused; }, focusWithin), "focused");
		}

		[[nodiscard]] Point origin()
		{
			const auto g = x.geometry(window);
			return g ? Point{ g->x, g->y } : Point{ 0, 0 };
		}

		/// Moves the pointer to a client position.
		void pointerTo(const Point client)
		{
			const Point at = origin() + client;
			MovePointer(x, at.x, at.y);
		}

		void button(const unsigned int button, const bool press) { PressButton(x, button, press); }

		/// The pointer's position in our window, as the X server has it.
		[[nodiscard]] Point pointerInWindow()
		{
			const auto [px, py] = PointerIn(x, window);
			return Point{ px, py };
		}
	};
}
