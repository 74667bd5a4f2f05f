/*
 * Drives a test renderer through its drawing calls and checks the command list that results: which
 * shader, texture and state changes are recorded, in what order, and how many indices a draw
 * carries. A test draws, calls flushRecorder() so that the pending draw reaches the list, and
 * compares recorded() with literal pairs of command type and value. r.flush() ends the whole frame
 * instead and leaves a freshly reset list of 46 commands, so stream comparisons need
 * flushRecorder(). Neighbouring primitives merge into one draw until something they depend on
 * changes, and many expected streams rest on that.
 */
#include <gtest/gtest.h>
#include <algorithm>
#include <limits>
#include <stdexcept>
#include "engine/geometry2d/Circle.hpp"
#include "engine/geometry2d/LineStyle.hpp"
#include "engine/geometry2d/Mat3x2.hpp"
#include "engine/geometry2d/Rect.hpp"
#include "engine/geometry2d/RoundRect.hpp"
#include "engine/geometry2d/SegmentCount.hpp"
#include "engine/geometry2d/TriangleIndex.hpp"
#include "support/TestRenderer2D.hpp"
#include "support/AssetIDs.hpp"

using namespace vlk;
using test::TestRenderer2D;

namespace
{
	const Float4 Red{ 1, 0, 0, 1 };

	using Pairs = std::vector<std::pair<uint32, int64>>;

	class Renderer2DBase : public ::testing::Test
	{
	protected:
		TestRenderer2D r;

		void SetUp() override { r.init(); }

		const Renderer2DCommandRecorder& rec() const { return r.getCommandRecorder(); }

		// Commands after the 46 of the reset, with the shader or texture value where they carry one.
		Pairs recorded() const
		{
			Pairs out;
			const auto& cmds = rec().getCommands();
			// The first 46 entries come from the reset, so a list holding nothing else gives an
			// empty result. If the reset gains or loses a command, this start and the size checks
			// against 46 below must change together.
			for (size_t i = 46; i < cmds.size(); ++i)
			{
				const uint32 type = uint32(cmds[i].type);
				// Signed and wider than the IDs, so that -1, the value of an unbound texture slot,
				// stays distinct from a real ID.
				int64 value = cmds[i].index;
				// Shader, texture and draw commands carry a position in a side list, which is
				// resolved here to the ID or index count. Other types keep the raw position: { 37,
				// 2 } means entry 2 of that command's own list, not texture 2.
				if (type == 30)
					value = rec().getVS(cmds[i].index);
				else if (type == 31)
					value = rec().getPS(cmds[i].index);
				else if (type >= 42 && type <= 49)
					value = rec().getPSTexture(type - 42, cmds[i].index);
				else if (type == 3)
					value = rec().getDraw(cmds[i].index);
				out.emplace_back(type, value);
			}
			return out;
		}

		// Closes the pending draw without running the frame, so the commands stay in the list for
		// recorded() to read. The const_cast is needed because rec() hands out a const reference.
		void flushRecorder() { const_cast<Renderer2DCommandRecorder&>(rec()).flush(); }
	};
}

TEST_F(Renderer2DBase, NothingToDrawRecordsNothing)
{
	// Three kinds of empty input: a line of zero width, a pie of zero angle and a polygon without
	// vertices. They must not even select a shader, hence the -1 checks below.
	r.addLine(LineStyle::SquareCap, { 0, 0 }, { 10, 0 }, 0.0f, { Red, Red });
	r.addCirclePie({ 0, 0 }, 10, 0, 0, Red, Red);
	r.addPolygon({}, {}, none, Red);
	flushRecorder();
	EXPECT_TRUE(recorded().empty());
	EXPECT_EQ(rec().getCurrentPS(), -1);
	EXPECT_EQ(rec().getCurrentVS(), -1);
}

TEST_F(Renderer2DBase, PixelShaderFollowsTheSlot)
{
	r.addLine(LineStyle::RoundDot, { 0, 0 }, { 10, 0 }, 2.0f, { Red, Red });
	r.addRect({ 0, 0, 5, 5 }, Red);
	r.addRect({ 0, 0, 5, 5 }, Red);
	r.addLine(LineStyle::SquareDot, { 0, 0 }, { 10, 0 }, 2.0f, { Red, Red });
	r.addLine(LineStyle::RoundCap, { 0, 0 }, { 10, 0 }, 2.0f, { Red, Red });
	flushRecorder();
	// The straight part takes 6 indices. With n the segment count for a half circle of radius 1,
	// half the line width, each of the two caps adds 3 * n - 3 indices, that is n - 1 triangles.
	const uint32 roundCap = 6 + 2 * (3 * detail::CircleArcSegmentCount(1.0f, 3.1415927f) - 3);
	// The vertex shader is bound once, and a pixel shader is recorded just where the kind of
	// primitive changes. The two rectangles share ShapePS and therefore one draw of 12 indices.
	EXPECT_EQ(recorded(),
		(Pairs{ { 30, TestRenderer2D::SpriteVS }, { 31, TestRenderer2D::RoundDotPS }, { 3, 6 },
			{ 31, TestRenderer2D::ShapePS }, { 3, 12 }, { 31, TestRenderer2D::SquareDotPS }, { 3, 6 },
			{ 31, TestRenderer2D::ShapePS }, { 3, roundCap } }));
}

TEST_F(Renderer2DBase, TexturedAndShadowSlotsBindPixelTextureZero)
{
	const Texture texture = test::WithID<Texture>(55);
	r.addTexturedRect(texture, { 0, 0, 4, 4 }, { 0, 0, 1, 1 }, Red);
	r.addRectShadow({ 0, 0, 4, 4 }, 2, Red, true);
	r.addCircleShadow(Circle(0, 0, 5), 2, Red);
	flushRecorder();
	// TexturePS serves the textured rectangle and both shadows, so it is recorded once. The
	// shadows read the same texture, 900, and merge into one draw of 54 + 162 = 216 indices.
	EXPECT_EQ(recorded(),
		(Pairs{ { 30, TestRenderer2D::SpriteVS }, { 31, TestRenderer2D::TexturePS }, { 42, 55 }, { 3, 6 }, { 42, 900 },
			{ 3, 54 + 9 * 18 } }));
	EXPECT_EQ(r.getBoxShadowTexture().id(), 900u);
}

TEST_F(Renderer2DBase, CustomPixelShaderStaysForTexturedSlots)
{
	r.setCustomPS(test::WithID<PixelShader>(77));
	r.addTexturedQuad(test::WithID<Texture>(56), { { 0, 0 }, { 1, 0 }, { 1, 1 }, { 0, 1 } }, { 0, 0, 1, 1 }, Red);
	r.addRect({ 0, 0, 1, 1 }, Red);
	flushRecorder();
	// With a custom shader set, switching from a textured quad to a plain rectangle changes
	// neither shader nor texture, so both land in one draw of 6 + 6 indices.
	EXPECT_EQ(recorded(), (Pairs{ { 30, TestRenderer2D::SpriteVS }, { 31, 77 }, { 42, 56 }, { 3, 12 } }));
	ASSERT_TRUE(r.getCustomPS());
	EXPECT_EQ(r.getCustomPS()->id(), 77u);

	// ID 0 clears the custom shader and records nothing.
	r.setCustomPS(test::WithID<PixelShader>(0));
	EXPECT_FALSE(r.getCustomPS());
	r.setCustomVS(test::WithID<VertexShader>(0));
	EXPECT_FALSE(r.getCustomVS());
	// The first flush already recorded the draw of 12, so the last two entries belong to this
	// rectangle: the return to ShapePS, then its 6 indices.
	r.addRect({ 0, 0, 1, 1 }, Red);
	flushRecorder();
	EXPECT_EQ(recorded().back(), (std::pair<uint32, int64>{ 3, 6 }));
	EXPECT_EQ(recorded()[recorded().size() - 2], (std::pair<uint32, int64>{ 31, TestRenderer2D::ShapePS }));
}

TEST_F(Renderer2DBase, RenderTargetUnbindsItsTextureFirst)
{
	const RenderTexture target = test::WithID<RenderTexture>(60);
	// The same ID, 60, is bound as a vertex texture here and as a pixel texture by the next call,
	// so making it the render target has to clear both stages.
	r.setVSTexture(3, test::WithID<Texture>(60));
	r.addTexturedRect(target, { 0, 0, 4, 4 }, { 0, 0, 1, 1 }, Red);
	r.setRenderTarget(target);
	EXPECT_EQ(rec().getCurrentPSTextures()[0], -1);
	EXPECT_EQ(rec().getCurrentVSTextures()[3], -1);
	r.addRect({ 0, 0, 1, 1 }, Red);
	flushRecorder();
	// The draw that read the texture, the unbinding flushed at once, then the target.
	EXPECT_EQ(recorded(),
		(Pairs{ { 30, TestRenderer2D::SpriteVS }, { 31, TestRenderer2D::TexturePS }, { 37, 1 }, { 42, 60 }, { 3, 6 },
			{ 37, 2 }, { 42, -1 }, { 29, 1 }, { 31, TestRenderer2D::ShapePS }, { 3, 6 } }));
	ASSERT_TRUE(r.getRenderTarget());
	EXPECT_EQ(r.getRenderTarget()->id(), 60u);
	// Resolves the { 37, 2 } of the stream above: entry 2 for vertex slot 3 is the unbinding.
	EXPECT_EQ(rec().getVSTexture(3, 2), -1);

	// A target that is bound nowhere flushes nothing extra.
	TestRenderer2D other;
	other.init();
	other.setRenderTarget(test::WithID<RenderTexture>(61));
	other.setRenderTarget(none);
	EXPECT_EQ(other.getCommandRecorder().getCommands().size(), 46u);
}

TEST_F(Renderer2DBase, FlushCountsDropsShadersAndResets)
{
	r.setCustomPS(test::WithID<PixelShader>(77));
	r.addRect({ 0, 0, 1, 1 }, Red);
	// Changing the colour multiplier splits the batch, and so does the custom vertex shader below.
	// Together they make three draws of 2, 8 and 1 triangles.
	r.setColorMul({ 0.5f, 0.5f, 0.5f, 1 });
	r.addRectFrame({ 0, 0, 4, 4 }, 0.0f, Red, Red);
	r.setCustomVS(test::WithID<VertexShader>(5));
	r.addNullVertices(3);
	r.flush();
	EXPECT_EQ(r.getStat().drawCalls, 3u);
	EXPECT_EQ(r.getStat().triangleCount, 2u + 8u + 1u);
	EXPECT_FALSE(r.getCustomPS());
	EXPECT_FALSE(r.getCustomVS());
	EXPECT_EQ(r.frames.size(), 1u);
	EXPECT_EQ(r.batchesClosed, 1);
	EXPECT_EQ(rec().getCommands().size(), 46u);
	// Colour state outlives the flush, whereas the custom shaders checked above are dropped by it.
	EXPECT_EQ(r.getColorMul(), Float4(0.5f, 0.5f, 0.5f, 1));
	r.resetStat();
	EXPECT_EQ(r.getStat().drawCalls, 0u);
}

TEST_F(Renderer2DBase, ThrowingExecutorStillLeavesAResetRecorder)
{
	r.setCustomPS(test::WithID<PixelShader>(77));
	r.addRect({ 0, 0, 1, 1 }, Red);
	// Makes the executor throw in the middle of flush(). The exception must reach the caller, yet
	// the recorder has to end up reset, with no resource kept alive and no custom shader left for
	// the next frame.
	r.throwInExecutor = true;
	EXPECT_THROW(r.flush(), std::runtime_error);
	EXPECT_EQ(rec().getCommands().size(), 46u);
	EXPECT_EQ(rec().keptAliveCount(), 0u);
	EXPECT_FALSE(r.getCustomPS());
}

TEST_F(Renderer2DBase, NullVerticesUseTheCurrentVertexShader)
{
	r.setCustomVS(test::WithID<VertexShader>(TestRenderer2D::FullscreenVS));
	r.addNullVertices(3);
	flushRecorder();
	// Command 4 draws without vertex data: recorded() shows its raw position 0 rather than a
	// count, and the batch is not asked for room.
	EXPECT_EQ(recorded(), (Pairs{ { 30, TestRenderer2D::FullscreenVS }, { 31, TestRenderer2D::ShapePS }, { 4, 0 } }));
	EXPECT_TRUE(r.batch.requests().empty());
}

TEST_F(Renderer2DBase, SlotsOutsideTheArraysAreIgnored)
{
	r.setSamplerState(ShaderStage::Pixel, 8, SamplerState::RepeatNearest);
	r.setSamplerState(ShaderStage::Vertex, 100, SamplerState::RepeatNearest);
	// Reading a slot outside the array gives ClampLinear, not the RepeatNearest that was just
	// passed in.
	EXPECT_EQ(r.getSamplerState(ShaderStage::Pixel, 8), SamplerState::ClampLinear);
	EXPECT_EQ(r.getSamplerState(ShaderStage::Vertex, 1000), SamplerState::ClampLinear);
	r.setPSTexture(8, test::WithID<Texture>(3));
	r.setVSTexture(9, test::WithID<Texture>(3));
	// A stage value that is neither Vertex nor Pixel is handled as Pixel, as the read on the next
	// line shows.
	r.setSamplerState(ShaderStage(7), 2, SamplerState::MirrorLinear);
	EXPECT_EQ(r.getSamplerState(ShaderStage::Pixel, 2), SamplerState::MirrorLinear);
	r.setPSTexture(1, test::WithID<Texture>(4));
	// Setting a texture and taking it away again before a draw cancels out. The one command left
	// is the sampler change on pixel slot 2.
	r.setPSTexture(1, none);
	flushRecorder();
	EXPECT_EQ(recorded(), (Pairs{ { 19, 1 } }));
}

TEST_F(Renderer2DBase, GettersReturnTheRecordersCurrentValues)
{
	r.setBlendState(BlendState::NoBlend);
	r.setRasterizerState(RasterizerState::WireframeCullNone);
	r.setScissorRect({ 1, 2, 3, 4 });
	r.setViewport(Rect{ 0, 0, 10, 10 });
	r.setLocalTransform(Mat3x2::Scale(2.0));
	r.setCameraTransform(Mat3x2::Translate(5, 5));
	r.setColorAdd({ 0.1f, 0, 0, 0 });
	EXPECT_EQ(r.getBlendState(), BlendState::NoBlend);
	EXPECT_EQ(r.getRasterizerState(), RasterizerState::WireframeCullNone);
	EXPECT_EQ(r.getScissorRect(), Rect(1, 2, 3, 4));
	EXPECT_EQ(r.getViewport(), Optional<Rect>(Rect{ 0, 0, 10, 10 }));
	EXPECT_EQ(r.getLocalTransform(), Mat3x2::Scale(2.0));
	EXPECT_EQ(r.getCameraTransform(), Mat3x2::Translate(5, 5));
	// The local scale of 2 decides this value; the camera's translation adds no scaling.
	EXPECT_FLOAT_EQ(r.getMaxScaling(), 2.0f);
	EXPECT_EQ(r.getColorAdd(), Float4(0.1f, 0, 0, 0));
	// Curves follow the scaling: a circle of radius 10 at scaling 2 has 24 segments.
	r.addCircle({ 0, 0 }, 10, Red, Red);
	// One vertex for each of the 24 segments plus one for the centre.
	EXPECT_EQ(r.batch.requests().back().vertexCount, 25u);
}

TEST_F(Renderer2DBase, ANonFiniteTransformDropsWhatIsDrawnUnderItUntilAFiniteOneReturns)
{
	const float nan = std::numeric_limits<float>::quiet_NaN();
	const float inf = std::numeric_limits<float>::infinity();
	// One matrix is broken in its scaling part, the other in its translation alone, so a check of
	// the scaling by itself would miss the second.
	for (const Mat3x2& bad : { Mat3x2{ nan, 0, 0, 1, 0, 0 }, Mat3x2{ 1, 0, 0, 1, inf, 0 } })
	{
		r.setLocalTransform(bad);
		r.addRect({ 0, 0, 5, 5 }, Red);
		r.addTexturedRect(test::WithID<Texture>(55), { 0, 0, 4, 4 }, { 0, 0, 1, 1 }, Red);
		r.addLine(LineStyle::SquareCap, { 0, 0 }, { 10, 0 }, 2.0f, { Red, Red });
		// Made finite again first, so that the camera matrix is the sole cause of the next drop.
		r.setLocalTransform(Mat3x2::Identity());
		// The camera's matrix counts the same way.
		r.setCameraTransform(bad);
		r.addRect({ 0, 0, 5, 5 }, Red);
		r.setCameraTransform(Mat3x2::Identity());
	}
	EXPECT_TRUE(r.batch.requests().empty()) << "no room was asked for";
	r.addRect({ 0, 0, 5, 5 }, Red);
	flushRecorder();
	const Pairs recordedPairs = recorded();
	ASSERT_FALSE(recordedPairs.empty());
	EXPECT_EQ(recordedPairs.back(), (std::pair<uint32, int64>{ 3, 6 })) << "only the last rectangle is drawn";
	// Looking at the last command alone would not show an earlier stray draw, so the draws are
	// counted too.
	EXPECT_EQ(std::count_if(recordedPairs.begin(), recordedPairs.end(), [](const auto& p) { return p.first == 3; }), 1);
	EXPECT_EQ(r.batch.requests().size(), 1u);
}
