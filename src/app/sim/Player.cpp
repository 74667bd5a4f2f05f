// The drone's flight model, stepped once a frame by the main scene after the wind. Velocities are displacements per
// frame, and the frame time enters only through the forces, the smoothing and a few rates: the smoothed command makes
// a force (bounded by the square of the raw command, turned to the nose), the carried velocity, drag and the wind
// make the motion, and the altitude follows a target through a hold whose gain grows while the drone is below it.
// An independent replay (tests/app/sim/flight_reference.py) checks every step's numbers against a recorded flight.
#include "app/sim/Player.hpp"
#include <algorithm>
#include <cmath>
#include <numbers>
#include "app/sim/DroneInput.hpp"
#include "app/sim/WindSystem.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/engine/Scene.hpp"

namespace Tarnwick
{
	namespace
	{
		constexpr double GroundAltitude = 5.0;
		constexpr double NearGroundAltitude = 20.0;
		constexpr double MaxTargetAltitude = 400.0;
		constexpr double Ceiling = 500.0;

		[[nodiscard]] vlk::Vec4 Multiply(const vlk::Vec4& a, const vlk::Vec4& b) noexcept
		{
			return vlk::Vec4{ a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w };
		}

		[[nodiscard]] vlk::Vec4 StateOf(const Player& p) noexcept
		{
			return vlk::Vec4{ p.position.x, p.position.y, p.altitude, p.heading };
		}
	}

	Player::Player(WindSystem& windSystem_, const vlk::Camera2D& camera)
		: commandSource{ &Input::GetDroneInput },
		  windSystem{ &windSystem_ },
		  gravity{ -9.8 * weight.value }
	{
		sound.wind = &windSystem_;
		sound.camera = &camera;
	}

	void Player::Update(const double dt)
	{
		// 1. The command: a diagonal of two full keys has length 1, small vertical commands count as none.
		input = commandSource ? commandSource() : vlk::Vec4{};
		const double planar = std::hypot(input.x, input.y);
		if (planar > 1.0)
		{
			input.x /= planar;
			input.y /= planar;
		}
		if (std::abs(input.z) < 0.5)
		{
			input.z = 0.0;
		}

		sprite.Update(dt, *this, vlk::Vec2{ input.x, input.y });
		UpdateSound(dt);
		forceScale = vlk::Vec4{ horizontal.value, horizontal.value, vertical.value, rotation.value };
		windSystem->dronePosition = position;
		windSystem->droneAltitude = altitude;

		// 6-7. Smoothing; the smoothed z is dropped, so a held vertical command shares the length limit.
		const double frameTime = vlk::Scene::DeltaTime();
		smoothedInput = vlk::Math::SmoothDamp(
			smoothedInput, vlk::Vec3{ input.x, input.y, input.z }, smoothVelocity, 0.1, smoothMaxSpeed, frameTime);
		smoothedInput.z = 0.0;
		smoothedYaw = vlk::Math::SmoothDamp(smoothedYaw, input.w, yawSmoothVelocity, 0.02, vlk::none, frameTime);

		// 8-10. Forces, bounded by the square of the command, then turned to the nose.
		force = vlk::Vec4{ forceScale.x * smoothedInput.x * dt, forceScale.y * smoothedInput.y * dt,
			forceScale.z * smoothedInput.z * dt, smoothedYaw * forceScale.w * dt };
		const double inverseWeight = 1.0 / weight.value;
		force.x *= inverseWeight;
		force.y *= inverseWeight;
		force.z *= inverseWeight;
		force.x = std::clamp(force.x, -input.x * input.x, input.x * input.x);
		force.y = std::clamp(force.y, -input.y * input.y, input.y * input.y);
		force.z = std::clamp(force.z, -input.z * input.z, input.z * input.z);
		force.w = std::clamp(force.w, -rotation.value, rotation.value);
		const double c = std::cos(heading);
		const double s = std::sin(heading);
		const double fx = force.x;
		const double fy = force.y;
		force.x = c * fx - s * fy;
		force.y = s * fx + c * fy;

		// 11-12. Velocity and air resistance, both drag terms from the same velocity.
		velocity = carriedVelocity + force;
		{
			const double k = std::numbers::pi * size.value * size.value;
			const vlk::Vec4 v = velocity;
			const double speed = std::hypot(v.x, v.y);
			velocity -= v * (0.003 * k);
			velocity.x -= 0.0005 * k * speed * v.x;
			velocity.y -= 0.0005 * k * speed * v.y;
		}

		// 13. Lift. On the ground it spins up with the climb command (the motor counts as running past 0.5) and runs
		// down while the motor stops. In the air it loses a share to the tilt and the yaw, relaxes by a tenth each
		// frame towards what balances gravity, and takes the wind's vertical part and a cushion near the ground.
		// Either way the altitude hold's pull towards the target is added last.
		double base = 0.0;
		if (groundState == GroundState::Landed)
		{
			double l = lift;
			if (motorState == MotorState::Stopping)
			{
				l -= 20.0 * dt;
			}
			else
			{
				l = std::min(400.0, std::max(0.0, l + input.z * vertical.value * dt * 0.1));
				if (l > 0.5)
				{
					motorState = MotorState::Running;
				}
			}
			if (l <= 0.0)
			{
				motorState = MotorState::Stopped;
				l = 0.0;
			}
			base = l;
		}
		else
		{
			targetAltitude =
				std::clamp(targetAltitude + input.z * vertical.value * dt, GroundAltitude, MaxTargetAltitude);
			const double smoothedLength = smoothedInput.length();
			double l = (1.0 - 0.09 * smoothedLength) * lift * (1.0 - 0.06 * std::abs(smoothedYaw));
			l -= 0.1 * (l - (-gravity));
			lift = l;
			wind = windSystem->wind;
			velocity += wind * 0.01;
			base = lift - 0.001 * wind.z;
			const double cushion = 5.0 * size.value + 5.0;
			if (altitude <= cushion)
			{
				base += 0.002 * (cushion - altitude);
			}
		}
		lift = (targetAltitude - altitude) * holdGain + base;
		holdGain += 0.0005;
		if (altitude >= targetAltitude)
		{
			holdGain = 0.01;
		}

		// 14. Descent sink: falling fast near where the fall began takes lift and target away.
		if (stateDelta.z < -3.2)
		{
			if (sinkState == 0)
			{
				sinkState = 1;
				sinkStart = StateOf(*this);
			}
			const double d = (position - vlk::Vec2{ sinkStart.x, sinkStart.y }).length();
			if (d < 80.0)
			{
				sinkState = 2;
				sinkTimer += dt;
				if (sinkTimer > 0.5)
				{
					sinkState = 3;
					lift *= 0.93;
					targetAltitude *= 0.93;
				}
			}
			else if (d > 80.0 && sinkState == 3)
			{
				sinkState = 0;
			}
		}
		else
		{
			sinkTimer = 0.0;
			sinkState = 0;
		}

		// 15-16. Altitude and the ground.
		altitude = std::min(altitude + lift + gravity, Ceiling);
		if (altitude <= GroundAltitude)
		{
			if (groundState == GroundState::Airborne || groundState == GroundState::NearGround)
			{
				motorState = MotorState::Stopping;
			}
			groundState = GroundState::Landed;
			altitude = GroundAltitude;
			velocity = Multiply(velocity, landedFactor);
		}
		else if (altitude <= NearGroundAltitude)
		{
			if (groundState == GroundState::Airborne)
			{
				groundState = GroundState::NearGround;
			}
			else if (groundState == GroundState::Landed)
			{
				groundState = GroundState::TakingOff;
				motorState = MotorState::Ready;
			}
			// Ground effect: full at 5, none at 20.
			const double t = (NearGroundAltitude - altitude) / 15.0;
			velocity.x *= 1.0 + (landedFactor.x - 1.0) * t;
			velocity.y *= 1.0 + (landedFactor.y - 1.0) * t;
			velocity.z *= 1.0 + (landedFactor.z - 1.0) * t;
			velocity.w *= 1.0 + (landedFactor.w - 1.0) * t;
		}
		else
		{
			groundState = GroundState::Airborne;
		}

		// 17-18. Motion and bookkeeping.
		position += vlk::Vec2{ velocity.x, velocity.y };
		altitude += velocity.z;
		heading += velocity.w;
		carriedVelocity = Multiply(velocity, persistence);
		const vlk::Vec4 now = StateOf(*this);
		stateDelta = now - previousState;
		previousState = now;
	}

	void Player::Reset()
	{
		position = vlk::Vec2{ 0.0, 0.0 };
		altitude = 200.0;
		heading = 0.0;
		targetAltitude = 200.0;
		input = vlk::Vec4{};
		smoothedInput = vlk::Vec3{};
		smoothedYaw = 0.0;
		smoothVelocity = vlk::Vec3{};
		yawSmoothVelocity = 0.0;
		force = vlk::Vec4{};
		carriedVelocity = vlk::Vec4{};
		velocity = vlk::Vec4{};
		sinkState = 0;
		sinkTimer = 0.0;
		sinkStart = vlk::Vec4{};
		previousState = vlk::Vec4{};
		stateDelta = vlk::Vec4{};
		groundState = GroundState::Airborne;
		motorState = MotorState::Ready;

		SoundEffectManager& manager = SoundEffectManager::GetInstance();
		for (SoundEffectInstance& instance : manager.instances)
		{
			if (instance.owner == soundOwner && instance.state == SoundEffectState::Playing)
			{
				instance.state = SoundEffectState::Stopping;
				instance.fadeRate = manager.GetDefinition(instance.id).fadeOutRate;
			}
		}
		SoundEffectInstance wind1;
		wind1.id = SoundEffectId::SE_Wind_L;
		manager.Stop(wind1);
		SoundEffectInstance wind2;
		wind2.id = SoundEffectId::SE_WindAmbient_L;
		manager.Stop(wind2);
	}
}
