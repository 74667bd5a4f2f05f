#pragma once
#include <functional>
#include "app/core/EditableParameter.hpp"
#include "app/core/SoundEffectManager.hpp"
#include "app/sim/DroneSoundState.hpp"
#include "app/sim/DroneStates.hpp"
#include "app/sim/SpriteAnimation.hpp"
#include "engine/geometry2d/Vector2D.hpp"
#include "engine/image/Color.hpp"
#include "engine/text/String.hpp"
#include "engine/geometry2d/Vector3D.hpp"
#include "engine/geometry2d/Vector4D.hpp"

namespace vlk
{
	class Camera2D;
}

namespace Tarnwick
{
	struct WindSystem;

	/// The simulated drone. Its model advances once per frame: velocities are per-frame displacements, and the
	/// frame time enters only through the forces, the smoothing and a few rates.
	class Player
	{
	public:
		/// The scene's wind and camera, which must outlive the drone.
		Player(WindSystem& wind, const vlk::Camera2D& camera);

		/// One step: command, sprite, sound, forces, drag, lift and altitude hold, descent sink, ground, motion.
		void Update(double dt);

		/// Back to the start at altitude 200; the lift, the hold gain, the wind, the parameters and the sprite stay.
		void Reset();

		/// The sound step of the update; `dt` is not used.
		void UpdateSound(double dt);

		/// The fan of force guide arrows (nose, command, smoothed command, force, velocity, wind) under the current
		/// 2D transform. An anchor of (0, 0) starts it at the drone's position; `scale` lengthens and thickens it.
		void DrawGuide(double scale, const vlk::Vec2& anchor, const vlk::Vec2& offset) const;

		/// One arrow from `start` to `start + vector` at alpha 200/255 with a head of 14 x 14; arrows of length
		/// 100 or more carry their label at the tip in "UIFontM".
		static void DrawGuideArrow(const vlk::String& label, const vlk::Vec2& start, const vlk::Vec2& vector,
			const vlk::Color& colour, double thickness);

		/// The pilot's command, read once per update (Input::GetDroneInput by default).
		std::function<vlk::Vec4()> commandSource;

		WindSystem* windSystem;
		DroneSoundState sound;
		SpriteAnimation sprite;
		SoundEffectOwner soundOwner = 1;
		vlk::int32 sinkState = 0;
		double sinkTimer = 0.0;
		/// (x, y, altitude, heading) when the fast descent began.
		vlk::Vec4 sinkStart;
		vlk::Vec4 previousState;
		vlk::Vec4 stateDelta;
		GroundState groundState = GroundState::Airborne;
		MotorState motorState = MotorState::Ready;
		vlk::Vec2 position{ 0.0, 0.0 };
		double altitude = 200.0;
		/// Radians, clockwise on screen; 0 points the nose to -y.
		double heading = 0.0;
		double targetAltitude = 200.0;
		/// This update's command after normalising.
		vlk::Vec4 input;
		vlk::Vec3 smoothedInput;
		double smoothedYaw = 0.0;
		vlk::Vec3 smoothVelocity;
		double yawSmoothVelocity = 0.0;
		double smoothMaxSpeed = 2.0;
		vlk::Vec4 forceScale{ 60.0, 60.0, 200.0, 1.0 };
		/// (x, y, z, yaw) of this update.
		vlk::Vec4 force;
		vlk::Vec4 carriedVelocity;
		/// This update's displacement of x, y, altitude and heading.
		vlk::Vec4 velocity;
		/// The scene's wind, copied while not landed.
		vlk::Vec4 wind;
		vlk::Vec4 persistence{ 1.0, 1.0, 0.8, 0.8 };
		vlk::Vec4 landedFactor{ 0.0, 0.0, 0.4, 0.0 };
		EditableParameter horizontal{ 20.0, 100.0, 45.0, 45.0 };
		EditableParameter vertical{ 100.0, 220.0, 200.0, 200.0 };
		EditableParameter rotation{ 0.2, 1.8, 1.0, 1.0 };
		EditableParameter size{ 0.6, 2.0, 1.0, 1.0 };
		EditableParameter weight{ 0.6, 2.0, 1.0, 1.0 };
		/// Fixed at construction: later weight changes do not alter it.
		double gravity;
		/// Upward displacement per frame before gravity.
		double lift = 0.0;
		double holdGain = 0.01;
	};
}
