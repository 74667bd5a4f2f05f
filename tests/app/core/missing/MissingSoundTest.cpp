// A program that embeds every sound effect but the title: registration logs the registry's line for it once,
// and its requests play nothing and finish.
#include <gtest/gtest.h>
#include <vector>
#include "../../../support/LogCapture.hpp"
#include "app/core/SoundEffectManager.hpp"
#include "../OfflineSoundEngine.hpp"
#include "engine/core/engine/AudioAsset.hpp"

using namespace Tarnwick;

TEST(MissingSoundFile, LogsTheLineOnceAndItsRequestsFinishSilently)
{
	const Tarnwick::test::OfflineSoundEngine engine;
	SoundEffectManager manager;
	// Starts once the engine is up and just before registration, so the failures counted below are
	// those of registration.
	const vlk::test::LogCapture log;
	manager.RegisterAssets();
	std::size_t failures = 0;
	for (const vlk::test::LogCapture::Line& line : log.lines())
	{
		failures += (line.severity == vlk::LogSeverity::Fail) ? 1 : 0;
	}
	EXPECT_EQ(failures, 1u);
	EXPECT_TRUE(log.contains(
		vlk::LogSeverity::Fail, U"❌ AudioAsset::Register(): Audio file `/Hovrix/sound/se/system_title.wav` not found"));
	EXPECT_FALSE(vlk::AudioAsset::IsRegistered(U"SE_System_Title"));
	// The missing file leaves this other effect registered.
	EXPECT_TRUE(vlk::AudioAsset::IsRegistered(U"SE_System_Beep"));

	SoundEffectInstance request;
	request.id = SoundEffectId::SE_System_Title;
	manager.Play(request);
	std::vector<std::size_t> sizes;
	for (int frame = 0; frame < 6; ++frame)
	{
		manager.Update(1.0 / 60.0);
		// 735 samples are 1/60 s at 44100 Hz, matching the manager's step.
		const std::vector<float> mix = Tarnwick::test::OfflineSoundEngine::Render(735);
		for (const float s : mix)
		{
			ASSERT_EQ(s, 0.0f);
		}
		sizes.push_back(manager.instances.size());
	}
	// The silent request stays listed for four updates and is gone in the fifth, so it does not
	// pile up.
	EXPECT_EQ(sizes, (std::vector<std::size_t>{ 1, 1, 1, 1, 0, 0 }));
	// Done while the engine still exists, and so that no registered asset is left for another
	// test.
	vlk::AudioAsset::UnregisterAll();
}
