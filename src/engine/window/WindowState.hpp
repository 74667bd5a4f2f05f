#pragma once
#include "engine/core/Types.hpp"
#include "engine/geometry2d/Rect.hpp"
#include "engine/geometry2d/RectF.hpp"
#include "engine/geometry2d/Vector2D.hpp"

namespace vlk
{
	/// Window frame style.
	enum class WindowStyle : uint8
	{
		Fixed = 0,
		Sizable = 1,
		Frameless = 2,
	};

	/// What the window component knows of its window.
	struct WindowState
	{
		/// Client-area size in virtual pixels (physical size divided by the scaling).
		Point virtualSize{ 800, 600 };

		/// Client-area size in physical pixels.
		Point frameBufferSize{ 800, 600 };

		Point minFrameBufferSize{ 1, 1 };

		/// DPI / 96 of the window's monitor.
		double scaling = 1.0;

		/// The visible window frame on the screen.
		Rect bounds{ 0, 0, 0, 0 };

		WindowStyle style = WindowStyle::Fixed;

		Point border{ 0, 0 };

		int32 titleBarHeight = 0;

		bool fullscreen = false;

		bool minimized = false;

		bool maximized = false;

		bool focused = true;

		bool sizeMove = false;
	};
}
