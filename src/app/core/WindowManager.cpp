/*
 * Watches the window once a frame and carries out requested size changes behind a darkening
 * background. A request only records the size and restarts the timer; WindowManager::Update then
 * advances it, applies the size once, restores the background, and last compares the window's
 * state with the previous frame's to call the two handlers.
 */
#include "app/core/WindowManager.hpp"
#include <algorithm>
#include "engine/core/Math.hpp"
#include "engine/core/engine/Scene.hpp"
#include "engine/window/Monitor.hpp"
#include "engine/window/Window.hpp"

namespace Tarnwick
{
	namespace
	{
		constexpr double DarkeningSeconds = 0.1;
		// Counted from the request, not from the resize, so the restore comes about 0.3 s after
		// the size is applied.
		constexpr double RestoreSeconds = 0.4;

		void ResizeWindowed(const vlk::int32 width, const vlk::int32 height)
		{
			vlk::Window::Resize(width, height, vlk::Centering::Yes);
			// The monitor is asked after the resize: centring may have moved the window.
			vlk::Window::SetFullscreen(false, vlk::System::GetCurrentMonitorIndex());
		}
	}

	void WindowSizeChanger::Request(const WindowSize size)
	{
		if (size == requestedSize)
		{
			return;
		}
		requestedSize = size;
		state = 1;
		timer = 0.0;
	}

	void WindowSizeChanger::Apply(const WindowSize size)
	{
		switch (size)
		{
		case WindowSize::Size800x600:
			ResizeWindowed(800, 600);
			break;
		case WindowSize::Size1280x720:
			ResizeWindowed(1280, 720);
			break;
		case WindowSize::FullScreen:
			vlk::Window::SetFullscreen(true, vlk::System::GetCurrentMonitorIndex());
			break;
		default:
			break;
		}
	}

	WindowManager& WindowManager::GetInstance()
	{
		static WindowManager instance;
		return instance;
	}

	void WindowManager::Update(const double deltaTime)
	{
		WindowSizeChanger& changer = sizeChanger;
		if (changer.state != 0)
		{
			changer.timer += deltaTime;
			if (changer.timer < DarkeningSeconds)
			{
				const double progress = std::clamp(changer.timer / DarkeningSeconds, 0.0, 1.0);
				vlk::Scene::SetBackground(vlk::ColorF{ 0.0, 0.0, 0.0, vlk::EaseInOutCubic(progress) });
			}
			else if (changer.state == 1)
			{
				// A single frame of 0.5 s passes both time limits, yet the size is still applied
				// here and the restore waits for a later frame.
				changer.state = 2;
				WindowSizeChanger::Apply(changer.requestedSize);
			}
			else if (changer.timer > RestoreSeconds)
			{
				changer.state = 0;
				vlk::Scene::SetBackground(changer.restoreColor);
			}
		}

		const vlk::WindowState state = vlk::Window::GetState();
		if (state.minimized != lastState.minimized)
		{
			onMinimizedChanged(state.minimized);
		}
		if (state.virtualSize != lastState.virtualSize)
		{
			onClientSizeChanged(vlk::Rect{ 0, 0, state.virtualSize.x, state.virtualSize.y });
		}
		// Stored after the handlers have run, so they still find the previous state in lastState.
		lastState = state;
	}
}
