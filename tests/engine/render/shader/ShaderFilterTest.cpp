/*
 * Runs the shader filters against recording test doubles and checks what they draw, which state
 * each draw carries and what they leave behind. Tests register fake textures, wrap the IDs in
 * handles, call DownSample or GaussianBlur and read the recorded rects. Calls that must be refused
 * go through one helper, which compares the renderer before and after. Some calls break two rules
 * at once, so the expected message also fixes the order of the checks.
 */
#include <gtest/gtest.h>
#include <functional>
#include "engine/core/Error.hpp"
#include "engine/render/2d/Graphics2D.hpp"
#include "engine/render/texture/RenderTexture.hpp"
#include "engine/render/shader/ShaderFilters.hpp"
#include "engine/render/texture/TextureRegion.hpp"
#include "support/RenderDoubles.hpp"

using namespace vlk;
using test::ExpectRect;
using test::FakeTexture;

namespace
{
	// The fake shader component's engine pixel shaders are 2000 + their index.
	constexpr int64 CopyPS = 2000, Blur5PS = 2001, Blur9PS = 2002, Blur13PS = 2003;

	// GoogleTest builds a new fixture for each test, so the draw list starts empty and draws()[0]
	// is the first draw of that test.
	class Filters : public ::testing::Test
	{
	protected:
		test::RenderTestEngine engine;

		RenderTexture target(const Point size)
		{
			return test::WithID<RenderTexture>(engine.textures().add(size, FakeTexture::Kind::Render));
		}

		Texture source(const Point size) { return test::WithID<Texture>(engine.textures().add(size)); }

		test::RecorderSnapshot snapshot() const { return test::RecorderSnapshot::Of(engine.renderer2D()); }

		const std::vector<test::LoggingRenderer2D::TexturedRect>& draws() const
		{
			return engine.renderer2D().texturedRects;
		}

		/// Runs f, expecting Error with the message, and checks that nothing was recorded.
		template <class Function>
		void expectRefused(Function f, const std::string& message)
		{
			// Only the 2D renderer is compared. Some of the callables create a texture on their
			// way to the refused call, and that must not count as a change.
			const test::RecorderSnapshot before = snapshot();
			// This local hides the draws() member, so the list is reached through the engine in
			// this function.
			const size_t draws = engine.renderer2D().texturedRects.size();
			try
			{
				f();
				ADD_FAILURE() << "no throw: " << message;
			}
			catch (const Error& e)
			{
				EXPECT_EQ(e.what().toUTF8(), message);
			}
			EXPECT_EQ(snapshot(), before);
			EXPECT_EQ(engine.renderer2D().texturedRects.size(), draws);
		}
	};
}

TEST_F(Filters, DownSampleChecksInOrder)
{
	const TextureRegion empty{ test::WithID<Texture>(0) };
	const RenderTexture none = test::WithID<RenderTexture>(0);
	const RenderTexture to = target({ 32, 32 });
	// Both arguments are null here; the message shows that the source is checked first.
	expectRefused([&] { Shader::DownSample(empty, none); }, "Shader::DownSample(): from.texture is empty");
	expectRefused(
		[&] {
			Shader::DownSample(TextureRegion{ source({ 8, 8 }) }, none);
		},
		"Shader::DownSample(): to is empty");
	// A texture cannot be read while it is also the render target, so this is refused before the
	// target is set.
	expectRefused([&] { Shader::DownSample(TextureRegion{ to }, to); }, "Shader::DownSample(): from.texture == to");
}

TEST_F(Filters, DownSampleDrawsTheRegionOverTheWholeTargetAndRestores)
{
	// Start from a state that is not the default. Otherwise a filter that reset the viewport and
	// shader, rather than putting the old ones back, would still pass.
	Graphics2D::Internal::SetViewport(Rect{ 5, 5, 10, 10 });
	Graphics2D::Internal::SetCustomPixelShader(test::WithID<PixelShader>(77));
	const test::RecorderSnapshot before = snapshot();

	const RenderTexture to = target({ 40, 30 });
	const Texture from = source({ 200, 100 });
	Shader::DownSample(from(50, 25, 100, 50), to);

	ASSERT_EQ(draws().size(), 1u);
	const auto& draw = draws()[0];
	// The 100 by 50 region is stretched to fill 40 by 30; its proportions are not kept.
	ExpectRect(draw.rect, { 0, 0, 40, 30 });
	// The region in texture coordinates: 50 / 200 and 25 / 100 give 0.25, while (50 + 100) / 200
	// and (25 + 50) / 100 give 0.75.
	ExpectRect(draw.uv, { 0.25f, 0.25f, 0.75f, 0.75f });
	EXPECT_EQ(draw.texture, from.id());
	EXPECT_EQ(draw.colors[0], Float4(1, 1, 1, 1));
	EXPECT_EQ(draw.state.renderTarget, static_cast<int64>(to.id()));
	// The small viewport set above would clip the result, so the draw needs one that covers the
	// target.
	EXPECT_EQ(draw.state.viewport, Optional<Rect>(Rect(0, 0, 40, 30)));
	// Without blending the result replaces the target's old pixels, including where the source is
	// transparent.
	EXPECT_EQ(draw.state.blend, BlendState::NoBlend);
	EXPECT_EQ(draw.state.rasterizer, RasterizerState::SolidCullNone);
	EXPECT_EQ(draw.state.psSamplers[0], SamplerState::ClampLinear);
	EXPECT_EQ(draw.state.customPS, CopyPS);

	EXPECT_EQ(snapshot(), before);
}

TEST_F(Filters, GaussianBlurChecksInOrder)
{
	const RenderTexture to = target({ 100, 100 });
	const RenderTexture none = test::WithID<RenderTexture>(0);
	const Texture image = source({ 400, 400 });
	expectRefused(
		[&] {
			Shader::GaussianBlur(TextureRegion{ test::WithID<Texture>(0) }, none, Vec2{ 1, 0 });
		},
		"Shader::GaussianBlur(): from.texture is empty");
	expectRefused(
		[&] {
			Shader::GaussianBlur(image(0, 0, 100, 100), none, Vec2{ 1, 0 });
		},
		"Shader::GaussianBlur(): to is empty");
	// A fraction of a pixel is a different size.
	expectRefused(
		[&] {
			Shader::GaussianBlur(image(0, 0, 100.5, 100), to, Vec2{ 1, 0 });
		},
		"Shader::GaussianBlur(): from.size != to.size()");
	expectRefused(
		[&] {
			// The sizes are equal by nature here, so only the identity check can refuse the call.
			Shader::GaussianBlur(TextureRegion{ to }, to, Vec2{ 1, 0 });
		},
		"Shader::GaussianBlur(): from.texture == to");
}

TEST_F(Filters, GaussianBlurKernelBySize)
{
	const RenderTexture to = target({ 64, 64 });
	const TextureRegion from{ source({ 64, 64 }) };
	struct Case
	{
		int32 size;
		int64 shader;
	};
	// Sizes other than 5 and 9 all end up at the 13 kernel. An unsupported size such as 7 or 0 is
	// neither refused nor rounded to a nearer kernel.
	for (const auto& c :
		{ Case{ 5, Blur5PS }, Case{ 9, Blur9PS }, Case{ 13, Blur13PS }, Case{ 7, Blur13PS }, Case{ 0, Blur13PS } })
	{
		Shader::GaussianBlur(from, to, Vec2{ 0, 1 }, c.size);
		// The list grows with each pass of the loop, so the newest draw is at the back.
		EXPECT_EQ(draws().back().state.customPS, c.shader) << c.size;
	}
}

TEST_F(Filters, GaussianBlurSetsTheTexelStepAndDirectionAndKeepsIt)
{
	Graphics2D::Internal::SetBlendState(BlendState::NoBlend);
	// Differs from the SolidCullNone that the filter draws with, so the final comparison proves
	// that the old state comes back.
	Graphics2D::Internal::SetRasterizerState(RasterizerState::WireframeCullBack);
	const test::RecorderSnapshot before = snapshot();

	const RenderTexture to = target({ 50, 25 });
	const TextureRegion from = source({ 200, 100 })(0, 0, 50, 25);
	Shader::GaussianBlur(from, to, Vec2{ 2, 0.5 }, 9);

	ASSERT_EQ(draws().size(), 1u);
	const auto& draw = draws()[0];
	// The first pair is the region's texture extent divided by its size in pixels: 0.25 / 50 =
	// 0.005, which is one texel of the 200 wide source, and 0.25 / 25 = 0.01 for the height of
	// 100. The second pair is the direction as passed, not normalised to length one.
	const Float4 expected{ (0.25f / 50.0f), (0.25f / 25.0f), 2.0f, 0.5f };
	EXPECT_EQ(draw.state.internal, expected);
	ExpectRect(draw.rect, { 0, 0, 50, 25 });
	ExpectRect(draw.uv, { 0, 0, 0.25f, 0.25f });
	EXPECT_EQ(draw.state.blend, BlendState::NoBlend);
	EXPECT_EQ(draw.state.rasterizer, RasterizerState::SolidCullNone);
	EXPECT_EQ(draw.state.viewport, Optional<Rect>(Rect(0, 0, 50, 25)));

	// Everything but the internal constant is restored.
	test::RecorderSnapshot after = snapshot();
	EXPECT_EQ(after.internal, expected);
	// Evens out the one field that is meant to differ, so that the comparison below covers all the
	// others.
	after.internal = before.internal;
	EXPECT_EQ(after, before);
}

TEST_F(Filters, TwoPassBlurRunsAcrossThenDown)
{
	const RenderTexture internal = target({ 32, 32 });
	const RenderTexture to = target({ 32, 32 });
	const Texture from = source({ 32, 32 });
	// The texture named internal holds the result between the passes: the first writes it and the
	// second reads it, so its old contents are lost.
	Shader::GaussianBlur(TextureRegion{ from }, internal, to, 5);
	ASSERT_EQ(draws().size(), 2u);
	EXPECT_EQ(draws()[0].texture, from.id());
	EXPECT_EQ(draws()[0].state.renderTarget, static_cast<int64>(internal.id()));
	EXPECT_EQ(draws()[0].state.internal, Float4(1 / 32.0f, 1 / 32.0f, 1, 0));
	EXPECT_EQ(draws()[1].texture, internal.id());
	EXPECT_EQ(draws()[1].state.renderTarget, static_cast<int64>(to.id()));
	// The step is the same as in the first pass, but the direction is now (0, 1).
	EXPECT_EQ(draws()[1].state.internal, Float4(1 / 32.0f, 1 / 32.0f, 0, 1));
	EXPECT_EQ(draws()[1].state.customPS, Blur5PS);
	ExpectRect(draws()[1].uv, { 0, 0, 1, 1 });
}

TEST_F(Filters, TwoPassBlurChecksBothPassesBeforeDrawing)
{
	const RenderTexture internal = target({ 32, 32 });
	const Texture from = source({ 32, 32 });
	// The first pass alone would be valid here. Only the second would read and write the same
	// texture, so its checks have to run before the first pass draws.
	expectRefused([&] { Shader::GaussianBlur(TextureRegion{ from }, internal, internal); },
		"Shader::GaussianBlur(): from.texture == to");
	expectRefused(
		[&] {
			// The sizes match for the first pass and differ for the second, 32 against 16.
			Shader::GaussianBlur(TextureRegion{ from }, internal, target({ 16, 16 }));
		},
		"Shader::GaussianBlur(): from.size != to.size()");
	expectRefused([&] { Shader::GaussianBlur(TextureRegion{ from }, internal, test::WithID<RenderTexture>(0)); },
		"Shader::GaussianBlur(): to is empty");
	// The first pass's own checks come first.
	expectRefused([&] { Shader::GaussianBlur(TextureRegion{ from }, test::WithID<RenderTexture>(0), internal); },
		"Shader::GaussianBlur(): to is empty");
}

TEST_F(Filters, OnTheHeadlessBackEndMisuseThrowsAsOnADeviceAndNothingIsDrawn)
{
	// The double now reports the headless kind, on which filters skip the drawing but not the
	// argument checks.
	engine.renderer().kind = RendererKind::Headless;
	const RenderTexture none = test::WithID<RenderTexture>(0);
	const RenderTexture internal = target({ 32, 32 });
	const RenderTexture to = target({ 32, 32 });
	const Texture from = source({ 32, 32 });
	const TextureRegion empty{ test::WithID<Texture>(0) };

	struct Case
	{
		std::function<void()> call;
		const char* message;
	};
	const Case cases[] = {
		{ [&] { Shader::DownSample(empty, to); }, "Shader::DownSample(): from.texture is empty" },
		{ [&] { Shader::DownSample(TextureRegion{ from }, none); }, "Shader::DownSample(): to is empty" },
		{ [&] { Shader::DownSample(TextureRegion{ to }, to); }, "Shader::DownSample(): from.texture == to" },
		{ [&] {
			 Shader::GaussianBlur(empty, to, Vec2{ 1, 0 });
		 },
			"Shader::GaussianBlur(): from.texture is empty" },
		{ [&] {
			 Shader::GaussianBlur(TextureRegion{ from }, none, Vec2{ 1, 0 });
		 },
			"Shader::GaussianBlur(): to is empty" },
		{ [&] {
			 // The small target is created when the callable runs, inside expectRefused, not when
			 // the table is built.
			 Shader::GaussianBlur(TextureRegion{ from }, target({ 16, 16 }), Vec2{ 1, 0 });
		 },
			"Shader::GaussianBlur(): from.size != to.size()" },
		{ [&] {
			 Shader::GaussianBlur(TextureRegion{ to }, to, Vec2{ 1, 0 });
		 },
			"Shader::GaussianBlur(): from.texture == to" },
		{ [&] { Shader::GaussianBlur(TextureRegion{ from }, internal, internal); },
			"Shader::GaussianBlur(): from.texture == to" },
		{ [&] { Shader::GaussianBlur(TextureRegion{ from }, internal, none); }, "Shader::GaussianBlur(): to is empty" },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.message);
		expectRefused(c.call, c.message);
	}

	// Arguments that pass the checks still draw nothing and change no state.
	const test::RecorderSnapshot before = snapshot();
	// DownSample has no size rule, so a 16 by 16 target for a 32 by 32 source is valid.
	Shader::DownSample(TextureRegion{ from }, target({ 16, 16 }));
	Shader::GaussianBlur(TextureRegion{ from }, to, Vec2{ 1, 0 });
	Shader::GaussianBlur(TextureRegion{ from }, internal, to);
	// This covers the whole test, as the refused calls above added no draws either.
	EXPECT_TRUE(draws().empty());
	EXPECT_EQ(snapshot(), before);
}
