// The drone's poses and frame cycle, and its shadow sets: built through the fake texture component, drawn through
// the recording 2D renderer.
#include <gtest/gtest.h>
#include <climits>
#include <string>
#include <vector>
#include "app/sim/Player.hpp"
#include "app/sim/PlayerShadow.hpp"
#include "app/sim/WindSystem.hpp"
#include "engine/render/2d/Camera2D.hpp"
#include "support/RecordingRenderer2D.hpp"
#include "engine/image/IVelkorImageDecoder.hpp"
#include "support/RenderDoubles.hpp"

using namespace Tarnwick;

namespace
{
	/// The headless engine with the fake textures, and the recording 2D renderer when asked.
	vlk::VelkorEngine::FactoryTable Table(const bool recording)
	{
		vlk::VelkorEngine::FactoryTable table = vlk::detail::MakeFactoryTable(1);
		// Replaces the texture component so that textures can be made at a chosen size and
		// creation calls are logged.
		table[vlk::IVelkorTexture::EngineSlot] =
			+[]() -> vlk::IVelkorComponent* { return static_cast<vlk::IVelkorTexture*>(new vlk::test::FakeTexture); };
		if (recording)
		{
			table[vlk::IVelkorRenderer2D::EngineSlot] = +[]() -> vlk::IVelkorComponent* {
				return static_cast<vlk::IVelkorRenderer2D*>(new vlk::test::RecordingRenderer2D);
			};
		}
		return table;
	}

	// The cast holds only while the running engine was built from Table, which always installs the
	// fake.
	vlk::test::FakeTexture& Textures()
	{
		return static_cast<vlk::test::FakeTexture&>(*VELKOR_ENGINE(Texture));
	}

	// Wraps the ID from the fake component in a texture. Shown and the shadow test tell frames
	// apart by these IDs.
	vlk::Texture FakeFrame(const vlk::Point& size)
	{
		return vlk::Texture{ vlk::detail::AssetIDTag{}, Textures().add(size) };
	}

	class Sprites : public ::testing::Test
	{
	protected:
		// The choice has to be made at construction, because the engine takes its components from
		// the factory table it is given.
		explicit Sprites(const bool recording = false)
			: engine{ Table(recording) }
		{}

		/// Every pose with `n` frames (the stopped rotor one), as the loader would fill them.
		void fill(const int n)
		{
			for (vlk::int32 id = 0; id <= 8; ++id)
			{
				for (int i = 0; i < n; ++i)
				{
					sprite.AddFrame(id, FakeFrame(vlk::Point{ 512, 512 }));
				}
			}
			sprite.AddFrame(SpriteAnimation::GroundStopId, FakeFrame(vlk::Point{ 512, 512 }));
		}

		// The engine comes first and the sprite last, so the sprite's textures are released while
		// the engine still exists.
		vlk::VelkorEngine engine;
		WindSystem wind;
		vlk::Camera2D camera{ vlk::Vec2{ 0.0, 0.0 }, 1.0, vlk::CameraControl::None_ };
		Player drone{ wind, camera };
		SpriteAnimation sprite;
	};

	// TEST_F default-constructs its fixture, so asking for the recording renderer takes a class of
	// its own.
	class RecordedShadow : public Sprites
	{
	protected:
		RecordedShadow()
			: Sprites{ true }
		{}
	};

	/// The index into the pose's frames that CurrentFrame returned, found by texture ID.
	int Shown(SpriteAnimation& sprite)
	{
		// CurrentFrame can advance frameIndex, so this is not a plain read: calling Shown twice
		// may move the animation. The pose must exist in frames, or at() throws; -1 means that
		// none of its textures matched.
		const vlk::TextureRegion region = sprite.CurrentFrame();
		const auto& frames = sprite.frames.at(sprite.animationId);
		for (std::size_t i = 0; i < frames.size(); ++i)
		{
			if (frames[i].id() == region.texture.id())
			{
				return int(i);
			}
		}
		return -1;
	}
}

TEST_F(Sprites, ThePoseTableWithItsMiddleBandAndTheGround)
{
	fill(3);
	sprite.followInput = true;
	struct Case
	{
		double x, y;
		vlk::int32 pose;
	};
	// An axis counts only beyond 0.4 in either direction, and 0.4 itself is still neutral. So
	// (0.41, -0.4) is purely sideways, pose 4, and (0.4, -0.41) purely forward, pose 1. Two active
	// axes give the diagonals 5 to 8.
	const Case cases[] = {
		{ 0.0, 0.0, 0 },
		{ 0.0, -1.0, 1 },
		{ 0.0, 1.0, 2 },
		{ -1.0, 0.0, 3 },
		{ 1.0, 0.0, 4 },
		{ -0.5, -0.5, 5 },
		{ 0.5, -0.5, 6 },
		{ -0.5, 0.5, 7 },
		{ 0.5, 0.5, 8 },
		{ 0.4, -0.4, 0 },
		{ -0.4, 0.4, 0 },
		{ 0.41, -0.4, 4 },
		{ 0.4, -0.41, 1 },
	};
	for (const Case& c : cases)
	{
		sprite.Update(0.0, drone, vlk::Vec2{ c.x, c.y });
		EXPECT_EQ(sprite.animationId, c.pose) << c.x << " " << c.y;
	}

	// Landed with a stopped motor overrides the input, which would give pose 6 in the air.
	drone.groundState = GroundState::Landed;
	drone.motorState = MotorState::Stopped;
	sprite.Update(0.0, drone, vlk::Vec2{ 1.0, -1.0 });
	EXPECT_EQ(sprite.animationId, 9);
	EXPECT_EQ(sprite.frameIndex, 0) << "one frame";
	// Once the motor runs on the ground the neutral pose shows, still regardless of the input.
	drone.motorState = MotorState::Running;
	sprite.Update(0.0, drone, vlk::Vec2{ 1.0, -1.0 });
	EXPECT_EQ(sprite.animationId, 0);

	// Without followInput the pose changes only on the ground.
	sprite.followInput = false;
	drone.groundState = GroundState::Airborne;
	// This input would select pose 8 if it were followed.
	sprite.Update(0.0, drone, vlk::Vec2{ 1.0, 1.0 });
	EXPECT_EQ(sprite.animationId, 0);
}

TEST_F(Sprites, ThreeFramesPingPongAndOneFrameStays)
{
	fill(3);
	sprite.animating = true;
	std::vector<int> shown;
	for (int i = 0; i < 9; ++i)
	{
		sprite.Update(0.0, drone, vlk::Vec2{});
		shown.push_back(Shown(sprite));
	}
	// Frame 0 precedes the first update. The end frames are not repeated when the direction turns,
	// so three frames make a cycle of four: 1, 2, 1, 0.
	EXPECT_EQ(shown, (std::vector<int>{ 1, 2, 1, 0, 1, 2, 1, 0, 1 }));
	const vlk::TextureRegion region = sprite.CurrentFrame();
	EXPECT_EQ(region.size.x, 512.0f) << "frameScale 1";

	sprite.animationId = 9;
	for (int i = 0; i < 4; ++i)
	{
		// With a single frame there is nowhere to bounce to, so the index must not leave 0.
		sprite.Update(0.0, drone, vlk::Vec2{});
		EXPECT_EQ(Shown(sprite), 0);
	}

	// Not animating: the index runs on, saturates, and the last frame shows.
	sprite.animating = false;
	sprite.animationId = 1;
	// One call away from the largest int: the first read reaches INT_MAX and the second must stay
	// there, as another increment would overflow a signed value. An index beyond the pose's frames
	// shows the last one, here 2.
	sprite.frameIndex = INT_MAX - 1;
	EXPECT_EQ(Shown(sprite), 2);
	EXPECT_EQ(sprite.frameIndex, INT_MAX);
	EXPECT_EQ(Shown(sprite), 2);
	EXPECT_EQ(sprite.frameIndex, INT_MAX);

	// A pose without frames gives an empty region.
	sprite.animationId = 42;
	sprite.frameScale = 0.1;
	EXPECT_EQ(sprite.CurrentFrame().size.x, 0.0f);
}

TEST_F(Sprites, ShadowSetsDoubleTheirScaleAndHalveTheirTextures)
{
	fill(3);
	sprite.frameScale = 0.1;
	// Drops the calls logged so far, so the list below holds just those of the shadow build.
	Textures().calls.clear();
	PlayerShadow shadow;
	shadow.Build(sprite);
	ASSERT_EQ(shadow.sets.size(), 5u);
	// Doubling the scale while halving the frame keeps the drawn size: 512 * 0.1 and 32 * 1.6 are
	// both 51.2.
	const double scales[] = { 0.1, 0.2, 0.4, 0.8, 1.6 };
	for (std::size_t i = 0; i < 5; ++i)
	{
		EXPECT_DOUBLE_EQ(shadow.sets[i].frameScale, scales[i]);
		EXPECT_EQ(shadow.sets[i].frames.size(), 10u) << "every pose";
		EXPECT_EQ(shadow.sets[i].frames.at(4).size(), 1u) << "first frames only";
		EXPECT_FALSE(shadow.sets[i].animating);
	}
	std::vector<std::string> sizes;
	for (const std::string& call : Textures().calls)
	{
		if (call.starts_with("createRT "))
		{
			// The prefix is nine characters long, so the size runs from there to the next space.
			// Each size is kept once, in order of first appearance, since every pose repeats the
			// same ones.
			const std::string size = call.substr(9, call.find(' ', 9) - 9);
			if (std::find(sizes.begin(), sizes.end(), size) == sizes.end())
			{
				sizes.push_back(size);
			}
		}
	}
	// Each canvas, then the part of it kept: the frame with a border, the divided frame with the blur's reach.
	EXPECT_EQ(sizes, (std::vector<std::string>{ "768x768", "514x514", "384x384", "270x270", "192x192", "142x142",
						 "96x96", "78x78", "48x48", "46x46" }));
	// The first set keeps 512 + 2. The others keep the divided frame plus 14: 256 + 14 = 270, down
	// to 32 + 14 = 46.
	const vlk::int32 kept[] = { 514, 270, 142, 78, 46 };
	for (std::size_t i = 0; i < 5; ++i)
	{
		EXPECT_EQ(shadow.sets[i].frames.at(4).front().size(), (vlk::Point{ kept[i], kept[i] }));
	}

	// An empty drone builds five empty sets.
	SpriteAnimation none;
	// Building again replaces the earlier sets, so the count stays at five instead of growing to
	// ten.
	shadow.Build(none);
	EXPECT_EQ(shadow.sets.size(), 5u);
	EXPECT_TRUE(shadow.sets[0].frames.empty());
}

TEST_F(RecordedShadow, DrawPicksTheSetAndOffsetsScalesAndFadesByAltitude)
{
	// Shared ownership lets the test destroy the drone later; the shadow's reference does not keep
	// it alive.
	auto player = std::make_shared<Player>(wind, camera);
	PlayerShadow shadow;
	shadow.player = player;
	for (int i = 0; i < 5; ++i)
	{
		SpriteAnimation set;
		// Every set gets its own texture, so the drawn ID reveals which set was picked. A width of
		// 100 makes the scale easy to read off the quad.
		set.AddFrame(0, FakeFrame(vlk::Point{ 100, 100 }));
		shadow.sets.push_back(set);
	}
	struct Case
	{
		double altitude;
		std::size_t set;
		double offset, scale, alpha;
	};
	// The offset is altitude * 1.2 + 1, so 5 gives 7 and 200 gives 241. Scale and alpha shrink as
	// 1 / (altitude * 0.0008 + 1) and 1 / (altitude * 0.02 + 1): at 200 that is 1 / 1.16 and 1 /
	// 5. The pair 39.9 and 40 brackets the switch from set 0 to set 1.
	const Case cases[] = {
		{ 5.0, 0, 7.0, 0.996016, 0.909091 },
		{ 200.0, 4, 241.0, 0.862069, 0.2 },
		{ 39.9, 0, 48.88, 1 / (39.9 * 0.0008 + 1), 1 / (39.9 * 0.02 + 1) },
		{ 40.0, 1, 49.0, 1 / 1.032, 1 / 1.8 },
	};
	auto& recorder = static_cast<vlk::test::RecordingRenderer2D&>(*VELKOR_ENGINE(Renderer2D));
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.altitude);
		player->altitude = c.altitude;
		player->position = vlk::Vec2{ 10.0, 20.0 };
		recorder.calls.clear();
		shadow.Draw();
		const auto quads = recorder.callsOf(34);
		ASSERT_EQ(quads.size(), 1u);
		const vlk::test::RenderCall& quad = quads[0];
		EXPECT_EQ(quad.texture, shadow.sets[c.set].frames.at(0)[0].id());
		// Quad corners (x, y) x 4, UV rectangle, colour.
		const double cx = (quad.args[0] + quad.args[2] + quad.args[4] + quad.args[6]) / 4;
		// The mean of the four corners is the quad's centre, which does not depend on the scale.
		const double cy = (quad.args[1] + quad.args[3] + quad.args[5] + quad.args[7]) / 4;
		EXPECT_NEAR(cx, 10.0 + c.offset, 1e-3);
		EXPECT_NEAR(cy, 20.0 + c.offset, 1e-3);
		EXPECT_NEAR(quad.args[2] - quad.args[0], 100.0 * c.scale, 1e-3);
		EXPECT_NEAR(quad.args.back(), c.alpha, 1e-6);
		// The colour closes the argument list, so the fourth value from the end is red and the
		// last is alpha.
		EXPECT_EQ(quad.args[quad.args.size() - 4], 0.0f);
	}
	// Releases the last owner, after which Draw must neither draw nor touch the old drone.
	player.reset();
	recorder.calls.clear();
	shadow.Draw();
	EXPECT_TRUE(recorder.callsOf(34).empty()) << "the drone is gone";
}

TEST_F(Sprites, LoadsTheTwentyEightEmbeddedPicturesMipped)
{
	// The decoder is initialised before the embedded pictures are loaded.
	VELKOR_ENGINE(ImageDecoder)->init();
	Textures().calls.clear();
	sprite.LoadPlayerSprites(U"Hovrix/image/unit/player/");
	ASSERT_EQ(sprite.frames.size(), 10u);
	std::size_t total = 0;
	for (vlk::int32 id = 0; id <= 9; ++id)
	{
		const auto& frames = sprite.frames.at(id);
		// Nine poses of three frames and the single stopped one make 9 * 3 + 1 = 28.
		EXPECT_EQ(frames.size(), (id == 9) ? 1u : 3u) << id;
		for (const vlk::Texture& frame : frames)
		{
			EXPECT_EQ(frame.size(), (vlk::Point{ 512, 512 })) << id;
			++total;
		}
	}
	EXPECT_EQ(total, 28u);
	std::size_t mipped = 0;
	for (const std::string& call : Textures().calls)
	{
		// The log is matched by prefix, with the texture description written as its enum number,
		// so whatever follows in the entry is ignored.
		mipped += (call.starts_with("create 512x512 desc " + std::to_string(int(vlk::TextureDesc::Mipped))) ? 1 : 0);
	}
	EXPECT_EQ(mipped, 28u) << "every picture mipped";

	// Then a shadow set from the real first frames.
	PlayerShadow shadow;
	shadow.Build(sprite);
	EXPECT_EQ(shadow.sets[4].frames.at(9).size(), 1u);
}
