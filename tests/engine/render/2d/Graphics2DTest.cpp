/*
 * Calls the Graphics2D functions and the scoped guards on a test engine, then reads the current
 * values back from the command recorder behind its renderer. The fixture owns the engine, so each
 * test starts from the default state. A guard sets its values when constructed and puts the
 * earlier ones back when destroyed; the inner braces in the tests end that lifetime so both sides
 * can be checked. Some tests also look at what the renderer double logged, to see whether a call
 * got that far.
 */
#include <gtest/gtest.h>
#include "engine/render/2d/Graphics2D.hpp"
#include "engine/render/texture/RenderTexture.hpp"
#include "engine/render/2d/ScopedColor2D.hpp"
#include "engine/render/2d/ScopedCustomShader2D.hpp"
#include "engine/render/2d/ScopedRenderStates2D.hpp"
#include "engine/render/2d/ScopedRenderTarget2D.hpp"
#include "engine/render/2d/ScopedViewport2D.hpp"
#include "support/RenderDoubles.hpp"
#include "support/RecorderSnapshot.hpp"

using namespace vlk;
namespace G = Graphics2D::Internal;

namespace
{
	class Graphics : public ::testing::Test
	{
	protected:
		test::RenderTestEngine engine;

		const Renderer2DCommandRecorder& rec() const { return engine.recorder(); }

		test::RecorderSnapshot snapshot() const { return test::RecorderSnapshot::Of(engine.renderer2D()); }

		// Registers a fake texture of the given size and wraps the id it gets. The size has to be
		// known to the engine's texture double, because the render target tests expect it back as
		// target size and viewport.
		RenderTexture renderTexture(const Point size)
		{
			return test::WithID<RenderTexture>(engine.textures().add(size, test::FakeTexture::Kind::Render));
		}
	};
}

// Slots 0 to 7 exist. A set on slot 8 or 100 is dropped and a get answers ClampLinear, both
// without reaching the renderer, which the empty call log proves.
TEST_F(Graphics, SamplerSlotsFromEightAreNotAsked)
{
	G::SetSamplerState(ShaderStage::Pixel, 8, SamplerState::RepeatNearest);
	G::SetSamplerState(ShaderStage::Vertex, 100, SamplerState::RepeatNearest);
	EXPECT_EQ(G::GetSamplerState(ShaderStage::Pixel, 8), SamplerState::ClampLinear);
	EXPECT_TRUE(engine.renderer2D().samplerCalls.empty());

	G::SetSamplerState(ShaderStage::Pixel, 7, SamplerState::RepeatNearest);
	EXPECT_EQ(G::GetSamplerState(ShaderStage::Pixel, 7), SamplerState::RepeatNearest);
	EXPECT_EQ(rec().getCurrentPSSamplerState(7), SamplerState::RepeatNearest);
	// Stage 1 is the pixel stage, followed by the slot. The read through rec() is not in the log
	// because it goes straight to the recorder.
	EXPECT_EQ(engine.renderer2D().samplerCalls, (std::vector<std::string>{ "set 1 7", "get 1 7" }));
}

TEST_F(Graphics, SDFThresholdsAreAdjusted)
{
	G::SetSDFParametersAdjusted({ Float4{ 0.5f, 0.2f, 3, 4 }, Float4{ 1, 0, 0, 1 }, Float4{ 0, 1, 0, 1 } });
	const auto& sdf = rec().getCurrentSDFParameters();
	EXPECT_FLOAT_EQ(sdf[0].x, 0.5f);
	// The adjusted setter changes y only: 0.35 is halfway between the 0.2 passed in and 0.5. The
	// plain setter below stores 0.2 as it is.
	EXPECT_FLOAT_EQ(sdf[0].y, 0.35f);
	EXPECT_EQ(sdf[0].z, 3.0f);
	EXPECT_EQ(sdf[0].w, 4.0f);
	EXPECT_EQ(sdf[1], Float4(1, 0, 0, 1));
	EXPECT_EQ(sdf[2], Float4(0, 1, 0, 1));

	G::SetSDFParameters({ Float4{ 0.5f, 0.2f, 0, 0 }, Float4{}, Float4{} });
	EXPECT_FLOAT_EQ(rec().getCurrentSDFParameters()[0].y, 0.2f);
}

TEST_F(Graphics, RenderTargetSizeIsTheTexturesOrTheScenes)
{
	// A size unlike the double's default of 800 by 600, so the result must come from the scene and
	// not from a constant.
	engine.renderer().sceneSize = Point{ 640, 360 };
	EXPECT_EQ(Graphics2D::GetRenderTargetSize(), Point(640, 360));
	G::SetRenderTarget(renderTexture({ 256, 128 }));
	EXPECT_EQ(Graphics2D::GetRenderTargetSize(), Point(256, 128));
	G::SetRenderTarget(none);
	EXPECT_EQ(Graphics2D::GetRenderTargetSize(), Point(640, 360));
}

TEST_F(Graphics, PublicFunctionsReadTheRenderer)
{
	Graphics2D::SetScissorRect(Rect{ 1, 2, 3, 4 });
	EXPECT_EQ(Graphics2D::GetScissorRect(), Rect(1, 2, 3, 4));
	G::SetColorMul(Float4{ 0.5f, 0.5f, 0.5f, 1 });
	G::SetColorAdd(Float4{ 0.25f, 0, 0, 0 });
	EXPECT_EQ(Graphics2D::GetColorMul(), Float4(0.5f, 0.5f, 0.5f, 1));
	EXPECT_EQ(Graphics2D::GetColorAdd(), Float4(0.25f, 0, 0, 0));
	G::SetLocalTransform(Mat3x2::Scale(2));
	G::SetCameraTransform(Mat3x2::Scale(3));
	EXPECT_EQ(Graphics2D::GetLocalTransform(), Mat3x2::Scale(2));
	EXPECT_EQ(Graphics2D::GetCameraTransform(), Mat3x2::Scale(3));
	// The local scale of 2 and the camera scale of 3 multiply to 6.
	EXPECT_FLOAT_EQ(Graphics2D::GetMaxScaling(), 6.0f);
	G::SetInternalPSConstants(Float4{ 1, 2, 3, 4 });
	EXPECT_EQ(rec().getCurrentInternalPSConstant(), Float4(1, 2, 3, 4));
}

TEST_F(Graphics, ScopedRenderTargetSetsTheWholeTargetAsViewport)
{
	const RenderTexture rt = renderTexture({ 256, 128 });
	// The viewport must be empty at the start, otherwise the last check could not tell a restored
	// empty viewport from one left at the target's size.
	ASSERT_FALSE(rec().getCurrentViewport());
	{
		const ScopedRenderTarget2D target{ rt };
		ASSERT_TRUE(rec().getCurrentRenderTarget());
		EXPECT_EQ(rec().getCurrentRenderTarget()->id(), rt.id());
		EXPECT_EQ(rec().getCurrentViewport(), Optional<Rect>(Rect(0, 0, 256, 128)));
		{
			// None is the scene, with a viewport of the scene's size.
			const ScopedRenderTarget2D scene{ none };
			EXPECT_FALSE(rec().getCurrentRenderTarget());
			EXPECT_EQ(rec().getCurrentViewport(), Optional<Rect>(Rect(0, 0, 800, 600)));
		}
		// The inner guard puts back the outer guard's target and viewport, not the scene's, so
		// guards nest as long as they are destroyed in reverse order.
		EXPECT_EQ(rec().getCurrentRenderTarget()->id(), rt.id());
		EXPECT_EQ(rec().getCurrentViewport(), Optional<Rect>(Rect(0, 0, 256, 128)));
	}
	EXPECT_FALSE(rec().getCurrentRenderTarget());
	EXPECT_FALSE(rec().getCurrentViewport());
}

TEST_F(Graphics, ScopedColoursAndViewport)
{
	{
		// The first number goes to red, green and blue, the second to alpha.
		const ScopedColorMul2D mul{ 0.5, 1 };
		const ScopedColorAdd2D add{ ColorF{ 0.25, 0.5, 0.75, 0 } };
		const ScopedViewport2D viewport{ 10, 20, Point{ 30, 40 } };
		EXPECT_EQ(rec().getCurrentColorMul(), Float4(0.5f, 0.5f, 0.5f, 1));
		EXPECT_EQ(rec().getCurrentColorAdd(), Float4(0.25f, 0.5f, 0.75f, 0));
		EXPECT_EQ(rec().getCurrentViewport(), Optional<Rect>(Rect(10, 20, 30, 40)));
	}
	EXPECT_EQ(rec().getCurrentColorMul(), Float4(1, 1, 1, 1));
	EXPECT_EQ(rec().getCurrentColorAdd(), Float4(0, 0, 0, 0));
	EXPECT_FALSE(rec().getCurrentViewport());
}

// With only a blend state given, the guard leaves the rasterizer and the samplers alone, so
// changes made to them inside the scope outlive it.
TEST_F(Graphics, OneArgumentRenderStatesRestoreTheBlendStateOnly)
{
	{
		const ScopedRenderStates2D states{ BlendState::NoBlend };
		EXPECT_EQ(rec().getCurrentBlendState(), BlendState::NoBlend);
		G::SetRasterizerState(RasterizerState::WireframeCullNone);
		G::SetSamplerState(ShaderStage::Pixel, 0, SamplerState::RepeatNearest);
	}
	EXPECT_EQ(rec().getCurrentBlendState(), BlendState::AlphaBlend);
	EXPECT_EQ(rec().getCurrentRasterizerState(), RasterizerState::WireframeCullNone);
	EXPECT_EQ(rec().getCurrentPSSamplerState(0), SamplerState::RepeatNearest);
}

TEST_F(Graphics, ThreeArgumentRenderStatesAlsoRestoreRasterizerAndPixelSamplerZero)
{
	// Differs from the ClampLinear default, so putting back the default instead of the saved value
	// would fail below.
	G::SetSamplerState(ShaderStage::Pixel, 0, SamplerState::MirrorLinear);
	{
		// The sampler and the rasterizer state may come in either order; the nest of six guards
		// below passes them the other way round.
		const ScopedRenderStates2D states{ BlendState::NoBlend, SamplerState::ClampNearest,
			RasterizerState::SolidCullBack };
		EXPECT_EQ(rec().getCurrentRasterizerState(), RasterizerState::SolidCullBack);
		EXPECT_EQ(rec().getCurrentPSSamplerState(0), SamplerState::ClampNearest);
		G::SetSamplerState(ShaderStage::Pixel, 1, SamplerState::RepeatNearest);
	}
	EXPECT_EQ(rec().getCurrentBlendState(), BlendState::AlphaBlend);
	EXPECT_EQ(rec().getCurrentRasterizerState(), RasterizerState::SolidCullNone);
	EXPECT_EQ(rec().getCurrentPSSamplerState(0), SamplerState::MirrorLinear);
	EXPECT_EQ(rec().getCurrentPSSamplerState(1), SamplerState::RepeatNearest) << "not saved, so not restored";
}

TEST_F(Graphics, NestOfAllSixGuardsLeavesEveryValueAsBefore)
{
	// A state that differs from the start one, so a guard that restores defaults would show.
	G::SetBlendState(BlendState::NoBlend);
	G::SetViewport(Rect{ 1, 1, 50, 50 });
	G::SetColorMul(Float4{ 0.9f, 0.8f, 0.7f, 1 });
	G::SetCustomPixelShader(test::WithID<PixelShader>(42));
	G::SetRenderTarget(renderTexture({ 32, 32 }));
	const test::RecorderSnapshot before = snapshot();
	{
		const ScopedRenderStates2D states{ BlendState::AlphaBlend, RasterizerState::WireframeCullBack,
			SamplerState::RepeatNearest };
		// The target guard that follows sets a viewport too. Destruction runs in reverse, so it
		// puts back this empty viewport first, and then this guard returns to the rect of 50 by
		// 50.
		const ScopedViewport2D viewport{ none };
		const ScopedRenderTarget2D target{ renderTexture({ 64, 16 }) };
		const ScopedColorMul2D mul{ ColorF{ 0.1 } };
		const ScopedColorAdd2D add{ 0.2, 0.3 };
		const ScopedCustomShader2D shader{ test::WithID<PixelShader>(43) };
		// Without a visible change here, the equality after the scope would prove nothing.
		EXPECT_NE(snapshot(), before);
		// A change undone before a draw is not recorded at all. Drawing inside the scope makes the
		// guards' values part of the frame, so they have to be set back by real changes.
		engine.renderer2D().addRect(FloatRect{ 0, 0, 4, 4 }, Float4{ 1, 1, 1, 1 });
	}
	EXPECT_EQ(snapshot(), before);
}

TEST_F(Graphics, CustomShaderGuardRestoresAnEmptyShader)
{
	{
		const ScopedCustomShader2D shader{ test::WithID<PixelShader>(7) };
		ASSERT_TRUE(G::GetCustomPixelShader());
		EXPECT_EQ(G::GetCustomPixelShader()->id(), 7u);
	}
	// No custom shader was set before the guard, so restoring means going back to none, not
	// keeping shader 7.
	EXPECT_FALSE(G::GetCustomPixelShader());
}

TEST_F(Graphics, FlushDropsTheCustomShaders)
{
	G::SetCustomPixelShader(test::WithID<PixelShader>(11));
	G::SetCustomVertexShader(test::WithID<VertexShader>(12));
	engine.renderer2D().addRect(FloatRect{ 0, 0, 4, 4 }, Float4{ 1, 1, 1, 1 });
	Graphics2D::Flush();
	EXPECT_FALSE(G::GetCustomPixelShader());
	EXPECT_FALSE(engine.renderer2D().getCustomVS());
	EXPECT_EQ(engine.renderer2D().frames.size(), 1u);
}

TEST_F(Graphics, ConstantBufferRecordsAnUpload)
{
	// 32 bytes hold exactly the two Float4 values uploaded below.
	const ConstantBufferBase buffer{ 32 };
	const Float4 data[2] = { Float4{ 1, 2, 3, 4 }, Float4{ 5, 6, 7, 8 } };
	G::SetConstantBuffer(ShaderStage::Pixel, 2, buffer, data, 2);
	engine.renderer2D().addRect(FloatRect{ 0, 0, 4, 4 }, Float4{ 1, 1, 1, 1 });
	// Flushes the recorder alone, so its commands can still be read afterwards. The cast is needed
	// because rec() only hands out a const reference.
	const_cast<Renderer2DCommandRecorder&>(rec()).flush();
	const Renderer2DConstantBufferCommand& cb = rec().getConstantBuffer(0);
	EXPECT_EQ(cb.stage, 1u);
	EXPECT_EQ(cb.slot, 2u);
	EXPECT_EQ(cb.count, 2u);
	EXPECT_EQ(cb.buffer, buffer._detail());
	// The offset counts Float4 values from the start of the recorder's shared constant data, so
	// [1] is the second value of this upload.
	EXPECT_EQ(rec().getConstantData(cb.offset)[1], Float4(5, 6, 7, 8));
}
