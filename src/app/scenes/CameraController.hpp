#pragma once
#include <functional>
#include <memory>
#include "engine/geometry2d/Vector2D.hpp"
#include "engine/geometry2d/Vector4D.hpp"
#include "engine/render/2d/Camera2D.hpp"

namespace Tarnwick
{
	class Player;

	/// The flight scene's camera: follows the drone with a look-ahead where the pilot steers, pulls back near the
	/// edge of the view, zooms with the target altitude and the zoom controls, and places the drone's sprite so
	/// that a high drone looks closer.
	class CameraController
	{
	public:
		/// Centre (0, 0), scale 1, no controls of its own; the command from Input::GetDroneInput.
		CameraController();

		/// One frame after the drone has moved; without a drone only the camera's own smoothing runs.
		void Update(double dt);

		/// The following state back to its start, centred where the camera is; the zoom factor stays.
		void Reset();

		/// The pilot's command, read once per update.
		std::function<vlk::Vec4()> commandSource;

		vlk::Camera2D camera;
		std::weak_ptr<const Player> targetDrone;
		/// Seconds since the steering state last changed.
		double timer = 0.0;
		bool moving = false;
		/// While set, the drone's draw position and size are floored.
		bool snap = false;
		bool lookAheadEngaged = true;
		vlk::Vec2 target{ 0.0, 0.0 };
		vlk::Vec2 lookAhead{ 0.0, 0.0 };
		vlk::Vec2 lookAheadVelocity{ 0.0, 0.0 };
		vlk::Vec2 smoothPosition{ 0.0, 0.0 };
		vlk::Vec2 smoothPositionVelocity{ 0.0, 0.0 };
		double smoothTime = 0.7;
		/// Weight of `target` against `smoothPosition` in the camera centre.
		double blend = 0.0;
		/// Zoom from the target altitude.
		double zoomBase = 1.0;
		/// The user's zoom, in [-0.2, 1].
		double zoomOffset = 0.0;
		/// Look-ahead weight: grows while the drone is well inside the view, shrinks near its edge.
		double edgeWeight = 1.0;
		/// Written from the title sequence while it runs.
		double zoomFactor = 1.0;
		/// Extra scale of the drone's sprite, at least 1.
		double droneSizeFactor = 1.0;
		vlk::Vec2 droneDrawPosition{ 0.0, 0.0 };

	private:
		/// Gamepad 0's third axis, '[' and ']', then the wheel.
		[[nodiscard]] static double ZoomInput();
	};
}
