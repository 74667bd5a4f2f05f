// The main scene's preload on the OpenGL back end: its pictures arrive through loading tasks, its shadows, made one
// render step a frame, have the pixels of shadows made at once, and the scene's own loads then share its textures.
#include <gtest/gtest.h>
#include <algorithm>
#include <chrono>
#include <map>
#include <thread>
#include "app/core/PicturePreload.hpp"
#include "app/scenes/MainScenePreload.hpp"
#include "app/sim/PlayerShadow.hpp"
#include "app/sim/SpriteAnimation.hpp"
#include "engine/core/engine/IVelkorAsset.hpp"
#include "engine/core/engine/VelkorEngine.hpp"
#include "engine/image/Image.hpp"
#include "engine/render/gl4/CTexture_GL4.hpp"
#include "gl4/GLTestEngine.hpp"

using namespace Tarnwick;

TEST(GLPreload, ShadowsMadeAStepAFrameMatchThoseMadeAtOnceAndTheSceneSharesThePictures)
{
	auto& gl = vlk::test::GLTestEngine::Get();
	MainScenePreload preload;
	preload.Start();
	int frames = 0;
	// As the frame loop does: a step, then the registry serves the uploads the loading tasks queued.
	for (; !preload.done() && (frames < 3000); ++frames)
	{
		preload.Step();
		VELKOR_ENGINE(Asset)->update();
		gl.endFrame();
		std::this_thread::sleep_for(std::chrono::milliseconds(1));
	}
	ASSERT_TRUE(preload.done()) << "not done after " << frames << " frames";
	const auto shadows = preload.shadows();
	const auto files = SpriteAnimation::PlayerSpriteFiles(U"Hovrix/image/unit/player/");
	SpriteAnimation sprite;
	sprite.LoadPlayerSprites(U"Hovrix/image/unit/player/");
	ASSERT_EQ(shadows.size(), sprite.frames.size());
	// Ten poses, a silhouette and four blurs each, one render step a frame.
	EXPECT_GE(frames, int(shadows.size()) * 5);

	std::map<vlk::int32, std::size_t> next;
	for (const auto& [id, file] : files)
	{
		EXPECT_EQ(PicturePreload::Get(file, vlk::TextureDesc::Mipped).id(), sprite.frames.at(id)[next[id]++].id())
			<< "the scene's frame is the preloaded texture: " << file.toUTF8();
	}
	for (const auto& [id, poseFrames] : sprite.frames)
	{
		SCOPED_TRACE(id);
		ASSERT_TRUE(shadows.contains(id));
		const vlk::Array<vlk::RenderTexture>& made = shadows.at(id);
		const vlk::Array<vlk::RenderTexture> direct = PlayerShadow::MakeShadowTextures(poseFrames.front());
		ASSERT_EQ(made.size(), 5u);
		ASSERT_EQ(direct.size(), 5u);
		gl.endFrame();
		for (std::size_t i = 0; i < made.size(); ++i)
		{
			vlk::Image a;
			vlk::Image b;
			gl.texture().readRT(made[i].id(), a);
			gl.texture().readRT(direct[i].id(), b);
			ASSERT_FALSE(a.isEmpty());
			ASSERT_EQ(a.size(), b.size()) << i;
			EXPECT_TRUE(std::equal(a.begin(), a.end(), b.begin(), b.end())) << "texture " << i << " differs";
		}
	}
}
