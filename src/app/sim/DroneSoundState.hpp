#pragma once
#include "app/core/SoundEffectManager.hpp"

namespace vlk
{
	class Camera2D;
}

namespace Tarnwick
{
	struct WindSystem;

	/// The drone's sound requests and sound state (0 none yet, 1 hover, 2 climb, 3 descent, 4 landed and stopped,
	/// 5 landed and running, 6 just lifted off).
	struct DroneSoundState
	{
		/// The scene's wind, for the wind loops.
		WindSystem* wind = nullptr;
		/// The scene's camera: its centre and scale set the pan and the level.
		const vlk::Camera2D* camera = nullptr;
		/// The last start sound chosen.
		SoundEffectInstance startRequest;
		/// The last loop chosen.
		SoundEffectInstance loopRequest;
		/// The planar command was above 0.3 in the last airborne update.
		vlk::int32 moving = 0;
		/// The yaw command was above 0.3 in the last airborne update.
		vlk::int32 turning = 0;
		vlk::int32 state = 0;
		vlk::int32 previousGroundState = -1;
	};
}
