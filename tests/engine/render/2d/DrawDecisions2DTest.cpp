// The drawing decisions the neutral flush makes for every back end: the twin without the additive colour and the
// blend skip for opaque standard shapes.
#include <gtest/gtest.h>
#include <vector>
#include "engine/geometry2d/FloatRect.hpp"
#include "engine/render/2d/CRenderer2DBase.hpp"
#include "support/AssetIDs.hpp"

using namespace vlk;

namespace
{
	const Float4 Red{ 1, 0, 0, 1 };

	/// Over the renderer's own vertex batch; the executor keeps the flags of each draw and null draw.
	class DecidingRenderer2D : public CRenderer2DBase
	{
	public:
		static constexpr int64 SpriteVS = 101, ShapePS = 201, TexturePS = 204;

		DecidingRenderer2D()
			: CRenderer2DBase{ Renderer2DCommandRecorder::ResetOrder::OpenGL }
		{}

		void init() override
		{
			setStandardShaders({ SpriteVS, 102, ShapePS, 202, 203, TexturePS, 205 });
			setBoxShadowTexture(test::WithID<Texture>(900));
		}

		std::vector<uint8> draws;

		std::vector<uint8> nullDraws;

	protected:
		void executeCommands(const Renderer2DCommandRecorder& commands) override
		{
			draws.clear();
			nullDraws.clear();
			for (uint32 i = 0; i < commands.getDraws().size(); ++i)
			{
				draws.push_back(drawDecisions().draw(i));
			}
			for (uint32 i = 0; i < commands.getNullDraws().size(); ++i)
			{
				nullDraws.push_back(drawDecisions().nullDraw(i));
			}
		}
	};

	class DrawDecisions : public ::testing::Test
	{
	protected:
		DecidingRenderer2D r;

		void SetUp() override { r.init(); }
	};

	constexpr uint8 WithoutAdd = DrawDecisions2D::WithoutColorAdd;
	constexpr uint8 Opaque = DrawDecisions2D::Opaque;
}

TEST_F(DrawDecisions, OpaqueShapesSkipBlendingAndTranslucentOnesDoNot)
{
	r.addRect(FloatRect{ 0, 0, 10, 10 }, Red);
	r.setBlendState(BlendState::NoBlend);
	r.addRect(FloatRect{ 0, 0, 10, 10 }, Red);
	r.setBlendState(BlendState::AlphaBlend);
	r.addRect(FloatRect{ 0, 0, 10, 10 }, Float4{ 1, 0, 0, 0.5f });
	r.flush();
	EXPECT_EQ(r.draws, (std::vector<uint8>{ WithoutAdd | Opaque, WithoutAdd, WithoutAdd }));
}

TEST_F(DrawDecisions, OneTranslucentVertexKeepsTheWholeDrawBlended)
{
	const Float4 colors[4]{ Red, Red, Float4{ 1, 0, 0, 0.999f }, Red };
	r.addRect(FloatRect{ 0, 0, 10, 10 }, Red);
	r.addRect(FloatRect{ 0, 0, 10, 10 }, colors);
	r.flush();
	ASSERT_EQ(r.draws.size(), 1u) << "both rects fold into one draw";
	EXPECT_EQ(r.draws[0], WithoutAdd);
}

TEST_F(DrawDecisions, ColourStatesDecideTheTwinAndTheSkip)
{
	r.setColorAdd(Float4{ 0.25f, 0, 0, 0 });
	r.addRect(FloatRect{ 0, 0, 10, 10 }, Red);
	r.setColorAdd(Float4{ 0, 0, 0, 0.25f });
	r.addRect(FloatRect{ 0, 0, 10, 10 }, Red);
	r.setColorAdd(Float4{ 0, 0, 0, 0 });
	r.setColorMul(Float4{ 1, 1, 1, 0.5f });
	r.addRect(FloatRect{ 0, 0, 10, 10 }, Red);
	r.flush();
	EXPECT_EQ(r.draws, (std::vector<uint8>{ Opaque, 0, WithoutAdd }));
}

TEST_F(DrawDecisions, TexturedDrawsTakeTheTwinButNeverSkipBlending)
{
	r.addTexturedRect(test::WithID<Texture>(77), FloatRect{ 0, 0, 10, 10 }, FloatRect{ 0, 0, 1, 1 }, Red);
	r.addNullVertices(3);
	r.flush();
	EXPECT_EQ(r.draws, (std::vector<uint8>{ WithoutAdd }));
	EXPECT_EQ(r.nullDraws, (std::vector<uint8>{ WithoutAdd }));
}

TEST_F(DrawDecisions, TheAdditiveColourCarriesIntoTheNextFrame)
{
	r.setColorAdd(Float4{ 0.5f, 0, 0, 0 });
	r.addRect(FloatRect{ 0, 0, 10, 10 }, Red);
	r.flush();
	r.addRect(FloatRect{ 0, 0, 10, 10 }, Red);
	r.flush();
	EXPECT_EQ(r.draws, (std::vector<uint8>{ Opaque })) << "the kept add is recorded again at the frame's start";
}
