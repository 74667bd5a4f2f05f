#pragma once
#include <functional>
#include "engine/core/Types.hpp"

namespace vlk
{
	/// Which controls a Camera2D answers to.
	enum class CameraControl : uint8
	{
		None_ = 0,
		/// W, A, S, D move the camera.
		WASDKeys = 1,
		/// Up and Down zoom in and out.
		UpDownKeys = 2,
		/// Dragging with the right button moves the camera, faster the further the cursor goes.
		RightClick = 4,
		/// The wheel zooms about the cursor.
		Wheel = 8,
		Keyboard = (WASDKeys | UpDownKeys),
		Mouse = (RightClick | Wheel),
		Default = (Keyboard | Mouse),
	};

	[[nodiscard]] constexpr CameraControl operator|(const CameraControl a, const CameraControl b) noexcept
	{
		return CameraControl(static_cast<uint8>(a) | static_cast<uint8>(b));
	}

	[[nodiscard]] constexpr bool HasControl(const CameraControl flags, const CameraControl control) noexcept
	{
		return ((static_cast<uint8>(flags) & static_cast<uint8>(control)) != 0);
	}

	/// How a Camera2D reacts: scale limits, smoothing times, speeds and the control functions (an empty function
	/// counts as not held). Default construction gives every control.
	struct Camera2DParameters
	{
		double minScale = (1.0 / 128.0);

		double maxScale = 128.0;

		/// Seconds.
		double scaleSmoothTime = 0.2;

		/// Seconds.
		double positionSmoothTime = 0.2;

		/// Zoom factor per wheel step; 1.0 disables wheel zooming.
		double wheelScaleFactor = 1.125;

		/// Speed of the right-button drag; 0 moves nothing.
		double grabSpeedFactor = 4.0;

		/// Zoom rate of the zoom keys.
		double controlScaleFactor = 2.0;

		/// Scene pixels per second at scale 1 of the movement keys.
		double controlSpeedFactor = 400.0;

		std::function<bool()> moveUpControl;

		std::function<bool()> moveLeftControl;

		std::function<bool()> moveDownControl;

		std::function<bool()> moveRightControl;

		std::function<bool()> zoomInControl;

		std::function<bool()> zoomOutControl;

		/// Every control: W, A, S, D, Up, Down, the right button and the wheel.
		Camera2DParameters();

		/// From the flags: no wheel zoom (factor 1) and no drag speed unless chosen, and only the chosen keys.
		[[nodiscard]] static Camera2DParameters Make(CameraControl cameraControl);

		[[nodiscard]] static Camera2DParameters Default() { return Make(CameraControl::Default); }

		[[nodiscard]] static Camera2DParameters KeyboardOnly() { return Make(CameraControl::Keyboard); }

		[[nodiscard]] static Camera2DParameters MouseOnly() { return Make(CameraControl::Mouse); }

		[[nodiscard]] static Camera2DParameters NoControl() { return Make(CameraControl::None_); }
	};
}
