// An engine program whose window another X client destroys, as `xdotool windowclose` does, shared by the back ends'
// program children: after a few frames the window goes behind the program's back, and the frame loop must end as for
// the close button instead of running on without a window.
#pragma once
#include <cstdio>
#include <cstdlib>
#include <string>
#include <fmt/format.h>
#include <unistd.h>
#include "engine/core/engine/Scene.hpp"
#include "engine/core/engine/System.hpp"
#include "xvfb/ChildReport.hpp"
#include "xvfb/XClient.hpp"
#include <X11/Xlib.h>

namespace vlk::test
{
	/// How the window goes.
	enum class WindowDestruction
	{
		/// `xdotool windowclose` while the window has the input focus.
		ByTool,

		/// The same once the focus is on the root window: the window loses no focus when it goes.
		ByToolInBackground,

		/// Through a second X connection of the program itself, whose error handler (Xlib keeps one per process)
		/// then takes every X error, the engine's too.
		InProcess,
	};

	/// The scenario names of the children: "window-destroyed", "window-destroyed-in-background" and
	/// "window-destroyed-in-process".
	[[nodiscard]] inline bool WindowDestructionOf(const std::string& scenario, WindowDestruction& how)
	{
		if (scenario == "window-destroyed")
		{
			how = WindowDestruction::ByTool;
		}
		else if (scenario == "window-destroyed-in-background")
		{
			how = WindowDestruction::ByToolInBackground;
		}
		else if (scenario == "window-destroyed-in-process")
		{
			how = WindowDestruction::InProcess;
		}
		else
		{
			return false;
		}
		return true;
	}

	/// 5 frames, the destruction, then up to 600 frames for the loop to end.
	inline void RunWindowDestroyed(const WindowDestruction how)
	{
		using child::Check;
		using child::Out;
		Scene::SetBackground(ColorF{ 0.0, 0.5, 1.0 });
		for (int frame = 0; frame < 5; ++frame)
		{
			Check(System::Update(), "System::Update goes on before the window goes");
		}
		if (how == WindowDestruction::InProcess)
		{
			XClient x;
			const auto windows = x.windowsOfProcess(::getpid());
			Check(windows.size() == 1, fmt::format("one X window, found {}", windows.size()));
			if (windows.empty())
			{
				return;
			}
			auto* display = static_cast<Display*>(x.display());
			XDestroyWindow(display, windows.front());
			XSync(display, False);
		}
		else
		{
			if (how == WindowDestruction::ByToolInBackground)
			{
				// The engine's error handler goes back once the client is closed.
				const XErrorHandler engineHandler = XSetErrorHandler(nullptr);
				XSetErrorHandler(engineHandler);
				{
					XClient x;
					x.focusRoot();
					x.sync();
				}
				XSetErrorHandler(engineHandler);
				for (int frame = 0; frame < 30; ++frame)
				{
					Check(System::Update(), "System::Update goes on while the window is in the background");
				}
			}
			std::string window;
			if (FILE* search = ::popen(fmt::format("xdotool search --pid {}", ::getpid()).c_str(), "r"))
			{
				char line[64] = {};
				while (std::fgets(line, sizeof(line), search))
				{
					window += line;
				}
				::pclose(search);
			}
			Check(!window.empty() && (window.find('\n') == window.size() - 1),
				fmt::format("one X window of the process, found \"{}\"", window));
			if (window.empty())
			{
				return;
			}
			const std::string close = "xdotool windowclose " + window;
			Check(std::system(close.c_str()) == 0, close);
		}
		int frames = 0;
		while ((frames < 600) && System::Update())
		{
			++frames;
		}
		Check(frames < 600, "the frame loop ended after the window was destroyed");
		Out("frames after the destruction {}", frames);
		// The close is for good: a program that asks again is told the same.
		Check(!System::Update(), "System::Update stays false");
	}
}
