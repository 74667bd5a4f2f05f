// The OpenGL 2D renderer and its flush: statistics, the projection, render targets, user constant buffers,
// custom shaders, and a walk that throws.
#include <cmath>
#include <functional>
#include <vector>
#include <stdexcept>
#include "GLFrameTest.hpp"
#include "engine/fs/FileSystem.hpp"
#include "engine/geometry2d/RectF.hpp"
#include "engine/render/shader/IConstantBufferDetail.hpp"
#include "engine/render/shader/PixelShader.hpp"
#include "engine/render/texture/RenderTexture.hpp"
#include "engine/render/texture/Texture.hpp"
#include "engine/render/shader/VertexShader.hpp"
#include "engine/render/gl4/GL4SamplerState.hpp"
#include "engine/render/gl4/GL4TextureUnits.hpp"
#include "gl4/GLCallCounter.hpp"

namespace vlk
{
	namespace
	{
		// Adds nothing to GLFrameTest except a suite name; the `gl` object that the tests use
		// comes from the base. Draws are only queued until a flush, so a test that inspects
		// statistics, constants or OpenGL state calls flush() first and reads the result before
		// the scene is drawn to the window, since that step issues a draw of its own.
		class GLRenderer2D : public test::GLFrameTest
		{};

		// The output ignores both inputs and is a constant green, so a shape drawn in another
		// colour shows by its pixels whether this shader or the standard one ran.
		constexpr char32 GreenPixel[] = U"#version 410\n"
										U"layout(location = 0) in vec4 Color;\nlayout(location = 1) in vec2 "
										U"UV;\nlayout(location = 0) out vec4 FragColor;\n"
										U"void main() { FragColor = vec4(0.0, 1.0, 0.0, 1.0); }\n";

		/// A user constant buffer whose upload throws, standing for any failure inside the walk.
		class ThrowingBuffer : public IConstantBufferDetail
		{
		public:
			// Throws before anything is returned, so the exception leaves through the flush that
			// asked for the upload.
			bool update(const void*, std::size_t) override { throw std::runtime_error("upload refused"); }
		};

		/// A user constant buffer that only counts its uploads.
		class CountingBuffer : public IConstantBufferDetail
		{
		public:
			int uploads = 0;

			// Size passed to the latest upload; it stays 0 until the first one.
			std::size_t bytes = 0;

			bool update(const void*, const std::size_t size) override
			{
				++uploads;
				bytes = size;
				return true;
			}
		};
	}

	// Follows the counters over two frames: they start at zero, grow with each flush and with the
	// draw to the window, and go back to zero at beginFrame().
	TEST_F(GLRenderer2D, StatisticsCountEveryDrawOfTheFrame)
	{
		EXPECT_EQ(gl.renderer2D().getStat().drawCalls, 0u) << "after the frame start";
		EXPECT_EQ(gl.renderer2D().getStat().triangleCount, 0u);

		// One rectangle is two triangles in one draw. The draw to the window then adds one draw of
		// one triangle, which gives the totals of 2 and 3 below.
		RectF{ 10, 10, 20, 20 }.draw(Palette::White);
		gl.renderer2D().flush();
		EXPECT_EQ(gl.renderer2D().getStat().drawCalls, 1u);
		EXPECT_EQ(gl.renderer2D().getStat().triangleCount, 2u);
		gl.renderer().getBackBuffer()->drawSceneToWindow();
		EXPECT_EQ(gl.renderer2D().getStat().drawCalls, 2u) << "the full-screen draw";
		EXPECT_EQ(gl.renderer2D().getStat().triangleCount, 3u);
		gl.renderer().present();
		gl.renderer().beginFrame();
		EXPECT_EQ(gl.renderer2D().getStat().drawCalls, 0u);

		// Two indexed draws in one batch: 6 then 12 indices, each from its own start.
		RectF{ 0, 0, 10, 10 }.draw(ColorF{ 1.0, 0.0, 0.0 });
		gl.renderer2D().setColorAdd(Float4{ 0.0f, 0.0f, 0.0f, 0.0f });
		// The blend change forces a new draw. The two rectangles after it share their state and
		// merge, so the flush makes 2 draws: 6 indices for red and 12 for blue and green, or 2 + 4
		// = 6 triangles.
		gl.renderer2D().setBlendState(BlendState::NoBlend);
		RectF{ 20, 0, 10, 10 }.draw(ColorF{ 0.0, 0.0, 1.0 });
		RectF{ 40, 0, 10, 10 }.draw(ColorF{ 0.0, 1.0, 0.0 });
		// Set after the last rectangle, so no draw follows it in this flush and the draw count
		// stays at 2.
		gl.renderer2D().setBlendState(BlendState::AlphaBlend);
		gl.renderer2D().flush();
		EXPECT_EQ(gl.renderer2D().getStat().drawCalls, 2u);
		EXPECT_EQ(gl.renderer2D().getStat().triangleCount, 6u);
		gl.renderer().getBackBuffer()->drawSceneToWindow();
		gl.renderer().requestCapture();
		const Image frame = gl.renderer().capturedImage();
		gl.renderer().present();
		gl.renderer().beginFrame();
		// The three colours at their own places show that the second draw read its indices from
		// where the first one ended; a wrong start would repeat or lose a rectangle.
		EXPECT_TRUE(test::RegionIs(frame, Rect{ 0, 0, 10, 10 }, Color{ 255, 0, 0 }));
		EXPECT_TRUE(test::RegionIs(frame, Rect{ 20, 0, 10, 10 }, Color{ 0, 0, 255 }));
		EXPECT_TRUE(test::RegionIs(frame, Rect{ 40, 0, 10, 10 }, Color{ 0, 255, 0 }));
	}

	// Checks the matrix that reaches the vertex shader and the OpenGL viewport together, first
	// with a viewport and a translation, then with neither.
	TEST_F(GLRenderer2D, ProjectionFollowsTheViewportAndTransform)
	{
		// The viewport's size sets the scale: 2 / 200 = 0.01 for x and 2 / 100 = 0.02 for y. Its
		// position (100, 50) does not enter the matrix and is seen only in GL_VIEWPORT.
		gl.renderer2D().setViewport(Rect{ 100, 50, 200, 100 });
		gl.renderer2D().setLocalTransform(Mat3x2::Translate(10, 20));
		RectF{ 0, 0, 1, 1 }.draw(Palette::White);
		gl.renderer2D().flush();
		const VSConstants2D& vs = gl.renderer2D().getVSConstants();
		EXPECT_FLOAT_EQ(vs.transform[0].x, 0.01f);
		EXPECT_FLOAT_EQ(vs.transform[0].y, 0.0f);
		// The translation sits in z and w of the first row: 10 * 0.01 - 1 = -0.9 for x and 20 *
		// 0.02 - 1 = -0.6 for y.
		EXPECT_FLOAT_EQ(vs.transform[0].z, -0.9f);
		EXPECT_FLOAT_EQ(vs.transform[0].w, -0.6f);
		EXPECT_FLOAT_EQ(vs.transform[1].x, 0.0f);
		EXPECT_FLOAT_EQ(vs.transform[1].y, 0.02f);
		EXPECT_FLOAT_EQ(vs.transform[1].z, 0.0f);
		EXPECT_FLOAT_EQ(vs.transform[1].w, 1.0f);
		GLint viewport[4] = {};
		glGetIntegerv(GL_VIEWPORT, viewport);
		EXPECT_EQ(viewport[0], 100);
		// The y value arrives as 50, not counted from the other edge of the 600-row scene, which
		// would give 600 - 50 - 100 = 450.
		EXPECT_EQ(viewport[1], 50);
		EXPECT_EQ(viewport[2], 200);
		EXPECT_EQ(viewport[3], 100);
		gl.renderer().getBackBuffer()->drawSceneToWindow();
		gl.renderer().present();
		gl.renderer().beginFrame();

		// Back to the scene: no viewport is the whole scene and its projection.
		gl.renderer2D().setViewport(none);
		// With the translation of 20 still in force, the last check would read 20 * 2 / 600 - 1,
		// about -0.933, instead of -1.
		gl.renderer2D().setLocalTransform(Mat3x2::Identity());
		RectF{ 0, 0, 1, 1 }.draw(Palette::White);
		gl.renderer2D().flush();
		EXPECT_FLOAT_EQ(gl.renderer2D().getVSConstants().transform[0].x, 2.0f / 800);
		EXPECT_FLOAT_EQ(gl.renderer2D().getVSConstants().transform[1].y, 2.0f / 600);
		EXPECT_FLOAT_EQ(gl.renderer2D().getVSConstants().transform[0].w, -1.0f) << "scene row 0 at clip y = -1";
		gl.renderer().getBackBuffer()->drawSceneToWindow();
		gl.renderer().present();
		gl.renderer().beginFrame();
	}

	TEST_F(GLRenderer2D, EmptyViewportSkipsItsDraws)
	{
		// A width of 0 would make the projection's x scale 2 / 0. The large rectangle drawn under
		// it must leave no pixel, while the small one after the reset must still appear.
		gl.renderer2D().setViewport(Rect{ 10, 10, 0, 100 });
		RectF{ 0, 0, 800, 600 }.draw(Palette::White);
		gl.renderer2D().setViewport(none);
		RectF{ 0, 0, 5, 5 }.draw(ColorF{ 1.0, 0.0, 0.0 });
		const Image frame = gl.captureFrame();
		EXPECT_TRUE(test::RegionIs(frame, Rect{ 0, 0, 5, 5 }, Color{ 255, 0, 0 }));
		EXPECT_EQ(test::At(frame, 400, 300), test::Background);
		// An infinity or NaN from dividing by the empty width would show up in these rows.
		for (const Float4& row : gl.renderer2D().getVSConstants().transform)
		{
			EXPECT_TRUE(std::isfinite(row.x) && std::isfinite(row.y) && std::isfinite(row.z) && std::isfinite(row.w));
		}
	}

	// Draws to an sRGB texture, the scene and a linear texture in turn, so the encoding has to be
	// switched on and then off again, not merely left at its first value.
	TEST_F(GLRenderer2D, SRGBTargetsSwitchTheFramebufferEncoding)
	{
		const RenderTexture srgb{ Point{ 8, 8 }, ColorF{ 0.0 }, TextureFormat::R8G8B8A8_Unorm_SRGB };
		gl.renderer2D().setRenderTarget(srgb);
		RectF{ 0, 0, 8, 8 }.draw(Palette::White);
		gl.renderer2D().flush();
		// Read directly after the flush, while the state still belongs to the last target drawn
		// to.
		EXPECT_TRUE(glIsEnabled(GL_FRAMEBUFFER_SRGB)) << "the last target was the sRGB texture";
		gl.renderer().getBackBuffer()->drawSceneToWindow();
		gl.renderer().present();
		gl.renderer().beginFrame();

		gl.renderer2D().setRenderTarget(none);
		RectF{ 0, 0, 8, 8 }.draw(Palette::White);
		gl.renderer2D().flush();
		EXPECT_FALSE(glIsEnabled(GL_FRAMEBUFFER_SRGB)) << "the scene";
		gl.renderer().getBackBuffer()->drawSceneToWindow();
		gl.renderer().present();
		gl.renderer().beginFrame();

		const RenderTexture linear{ Point{ 8, 8 }, ColorF{ 0.0 } };
		gl.renderer2D().setRenderTarget(linear);
		RectF{ 0, 0, 8, 8 }.draw(Palette::White);
		gl.renderer2D().flush();
		EXPECT_FALSE(glIsEnabled(GL_FRAMEBUFFER_SRGB));
		GLint bound = 0;
		glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
		// The renderer's texture ID is not an OpenGL name, so the bound name is compared with the
		// framebuffer that the texture component holds for that ID.
		EXPECT_EQ(GLuint(bound), gl.texture().getFramebuffer(linear.id()));
		gl.renderer2D().setRenderTarget(none);
		gl.renderer().getBackBuffer()->drawSceneToWindow();
		gl.renderer().present();
		gl.renderer().beginFrame();
	}

	TEST_F(GLRenderer2D, UserConstantBuffersBindAndUploadOnlyWithData)
	{
		const auto buffer = std::make_shared<CountingBuffer>();
		const Float4 data[2] = { Float4{ 1, 2, 3, 4 }, Float4{ 5, 6, 7, 8 } };
		test::GLCallCounter counter;

		// The last argument counts Float4 values, not bytes. With 0 the buffer is neither uploaded
		// nor bound, even though both a buffer and a data pointer are given.
		gl.renderer2D().setConstantBuffer(ShaderStage::Pixel, 3, buffer, data, 0);
		RectF{ 0, 0, 5, 5 }.draw(Palette::White);
		gl.renderer2D().flush();
		EXPECT_EQ(buffer->uploads, 0);
		EXPECT_EQ(counter.count(detail::GLEntry::BindBufferBase), 2u) << "only the 2D blocks at 0 and 12";
		gl.endFrame();

		// Resetting after endFrame() keeps the bindings made while finishing the previous frame
		// out of the next count.
		counter.reset();
		gl.renderer2D().setConstantBuffer(ShaderStage::Pixel, 3, buffer, data, 2);
		RectF{ 0, 0, 5, 5 }.draw(Palette::White);
		gl.renderer2D().flush();
		EXPECT_EQ(buffer->uploads, 1);
		// Two Float4 values of 16 bytes each. The binding count goes from 2 to 3, the extra one
		// being the user buffer.
		EXPECT_EQ(buffer->bytes, 32u);
		EXPECT_EQ(counter.count(detail::GLEntry::BindBufferBase), 3u);
		gl.endFrame();
	}

	// Draws the same red rectangle with and without the custom shader, so the colour alone tells
	// which shader was used.
	TEST_F(GLRenderer2D, CustomPixelShaderHoldsForOneFrame)
	{
		const PixelShader green{ detail::AssetIDTag{}, gl.shader().createPSFromSource(GreenPixel, U"", {}) };
		// ID 0 stands for no shader; without this check a failed compilation would look like a
		// custom shader that was ignored.
		ASSERT_NE(green.id(), 0u);
		gl.renderer2D().setCustomPS(green);
		RectF{ 0, 0, 10, 10 }.draw(ColorF{ 1.0, 0.0, 0.0 });
		Image frame = gl.captureFrame();
		EXPECT_TRUE(test::RegionIs(frame, Rect{ 0, 0, 10, 10 }, Color{ 0, 255, 0 }));

		// After the flush the standard shader draws again.
		EXPECT_FALSE(gl.renderer2D().getCustomPS().has_value());
		// Nothing sets the standard shader back here; finishing the captured frame has already
		// dropped the custom one.
		RectF{ 0, 0, 10, 10 }.draw(ColorF{ 1.0, 0.0, 0.0 });
		frame = gl.captureFrame();
		EXPECT_TRUE(test::RegionIs(frame, Rect{ 0, 0, 10, 10 }, Color{ 255, 0, 0 }));

		// A shader with ID 0, or none, is no custom shader.
		gl.renderer2D().setCustomPS(PixelShader{ detail::AssetIDTag{}, 0 });
		EXPECT_FALSE(gl.renderer2D().getCustomPS().has_value());
		gl.renderer2D().setCustomPS(none);
		RectF{ 0, 0, 10, 10 }.draw(ColorF{ 0.0, 0.0, 1.0 });
		frame = gl.captureFrame();
		EXPECT_TRUE(test::RegionIs(frame, Rect{ 0, 0, 10, 10 }, Color{ 0, 0, 255 }));
	}

	TEST_F(GLRenderer2D, NullVerticesDrawWithTheCurrentVertexShader)
	{
		// The full-screen triangle's vertex shader makes its corners from the vertex number.
		const VertexShader fullscreen{ detail::AssetIDTag{},
			gl.shader().createVSFromFile(Resource(U"engine/shader/glsl/fullscreen_triangle.vert"), U"", {}) };
		ASSERT_NE(fullscreen.id(), 0u);
		const PixelShader green{ detail::AssetIDTag{}, gl.shader().createPSFromSource(GreenPixel, U"", {}) };
		gl.renderer2D().setCustomVS(fullscreen);
		gl.renderer2D().setCustomPS(green);
		// Queues a draw of three vertices without vertex data, which is enough for a shader that
		// works from the vertex number.
		gl.renderer2D().addNullVertices(3);
		RectF{ 0, 0, 10, 10 }.draw(ColorF{ 1.0, 0.0, 0.0 });
		const Image frame = gl.captureFrame();
		// The green shader is still set for the rectangle too, so its red must not show and the
		// whole 800 by 600 scene is one colour.
		EXPECT_TRUE(test::RegionIs(frame, Rect{ 0, 0, 800, 600 }, Color{ 0, 255, 0 }))
			<< "the rectangle after it comes from the batch again";
	}

	// Makes the flush fail partway through its commands, then checks that neither the queued state
	// nor the pixels carry over into the next frame.
	TEST_F(GLRenderer2D, ThrowingWalkLeavesTheNextFrameClean)
	{
		const Float4 data{ 1, 1, 1, 1 };
		RectF{ 0, 0, 10, 10 }.draw(Palette::White);
		// Placed between two rectangles, so the walk has a draw on either side of the upload that
		// throws.
		gl.renderer2D().setConstantBuffer(ShaderStage::Pixel, 2, std::make_shared<ThrowingBuffer>(), &data, 1);
		RectF{ 20, 0, 10, 10 }.draw(Palette::White);
		const PixelShader green{ detail::AssetIDTag{}, gl.shader().createPSFromSource(GreenPixel, U"", {}) };
		gl.renderer2D().setCustomPS(green);
		EXPECT_THROW(gl.renderer2D().flush(), std::runtime_error);

		// The batch, the recorder and the custom shaders start over.
		EXPECT_EQ(gl.renderer2D().getBatch().batches().size(), 1u);
		EXPECT_EQ(gl.renderer2D().getBatch().batches()[0].vertexCount, 0u);
		EXPECT_FALSE(gl.renderer2D().getCustomPS().has_value());
		const auto& commands = gl.renderer2D().getCommandRecorder().getCommands();
		EXPECT_EQ(std::count_if(commands.begin(), commands.end(),
					  [](const Renderer2DCommand& c) { return c.type == Renderer2DCommandType::Draw; }),
			0);
		// Clears the vertex array binding by hand, so the next frame does not depend on what the
		// interrupted walk had bound.
		glBindVertexArray(0);

		// Starts a new frame without presenting the failed one.
		gl.renderer().beginFrame();
		RectF{ 40, 0, 10, 10 }.draw(ColorF{ 0.0, 0.0, 1.0 });
		const Image frame = gl.captureFrame();
		EXPECT_TRUE(test::RegionIs(frame, Rect{ 40, 0, 10, 10 }, Color{ 0, 0, 255 }));
		// Spans x from 0 to 30, which covers both rectangles of the failed frame, at 0 to 10 and
		// at 20 to 30.
		EXPECT_TRUE(test::RegionIs(frame, Rect{ 0, 0, 30, 10 }, test::Background))
			<< "nothing of the failed frame remains";
	}

	TEST_F(GLRenderer2D, AFrameBindsOnlyTheTexturesThatChange)
	{
		// Every frame opens by setting all 16 texture slots to none; OpenGL sees only the bindings that differ.
		const Texture red{ Image{ 4, 4, Color{ 255, 0, 0 } } };
		const Texture blue{ Image{ 4, 4, Color{ 0, 0, 255 } } };
		test::GLCallCounter counter;
		for (int frame = 0; frame < 3; ++frame)
		{
			// Drops the bindings made by the previous round's captureFrame(), so each round counts
			// from zero.
			counter.reset();
			red.draw(0, 0);
			gl.renderer2D().flush();
			EXPECT_EQ(counter.count(detail::GLEntry::BindTexture), 1u) << "frame " << frame << ": red on unit 0";
			blue.draw(4, 0);
			red.draw(8, 0);
			gl.renderer2D().flush();
			// The counter runs on from the first flush: 1 + 3 = 4. Red is bound twice in the round
			// because blue took the same unit in between.
			EXPECT_EQ(counter.count(detail::GLEntry::BindTexture), 4u)
				<< "frame " << frame << ": none on unit 0 as the flush opens, blue, red again";
			const Image image = gl.captureFrame();
			EXPECT_TRUE(test::RegionIs(image, Rect{ 0, 0, 4, 4 }, Color{ 255, 0, 0 })) << "frame " << frame;
			EXPECT_TRUE(test::RegionIs(image, Rect{ 4, 0, 4, 4 }, Color{ 0, 0, 255 })) << "frame " << frame;
			EXPECT_TRUE(test::RegionIs(image, Rect{ 8, 0, 4, 4 }, Color{ 255, 0, 0 })) << "frame " << frame;
		}
	}

	TEST_F(GLRenderer2D, AFrameRestoresTheStageUnitsAnyoneChangedSinceTheLastFlush)
	{
		// A flush walks its first sampler and texture commands only for units that may hold another value than
		// they carry; whatever changed a unit in between (the last frame's draws, the 3D renderer), the next frame
		// starts from the 2D defaults again.
		detail::GL4TextureUnits& units = detail::TextureUnits();
		// Sampler changes go through this object and texture changes through `units`, the same
		// objects whose record of each unit the test relies on.
		GL4SamplerState& samplers = *gl.renderer().getSamplerState();
		// Asks OpenGL itself what a unit holds, not the cache. Binding queries answer for the
		// active unit, so the unit is selected first and the scratch unit afterwards. Starting
		// from -1 keeps a query that wrote nothing from passing as 0, "nothing bound".
		const auto unitBinding = [](const GLenum what, const uint32 unit) {
			GLint name = -1;
			glActiveTexture(GL_TEXTURE0 + unit);
			glGetIntegerv(what, &name);
			detail::GL4TextureUnits::selectScratch();
			return uint32(name);
		};
		// Unit 1 serves as the reference because no case below changes its sampler.
		const uint32 defaultSampler = unitBinding(GL_SAMPLER_BINDING, 1);
		ASSERT_NE(defaultSampler, 0u);

		const Texture red{ Image{ 4, 4, Color{ 255, 0, 0 } } };
		const uint32 redName = gl.texture().getTexture(red.id());
		red.draw(0, 0);
		gl.endFrame();
		// This is the premise of the first case: a leftover that the next frame has to clear even
		// if it draws nothing.
		EXPECT_EQ(unitBinding(GL_TEXTURE_BINDING_2D, 0), redName) << "the frame's last texture stays bound";

		struct Case
		{
			const char* what;
			// Runs between two frames and stands for other code that changes a unit.
			std::function<void()> change;
			GLenum binding;
			// Counts across both stages: pixel units start at 0 and vertex units at 8, so vertex
			// slot 2 is unit 10 and vertex slot 5 is unit 13.
			uint32 unit;
			uint32 expected;
		};
		const Texture blue{ Image{ 4, 4, Color{ 0, 0, 255 } } };
		const std::vector<Case> cases{
			{ "the last frame's texture", [] {}, GL_TEXTURE_BINDING_2D, 0, 0 },
			{ "a pixel-stage texture bound outside the 2D flush",
				[&] { units.bind(3, gl.texture().getTexture(blue.id())); }, GL_TEXTURE_BINDING_2D, 3, 0 },
			{ "a vertex-stage texture bound outside the 2D flush",
				[&] { units.bind(8 + 2, gl.texture().getTexture(blue.id())); }, GL_TEXTURE_BINDING_2D, 10, 0 },
			{ "a pixel-stage sampler set outside the 2D flush",
				[&] { samplers.applyPixelStage(2, SamplerState::RepeatNearest); }, GL_SAMPLER_BINDING, 2,
				defaultSampler },
			{ "a vertex-stage sampler set outside the 2D flush",
				[&] { samplers.applyVertexStage(5, SamplerState::MirrorNearest); }, GL_SAMPLER_BINDING, 8 + 5,
				defaultSampler },
		};
		for (const Case& c : cases)
		{
			c.change();
			// The frame has no draws, so any restoring comes from the commands that each frame
			// opens with.
			gl.endFrame();
			EXPECT_EQ(unitBinding(c.binding, c.unit), c.expected) << c.what;
			// Checked in every case, so that restoring one unit does not disturb the texture or
			// sampler defaults of the others.
			EXPECT_EQ(unitBinding(GL_TEXTURE_BINDING_2D, 0), 0u) << c.what;
			EXPECT_EQ(unitBinding(GL_SAMPLER_BINDING, 1), defaultSampler) << c.what;
		}

		// A unit cache that forgot everything (a new context) binds every unit again.
		units.bind(6, gl.texture().getTexture(blue.id()));
		// Only the cache forgets; blue is still bound in OpenGL. The next frame must therefore
		// issue the binding to none again and not treat the unit as already empty.
		units.invalidate();
		gl.endFrame();
		EXPECT_EQ(unitBinding(GL_TEXTURE_BINDING_2D, 6), 0u);
		// The cache must agree with OpenGL again, or later bindings would be skipped or repeated
		// wrongly.
		EXPECT_EQ(units.bound(6), 0u);
	}
}
