// The command streams the neutral 2D renderer records for the fixed scenes when its batch hands out no room,
// compared byte for byte with tests/data/render-commands/stateonly_2d_<scene>.txt: only the state changes reach the
// list, so the files hold what a frame records without its draws.
//
// To rewrite the files after an intended change: VELKOR_UPDATE_GOLDENS=1 ctest --test-dir build -L render
// (or run test_render with --gtest_filter=StateOnlyCommandStreams.*), then review the diff.
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include "engine/core/engine/VelkorEngine.hpp"
#include "engine/render/IVelkorRenderer.hpp"
#include "engine/font/DrawableText.hpp"
#include "engine/font/Font.hpp"
#include "support/AssetIDs.hpp"
#include "support/CommandStreamDump.hpp"
#include "support/CommandStreamScenes.hpp"
#include "support/HeadlessDrawing.hpp"
#include "support/StateOnlyRenderer2D.hpp"

using namespace vlk;

namespace
{
	[[nodiscard]] VelkorEngine::FactoryTable StateOnlyTable()
	{
		VelkorEngine::FactoryTable table = detail::MakeFactoryTable(1);
		table[IVelkorRenderer2D::EngineSlot] =
			&test::MakeHeadlessComponent<IVelkorRenderer2D, test::StateOnlyRenderer2D>;
		return table;
	}

	/// The headless engine with the state-only renderer in the 2D slot, where the text drawing finds it.
	class StateOnlyCommandStreams : public ::testing::Test
	{
	protected:
		std::unique_ptr<VelkorEngine> engine = std::make_unique<VelkorEngine>(StateOnlyTable());

		test::CommandSceneResources resources;

		void SetUp() override
		{
			VELKOR_ENGINE(Renderer)->init();
			VELKOR_ENGINE(Renderer2D)->init();
			// The headless components make no IDs of their own: the scene's handles carry fixed ones.
			resources.texture = test::WithID<Texture>(501);
			resources.texture2 = test::WithID<Texture>(502);
			resources.target = test::WithID<RenderTexture>(503);
			resources.vs = test::WithID<VertexShader>(601);
			resources.ps = test::WithID<PixelShader>(602);
		}

		[[nodiscard]] static test::StateOnlyRenderer2D& renderer2D()
		{
			return dynamic_cast<test::StateOnlyRenderer2D&>(*VELKOR_ENGINE(Renderer2D));
		}

		[[nodiscard]] test::CommandStreamDump newDump() const
		{
			test::CommandStreamDump dump;
			dump.name(test::CommandStreamDump::Handle::Texture, 501, "texture");
			dump.name(test::CommandStreamDump::Handle::Texture, 502, "texture2");
			dump.name(test::CommandStreamDump::Handle::Texture, 503, "target");
			dump.name(test::CommandStreamDump::Handle::VertexShader, 601, "customVS");
			dump.name(test::CommandStreamDump::Handle::PixelShader, 602, "customPS");
			return dump;
		}

		/// The scene's frame, then a frame of one rectangle (what the reset carries into the next frame).
		template <class Draw>
		[[nodiscard]] std::string record(Draw&& draw) const
		{
			test::CommandStreamDump dump = newDump();
			test::StateOnlyRenderer2D& r = renderer2D();
			// A frame that only restores the start states, left out of the dump.
			test::scenes::RestoreDefaults(r);
			r.flush();
			r.resetStat();
			for (int frame = 0; frame < 2; ++frame)
			{
				if (frame == 0)
				{
					draw(r);
				}
				else
				{
					r.addRect(FloatRect{ 1, 2, 3, 4 }, test::scenes::White);
				}
				dump.heading("frame " + std::to_string(frame) + " 2d");
				dump.frame2D(r.getCommandRecorder(), {});
				r.flush();
				dump.stat("2d", r.getStat().drawCalls, r.getStat().triangleCount);
				r.resetStat();
			}
			return dump.text();
		}
	};
}

TEST_F(StateOnlyCommandStreams, ScenesMatchTheGoldenFiles)
{
	for (const test::CommandScene2D& scene : test::scenes::All2D())
	{
		const std::string text = record([&](IVelkorRenderer2D& r) { scene.draw(r, resources); });
		EXPECT_TRUE(test::MatchesGoldenCommands("stateonly_2d_" + std::string{ scene.name } + ".txt", text))
			<< "scene " << scene.name;
	}
}

TEST_F(StateOnlyCommandStreams, TextMatchesTheGoldenFile)
{
	const Font font{ FontMethod::SDF, 24, U"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf" };
	const std::string text = record([&](IVelkorRenderer2D&) {
		font(U"Velkor 2D").draw(10, 20, ColorF{ 1.0, 0.5, 0.25 });
		font(U"text").draw(TextStyle::Outline(0.2, ColorF{ 0.0 }), 10, 60);
	});
	EXPECT_TRUE(test::MatchesGoldenCommands("stateonly_2d_text.txt", text));
}
