/*
 * Holds the fixed table of sound effects and answers two lookups by id: the asset name and the
 * playback definition. Names are found by index and definitions by a search through a table built
 * on first use, so only the name array has to follow the enum's order. An id may have a name and
 * no definition; it then gets a default definition whose own id is SE_None, which is how
 * SoundEffectManager's constructor knows to skip it.
 */
#include "app/core/SoundEffectDefinition.hpp"
#include <array>

namespace Tarnwick
{
	namespace
	{
		// Entry n names the id n - 1, so a new id needs its name at the matching place:
		// SE_DroneNormal_L is 0 and sits at entry 1.
		constexpr std::array<vlk::StringView, 18> Names{ U"SE_None", U"SE_DroneNormal_L", U"SE_DroneNormalStart",
			U"SE_DroneMoveStart", U"SE_DroneMoveLoop_L", U"SE_DroneRotation", U"SE_DroneRiseStart",
			U"SE_DroneRiseLoop_L", U"SE_DroneDescentStart", U"SE_DroneDescentLoop_L", U"SE_DroneLanding",
			U"SE_DroneGroundStart", U"SE_DroneGroundLoop_L", U"SE_Wind_L", U"SE_WindAmbient_L", U"SE_System_Beep",
			U"SE_System_BeepDouble", U"SE_System_Title" };

		using Id = SoundEffectId;
		using Group = SoundEffectGroup;

		SoundEffectDefinition Define(const Id id, const Group group, const vlk::char32* file, const bool loop,
			const double level, const double fadeIn, const double fadeOut, const double inRate, const double outRate,
			const bool stopOnLimit, const vlk::int32 maxInstances)
		{
			SoundEffectDefinition d;
			d.id = id;
			d.group = group;
			d.path = U"Hovrix/sound/se/";
			d.path += file;
			d.loop = loop;
			d.level = level;
			d.fadeInTime = fadeIn;
			d.fadeOutTime = fadeOut;
			// The manager adds rate x seconds to the fade each step: 1 / 0.3 is about 3.33 a
			// second, which takes a fade from 0 to 1 in 0.3 s.
			d.fadeInRate = inRate;
			d.fadeOutRate = outRate;
			// In the table, loops pass false with a limit of 1, so a repeated request updates the
			// running instance; the others pass true, so older instances fade out and the new one
			// is added.
			d.stopOnLimit = stopOnLimit ? 1 : 0;
			d.maxInstances = maxInstances;
			d.guardFrames = 5;
			return d;
		}

		// The rates are stored as written (1 / 0.3 in double), not recomputed from the times.
		const std::array<SoundEffectDefinition, 15>& Definitions()
		{
			static const std::array<SoundEffectDefinition, 15> definitions{
				Define(Id::SE_DroneNormal_L, Group::Body, U"fly_normal_loop.wav", true, 1.0, 0.2, 0.2, 5, -5, false, 1),
				Define(Id::SE_DroneNormalStart, Group::Body, U"fly_normal_start.wav", false, 1.0, 0.01, 0.2, 100, -5,
					true, 1),
				Define(
					Id::SE_DroneRotation, Group::Body, U"fly_rotation.wav", false, 0.55, 0.01, 0.1, 100, -10, true, 5),
				Define(Id::SE_DroneRiseStart, Group::Body, U"fly_rise_start.wav", false, 1.0, 0.01, 0.3, 100, -1 / 0.3,
					true, 1),
				Define(Id::SE_DroneRiseLoop_L, Group::Body, U"fly_rise_loop.wav", true, 1.0, 0.3, 0.2, 1 / 0.3, -5,
					false, 1),
				Define(Id::SE_DroneDescentStart, Group::Body, U"fly_descent_start.wav", false, 1.0, 0.01, 0.3, 100,
					-1 / 0.3, true, 1),
				Define(Id::SE_DroneDescentLoop_L, Group::Body, U"fly_descent_loop.wav", true, 1.0, 0.3, 0.2, 1 / 0.3,
					-5, false, 1),
				Define(Id::SE_DroneLanding, Group::Body, U"ground_landing.wav", false, 0.4, 0.3, 0.2, 1 / 0.3, -5, true,
					1),
				Define(
					Id::SE_DroneGroundStart, Group::Body, U"ground_start.wav", false, 0.6, 0.1, 0.2, 10, -5, true, 1),
				Define(Id::SE_DroneGroundLoop_L, Group::Body, U"ground_loop.wav", true, 0.7, 0.3, 0.2, 1 / 0.3, -5,
					false, 1),
				Define(Id::SE_Wind_L, Group::Wind, U"wind_1.wav", true, 1.0, 0.1, 0, 10, -1, false, 1),
				Define(Id::SE_WindAmbient_L, Group::Wind, U"wind_2.wav", true, 1.0, 0.1, 0, 10, -1, false, 1),
				Define(Id::SE_System_Beep, Group::System, U"system_beep.wav", false, 0.3, 0.01, 0.1, 100, -10, true, 5),
				Define(Id::SE_System_BeepDouble, Group::System, U"system_beep_double.wav", false, 0.3, 0.01, 0.1, 100,
					-10, true, 5),
				Define(
					Id::SE_System_Title, Group::System, U"system_title.wav", false, 0.8, 0.01, 0.1, 100, -10, true, 1),
			};
			return definitions;
		}
	}

	vlk::StringView GetSoundEffectName(const SoundEffectId id) noexcept
	{
		// Checked before indexing: -1 is a valid id and names entry 0.
		const vlk::int64 index = vlk::int64(id) + 1;
		// The id is widened before the + 1, so the largest 32-bit value cannot overflow.
		// SE_System_Title gives 17, the last entry; an id of 17 gives 18 and is refused.
		if (index < 0 || index >= vlk::int64(Names.size()))
		{
			return U"";
		}
		return Names[std::size_t(index)];
	}

	const SoundEffectDefinition& FindSoundEffectDefinition(const SoundEffectId id)
	{
		// Static, because the returned reference has to outlive the call.
		static const SoundEffectDefinition fallback;
		for (const SoundEffectDefinition& definition : Definitions())
		{
			if (definition.id == id)
			{
				return definition;
			}
		}
		return fallback;
	}
}
