/*
 * Fixed int32 values for the ground and motor states that the drone's sound reads.
 */
#pragma once
#include "engine/core/Types.hpp"

namespace Tarnwick
{
	enum class GroundState : vlk::int32
	{
		Airborne = 0,
		NearGround = 1,
		Landed = 2,
		TakingOff = 3,
	};

	enum class MotorState : vlk::int32
	{
		Stopped = 0,
		Running = 1,
		Ready = 2,
		Stopping = 3,
	};
}
