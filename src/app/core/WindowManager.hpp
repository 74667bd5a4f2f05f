#pragma once
#include <functional>
#include "app/core/WindowSize.hpp"
#include "engine/geometry2d/Rect.hpp"
#include "engine/image/Color.hpp"
#include "engine/window/WindowState.hpp"

namespace Tarnwick
{
	/// Carries out a screen-size change behind a short fade to black.
	struct WindowSizeChanger
	{
		/// 0 idle, 1 darkening, 2 size applied and waiting to restore the background.
		vlk::int32 state = 0;
		/// Seconds since the change was requested.
		double timer = 0.0;
		WindowSize requestedSize{ -1 };
		vlk::ColorF restoreColor{ 0.0, 0.0, 0.0, 1.0 };

		/// Starts a change to `size` unless it is already the requested one; a change under way starts over.
		void Request(WindowSize size);

		/// Sizes the window at once; "None" and unknown values make no window call.
		static void Apply(WindowSize size);
	};

	/// The application's one watcher of the window, updated first in every frame.
	class WindowManager
	{
	public:
		[[nodiscard]] static WindowManager& GetInstance();

		/// Steps a size change, then reports a changed minimised flag and then a changed client size.
		void Update(double deltaTime);

		WindowSizeChanger sizeChanger;
		vlk::WindowState lastState;
		std::function<void(bool)> onMinimizedChanged = [](bool) {};
		std::function<void(const vlk::Rect&)> onClientSizeChanged = [](const vlk::Rect&) {};
	};
}
