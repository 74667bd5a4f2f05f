/*
 * Holds the sound-effect table to fixed values, so a changed rate, level or file name fails here
 * before it is heard. Looking up an id gives either its own definition or one shared fallback with
 * an empty path; ids 2 and 3, though inside the range of names, take that fallback. The names
 * cover the values -1 to 16, and the files behind the definitions must be readable as embedded
 * resources.
 */
#include <gtest/gtest.h>
#include <set>
#include <string>
#include "app/core/SoundEffectDefinition.hpp"
#include "engine/audio/AudioFile.hpp"
#include "engine/fs/FileSystem.hpp"

using namespace Tarnwick;

namespace
{
	// Narrow text lets the checks compare with plain literals and print readable failures.
	std::string UTF8(vlk::StringView text)
	{
		return vlk::String{ text }.toUTF8();
	}
}

TEST(SoundEffectId, NamesByValuePlusOneAndNothingOutside)
{
	EXPECT_EQ(UTF8(GetSoundEffectName(SoundEffectId::SE_None)), "SE_None");
	EXPECT_EQ(UTF8(GetSoundEffectName(SoundEffectId::SE_DroneNormal_L)), "SE_DroneNormal_L");
	EXPECT_EQ(UTF8(GetSoundEffectName(SoundEffectId::SE_DroneMoveLoop_L)), "SE_DroneMoveLoop_L");
	EXPECT_EQ(UTF8(GetSoundEffectName(SoundEffectId::SE_Wind_L)), "SE_Wind_L");
	EXPECT_EQ(UTF8(GetSoundEffectName(SoundEffectId::SE_System_Title)), "SE_System_Title");
	// -2 and 17 lie just past the two ends; INT32_MAX is the value to which one cannot be added in
	// 32 bits, so the range has to be checked without overflow.
	for (const vlk::int32 outside : { -2, 17, INT32_MIN, INT32_MAX })
	{
		EXPECT_TRUE(GetSoundEffectName(SoundEffectId{ outside }).isEmpty()) << outside;
	}
	// A set drops duplicates: the 18 values from -1 to 16 yield 18 entries only if no two share a
	// name.
	std::set<std::string> names;
	for (vlk::int32 v = -1; v <= 16; ++v)
	{
		names.insert(UTF8(GetSoundEffectName(SoundEffectId{ v })));
	}
	EXPECT_EQ(names.size(), 18u);
}

TEST(SoundEffectDefinition, TheFifteenEffectsAndTheDefault)
{
	struct Row
	{
		vlk::int32 id;
		SoundEffectGroup group;
		const char* file;
		bool loop;
		double level;
		double inRate;
		double outRate;
		vlk::int32 stopOnLimit;
		vlk::int32 maxInstances;
	};
	using G = SoundEffectGroup;
	// Rates are changes of the fade per second: 5 takes 0.2 s from silence to full, and -1 / 0.3
	// takes 0.3 s back. The doubles are compared exactly, so write a rate as the same quotient,
	// not as a rounded 3.33.
	const Row rows[] = {
		{ 0, G::Body, "fly_normal_loop.wav", true, 1.0, 5, -5, 0, 1 },
		{ 1, G::Body, "fly_normal_start.wav", false, 1.0, 100, -5, 1, 1 },
		{ 4, G::Body, "fly_rotation.wav", false, 0.55, 100, -10, 1, 5 },
		{ 5, G::Body, "fly_rise_start.wav", false, 1.0, 100, -1 / 0.3, 1, 1 },
		{ 6, G::Body, "fly_rise_loop.wav", true, 1.0, 1 / 0.3, -5, 0, 1 },
		{ 7, G::Body, "fly_descent_start.wav", false, 1.0, 100, -1 / 0.3, 1, 1 },
		{ 8, G::Body, "fly_descent_loop.wav", true, 1.0, 1 / 0.3, -5, 0, 1 },
		{ 9, G::Body, "ground_landing.wav", false, 0.4, 1 / 0.3, -5, 1, 1 },
		{ 10, G::Body, "ground_start.wav", false, 0.6, 10, -5, 1, 1 },
		{ 11, G::Body, "ground_loop.wav", true, 0.7, 1 / 0.3, -5, 0, 1 },
		{ 12, G::Wind, "wind_1.wav", true, 1.0, 10, -1, 0, 1 },
		{ 13, G::Wind, "wind_2.wav", true, 1.0, 10, -1, 0, 1 },
		{ 14, G::System, "system_beep.wav", false, 0.3, 100, -10, 1, 5 },
		{ 15, G::System, "system_beep_double.wav", false, 0.3, 100, -10, 1, 5 },
		{ 16, G::System, "system_title.wav", false, 0.8, 100, -10, 1, 1 },
	};
	for (const Row& row : rows)
	{
		SCOPED_TRACE(row.file);
		const SoundEffectDefinition& d = FindSoundEffectDefinition(SoundEffectId{ row.id });
		EXPECT_EQ(vlk::int32(d.id), row.id);
		EXPECT_EQ(d.group, row.group);
		EXPECT_EQ(d.path.toUTF8(), std::string{ "Hovrix/sound/se/" } + row.file);
		EXPECT_EQ(d.loop, row.loop);
		EXPECT_EQ(d.level, row.level);
		EXPECT_EQ(d.fadeInRate, row.inRate);
		EXPECT_EQ(d.fadeOutRate, row.outRate);
		EXPECT_EQ(d.stopOnLimit, row.stopOnLimit);
		EXPECT_EQ(d.maxInstances, row.maxInstances);
		EXPECT_EQ(d.guardFrames, 5);
		EXPECT_EQ(d.basePan, 0.0);
		EXPECT_EQ(d.delay, 0.0);
		// Every definition names a file this program embeds.
		EXPECT_TRUE(vlk::detail::IsAudioPathReadable(vlk::Resource(d.path)));
	}

	// A file that is not embedded shows that the check above can fail.
	EXPECT_FALSE(vlk::detail::IsAudioPathReadable(vlk::Resource(U"Hovrix/sound/se/fly_move_loop.wav")));

	const SoundEffectDefinition& fallback = FindSoundEffectDefinition(SoundEffectId::SE_None);
	for (const vlk::int32 without : { 2, 3, -1, 17, 99, INT32_MIN })
	{
		const SoundEffectDefinition& d = FindSoundEffectDefinition(SoundEffectId{ without });
		// Same address, not just equal fields: ids without a definition share one object.
		EXPECT_EQ(&d, &fallback) << without;
	}
	EXPECT_EQ(fallback.id, SoundEffectId::SE_None);
	EXPECT_EQ(fallback.group, SoundEffectGroup::Body);
	EXPECT_TRUE(fallback.path.isEmpty());
	EXPECT_FALSE(fallback.loop);
	EXPECT_EQ(fallback.level, 1.0);
	EXPECT_EQ(fallback.fadeInTime, 0.0);
	EXPECT_EQ(fallback.fadeInRate, 1.0);
	EXPECT_EQ(fallback.fadeOutRate, -1.0);
	EXPECT_EQ(fallback.stopOnLimit, 1);
	EXPECT_EQ(fallback.maxInstances, 0);
	EXPECT_EQ(fallback.guardFrames, 5);
}
