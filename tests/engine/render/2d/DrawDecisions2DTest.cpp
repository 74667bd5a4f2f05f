// The drawing decisions the neutral flush makes for every back end: the pixel shader to bind (the twin without the
// additive colour where that draws the same) and the blend skip for opaque standard shapes.
#include <gtest/gtest.h>
#include <vector>
#include "engine/geometry2d/FloatRect.hpp"
#include "engine/geometry2d/LineStyle.hpp"
#include "engine/render/2d/CRenderer2DBase.hpp"
#include "support/AssetIDs.hpp"

using namespace vlk;

namespace
{
	const Float4 DecisionRed{ 1, 0, 0, 1 };

	/// Over the renderer's own vertex batch; the executor keeps the flags of each draw and null draw.
	class DecidingRenderer2D : public CRenderer2DBase
	{
	public:
		// Each id is distinct, so a failed comparison shows which shader was bound. The twins are
		// the pairs 201 and 206 for shapes and 204 and 207 for textures. The unnamed ids are set
		// in init(), and 203 is the one the round-dot line test expects.
		static constexpr int64 SpriteVS = 101, ShapePS = 201, TexturePS = 204, ShapeNoAddPS = 206,
							   TextureNoAddPS = 207;

		DecidingRenderer2D()
			: CRenderer2DBase{ Renderer2DCommandRecorder::ResetOrder::OpenGL }
		{}

		void init() override
		{
			setStandardShaders({ SpriteVS, 102, ShapePS, 202, 203, TexturePS, 205, ShapeNoAddPS, TextureNoAddPS });
			setBoxShadowTexture(test::WithID<Texture>(900));
		}

		std::vector<uint8> draws;

		std::vector<uint8> nullDraws;

		/// The pixel shader each draw and null draw binds.
		std::vector<int64> drawShaders;

		std::vector<int64> nullDrawShaders;

	protected:
		// Copies the decisions out while the frame is being executed. The lists are cleared first,
		// so after several flushes they hold the last frame only. Entry i of draws and of
		// drawShaders describes the same draw.
		void executeCommands(const Renderer2DCommandRecorder& commands) override
		{
			draws.clear();
			nullDraws.clear();
			drawShaders.clear();
			nullDrawShaders.clear();
			for (uint32 i = 0; i < commands.getDraws().size(); ++i)
			{
				draws.push_back(drawDecisions().draw(i).flags);
				drawShaders.push_back(drawDecisions().draw(i).pixelShader);
			}
			for (uint32 i = 0; i < commands.getNullDraws().size(); ++i)
			{
				nullDraws.push_back(drawDecisions().nullDraw(i).flags);
				nullDrawShaders.push_back(drawDecisions().nullDraw(i).pixelShader);
			}
		}
	};

	class DrawDecisions : public ::testing::Test
	{
	protected:
		DecidingRenderer2D r;

		void SetUp() override { r.init(); }
	};

	// The flags are separate bits that the tests combine with |, and 0 means the draw gets
	// neither.
	constexpr uint8 WithoutAdd = DrawDecisions2D::WithoutColorAdd;
	constexpr uint8 Opaque = DrawDecisions2D::Opaque;

	using R = DecidingRenderer2D;
}

// The blend state changes between the rects, so they stay three draws. The second has alpha 1 but
// already runs with NoBlend, so it does not get Opaque, and the third fails on its alpha of 0.5.
TEST_F(DrawDecisions, OpaqueShapesSkipBlendingAndTranslucentOnesDoNot)
{
	r.addRect(FloatRect{ 0, 0, 10, 10 }, DecisionRed);
	r.setBlendState(BlendState::NoBlend);
	r.addRect(FloatRect{ 0, 0, 10, 10 }, DecisionRed);
	r.setBlendState(BlendState::AlphaBlend);
	r.addRect(FloatRect{ 0, 0, 10, 10 }, Float4{ 1, 0, 0, 0.5f });
	r.flush();
	EXPECT_EQ(r.draws, (std::vector<uint8>{ WithoutAdd | Opaque, WithoutAdd, WithoutAdd }));
	EXPECT_EQ(r.drawShaders, (std::vector<int64>{ R::ShapeNoAddPS, R::ShapeNoAddPS, R::ShapeNoAddPS }));
}

TEST_F(DrawDecisions, OneTranslucentVertexKeepsTheWholeDrawBlended)
{
	// An alpha of 0.999 in one corner is enough: the flag covers the whole draw, so the first
	// rect, opaque by itself, loses the skip as well.
	const Float4 colors[4]{ DecisionRed, DecisionRed, Float4{ 1, 0, 0, 0.999f }, DecisionRed };
	r.addRect(FloatRect{ 0, 0, 10, 10 }, DecisionRed);
	r.addRect(FloatRect{ 0, 0, 10, 10 }, colors);
	r.flush();
	ASSERT_EQ(r.draws.size(), 1u) << "both rects fold into one draw";
	EXPECT_EQ(r.draws[0], WithoutAdd);
}

// The two flags are decided separately. Adding 0.25 to red needs the full shader but leaves alpha
// at 1, so only Opaque is set. Adding 0.25 to alpha clears both. With the add back at zero the
// twin returns, but the multiplied alpha is 1 * 0.5 = 0.5, so blending stays.
TEST_F(DrawDecisions, ColourStatesDecideTheTwinAndTheSkip)
{
	r.setColorAdd(Float4{ 0.25f, 0, 0, 0 });
	r.addRect(FloatRect{ 0, 0, 10, 10 }, DecisionRed);
	r.setColorAdd(Float4{ 0, 0, 0, 0.25f });
	r.addRect(FloatRect{ 0, 0, 10, 10 }, DecisionRed);
	r.setColorAdd(Float4{ 0, 0, 0, 0 });
	r.setColorMul(Float4{ 1, 1, 1, 0.5f });
	r.addRect(FloatRect{ 0, 0, 10, 10 }, DecisionRed);
	r.flush();
	EXPECT_EQ(r.draws, (std::vector<uint8>{ Opaque, 0, WithoutAdd }));
	EXPECT_EQ(r.drawShaders, (std::vector<int64>{ R::ShapePS, R::ShapePS, R::ShapeNoAddPS }));
}

TEST_F(DrawDecisions, TexturedDrawsTakeTheTwinButNeverSkipBlending)
{
	r.addTexturedRect(test::WithID<Texture>(77), FloatRect{ 0, 0, 10, 10 }, FloatRect{ 0, 0, 1, 1 }, DecisionRed);
	// Null vertices come without a texture, so they take the twin of the shape shader and land in
	// the null draw list.
	r.addNullVertices(3);
	r.flush();
	EXPECT_EQ(r.draws, (std::vector<uint8>{ WithoutAdd }));
	EXPECT_EQ(r.nullDraws, (std::vector<uint8>{ WithoutAdd }));
	EXPECT_EQ(r.drawShaders, (std::vector<int64>{ R::TextureNoAddPS }));
	EXPECT_EQ(r.nullDrawShaders, (std::vector<int64>{ R::ShapeNoAddPS }));
}

TEST_F(DrawDecisions, OnlyTheStandardShapeAndTextureShadersHaveTwins)
{
	// A custom pixel shader, the round-dot shader and the standard ones under an additive colour draw as recorded.
	r.setCustomPS(test::WithID<PixelShader>(300));
	r.addRect(FloatRect{ 0, 0, 10, 10 }, DecisionRed);
	// The custom shader has to go first, or the line and the textured rect would be drawn with 300
	// too.
	r.setCustomPS(none);
	r.addLine(LineStyle::RoundDot, { 0, 0 }, { 10, 0 }, 2.0f, { DecisionRed, DecisionRed });
	r.setColorAdd(Float4{ 0, 0.5f, 0, 0 });
	r.addTexturedRect(test::WithID<Texture>(77), FloatRect{ 0, 0, 10, 10 }, FloatRect{ 0, 0, 1, 1 }, DecisionRed);
	r.flush();
	EXPECT_EQ(r.drawShaders, (std::vector<int64>{ 300, 203, R::TexturePS }));
	EXPECT_EQ(r.draws, (std::vector<uint8>{ 0, 0, 0 }));
}

TEST_F(DrawDecisions, TheAdditiveColourCarriesIntoTheNextFrame)
{
	r.setColorAdd(Float4{ 0.5f, 0, 0, 0 });
	r.addRect(FloatRect{ 0, 0, 10, 10 }, DecisionRed);
	r.flush();
	// No setColorAdd in this frame: the missing WithoutAdd flag can only come from the colour kept
	// across the flush. The add has alpha 0, so the rect still counts as opaque.
	r.addRect(FloatRect{ 0, 0, 10, 10 }, DecisionRed);
	r.flush();
	EXPECT_EQ(r.draws, (std::vector<uint8>{ Opaque })) << "the kept add is recorded again at the frame's start";
}
