// The drone's sound, the sound step of `Player::Update`, run before the forces, so it hears the ground and motor
// states the last update left. A sound state from those and the climb command picks a start sound, asked for once
// per change, and a loop, asked for every frame so the manager keeps one instance that follows the requests; the
// drone's other sounds but a turn fade out. All follow a level from the altitude and zoom and a pan from the place on
// screen; the two wind loops follow the wind's strength.
#include <cmath>
#include <vector>
#include "app/sim/Player.hpp"
#include "app/sim/WindSystem.hpp"
#include "engine/audio/Audio.hpp"
#include "engine/core/engine/AudioAsset.hpp"
#include "engine/render/2d/Camera2D.hpp"
#include "engine/render/2d/Graphics2D.hpp"

namespace Tarnwick
{
	namespace
	{
		using Id = SoundEffectId;

		struct SoundStateRow
		{
			Id start;
			Id loop;
			double loopDelay;
		};

		// By sound state 0-6.
		constexpr SoundStateRow SoundStates[] = {
			{ Id::SE_None, Id::SE_None, 0.0 },
			{ Id::SE_None, Id::SE_DroneNormal_L, 0.2 },
			{ Id::SE_DroneRiseStart, Id::SE_DroneRiseLoop_L, 0.7 },
			{ Id::SE_DroneDescentStart, Id::SE_DroneDescentLoop_L, 0.7 },
			{ Id::SE_DroneLanding, Id::SE_None, 0.0 },
			{ Id::SE_DroneGroundStart, Id::SE_DroneGroundLoop_L, 0.4 },
			{ Id::SE_DroneNormalStart, Id::SE_DroneRiseLoop_L, 0.7 },
		};

		constexpr double ActiveCommand = 0.3;
		constexpr double MovingSpeed = 1.025;

		[[nodiscard]] SoundEffectInstance MakeRequest(const Id id, const double volume, const double pan,
			const double speed, const double delay, const SoundEffectOwner owner)
		{
			SoundEffectInstance request;
			request.id = id;
			request.volume = volume;
			request.panOffset = pan;
			request.fade = 1.0;
			request.fadeRate = 0.0;
			request.speed = speed;
			request.delay = delay;
			request.guardFrames = 0;
			request.owner = owner;
			return request;
		}

		void SetSpeedOfOwned(SoundEffectManager& manager, const SoundEffectOwner owner, const double speed)
		{
			for (const SoundEffectInstance& instance : manager.instances)
			{
				if (instance.owner == owner && instance.audio)
				{
					instance.audio->setSpeed(speed);
				}
			}
		}
	}

	void Player::UpdateSound(double)
	{
		SoundEffectManager& manager = SoundEffectManager::GetInstance();
		DroneSoundState& s = sound;

		// 1. Higher drones and a closer zoom sound louder; the pan follows the place on screen.
		const vlk::Vec2 centre = s.camera->getCenter();
		const double scale = s.camera->getScale();
		const double width = double(vlk::Graphics2D::GetRenderTargetSize().x);
		const double viewWidth = width / scale;
		// Without a render target (headless) the view has no width: the sound stays in the centre, never NaN.
		const double pan =
			(viewWidth > 0.0 && std::isfinite(viewWidth)) ? (position.x - centre.x) / viewWidth * 3.0 : 0.0;
		const double level = (1.0 - (400.0 - altitude) / 400.0 * 0.9) * (scale * 0.5) + 0.3;

		// 2. The wind loops, unowned: started once, then refreshed.
		const vlk::Vec4 sceneWind = s.wind->wind;
		const double windVolume = std::hypot(sceneWind.x, sceneWind.y) / 100.0;
		manager.Play(MakeRequest(Id::SE_Wind_L, windVolume, 0.0, 1.0, 0.0, 0));
		manager.Play(MakeRequest(Id::SE_WindAmbient_L, windVolume, 0.0, 1.0, 0.0, 0));

		// 3. The sound state follows the states left by the previous update.
		double speed = 1.0;
		if (groundState == GroundState::Landed)
		{
			if (motorState == MotorState::Stopped)
			{
				s.state = 4;
			}
			else if (motorState == MotorState::Running)
			{
				s.state = 5;
			}
		}
		else
		{
			if (s.previousGroundState == vlk::int32(GroundState::Landed))
			{
				s.state = 6;
			}
			else if (std::abs(input.z) < ActiveCommand)
			{
				s.state = 1;
			}
			else
			{
				s.state = (input.z > 0.0) ? 2 : 3;
			}

			// 4. A slightly raised speed while moving, set once per change.
			if (std::hypot(input.x, input.y) > ActiveCommand)
			{
				speed = MovingSpeed;
				if (s.moving == 0)
				{
					s.moving = 1;
					SetSpeedOfOwned(manager, soundOwner, MovingSpeed);
				}
			}
			else if (s.moving == 1)
			{
				s.moving = 0;
				SetSpeedOfOwned(manager, soundOwner, 1.0);
			}

			// 5. One turn sound per yaw press; it ends by itself.
			if (std::abs(input.w) > ActiveCommand)
			{
				if (s.turning == 0)
				{
					s.turning = 1;
					manager.Play(MakeRequest(Id::SE_DroneRotation, level, pan, speed, 0.0, soundOwner));
				}
			}
			else
			{
				s.turning = 0;
			}
		}

		// 6. Every drone instance follows the level and the pan.
		for (SoundEffectInstance& instance : manager.instances)
		{
			if (instance.owner == soundOwner)
			{
				instance.volume = level;
				instance.panOffset = pan;
			}
		}

		// 7-8. The state's start sound once per change, its loop every frame (the delay lets the start play first).
		const SoundStateRow& row = SoundStates[(s.state >= 0 && s.state <= 6) ? s.state : 0];
		if (row.start != s.startRequest.id || s.startRequest.owner != soundOwner)
		{
			if (row.start != Id::SE_None)
			{
				manager.Play(MakeRequest(row.start, level, pan, speed, 0.0, soundOwner));
			}
			s.startRequest = MakeRequest(row.start, level, pan, speed, 0.0, soundOwner);
		}
		if (row.loop != Id::SE_None)
		{
			manager.Play(MakeRequest(row.loop, level, pan, speed, row.loopDelay, soundOwner));
		}
		s.loopRequest = MakeRequest(row.loop, level, pan, speed, row.loopDelay, soundOwner);

		// 9. Everything else of the drone fades out, except a turn sound.
		std::vector<Id> others;
		for (const SoundEffectInstance& instance : manager.instances)
		{
			if (instance.owner == soundOwner && instance.id != s.startRequest.id && instance.id != s.loopRequest.id &&
				instance.id != Id::SE_DroneRotation)
			{
				others.push_back(instance.id);
			}
		}
		for (const Id id : others)
		{
			manager.Stop(MakeRequest(id, 1.0, 0.0, 1.0, 0.0, soundOwner));
		}

		s.previousGroundState = vlk::int32(groundState);
	}
}
