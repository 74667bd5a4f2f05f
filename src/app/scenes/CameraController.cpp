// The flight scene's camera step, run by the main scene after the drone has moved. Where no `dt` appears, a weight
// moves by a fixed step per frame, not per second.
#include "app/scenes/CameraController.hpp"
#include <algorithm>
#include <cmath>
#include "app/sim/DroneInput.hpp"
#include "app/sim/Player.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/engine/Scene.hpp"
#include "engine/input/Gamepad.hpp"
#include "engine/input/Keyboard.hpp"
#include "engine/input/Mouse.hpp"
#include "engine/render/2d/Graphics2D.hpp"

namespace Tarnwick
{
	namespace
	{
		/// Margin of the inner view, in screen pixels at scale 1.
		constexpr double InnerMargin = 140.0;
	}

	CameraController::CameraController()
		: commandSource{ &Input::GetDroneInput },
		  camera{ vlk::Vec2{ 0.0, 0.0 }, 1.0, vlk::Camera2DParameters::Make(vlk::CameraControl::None_) }
	{}

	double CameraController::ZoomInput()
	{
		double p = 0.0;
		const vlk::Gamepad_impl& pad = vlk::Gamepad::GetState(0);
		if (pad.isConnected() && (pad.axes.size() > 2))
		{
			const double axis = -pad.axes[2];
			p = (std::abs(axis) < 0.1) ? 0.0 : axis;
		}
		if (vlk::KeyLBracket.pressed())
		{
			p = 1.0;
		}
		// ']' wins over '[' when both are held.
		if (vlk::KeyRBracket.pressed())
		{
			p = -1.0;
		}
		const double wheel = vlk::Mouse::Wheel();
		if (std::abs(wheel) > 0.1)
		{
			p += 5.0 * wheel;
		}
		return p;
	}

	// The centre blends two followers: a smoothed drone position, whose smoothing shortens while the drone is drawn
	// outside the inner view, and the drone plus a look-ahead along the turned command and the velocity, scaled by
	// the altitude, the window's height and the zoom. The look-ahead's share grows once the pilot has steered for
	// 0.8 s and starts to fade 1.5 s after the sticks are left, so a short tap does not engage it. The zoom follows
	// the target altitude, with the pilot's zoom on top.
	void CameraController::Update(const double dt)
	{
		const vlk::Point renderTarget = vlk::Graphics2D::GetRenderTargetSize();
		if (const std::shared_ptr<const Player> drone = targetDrone.lock())
		{
			const vlk::Vec2 dronePosition = drone->position;
			// Also ends any drag or wheel anchor of the camera's own.
			camera.setTargetCenter(dronePosition + lookAhead);

			// The command turned to the nose.
			const vlk::Vec4 command = commandSource ? commandSource() : vlk::Vec4{ 0.0, 0.0, 0.0, 0.0 };
			const double c = std::cos(drone->heading);
			const double s = std::sin(drone->heading);
			const double m = c * command.x - s * command.y;
			const double o = s * command.x + c * command.y;

			timer += dt;
			const bool steering = (std::hypot(m, o) > 0.1);
			if (steering != moving)
			{
				moving = snap = steering;
				timer = 0.0;
				lookAheadVelocity = vlk::Vec2{ 0.0, 0.0 };
			}
			else if ((timer > 0.8) && steering)
			{
				lookAheadEngaged = true;
			}
			else if ((timer > 1.5) && !steering)
			{
				lookAheadEngaged = false;
			}

			// A high drone is drawn larger and pushed away from the centre, as if closer to the viewer.
			const vlk::Vec2 previousCenter = camera.getCenter();
			droneSizeFactor = std::max(1.0, (drone->altitude - 5.0) * 0.01 + 1.0);
			droneDrawPosition = (dronePosition - previousCenter) * droneSizeFactor + previousCenter;
			if (snap)
			{
				droneSizeFactor = std::floor(droneSizeFactor * 1000.0) / 1000.0;
				droneDrawPosition = vlk::Vec2{ std::floor(droneDrawPosition.x), std::floor(droneDrawPosition.y) };
			}

			const double scale = camera.getScale();
			const double left = previousCenter.x - renderTarget.x / (2.0 * scale) + InnerMargin;
			const double top = previousCenter.y - renderTarget.y / (2.0 * scale) + InnerMargin;
			const double width = renderTarget.x / scale - 2.0 * InnerMargin;
			const double height = renderTarget.y / scale - 2.0 * InnerMargin;
			const bool inside = (left <= droneDrawPosition.x) && (droneDrawPosition.x < left + width) &&
				(top <= droneDrawPosition.y) && (droneDrawPosition.y < top + height);

			if (inside)
			{
				edgeWeight = (edgeWeight > 1.0) ? 1.0 : edgeWeight * 1.0005;
			}
			else
			{
				edgeWeight = (edgeWeight < 0.0) ? 0.0 : edgeWeight * 0.998;
			}

			// The look-ahead grows with altitude, with a taller window and when zoomed out.
			const double altitudeShare = drone->altitude / 400.0;
			const double heightFactor = (vlk::Scene::Height() - 600.0) * 0.003 + 1.0;
			const double zoomShare = 1.4 / zoomBase;
			const double lowFactor = ((400.0 - drone->altitude) / 400.0 * 1.8 + 1.0) * edgeWeight;
			const double k = heightFactor * zoomShare * lowFactor;
			const vlk::Vec2 aim{ (altitudeShare * m * 20.0 + drone->velocity.x) * k,
				(altitudeShare * o * 20.0 + drone->velocity.y) * k };
			lookAhead =
				vlk::Math::SmoothDamp(lookAhead, aim, lookAheadVelocity, 0.4, vlk::none, vlk::Scene::DeltaTime());
			target = dronePosition + lookAhead;

			smoothTime += inside ? ((1.0 - smoothTime) * 0.5 * dt) : (-smoothTime * 0.3 * dt);
			smoothPosition = vlk::Math::SmoothDamp(
				smoothPosition, dronePosition, smoothPositionVelocity, smoothTime, vlk::none, vlk::Scene::DeltaTime());

			// Per frame, not per second.
			if (lookAheadEngaged)
			{
				blend += (1.0 - blend) * 0.02;
			}
			else if (blend > 0.0)
			{
				blend -= 0.001;
			}
			else
			{
				blend = 0.0;
			}
			const vlk::Vec2 point = (target - smoothPosition) * blend + smoothPosition;

			zoomBase = (500.0 - drone->targetAltitude) * 0.0008 + 0.77;
			zoomOffset = std::clamp(zoomBase * ZoomInput() * 1.4 * dt + zoomOffset, -0.2, 1.0);
			const double zoom = std::clamp(zoomBase + zoomOffset, 0.3, 2.0);
			camera.setCenter(vlk::Vec2{ std::floor(point.x), std::floor(point.y) });
			camera.setScale(std::floor(zoom * zoomFactor * 10000.0) / 10000.0);
		}
		// The camera's own smoothing pulls the scale back towards its target of 1 a little every frame.
		camera.update(vlk::Scene::DeltaTime(), vlk::Vec2{ renderTarget });
	}

	void CameraController::Reset()
	{
		const double keptZoom = zoomFactor;
		const vlk::Vec2 center = camera.getCenter();
		timer = 0.0;
		moving = snap = false;
		lookAheadEngaged = true;
		target = center;
		lookAhead = lookAheadVelocity = vlk::Vec2{ 0.0, 0.0 };
		smoothPosition = center;
		smoothPositionVelocity = vlk::Vec2{ 0.0, 0.0 };
		smoothTime = 0.7;
		blend = 0.0;
		zoomBase = 1.0;
		zoomOffset = 0.0;
		edgeWeight = 1.0;
		zoomFactor = keptZoom;
		droneSizeFactor = 1.0;
		droneDrawPosition = vlk::Vec2{ 0.0, 0.0 };
	}
}
