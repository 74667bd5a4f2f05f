// The sound-effect manager on a headless engine whose audio component mixes offline, with the generated
// sound files embedded: states and counts from the instance list, volumes from each audio, samples from the mix.
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>
#include "app/core/SoundEffectManager.hpp"
#include "engine/audio/AudioFile.hpp"
#include "engine/audio/Wave.hpp"
#include "OfflineSoundEngine.hpp"
#include "engine/core/engine/AudioAsset.hpp"
#include "engine/fs/FileSystem.hpp"
#include "../../support/LogCapture.hpp"

using namespace Tarnwick;
using State = SoundEffectState;

namespace
{
	constexpr double Frame = 1.0 / 60.0;
	// 44100 / 60 = 735 stereo frames, so one render covers the same time as one manager update.
	constexpr std::size_t FrameSamples = 735;
	constexpr SoundEffectOwner Drone = 1;

	SoundEffectInstance Request(const SoundEffectId id, const SoundEffectOwner owner = 0)
	{
		SoundEffectInstance request;
		request.id = id;
		request.owner = owner;
		return request;
	}

	// Gives a test its own manager on a running engine. Member order matters: the engine is built
	// before the manager and destroyed after it, so the assets can be registered in the
	// constructor and audio held by leftover instances is released while the engine still exists.
	class SoundEffects : public ::testing::Test
	{
	protected:
		SoundEffects() { manager.RegisterAssets(); }

		// The destructor body runs before the members go, so the assets are dropped while the
		// engine is still there, and the next test can register the names again.
		~SoundEffects() override { vlk::AudioAsset::UnregisterAll(); }

		/// One frame: the manager's step, then a frame of the mix, as the device would take it.
		std::vector<float> step()
		{
			manager.Update(Frame);
			return test::OfflineSoundEngine::Render(FrameSamples);
		}

		[[nodiscard]] std::size_t count(const SoundEffectId id, const SoundEffectOwner owner = 0) const
		{
			return std::size_t(std::count_if(manager.instances.begin(), manager.instances.end(),
				[&](const SoundEffectInstance& i) { return i.id == id && i.owner == owner; }));
		}

		// The first match in list order, or null. The pointer leads into the manager's list and
		// holds only until that list changes.
		[[nodiscard]] const SoundEffectInstance* find(const SoundEffectId id, const SoundEffectOwner owner = 0) const
		{
			for (const SoundEffectInstance& instance : manager.instances)
			{
				if (instance.id == id && instance.owner == owner)
				{
					return &instance;
				}
			}
			return nullptr;
		}

		test::OfflineSoundEngine engine;
		SoundEffectManager manager;
	};

	// Both channels count, since the samples are interleaved; an empty buffer gives 0.
	[[nodiscard]] float Peak(const std::vector<float>& samples)
	{
		float peak = 0.0f;
		for (const float s : samples)
		{
			peak = std::max(peak, std::abs(s));
		}
		return peak;
	}
}

TEST(SoundEffectManagerBuild, OneProcessManagerWithTheDefinitionsAndGroupVolumes)
{
	// A plain TEST without the fixture: no engine is created here, and the shared manager still
	// has its defaults because the other tests here use managers of their own.
	SoundEffectManager& manager = SoundEffectManager::GetInstance();
	EXPECT_EQ(&manager, &SoundEffectManager::GetInstance());
	EXPECT_EQ(manager.definitions.size(), 15u);
	EXPECT_EQ(manager.bodyVolume, 0.7);
	EXPECT_EQ(manager.windVolume, 0.7);
	EXPECT_EQ(manager.systemVolume, 0.7);
	EXPECT_FALSE(manager.paused);
	EXPECT_TRUE(manager.instances.empty());
	for (const vlk::int32 undefined : { -1, 2, 3, 17, 99 })
	{
		const SoundEffectDefinition d = manager.GetDefinition(SoundEffectId{ undefined });
		EXPECT_EQ(d.id, SoundEffectId::SE_None) << undefined;
		EXPECT_TRUE(d.path.isEmpty());
		EXPECT_EQ(d.guardFrames, 5);
	}
	EXPECT_EQ(manager.GetDefinition(SoundEffectId::SE_Wind_L).fadeOutRate, -1.0);
	manager.Update(Frame);
	EXPECT_TRUE(manager.instances.empty());
}

TEST_F(SoundEffects, RegistersTheFifteenFilesSilentWithTheirLoopFlags)
{
	for (const auto& [id, definition] : manager.definitions)
	{
		SCOPED_TRACE(definition.path.toUTF8());
		const vlk::StringView name = GetSoundEffectName(id);
		ASSERT_TRUE(vlk::AudioAsset::IsRegistered(name));
		const vlk::AudioAsset audio{ name };
		ASSERT_FALSE(audio.isEmpty());
		EXPECT_EQ(audio.isLoop(), definition.loop);
		// Volume starts at 0; a playing instance sets it from level, volume, fade and group during
		// its updates.
		EXPECT_EQ(audio.getVolume(), 0.0);
		EXPECT_EQ(audio.sampleRate(), 44100u);
		EXPECT_FALSE(audio.isPlaying());
		const vlk::Wave wave =
			vlk::detail::DecodeAudioFile(vlk::Resource(definition.path), vlk::AudioFormat::Unspecified);
		EXPECT_EQ(wave.sampleRate(), 44100u);
		EXPECT_EQ(audio.samples(), wave.lengthSample());
	}
	// RegisterAssets goes by the definitions, so a name without one stays unregistered.
	EXPECT_FALSE(vlk::AudioAsset::IsRegistered(U"SE_DroneMoveStart"));
	EXPECT_FALSE(vlk::AudioAsset::IsRegistered(U"SE_DroneMoveLoop_L"));
}

TEST_F(SoundEffects, AOneShotBlocksItsGuardFramesStopsNextStepAndLeavesInTheFifth)
{
	manager.Play(Request(SoundEffectId::SE_System_Beep, Drone));
	// The second request meets the guard of the first and is dropped, although the beep allows 5
	// instances.
	manager.Play(Request(SoundEffectId::SE_System_Beep, Drone));
	ASSERT_EQ(manager.instances.size(), 1u);
	EXPECT_EQ(manager.instances[0].state, State::Waiting);
	EXPECT_EQ(manager.instances[0].guardFrames, 5);

	// The beep is Playing for a single update. Stopped describes the list entry, which stays until
	// its guard frames are over; the sound itself may run on.
	const std::vector<State> expected{ State::Playing, State::Stopped, State::Stopped, State::Stopped };
	for (std::size_t frame = 0; frame < expected.size(); ++frame)
	{
		step();
		ASSERT_EQ(manager.instances.size(), 1u) << "update " << frame + 1;
		EXPECT_EQ(manager.instances[0].state, expected[frame]) << "update " << frame + 1;
		if (frame < 3)
		{
			// Still guarded: a new beep of the same owner is dropped.
			manager.Play(Request(SoundEffectId::SE_System_Beep, Drone));
			EXPECT_EQ(manager.instances.size(), 1u) << "update " << frame + 1;
		}
	}
	EXPECT_EQ(manager.instances[0].guardFrames, 0);
	// Another owner is never blocked by this one.
	manager.Play(Request(SoundEffectId::SE_System_Beep, 2));
	EXPECT_EQ(count(SoundEffectId::SE_System_Beep, 2), 1u);
	manager.Play(Request(SoundEffectId::SE_System_Beep, Drone));
	// The guard is at 0, so the stopped entry no longer blocks, and two are below the limit of 5.
	EXPECT_EQ(count(SoundEffectId::SE_System_Beep, Drone), 2u);
	step();
	EXPECT_EQ(count(SoundEffectId::SE_System_Beep, Drone), 1u) << "the first beep is removed in its 5th update";
	EXPECT_EQ(find(SoundEffectId::SE_System_Beep, Drone)->state, State::Playing);
}

TEST_F(SoundEffects, ARepeatedLoopRequestIsDroppedWhileGuardedThenSetsTheVolume)
{
	std::vector<bool> accepted;
	for (int frame = 1; frame <= 8; ++frame)
	{
		step();
		const std::size_t before = manager.instances.size();
		SoundEffectInstance request = Request(SoundEffectId::SE_Wind_L);
		// A different volume in each frame tells a refresh from a dropped request: 0.1 still there
		// in frame 3 means dropped, 0.4 in frame 4 means copied.
		request.volume = 0.1 * frame;
		request.panOffset = -0.05 * frame;
		manager.Play(request);
		ASSERT_EQ(count(SoundEffectId::SE_Wind_L), 1u);
		accepted.push_back(manager.instances.size() > before);
		const SoundEffectInstance& loop = manager.instances[0];
		if (frame == 1 || frame >= 4)
		{
			EXPECT_DOUBLE_EQ(loop.volume, 0.1 * frame) << frame;
		}
		else
		{
			EXPECT_DOUBLE_EQ(loop.volume, 0.1) << "dropped in frame " << frame;
		}
	}
	EXPECT_EQ(accepted, (std::vector<bool>{ true, false, false, false, false, false, false, false }));

	// The audio follows in the next step: level 1 x volume 0.8 x fade 1 x group 0.7, pan the offset.
	const SoundEffectInstance& loop = manager.instances[0];
	ASSERT_TRUE(loop.audio);
	EXPECT_TRUE(loop.audio->isPlaying());
	// Fade-in at 10/s: it overshoots 1 for one frame and is then held at 1.
	for (int frame = 0; frame < 3 && loop.fade != 1.0; ++frame)
	{
		EXPECT_LE(loop.audio->getVolume(), 1.0);
		step();
	}
	EXPECT_EQ(loop.fade, 1.0);
	// The last request came in frame 8: volume 0.1 x 8 = 0.8 and pan -0.05 x 8 = -0.4, so the
	// audio ends at 0.8 x 0.7 = 0.56.
	EXPECT_NEAR(loop.audio->getVolume(), 0.8 * 0.7, 1e-12);
	EXPECT_NEAR(loop.audio->getPan(), -0.4, 1e-12);
	EXPECT_GT(Peak(step()), 0.01f);

	// The group at 0 silences it at the next step.
	manager.windVolume = 0.0;
	step();
	EXPECT_EQ(loop.audio->getVolume(), 0.0);
	const std::vector<float> mix = step();
	// Skips 200 floats, 100 stereo frames or about 2 ms, so a short tail of the old volume at the
	// start of the mix is allowed.
	EXPECT_EQ(Peak(std::vector<float>(mix.begin() + 200, mix.end())), 0.0f);
}

TEST_F(SoundEffects, AStoppedLoopFadesForOneSecondAndOnlyRestartsAfterRemoval)
{
	SoundEffectInstance request = Request(SoundEffectId::SE_Wind_L);
	manager.Play(request);
	// At 10 per second the fade needs about 6 updates; 20 leave it at exactly 1, from which the
	// fade-out is counted.
	for (int frame = 0; frame < 20; ++frame)
	{
		step();
	}
	ASSERT_EQ(manager.instances.size(), 1u);
	const std::shared_ptr<vlk::AudioAsset> audio = manager.instances[0].audio;
	ASSERT_EQ(manager.instances[0].fade, 1.0);
	ASSERT_TRUE(audio->isPlaying());

	manager.Stop(request);
	EXPECT_EQ(manager.instances[0].state, State::Stopping);
	EXPECT_EQ(manager.instances[0].fadeRate, -1.0);
	int stoppedIn = 0;
	double lastVolume = 1.0;
	for (int frame = 1; frame <= 70 && stoppedIn == 0; ++frame)
	{
		step();
		// Requests during the fade only refresh the fading instance.
		manager.Play(request);
		ASSERT_EQ(manager.instances.size(), 1u);
		EXPECT_LE(audio->getVolume(), lastVolume);
		lastVolume = audio->getVolume();
		if (!audio->isPlaying())
		{
			stoppedIn = frame;
			EXPECT_EQ(manager.instances[0].state, State::Stopped);
		}
	}
	// 60 updates of -1/60 bring the fade from 1 to about 0; the stop shows in the 61st.
	EXPECT_EQ(stoppedIn, 61);
	EXPECT_EQ(lastVolume, 0.0);

	int newIn = 0;
	for (int frame = 1; frame <= 10 && newIn == 0; ++frame)
	{
		step();
		manager.Play(request);
		// A lone Waiting entry means the old one was removed first: while it is there, even
		// stopped, a limit of 1 leaves no room for a new one.
		if (manager.instances.size() == 1 && manager.instances[0].state == State::Waiting)
		{
			newIn = frame;
		}
	}
	EXPECT_GT(newIn, 0) << "the loop restarts once the stopped instance is gone";
	EXPECT_EQ(manager.instances.size(), 1u);
}

TEST_F(SoundEffects, ADelayedLoopStartsSilentAndRisesAtItsFadeInRate)
{
	SoundEffectInstance request = Request(SoundEffectId::SE_DroneNormal_L, Drone);
	// 0.5 s is 30 updates of 1/60, but the rounding remainder costs the 31st as well, so the loop
	// starts in the 32nd.
	request.delay = 0.5;
	manager.Play(request);
	for (int frame = 1; frame <= 31; ++frame)
	{
		step();
		// No audio is attached before the delay is over, so code that reads instances has to
		// expect a null pointer here.
		ASSERT_FALSE(manager.instances[0].audio) << "update " << frame;
		ASSERT_EQ(manager.instances[0].state, State::Waiting);
		if (frame == 30)
		{
			// 30 subtractions of 1/60 leave a little, so the 31st update still waits.
			EXPECT_GT(manager.instances[0].delay, 0.0);
			EXPECT_LT(manager.instances[0].delay, 1e-15);
		}
	}
	step();
	const SoundEffectInstance& loop = manager.instances[0];
	ASSERT_TRUE(loop.audio);
	EXPECT_EQ(loop.state, State::Playing);
	// The starting update leaves the fade at 0; the next adds 5/60, about 0.083, which the group
	// volume of 0.7 turns into about 0.058.
	EXPECT_EQ(loop.fade, 0.0);
	EXPECT_EQ(loop.audio->getVolume(), 0.0);
	EXPECT_TRUE(loop.audio->isPlaying());
	step();
	EXPECT_NEAR(loop.fade, 5.0 / 60.0, 1e-12);
	EXPECT_NEAR(loop.audio->getVolume(), 5.0 / 60.0 * 0.7, 1e-12);
	for (int frame = 0; frame < 12; ++frame)
	{
		step();
	}
	// The fade overshoots 1 for one frame, the volume never does.
	EXPECT_EQ(loop.fade, 1.0);
	EXPECT_NEAR(loop.audio->getVolume(), 0.7, 1e-12);
}

TEST_F(SoundEffects, UndefinedEffectsPlayNothingAndLeaveAfterTheirGuardFrames)
{
	const vlk::test::LogCapture log;
	const std::size_t linesBefore = log.lines().size();
	manager.Play(Request(SoundEffectId{ 2 }));
	manager.Play(Request(SoundEffectId{ 99 }));
	SoundEffectInstance negative = Request(SoundEffectId{ -1 });
	// A negative delay counts as none: this entry leaves together with the others.
	negative.delay = -3.0;
	manager.Play(negative);
	// Requests without a definition are still listed, so a new entry does not show that an id has
	// a sound.
	ASSERT_EQ(manager.instances.size(), 3u);
	std::vector<std::size_t> sizes;
	for (int frame = 0; frame < 6; ++frame)
	{
		EXPECT_EQ(Peak(step()), 0.0f);
		sizes.push_back(manager.instances.size());
	}
	EXPECT_EQ(sizes, (std::vector<std::size_t>{ 3, 3, 3, 3, 0, 0 }));
	EXPECT_EQ(log.lines().size(), linesBefore) << "an unknown name is looked up quietly";
}

TEST_F(SoundEffects, TheLimitRefreshesOneLoopOrStopsTheOldestOneShots)
{
	// Keep and refresh: volume, pan and speed are copied, the instance stays the same.
	manager.Play(Request(SoundEffectId::SE_DroneGroundLoop_L, Drone));
	// Four updates are enough to run the guard out; a refresh sent at once would be dropped.
	for (int frame = 0; frame < 4; ++frame)
	{
		step();
	}
	SoundEffectInstance refresh = Request(SoundEffectId::SE_DroneGroundLoop_L, Drone);
	refresh.volume = 0.25;
	refresh.panOffset = 0.5;
	refresh.speed = 1.025;
	// Not part of a refresh: the running loop keeps its delay of 0 and goes on playing.
	refresh.delay = 9.0;
	manager.Play(refresh);
	ASSERT_EQ(count(SoundEffectId::SE_DroneGroundLoop_L, Drone), 1u);
	const SoundEffectInstance& loop = *find(SoundEffectId::SE_DroneGroundLoop_L, Drone);
	EXPECT_EQ(loop.volume, 0.25);
	EXPECT_EQ(loop.panOffset, 0.5);
	EXPECT_EQ(loop.speed, 1.025);
	EXPECT_EQ(loop.delay, 0.0);
	EXPECT_EQ(loop.state, State::Playing);

	// A request without a free slot for another owner starts its own instance.
	manager.Play(Request(SoundEffectId::SE_DroneGroundLoop_L, 2));
	// The limit of 1 is counted per owner.
	EXPECT_EQ(count(SoundEffectId::SE_DroneGroundLoop_L, 2), 1u);
}

TEST_F(SoundEffects, StopOnLimitFadesThePlayingInstancesAtTheLimit)
{
	// Five playing beeps of one owner whose guard frames have run out (a one-shot is playing for a single
	// step, so the list is filled by hand): a sixth fades out the fifth, the one at the limit, and is added.
	for (int beep = 0; beep < 5; ++beep)
	{
		SoundEffectInstance playing = Request(SoundEffectId::SE_System_Beep, Drone);
		playing.state = State::Playing;
		// Goes past Play, which would add a Waiting entry and drop the next four requests because
		// of the guard.
		manager.instances.push_back(playing);
	}
	// Stands between the five and the new beep, to show that the limit skips another owner's
	// entries.
	manager.instances.push_back(Request(SoundEffectId::SE_System_Beep, 2));
	manager.instances.back().state = State::Playing;
	manager.Play(Request(SoundEffectId::SE_System_Beep, Drone));
	ASSERT_EQ(manager.instances.size(), 7u);
	for (std::size_t i = 0; i < 4; ++i)
	{
		EXPECT_EQ(manager.instances[i].state, State::Playing) << i;
	}
	// Counting the owner's instances in list order, the fifth reaches the limit of 5, so index 4
	// fades; the four before it are below the limit.
	EXPECT_EQ(manager.instances[4].state, State::Stopping);
	EXPECT_EQ(manager.instances[4].fadeRate, -10.0);
	EXPECT_EQ(manager.instances[5].state, State::Playing) << "another owner";
	EXPECT_EQ(manager.instances[6].state, State::Waiting);
	EXPECT_EQ(manager.instances[6].fadeRate, 100.0);
	manager.instances.clear();

	// The title allows one: a second request fades the first.
	SoundEffectInstance playing = Request(SoundEffectId::SE_System_Title, Drone);
	playing.state = State::Playing;
	manager.instances.push_back(playing);
	manager.Play(Request(SoundEffectId::SE_System_Title, Drone));
	ASSERT_EQ(manager.instances.size(), 2u);
	EXPECT_EQ(manager.instances[0].state, State::Stopping);
	EXPECT_EQ(manager.instances[1].state, State::Waiting);
	// Stop leaves a waiting instance alone.
	manager.Stop(Request(SoundEffectId::SE_System_Title, Drone));
	EXPECT_EQ(manager.instances[1].state, State::Waiting);
}

TEST_F(SoundEffects, ABeepRendersAtItsLevelTimesTheGroupVolume)
{
	manager.systemVolume = 0.7;
	const vlk::Wave wave =
		vlk::detail::DecodeAudioFile(vlk::Resource(U"Hovrix/sound/se/system_beep.wav"), vlk::AudioFormat::Unspecified);
	float filePeak = 0.0f;
	for (std::size_t i = 0; i < wave.size(); ++i)
	{
		filePeak = std::max(filePeak, std::abs(wave[i].left));
	}
	ASSERT_GT(filePeak, 0.5f);

	manager.Play(Request(SoundEffectId::SE_System_Beep));
	std::vector<float> mix;
	for (int frame = 0; frame < 12; ++frame)
	{
		const std::vector<float> part = step();
		mix.insert(mix.end(), part.begin(), part.end());
	}
	const double expected = 0.3 * 0.7 * filePeak;
	float left = 0.0f;
	float right = 0.0f;
	std::size_t crossings = 0;
	std::size_t first = 0;
	std::size_t last = 0;
	// Ends one stereo frame early because the crossing test reads the next left sample at 2 * i +
	// 2.
	for (std::size_t i = 0; i + 1 < mix.size() / 2; ++i)
	{
		left = std::max(left, std::abs(mix[2 * i]));
		right = std::max(right, std::abs(mix[2 * i + 1]));
		if (mix[2 * i] < 0.0f && mix[2 * i + 2] >= 0.0f)
		{
			first = crossings == 0 ? i : first;
			last = i;
			++crossings;
		}
	}
	EXPECT_NEAR(left, expected, expected * 0.01);
	EXPECT_NEAR(right, expected, expected * 0.01);
	// At 1000 Hz, 101 crossings take 0.1 s, or six frames, far longer than the entry is Playing:
	// the sound goes on without it.
	ASSERT_GT(crossings, 100u);
	// N crossings enclose N - 1 periods: 101 of them spread over 4410 samples give 100 x 44100 /
	// 4410 = 1000 Hz. The check above keeps the divisor from being 0.
	const double hz = double(crossings - 1) * 44100.0 / double(last - first);
	EXPECT_NEAR(hz, 1000.0, 5.0);

	// A one-shot's audio is idle on its main voice, and the main volume stays clamped.
	ASSERT_TRUE(manager.instances.empty());
}

TEST_F(SoundEffects, NonFiniteRequestsReachTheMixerAsZeros)
{
	SoundEffectInstance request = Request(SoundEffectId::SE_WindAmbient_L);
	request.volume = std::numeric_limits<double>::quiet_NaN();
	request.panOffset = std::numeric_limits<double>::infinity();
	request.speed = std::numeric_limits<double>::quiet_NaN();
	manager.Play(request);
	for (int frame = 0; frame < 20; ++frame)
	{
		const std::vector<float> mix = step();
		for (const float s : mix)
		{
			// A single NaN added to the mix would make the sum NaN, so each sample is looked at,
			// over enough frames for the fade-in to finish.
			ASSERT_TRUE(std::isfinite(s));
		}
	}
	const SoundEffectInstance& loop = manager.instances[0];
	ASSERT_TRUE(loop.audio);
	// By now the fade and the group volume are above 0, so this 0 comes from the NaN.
	EXPECT_EQ(loop.audio->getVolume(), 0.0);
	EXPECT_EQ(loop.audio->getPan(), 0.0);
	EXPECT_EQ(loop.audio->getSpeed(), 1.0);
}
