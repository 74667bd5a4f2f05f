#pragma once
#include "engine/core/Types.hpp"
#include "engine/text/String.hpp"
#include "engine/text/StringView.hpp"

namespace Tarnwick
{
	/// The sound effects; their names are also the names of their audio assets.
	enum class SoundEffectId : vlk::int32
	{
		SE_None = -1,
		SE_DroneNormal_L = 0,
		SE_DroneNormalStart = 1,
		SE_DroneMoveStart = 2,
		SE_DroneMoveLoop_L = 3,
		SE_DroneRotation = 4,
		SE_DroneRiseStart = 5,
		SE_DroneRiseLoop_L = 6,
		SE_DroneDescentStart = 7,
		SE_DroneDescentLoop_L = 8,
		SE_DroneLanding = 9,
		SE_DroneGroundStart = 10,
		SE_DroneGroundLoop_L = 11,
		SE_Wind_L = 12,
		SE_WindAmbient_L = 13,
		SE_System_Beep = 14,
		SE_System_BeepDouble = 15,
		SE_System_Title = 16,
	};

	/// Whose user volume applies.
	enum class SoundEffectGroup : vlk::int32
	{
		Body = 0,
		Wind = 1,
		System = 2,
	};

	enum class SoundEffectState : vlk::int32
	{
		Waiting = 0,
		Playing = 1,
		Stopping = 3,
		Stopped = 4,
		Finished = 5,
	};

	struct SoundEffectDefinition
	{
		SoundEffectId id = SoundEffectId::SE_None;
		SoundEffectGroup group = SoundEffectGroup::Body;
		/// Embedded resource path, without the leading '/'.
		vlk::String path;
		bool loop = false;
		double level = 1.0;
		double basePan = 0.0;
		double delay = 0.0;
		double fadeInTime = 0.0;
		double fadeOutTime = 0.0;
		/// Fade units per second: 1 / fadeInTime, or 1 for no fade.
		double fadeInRate = 1.0;
		/// -1 / fadeOutTime, or -1 for no fade.
		double fadeOutRate = -1.0;
		/// At the limit: stop the old instances (true) or keep the old one and drop the request (false).
		vlk::int32 stopOnLimit = 1;
		/// Instances with one id and owner; 0 means no limit.
		vlk::int32 maxInstances = 0;
		vlk::int32 guardFrames = 5;
	};

	/// The effect's name; "" outside SE_None to SE_System_Title.
	[[nodiscard]] vlk::StringView GetSoundEffectName(SoundEffectId id) noexcept;

	/// The effect's definition; the default one for an id that has none (SE_None, the two move effects and any
	/// value outside the list).
	[[nodiscard]] const SoundEffectDefinition& FindSoundEffectDefinition(SoundEffectId id);
}
