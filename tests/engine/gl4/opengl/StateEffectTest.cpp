// The state objects' effects on a real context, read back with glGet*: every table row, culling, samplers and units.
#include "GLFrameTest.hpp"
#include "engine/geometry2d/RectF.hpp"
#include "engine/render/texture/Texture.hpp"
#include "engine/render/texture/TextureRegion.hpp"
#include "engine/render/gl4/GL4BlendState.hpp"
#include "engine/render/gl4/GL4DepthStencilState.hpp"
#include "engine/render/gl4/GL4RasterizerState.hpp"
#include "engine/render/gl4/GL4SamplerState.hpp"
#include "gl4/GLCallCounter.hpp"

namespace vlk
{
	namespace
	{
		// Fixture for tests that call the renderer's state objects directly and then ask OpenGL
		// what it holds.
		class GLStates : public test::GLFrameTest
		{
		protected:
			void TearDown() override
			{
				// The tests apply states behind the recorder's back: put the renderer's objects back to the 2D defaults.
				gl.renderer().getBlendState()->apply(BlendState::AlphaBlend);
				gl.renderer().getRasterizerState()->apply(RasterizerState::SolidCullNone);
				gl.renderer().getDepthStencilState()->apply(DepthStencilState::Default2D);
				// The base class tears down last, so that its work already runs with the default
				// states in place.
				test::GLFrameTest::TearDown();
			}
		};

		// Starts from -1 because OpenGL leaves the output alone when it rejects a query; a failed
		// query then does not look like a real 0, which is also the value of GL_ZERO.
		[[nodiscard]] GLint Integer(const GLenum name)
		{
			GLint value = -1;
			glGetIntegerv(name, &value);
			return value;
		}

		[[nodiscard]] GLint SamplerInteger(const GLuint sampler, const GLenum name)
		{
			GLint value = -1;
			glGetSamplerParameteriv(sampler, name, &value);
			return value;
		}

		// The sampler binding is reported for the active unit, so this has to switch units, and it
		// leaves the asked unit active. The caller sets GL_TEXTURE0 again when it has finished.
		[[nodiscard]] GLuint SamplerAt(const GLenum unit)
		{
			glActiveTexture(GL_TEXTURE0 + unit);
			return GLuint(Integer(GL_SAMPLER_BINDING));
		}
	}

	TEST_F(GLStates, BlendFieldsReachOpenGL)
	{
		GL4BlendState& blend = *gl.renderer().getBlendState();
		// Indexed by the numeric value of Blend. Entry 0 is a filler, as the loop starts at 1, and
		// values 12 and 13 are expected to come out as GL_ZERO.
		const GLenum factors[] = { GL_ZERO, GL_ZERO, GL_ONE, GL_SRC_COLOR, GL_ONE_MINUS_SRC_COLOR, GL_SRC_ALPHA,
			GL_ONE_MINUS_SRC_ALPHA, GL_DST_ALPHA, GL_ONE_MINUS_DST_ALPHA, GL_DST_COLOR, GL_ONE_MINUS_DST_COLOR,
			GL_SRC_ALPHA_SATURATE, GL_ZERO, GL_ZERO, GL_CONSTANT_COLOR, GL_ONE_MINUS_CONSTANT_COLOR, GL_SRC1_COLOR,
			GL_ONE_MINUS_SRC1_COLOR, GL_SRC1_ALPHA, GL_ONE_MINUS_SRC1_ALPHA };
		for (uint32 value = 1; value < 20; ++value)
		{
			const Blend factor = Blend(value);
			// The factor under test goes to source colour and destination alpha, with fixed
			// factors in the other two places, so swapped arguments show up. For value 5,
			// GL_SRC_ALPHA must appear in exactly those two places.
			blend.apply(BlendState{ true, factor, Blend::Zero, BlendOp::Add, Blend::One, factor });
			EXPECT_EQ(GLenum(Integer(GL_BLEND_SRC_RGB)), factors[value]) << value;
			EXPECT_EQ(GLenum(Integer(GL_BLEND_DST_ALPHA)), factors[value]) << value;
			EXPECT_EQ(GLenum(Integer(GL_BLEND_DST_RGB)), GLenum{ GL_ZERO });
			EXPECT_EQ(GLenum(Integer(GL_BLEND_SRC_ALPHA)), GLenum{ GL_ONE });
		}

		const GLenum ops[] = { 0, GL_FUNC_ADD, GL_FUNC_SUBTRACT, GL_FUNC_REVERSE_SUBTRACT, GL_MIN, GL_MAX };
		for (uint32 value = 1; value <= 5; ++value)
		{
			// The alpha operation is the next one round, so it differs from the colour operation
			// on each pass. For value 5, colour uses GL_MAX and alpha wraps to (5 % 5) + 1 = 1,
			// GL_FUNC_ADD.
			blend.apply(BlendState{
				true, Blend::One, Blend::One, BlendOp(value), Blend::One, Blend::One, BlendOp((value % 5) + 1) });
			EXPECT_EQ(GLenum(Integer(GL_BLEND_EQUATION_RGB)), ops[value]) << value;
			EXPECT_EQ(GLenum(Integer(GL_BLEND_EQUATION_ALPHA)), ops[(value % 5) + 1]) << value;
		}

		// The last five flags are alpha to coverage and then the red, green, blue and alpha write
		// masks. Alternating the masks makes a shifted or swapped channel visible.
		blend.apply(BlendState{ false, Blend::One, Blend::Zero, BlendOp::Add, Blend::Zero, Blend::One, BlendOp::Add,
			true, true, false, true, false });
		EXPECT_FALSE(glIsEnabled(GL_BLEND));
		EXPECT_TRUE(glIsEnabled(GL_SAMPLE_ALPHA_TO_COVERAGE));
		GLboolean mask[4] = {};
		glGetBooleanv(GL_COLOR_WRITEMASK, mask);
		EXPECT_EQ(mask[0], GL_TRUE);
		EXPECT_EQ(mask[1], GL_FALSE);
		EXPECT_EQ(mask[2], GL_TRUE);
		EXPECT_EQ(mask[3], GL_FALSE);
		// Going back to the usual state has to reverse both switches and reopen the closed alpha
		// channel, not just set the blend factors.
		blend.apply(BlendState::AlphaBlend);
		EXPECT_TRUE(glIsEnabled(GL_BLEND));
		EXPECT_FALSE(glIsEnabled(GL_SAMPLE_ALPHA_TO_COVERAGE));
		glGetBooleanv(GL_COLOR_WRITEMASK, mask);
		EXPECT_EQ(mask[3], GL_TRUE);
	}

	TEST_F(GLStates, CullingScissorAndDepthBias)
	{
		GL4RasterizerState& rasterizer = *gl.renderer().getRasterizerState();
		rasterizer.apply(RasterizerState::SolidCullBack);
		EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
		// The face names are crossed on purpose in these expectations: culling back faces gives
		// GL_FRONT, and culling front faces gives GL_BACK. With GL_CW as the front face,
		// SolidCullBack drops triangles that are clockwise in OpenGL's window space.
		EXPECT_EQ(GLenum(Integer(GL_CULL_FACE_MODE)), GLenum{ GL_FRONT });
		EXPECT_EQ(GLenum(Integer(GL_FRONT_FACE)), GLenum{ GL_CW });
		rasterizer.apply(RasterizerState::SolidCullFront);
		EXPECT_EQ(GLenum(Integer(GL_CULL_FACE_MODE)), GLenum{ GL_BACK });

		rasterizer.apply(RasterizerState::WireframeCullNoneScissor);
		EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
		EXPECT_TRUE(glIsEnabled(GL_SCISSOR_TEST));
		// Room for two values, because OpenGL may report separate modes for front and back faces.
		GLint modes[2] = {};
		glGetIntegerv(GL_POLYGON_MODE, modes);
		EXPECT_EQ(GLenum(modes[0]), GLenum{ GL_LINE });

		// A depth bias other than zero must enable the offset for filled and for line polygons
		// alike, even though the fill mode here is solid.
		rasterizer.apply(RasterizerState{ FillMode::Solid, CullMode::None, false, false, -3 });
		EXPECT_TRUE(glIsEnabled(GL_POLYGON_OFFSET_FILL));
		EXPECT_TRUE(glIsEnabled(GL_POLYGON_OFFSET_LINE));
		GLfloat units = 0.0f;
		glGetFloatv(GL_POLYGON_OFFSET_UNITS, &units);
		EXPECT_EQ(units, -3.0f);
		glGetIntegerv(GL_POLYGON_MODE, modes);
		EXPECT_EQ(GLenum(modes[0]), GLenum{ GL_FILL });
		rasterizer.apply(RasterizerState::SolidCullNone);
		EXPECT_FALSE(glIsEnabled(GL_POLYGON_OFFSET_FILL));
		EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));

		GL4DepthStencilState& depth = *gl.renderer().getDepthStencilState();
		// Indexed by the numeric value of DepthFunc; entry 0 is a filler.
		const GLenum functions[] = { 0, GL_NEVER, GL_LESS, GL_EQUAL, GL_LEQUAL, GL_GREATER, GL_NOTEQUAL, GL_GEQUAL,
			GL_ALWAYS };
		for (uint32 f = 1; f <= 8; ++f)
		{
			// The write flag flips on each pass (off for 1, on for 2), so a depth mask left over
			// from the previous state would be caught.
			depth.apply(DepthStencilState{ true, (f % 2) == 0, DepthFunc(f) });
			EXPECT_EQ(GLenum(Integer(GL_DEPTH_FUNC)), functions[f]) << f;
			EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
			GLboolean writes = GL_FALSE;
			glGetBooleanv(GL_DEPTH_WRITEMASK, &writes);
			EXPECT_EQ(writes, ((f % 2) == 0) ? GL_TRUE : GL_FALSE) << f;
		}
		depth.apply(DepthStencilState::Default2D);
		EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
		EXPECT_FALSE(glIsEnabled(GL_STENCIL_TEST));
		EXPECT_EQ(GLenum(Integer(GL_DEPTH_FUNC)), GLenum{ GL_ALWAYS });
	}

	TEST_F(GLStates, SamplerObjectsCarryTheirStateAndSitOnTheirUnits)
	{
		// A cache separate from the renderer's own, so cachedCount() starts without entries from
		// earlier drawing.
		GL4SamplerState samplers;
		// The three address modes differ, and so do the minifying and magnifying filters, so a
		// value sent to the wrong parameter cannot pass.
		const SamplerState mirror{ TextureAddressMode::Mirror, TextureAddressMode::BorderColor,
			TextureAddressMode::Clamp, TextureFilter::Linear, TextureFilter::Nearest, TextureFilter::Linear, 1, 0.5f,
			{ 0.25f, 0.5f, 0.75f, 1.0f } };
		samplers.applyPixelStage(2, mirror);
		samplers.applyVertexStage(2, mirror);
		// Both stages asked for the same state, so they share one sampler object instead of making
		// two.
		EXPECT_EQ(samplers.cachedCount(), 1u);
		const GLuint object = SamplerAt(2);
		ASSERT_NE(object, 0u);
		// Vertex slots sit 8 units above the pixel slots: 2 + 8 = 10.
		EXPECT_EQ(SamplerAt(10), object) << "vertex slot 2 is unit 10";
		EXPECT_EQ(GLenum(SamplerInteger(object, GL_TEXTURE_WRAP_S)), GLenum{ GL_MIRRORED_REPEAT });
		EXPECT_EQ(GLenum(SamplerInteger(object, GL_TEXTURE_WRAP_T)), GLenum{ GL_CLAMP_TO_BORDER });
		EXPECT_EQ(GLenum(SamplerInteger(object, GL_TEXTURE_WRAP_R)), GLenum{ GL_CLAMP_TO_EDGE });
		// OpenGL has no separate mip filter: it is folded into the minifying one, so linear and
		// linear give this value while magnifying stays nearest.
		EXPECT_EQ(GLenum(SamplerInteger(object, GL_TEXTURE_MIN_FILTER)), GLenum{ GL_LINEAR_MIPMAP_LINEAR });
		EXPECT_EQ(GLenum(SamplerInteger(object, GL_TEXTURE_MAG_FILTER)), GLenum{ GL_NEAREST });
		GLfloat border[4] = {};
		glGetSamplerParameterfv(object, GL_TEXTURE_BORDER_COLOR, border);
		EXPECT_EQ(border[1], 0.5f);
		EXPECT_EQ(border[2], 0.75f);
		GLfloat value = 0.0f;
		glGetSamplerParameterfv(object, GL_TEXTURE_LOD_BIAS, &value);
		EXPECT_EQ(value, 0.5f);
		glGetSamplerParameterfv(object, GL_TEXTURE_MIN_LOD, &value);
		// The limits of -1000 and 1000 are OpenGL's own defaults, so the level of detail is not
		// clamped.
		EXPECT_EQ(value, -1000.0f);
		glGetSamplerParameterfv(object, GL_TEXTURE_MAX_LOD, &value);
		EXPECT_EQ(value, 1000.0f);

		// Anisotropy only where all three filters are linear.
		samplers.applyPixelStage(3, SamplerState::ClampAniso);
		glGetSamplerParameterfv(SamplerAt(3), GL_TEXTURE_MAX_ANISOTROPY_EXT, &value);
		EXPECT_EQ(value, 4.0f);
		// Changing just the mip filter is enough to drop the anisotropy from 4 to 1.
		samplers.applyPixelStage(3, SamplerState{ SamplerState::ClampAniso }.setMipFilter(TextureFilter::Nearest));
		glGetSamplerParameterfv(SamplerAt(3), GL_TEXTURE_MAX_ANISOTROPY_EXT, &value);
		EXPECT_EQ(value, 1.0f);
		samplers.applyPixelStage(3, SamplerState::ClampNearest);
		EXPECT_EQ(GLenum(SamplerInteger(SamplerAt(3), GL_TEXTURE_MIN_FILTER)), GLenum{ GL_NEAREST_MIPMAP_NEAREST });
		glGetSamplerParameterfv(SamplerAt(3), GL_TEXTURE_MAX_ANISOTROPY_EXT, &value);
		EXPECT_EQ(value, 1.0f);
		glActiveTexture(GL_TEXTURE0);
		// Clears the 8 pixel and 8 vertex units, so none of them keeps a sampler that belongs to
		// the local cache.
		for (GLuint unit = 0; unit < 16; ++unit)
		{
			glBindSampler(unit, 0);
		}
	}

	TEST_F(GLStates, FullSamplerCacheKeepsDrawingRight)
	{
		// 1,025 distinct sampler states in one frame, each with a draw: the cache empties once on the way, and the
		// last draws still sample through live sampler objects.
		Image image{ 2, 1 };
		image[Point{ 0, 0 }] = Color{ 255, 0, 0 };
		image[Point{ 1, 0 }] = Color{ 0, 0, 255 };
		const Texture texture{ image };
		// The comparison includes the limit itself, which gives one state more than the cache
		// holds.
		for (uint32 i = 0; i <= GL4SamplerState::MaxCachedSamplers; ++i)
		{
			// The bias makes each state distinct. Steps of 1/4096 are exact in a float, so no two
			// collide, and the largest is 1024 / 4096 = 0.25.
			gl.renderer2D().setSamplerState(
				ShaderStage::Pixel, 0, SamplerState{ SamplerState::ClampNearest }.setLodBias(float(i) / 4096.0f));
			// Each draw covers 8 x 4 pixels in a grid of 100 per row, so none overlap. Number 1024
			// lands at x = 24 * 8 = 192, y = 10 * 8 = 80.
			texture.scaled(4).draw(double((i % 100) * 8), double((i / 100) * 8));
		}
		const Image frame = gl.captureFrame();
		EXPECT_LE(gl.renderer().getSamplerState()->cachedCount(), 16u) << "emptied on the way";
		// Samples the first draw, one from the middle, and the two around the cache limit.
		for (const uint32 i : { 0u, 511u, 1023u, 1024u })
		{
			const int32 x = int32((i % 100) * 8);
			const int32 y = int32((i / 100) * 8);
			EXPECT_TRUE(test::RegionIs(frame, Rect{ x, y, 4, 4 }, Color{ 255, 0, 0 })) << i;
			EXPECT_TRUE(test::RegionIs(frame, Rect{ x + 4, y, 4, 4 }, Color{ 0, 0, 255 })) << i;
		}
	}

	TEST_F(GLStates, RedundantAppliesMakeNoCalls)
	{
		test::GLCallCounter counter;
		// After a frame the full-screen draw's states are current.
		EXPECT_EQ(gl.renderer().getBlendState()->current(), BlendState::NoBlend);
		gl.renderer().getBlendState()->apply(BlendState::NoBlend);
		gl.renderer().getRasterizerState()->apply(RasterizerState::SolidCullNone);
		gl.renderer().getDepthStencilState()->apply(DepthStencilState::Default2D);
		// The total covers every counted entry, so even a call that sets an unchanged value would
		// fail this.
		EXPECT_EQ(counter.total(), 0u);

		// A frame that changes nothing reapplies nothing either: only draw-side calls happen.
		gl.endFrame();
		// The first frame may still have states to settle, so counting starts with the second.
		counter.reset();
		gl.endFrame();
		EXPECT_EQ(counter.count(detail::GLEntry::BlendFuncSeparate), 0u);
		EXPECT_EQ(counter.count(detail::GLEntry::BlendEquationSeparate), 0u);
		EXPECT_EQ(counter.count(detail::GLEntry::PolygonMode), 0u);
		EXPECT_EQ(counter.count(detail::GLEntry::DepthFunc), 0u);
		EXPECT_EQ(counter.count(detail::GLEntry::GenSamplers), 0u);
	}
}
