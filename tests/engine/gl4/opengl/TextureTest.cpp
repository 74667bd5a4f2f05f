// The OpenGL texture component: creation of every kind, the level-count rule, fills and their bounds, render-target
// clears and reads, the multisampled resolve, the cross-thread queue, the busy test of the fills that do not wait
// and the bad-input answers.
#include <atomic>
#include <limits>
#include <thread>
#include "GLFrameTest.hpp"
#include "render/FormatInputs.hpp"
#include "engine/core/Grid.hpp"
#include "engine/geometry2d/RectF.hpp"
#include "engine/geometry2d/Vector4D.hpp"
#include "engine/render/gl/GLFunctions.hpp"
#include "engine/render/gl4/GL4TextureUnits.hpp"
#include "engine/render/texture/DynamicTexture.hpp"
#include "engine/render/texture/FilledPixelData.hpp"
#include "engine/render/texture/RenderTexture.hpp"
#include "engine/core/engine/TextureAsset.hpp"
#include "engine/render/texture/Texture.hpp"
#include "engine/text/TextCodec.hpp"
#include "support/TempFolder.hpp"

namespace vlk
{
	using test::RegionIs;

	namespace
	{
		// Fixture with two views of a texture: TexParameter asks OpenGL for a stored parameter,
		// and Sample draws the texture and reads the pixels back, which also proves that it can be
		// used for drawing.
		class GLTextures : public test::GLFrameTest
		{
		protected:
			// Binds on whichever unit is active and leaves 0 bound there instead of the earlier
			// texture. A result of -1 means that the query wrote nothing.
			[[nodiscard]] int32 TexParameter(const TextureID id, const GLenum name) const
			{
				GLint value = -1;
				glBindTexture(GL_TEXTURE_2D, gl.texture().getTexture(id));
				glGetTexParameteriv(GL_TEXTURE_2D, name, &value);
				glBindTexture(GL_TEXTURE_2D, 0);
				return value;
			}

			/// Draws the texture over a w x h RGBA8 render texture cleared to transparent, without blending, and reads it.
			[[nodiscard]] Image Sample(const Texture& texture, const Point& size)
			{
				const RenderTexture rt{ size, ColorF{ 0.0, 0.0, 0.0, 0.0 } };
				gl.renderer2D().setRenderTarget(rt);
				gl.renderer2D().setBlendState(BlendState::NoBlend);
				// With nearest sampling and a size equal to the texture's, each output pixel takes
				// exactly one texel, so callers can compare colours exactly.
				gl.renderer2D().setSamplerState(ShaderStage::Pixel, 0, SamplerState::ClampNearest);
				gl.renderer2D().addTexturedRect(texture, FloatRect{ 0, 0, float(size.x), float(size.y) },
					FloatRect{ 0, 0, 1, 1 }, Float4{ 1, 1, 1, 1 });
				gl.renderer2D().setRenderTarget(none);
				gl.renderer2D().setBlendState(BlendState::AlphaBlend);
				// The draw is recorded first and carried out when the frame is flushed, so the
				// frame has to end before the read can see it.
				gl.endFrame();
				Image read;
				gl.texture().readRT(rt.id(), read);
				return read;
			}
		};

		/// A handle that owns a texture the component made (it releases it when it goes).
		[[nodiscard]] Texture Owned(const TextureID id)
		{
			// The tag selects the constructor that takes over an existing ID instead of creating a
			// texture.
			return Texture{ detail::AssetIDTag{}, id };
		}

		[[nodiscard]] Image Filled(const int32 w, const int32 h, const Color color)
		{
			// The sides are cast to an unsigned type, so a negative one would turn into a huge
			// size; callers pass positive sides.
			return Image{ std::size_t(w), std::size_t(h), color };
		}

		// The real entry point, kept while the replacement is installed. It sits at namespace
		// scope because a lambda that becomes a plain function pointer cannot capture it.
		decltype(detail::GLFunctions::ClientWaitSync) g_clientWaitSync = nullptr;

		/// While it lives, every poll of a fence (time-out 0) finds it unsignalled, as on a device far behind;
		/// waits still reach OpenGL.
		struct FencesNeverPassedByPolls
		{
			FencesNeverPassedByPolls()
			{
				// Saved before the swap, since the replacement forwards real waits through it. Two
				// of these objects must not overlap: the second would save the replacement itself,
				// which would then call itself without end.
				g_clientWaitSync = detail::GL().ClientWaitSync;
				detail::GL().ClientWaitSync = [](__GLsync* sync, const uint32 flags, const uint64 timeout) -> uint32 {
					return ((timeout == 0) ? uint32{ GL_TIMEOUT_EXPIRED } : g_clientWaitSync(sync, flags, timeout));
				};
			}

			~FencesNeverPassedByPolls() { detail::GL().ClientWaitSync = g_clientWaitSync; }

			// Not copyable, because the first copy to go would put the real entry back while the
			// other still counts on the replacement.
			FencesNeverPassedByPolls(const FencesNeverPassedByPolls&) = delete;
			FencesNeverPassedByPolls& operator=(const FencesNeverPassedByPolls&) = delete;
		};
	}

	TEST_F(GLTextures, LevelCountStopsAtTheFirstSideOfOne)
	{
		// Both sides are halved, rounding down, until either reaches 1: 256x64, 128x32, 64x16,
		// 32x8, 16x4, 8x2, 4x1 makes 7. For 5x3 the next level is 2x1, so the count is 2.
		EXPECT_EQ(GL4Texture::LevelCount(Point{ 256, 64 }), 7u);
		EXPECT_EQ(GL4Texture::LevelCount(Point{ 256, 1 }), 1u);
		EXPECT_EQ(GL4Texture::LevelCount(Point{ 4, 4 }), 3u);
		EXPECT_EQ(GL4Texture::LevelCount(Point{ 5, 3 }), 2u);

		const Texture wide{ Filled(256, 64, Color{ 1, 2, 3 }), TextureDesc::Mipped };
		// OpenGL stores the index of the last level, which is the count less one: 7 levels give 6.
		EXPECT_EQ(TexParameter(wide.id(), GL_TEXTURE_MAX_LEVEL), 6);
		const Texture line{ Filled(256, 1, Color{ 1, 2, 3 }), TextureDesc::Mipped };
		EXPECT_EQ(TexParameter(line.id(), GL_TEXTURE_MAX_LEVEL), 0);
		const Texture flat{ Filled(256, 64, Color{ 1, 2, 3 }), TextureDesc::Unmipped };
		EXPECT_EQ(TexParameter(flat.id(), GL_TEXTURE_MAX_LEVEL), 0);

		// The last argument asks for mips, and the level rule then applies to render textures as
		// well: 4x4, 2x2, 1x1.
		const Texture rt = Owned(gl.texture().createRT(Filled(4, 4, Color{ 9, 9, 9 }), false, true));
		ASSERT_NE(rt.id(), 0u);
		EXPECT_EQ(TexParameter(rt.id(), GL_TEXTURE_MAX_LEVEL), 2) << "levels 0-2";
		EXPECT_EQ(gl.texture().getDesc(rt.id()), TextureDesc::Mipped);

		// Explicit mip images count as given.
		const Array<Image> mips{ Filled(8, 8, Color{ 0, 0, 0 }), Filled(4, 4, Color{ 0, 0, 0 }) };
		const Texture explicitMips{ Filled(16, 16, Color{ 0, 0, 0 }), mips, TextureDesc::Mipped };
		// The base and two given images make levels 0 to 2, although the rule would allow 5 levels
		// for 16 x 16.
		EXPECT_EQ(TexParameter(explicitMips.id(), GL_TEXTURE_MAX_LEVEL), 2);
		EXPECT_EQ(TexParameter(0, GL_TEXTURE_MAX_LEVEL), 4) << "the null texture's four mip images";
	}

	TEST_F(GLTextures, RegionFillsStayInsideTheTexture)
	{
		const Texture texture = Owned(gl.texture().createDynamic(
			Point{ 8, 4 }, ColorF{ 0.0, 0.0, 1.0, 1.0 }, TextureFormat::R8G8B8A8_Unorm, TextureDesc::Unmipped));
		const TextureID id = texture.id();
		ASSERT_NE(id, 0u);
		const Image red = Filled(8, 4, Color{ 255, 0, 0 });

		struct Case
		{
			Rect rect;
			bool accepted;
		};
		// The first two fit exactly, the second ending at x = 8 and y = 4. The next four cross one
		// edge each by a single pixel, and the last two have an empty or negative side.
		const Case cases[] = {
			{ Rect{ 0, 0, 8, 4 }, true },
			{ Rect{ 6, 2, 2, 2 }, true },
			{ Rect{ 1, 0, 8, 4 }, false },
			{ Rect{ 0, 1, 8, 4 }, false },
			{ Rect{ -1, 0, 2, 2 }, false },
			{ Rect{ 0, -1, 2, 2 }, false },
			{ Rect{ 0, 0, 0, 2 }, false },
			{ Rect{ 0, 0, 2, -1 }, false },
		};
		for (const Case& c : cases)
		{
			EXPECT_EQ(gl.texture().fillRegion(id, ColorF{ 1.0, 0.0, 0.0, 1.0 }, c.rect), c.accepted)
				<< c.rect.x << "," << c.rect.y << " " << c.rect.w << "x" << c.rect.h;
			// The image overload must accept and refuse the same rectangles as the colour
			// overload. The source is a full-size image with its full row stride, whatever the
			// rectangle.
			EXPECT_EQ(gl.texture().fillRegion(id, red.data(), red.stride(), c.rect, true), c.accepted)
				<< c.rect.x << "," << c.rect.y;
		}

		// What was refused changed nothing: only the accepted fills show.
		gl.texture().fill(id, ColorF{ 0.0, 0.0, 1.0, 1.0 }, true);
		ASSERT_TRUE(gl.texture().fillRegion(id, ColorF{ 1.0, 0.0, 0.0, 1.0 }, Rect{ 6, 2, 2, 2 }));
		// A fill clipped to the texture instead of refused would turn column 7 green in rows 2 and
		// 3, which the first region check below would catch.
		ASSERT_FALSE(gl.texture().fillRegion(id, ColorF{ 0.0, 1.0, 0.0, 1.0 }, Rect{ 7, 2, 2, 2 }));
		const Image read = Sample(texture, Point{ 8, 4 });
		// The three regions together cover all 32 pixels: 4 red, then 24 and 4 blue.
		EXPECT_TRUE(RegionIs(read, Rect{ 6, 2, 2, 2 }, Color{ 255, 0, 0, 255 }));
		EXPECT_TRUE(RegionIs(read, Rect{ 0, 0, 6, 4 }, Color{ 0, 0, 255, 255 }));
		EXPECT_TRUE(RegionIs(read, Rect{ 6, 0, 2, 2 }, Color{ 0, 0, 255, 255 }));
	}

	TEST_F(GLTextures, StridesAreCheckedAndHonoured)
	{
		// Rows of 4 pixels, 6 pixels apart: the two extra pixels of each row must not show.
		Image rows{ 6, 3, Color{ 0, 255, 0 } };
		for (int32 y = 0; y < 3; ++y)
		{
			for (int32 x = 0; x < 4; ++x)
			{
				// The colour encodes the position, so a misplaced texel can be traced: (3, 2)
				// holds red 180 and green 200.
				rows[Point{ x, y }] = Color{ uint8(x * 60), uint8(y * 100), 0 };
			}
		}
		// The stride is in bytes: 6 pixels of 4 bytes make 24, while the texture's own row needs
		// 16. If the stride were ignored, the second row would start with the green padding.
		const uint32 stride = rows.stride();
		// One byte short of the 16 that a row of 4 pixels needs, so creation is refused with ID 0.
		EXPECT_EQ(gl.texture().createDynamic(
					  Point{ 4, 3 }, rows.data(), 15, TextureFormat::R8G8B8A8_Unorm, TextureDesc::Unmipped),
			0u)
			<< "short stride";
		const Texture texture = Owned(gl.texture().createDynamic(
			Point{ 4, 3 }, rows.data(), stride, TextureFormat::R8G8B8A8_Unorm, TextureDesc::Unmipped));
		const TextureID id = texture.id();
		ASSERT_NE(id, 0u);
		Image read = Sample(texture, Point{ 4, 3 });
		for (int32 y = 0; y < 3; ++y)
		{
			for (int32 x = 0; x < 4; ++x)
			{
				EXPECT_EQ(test::At(read, x, y), (Color{ uint8(x * 60), uint8(y * 100), 0 })) << x << "," << y;
			}
		}

		EXPECT_FALSE(gl.texture().fill(id, rows.data(), 15, true)) << "short stride";
		// The rectangle itself needs just 8 bytes per row, but the stride is held against the full
		// 16-byte row of the texture, so 12 is too short.
		EXPECT_FALSE(gl.texture().fillRegion(id, rows.data(), 12, Rect{ 0, 0, 2, 2 }, true))
			<< "shorter than the texture's row";
		// An odd stride that is no whole number of pixels is packed row by row.
		std::vector<uint8> odd(17 * 3, 0);
		// Each row has 16 bytes of pixels and one spare byte. OpenGL's unpack row length counts
		// whole pixels, so it cannot express a step of 17 bytes.
		for (int32 y = 0; y < 3; ++y)
		{
			for (int32 x = 0; x < 4; ++x)
			{
				// The byte offset is row times 17 plus column times 4. Pixel (3, 2) starts at 34 +
				// 12 = 46 and holds 200, 30, 20, 255.
				uint8* p = odd.data() + (y * 17) + (x * 4);
				p[0] = 200;
				p[1] = uint8(x * 10);
				p[2] = uint8(y * 10);
				p[3] = 255;
			}
		}
		ASSERT_TRUE(gl.texture().fill(id, odd.data(), 17, true));
		read = Sample(texture, Point{ 4, 3 });
		EXPECT_EQ(test::At(read, 3, 2), (Color{ 200, 30, 20 }));
		EXPECT_EQ(test::At(read, 0, 1), (Color{ 200, 0, 10 }));
	}

	TEST_F(GLTextures, OnlyDynamicTexturesTakeFills)
	{
		const Array<Image> mips{ Filled(1, 1, Color{ 0, 0, 0 }) };
		const Texture explicitMips{ Filled(2, 2, Color{ 0, 0, 0 }), mips, TextureDesc::Mipped };
		const Texture image{ Filled(2, 2, Color{ 0, 0, 0 }) };
		const Image source = Filled(2, 2, Color{ 1, 1, 1 });
		// Given mips, a plain image and the null texture: none of them was created as dynamic, so
		// each of the four fill forms has to be refused.
		for (const TextureID id : { explicitMips.id(), image.id(), TextureID{ 0 } })
		{
			EXPECT_FALSE(gl.texture().fill(id, ColorF{ 1.0 }, true));
			EXPECT_FALSE(gl.texture().fill(id, source.data(), source.stride(), true));
			EXPECT_FALSE(gl.texture().fillRegion(id, ColorF{ 1.0 }, Rect{ 0, 0, 1, 1 }));
			EXPECT_FALSE(gl.texture().fillRegion(id, source.data(), source.stride(), Rect{ 0, 0, 1, 1 }, true));
		}

		const Texture floats = Owned(
			gl.texture().createDynamic(Point{ 2, 2 }, ColorF{ 0.5 }, TextureFormat::R32_Float, TextureDesc::Unmipped));
		ASSERT_NE(floats.id(), 0u);
		// An R32_Float texel is 4 bytes, like the source's, so the stride fits and the refusal
		// comes from the format alone.
		EXPECT_FALSE(gl.texture().fill(floats.id(), source.data(), source.stride(), true));
		EXPECT_TRUE(log.contains(LogSeverity::Fail, U"DynamicTexture image fill for R32_Float is not yet implemented"));
		EXPECT_TRUE(gl.texture().fill(floats.id(), ColorF{ 0.25 }, true)) << "a colour fill works in any format";
		// The failure line was expected and has been checked, so it is removed before the fixture
		// is torn down.
		log.clear();
	}

	TEST_F(GLTextures, ClearWithDepthClearsDepthToZero)
	{
		const Texture texture = Owned(gl.texture().createRT(Point{ 8, 8 }, TextureFormat::R8G8B8A8_Unorm, true, false));
		const TextureID id = texture.id();
		ASSERT_NE(id, 0u);
		EXPECT_TRUE(gl.texture().hasDepth(id));
		gl.texture().clearRT(id, ColorF{ 0.25, 0.5, 0.75, 1.0 });

		// The render texture's framebuffer stays bound after the clear.
		GLint bound = 0;
		glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
		EXPECT_EQ(GLuint(bound), gl.texture().getFramebuffer(id));
		float depth[64];
		// Prefilled with 0.5 so that a read which writes nothing cannot pass for a cleared depth
		// buffer.
		std::fill(std::begin(depth), std::end(depth), 0.5f);
		// Reads from the bound framebuffer, so this depends on the clear having left the render
		// texture's own framebuffer bound, as just checked.
		glReadPixels(0, 0, 8, 8, GL_DEPTH_COMPONENT, GL_FLOAT, depth);
		for (const float d : depth)
		{
			ASSERT_EQ(d, 0.0f);
		}
		GLboolean writes = GL_FALSE;
		// OpenGL's clear obeys the depth write mask, so with writes off the depth buffer would
		// have kept its old content.
		glGetBooleanv(GL_DEPTH_WRITEMASK, &writes);
		EXPECT_EQ(writes, GL_TRUE) << "applied through the renderer's depth state";
		glBindFramebuffer(GL_FRAMEBUFFER, 0);

		Image read;
		gl.texture().readRT(id, read);
		// In 8 bits, 0.25 is 63.75 and becomes 64, and 0.75 is 191.25 and becomes 191. 0.5 falls
		// on 127.5, which may round either way, hence the tolerance of 1.
		EXPECT_TRUE(RegionIs(read, Rect{ 0, 0, 8, 8 }, Color{ 64, 128, 191, 255 }, 1));

		const Texture ms = Owned(gl.texture().createMSRT(Point{ 8, 8 }, TextureFormat::R8G8B8A8_Unorm, true, false));
		ASSERT_NE(ms.id(), 0u);
		EXPECT_TRUE(gl.texture().hasDepth(ms.id()));
	}

	TEST_F(GLTextures, ReadsCheckTheFormatAndLeaveTheDestination)
	{
		const Texture floatTexture =
			Owned(gl.texture().createRT(Point{ 4, 2 }, TextureFormat::R32_Float, false, false));
		const TextureID floats = floatTexture.id();
		ASSERT_NE(floats, 0u);
		gl.texture().clearRT(floats, ColorF{ 0.75, 0.0, 0.0, 1.0 });
		// The size differs from the 4 x 2 target, so both a resize and an overwrite of the
		// destination would be noticed.
		Image untouched{ 3, 3, Color{ 1, 2, 3 } };
		gl.texture().readRT(floats, untouched);
		EXPECT_TRUE(log.contains(LogSeverity::Fail, U"GL4Texture::readRT(): Image is not supported in this format"));
		EXPECT_EQ(untouched.size(), (Point{ 3, 3 }));
		EXPECT_EQ(test::At(untouched, 2, 2), (Color{ 1, 2, 3 }));
		Grid<Float4> wrong;
		gl.texture().readRT(floats, wrong);
		EXPECT_TRUE(
			log.contains(LogSeverity::Fail, U"GL4Texture::readRT(): Grid<Float4> is not supported in this format"));
		EXPECT_TRUE(wrong.isEmpty());

		Grid<float> values;
		gl.texture().readRT(floats, values);
		// Asserted before the element access below, which would be out of range in a smaller grid.
		ASSERT_EQ(values.width(), 4u);
		ASSERT_EQ(values.height(), 2u);
		// Indexed by row and then column, so this is the last element of the 4 x 2 grid. Having
		// one channel, the format keeps only the red of the clear colour.
		EXPECT_EQ(values[1][3], 0.75f);

		Grid<Float2> pairs{ 2, 2, Float2{ 0.5f, 0.25f } };
		// No format is passed: it follows from the element type of the grid. Both components are
		// exact in binary, so they come back unchanged.
		const Texture rg = Owned(gl.texture().createRT(pairs, false, false));
		ASSERT_NE(rg.id(), 0u);
		Grid<Float2> back;
		gl.texture().readRT(rg.id(), back);
		ASSERT_EQ(back.width(), 2u);
		EXPECT_EQ(back[1][1].x, 0.5f);
		EXPECT_EQ(back[1][1].y, 0.25f);

		// A read of a texture that is no render texture does nothing.
		Image image{ 1, 1, Color{ 7, 7, 7 } };
		gl.texture().readRT(0, image);
		EXPECT_EQ(test::At(image, 0, 0), (Color{ 7, 7, 7 }));
		log.clear();
	}

	TEST_F(GLTextures, MultisampledTargetsResolve)
	{
		// A 16 x 16 multisampled target cleared to black and resolved, then its left half drawn white.
		const RenderTexture rt = drawTargetScene("sprites", "multisampled-target-before-its-resolve");
		const TextureID ms = rt.id();
		ASSERT_NE(ms, 0u);

		Image read;
		// The white half is already in the multisampled buffer, but the read takes its pixels from
		// the resolved copy, which is still black.
		gl.texture().readRT(ms, read);
		EXPECT_TRUE(RegionIs(read, Rect{ 0, 0, 16, 16 }, Color{ 0, 0, 0, 255 })) << "a read gives the last resolve";
		gl.texture().resolveMSRT(ms);
		gl.texture().readRT(ms, read);
		// The edge at x = 8 runs between two pixels, so no pixel has samples of both colours and
		// the match can be exact.
		EXPECT_TRUE(RegionIs(read, Rect{ 0, 0, 8, 16 }, Color{ 255, 255, 255, 255 }));
		EXPECT_TRUE(RegionIs(read, Rect{ 8, 0, 8, 16 }, Color{ 0, 0, 0, 255 }));
	}

	TEST_F(GLTextures, BadInputGivesTheNullTexture)
	{
		// Taken first, so that the end of the test can show that no refused call left an entry
		// behind.
		const std::size_t count = gl.texture().getTextureCount();
		EXPECT_EQ(gl.texture().create(Image{}, TextureDesc::Unmipped), 0u);
		EXPECT_EQ(gl.texture().create(Image{}, Array<Image>{}, TextureDesc::Mipped), 0u);
		// Covers a zero width, a zero height and a negative side, each of which has to be refused
		// by all four creation calls below.
		for (const Point size : { Point{ 0, 4 }, Point{ 4, 0 }, Point{ -1, 4 } })
		{
			EXPECT_EQ(
				gl.texture().createDynamic(size, ColorF{ 1.0 }, TextureFormat::R8G8B8A8_Unorm, TextureDesc::Unmipped),
				0u);
			EXPECT_EQ(
				gl.texture().createDynamic(size, nullptr, 0, TextureFormat::R8G8B8A8_Unorm, TextureDesc::Unmipped), 0u);
			EXPECT_EQ(gl.texture().createRT(size, TextureFormat::R8G8B8A8_Unorm, false, false), 0u);
			EXPECT_EQ(gl.texture().createMSRT(size, TextureFormat::R8G8B8A8_Unorm, false, false), 0u);
		}
		EXPECT_EQ(
			gl.texture().createDynamic(Point{ 4, 4 }, ColorF{ 1.0 }, TextureFormat::Unknown, TextureDesc::Unmipped),
			0u);
		// The stride would suit a row of 4 pixels of 4 bytes; the unknown format is reason enough
		// to refuse.
		EXPECT_EQ(
			gl.texture().createDynamic(Point{ 4, 4 }, nullptr, 16, TextureFormat::Unknown, TextureDesc::Unmipped), 0u);
		EXPECT_EQ(gl.texture().createRT(Grid<float>{}, false, false), 0u);
		EXPECT_EQ(gl.texture().createRT(Image{}, false, false), 0u);

		EXPECT_EQ(gl.texture().createRT(Point{ 4, 4 }, TextureFormat::Unknown, false, false), 0u);
		EXPECT_TRUE(log.contains(LogSeverity::Fail, U"TextureFormat `Unknown` is not supported in RenderTexture"));
		EXPECT_EQ(gl.texture().createMSRT(Point{ 4, 4 }, TextureFormat::Unknown, false, false), 0u);
		EXPECT_TRUE(log.contains(LogSeverity::Fail, U"TextureFormat `Unknown` is not supported in MSRenderTexture"));
		EXPECT_EQ(gl.texture().getTextureCount(), count) << "nothing was added";

		// An ID the pool never issued answers as the null texture and adds nothing.
		constexpr TextureID Unknown = 987654321;
		// 16 x 16 is the null texture's size, so callers with a stale ID get usable values instead
		// of an error.
		EXPECT_EQ(gl.texture().getSize(Unknown), (Point{ 16, 16 }));
		EXPECT_EQ(gl.texture().getFormat(Unknown), TextureFormat::R8G8B8A8_Unorm);
		EXPECT_EQ(gl.texture().getTexture(Unknown), gl.texture().getTexture(0));
		EXPECT_EQ(gl.texture().getFramebuffer(Unknown), 0u);
		gl.texture().release(Unknown);
		// Releasing ID 0 must have no effect, because the fallback for bad IDs depends on the null
		// texture staying alive. The size check below confirms it.
		gl.texture().release(0);
		EXPECT_EQ(gl.texture().getTextureCount(), count);
		EXPECT_EQ(gl.texture().getSize(0), (Point{ 16, 16 }));
		log.clear();
	}

	TEST_F(GLTextures, LookupsInARowFollowTheIDAndItsRelease)
	{
		// These stay plain IDs without an owning handle, since the test releases them by hand.
		const TextureID wide = gl.texture().create(Image{ 8, 4, Color{ 1, 2, 3 } }, TextureDesc::Unmipped);
		const TextureID tall = gl.texture().create(Image{ 2, 6, Color{ 1, 2, 3 } }, TextureDesc::Unmipped);
		ASSERT_NE(wide, 0u);
		ASSERT_NE(tall, 0u);
		// The same ID twice and then another, in two rounds: an answer remembered from the
		// previous lookup may serve a repeat but must not be given for a different ID.
		for (int i = 0; i < 2; ++i)
		{
			EXPECT_EQ(gl.texture().getSize(wide), (Point{ 8, 4 }));
			EXPECT_EQ(gl.texture().getSize(wide), (Point{ 8, 4 }));
			EXPECT_EQ(gl.texture().getSize(tall), (Point{ 2, 6 }));
		}
		Point seen{ 0, 0 };
		// The join ends the thread before seen is read, so the plain variable needs no lock.
		std::thread{ [&] { seen = gl.texture().getSize(tall); } }.join();
		EXPECT_EQ(seen, (Point{ 2, 6 })) << "another thread asks the pool";

		// Released right after its lookup, the ID answers as the null texture, even from the thread that released it.
		gl.texture().release(tall);
		// The last lookup on this thread before the release was for wide, but a size remembered
		// for tall on any thread would show here as 2 x 6.
		EXPECT_EQ(gl.texture().getSize(tall), (Point{ 16, 16 }));
		EXPECT_EQ(gl.texture().getTexture(tall), gl.texture().getTexture(0));
		EXPECT_EQ(gl.texture().getSize(wide), (Point{ 8, 4 }));
		gl.texture().release(wide);
	}

	TEST_F(GLTextures, WorkerRequestsWaitForTheEngineThread)
	{
		const Image image = Filled(4, 4, Color{ 10, 20, 30 });
		// Starts at a value that differs from 0, so a result of 0 cannot be mistaken for one that
		// was never written.
		std::atomic<TextureID> result{ std::numeric_limits<TextureID>::max() };
		std::atomic<bool> done{ false };
		std::thread worker{ [&] {
			result = gl.texture().create(image, TextureDesc::Unmipped);
			// Set after the result, so whoever sees done as true can also read the finished ID.
			done = true;
		} };

		// The request waits in the queue: nothing creates it but the engine thread's update.
		std::this_thread::sleep_for(std::chrono::milliseconds(30));
		// If the worker has not reached create() by now, this still passes: a slow machine makes
		// the check weaker, not wrong.
		EXPECT_FALSE(done.load());
		gl.texture().updateAsyncTextureLoad(0);
		std::this_thread::sleep_for(std::chrono::milliseconds(10));
		EXPECT_FALSE(done.load()) << "an update of 0 requests serves none";
		// Repeated because an update may run before the worker has queued its request, and because
		// the worker needs a moment to wake after it is served.
		while (!done.load())
		{
			gl.texture().updateAsyncTextureLoad(1);
			std::this_thread::sleep_for(std::chrono::milliseconds(1));
		}
		worker.join();
		const Texture created = Owned(result.load());
		ASSERT_NE(created.id(), 0u);
		EXPECT_EQ(gl.texture().getSize(created.id()), (Point{ 4, 4 }));

		// Abandoned requests give their waiters ID 0.
		done = false;
		// The result still holds the first request's ID, so the 0 expected at the end has to come
		// from this request.
		std::thread abandoned{ [&] {
			result = gl.texture().create(image, Array<Image>{}, TextureDesc::Mipped);
			done = true;
		} };
		std::this_thread::sleep_for(std::chrono::milliseconds(30));
		// Another thread's update serves nothing.
		std::thread other{ [&] { gl.texture().updateAsyncTextureLoad(std::numeric_limits<std::size_t>::max()); } };
		// Joined before the check, so the foreign update has certainly returned while the request
		// was given time to wait.
		other.join();
		std::this_thread::sleep_for(std::chrono::milliseconds(10));
		EXPECT_FALSE(done.load());
		while (!done.load())
		{
			// On the engine thread, the largest possible limit makes the update abandon the
			// waiting requests rather than create their textures, unlike the limit of 1 used
			// above.
			gl.texture().updateAsyncTextureLoad(std::numeric_limits<std::size_t>::max());
			std::this_thread::sleep_for(std::chrono::milliseconds(1));
		}
		abandoned.join();
		EXPECT_EQ(result.load(), 0u);
	}

	// The asset's loading task runs on a worker, whose texture request only the engine thread can serve: the
	// engine thread's wait keeps serving the queue, so it cannot wait for itself.
	TEST_F(GLTextures, EngineThreadAssetWaitServesTheWorkersTexture)
	{
		const test::TempFolder folder;
		const String path = TextCodec::DecodeUTF8(folder / "asset.png");
		// PNG is lossless, so the colour can be compared exactly after loading.
		ASSERT_TRUE(Filled(6, 3, Color{ 40, 80, 120 }).save(path));
		ASSERT_TRUE(TextureAsset::Register(U"gl-worker-texture", path));
		TextureAsset::LoadAsync(U"gl-worker-texture");
		// Called on the engine thread, which must serve the worker's request from inside this
		// wait; a plain blocking wait would leave both threads waiting for each other.
		TextureAsset::Wait(U"gl-worker-texture");
		ASSERT_TRUE(TextureAsset::IsReady(U"gl-worker-texture"));

		const TextureAsset texture{ U"gl-worker-texture" };
		ASSERT_NE(texture.id(), 0u);
		EXPECT_EQ(texture.size(), (Point{ 6, 3 }));
		EXPECT_TRUE(RegionIs(Sample(texture, Point{ 6, 3 }), Rect{ 0, 0, 6, 3 }, Color{ 40, 80, 120 }));
		// Assets are registered by name through static calls, so the name is given back for later
		// tests or repeats.
		TextureAsset::Unregister(U"gl-worker-texture");
	}

	TEST_F(GLTextures, FilledPixelDataFollowsTheFormat)
	{
		const ColorF color{ 0.25, 0.5, 0.75, 1.0 };
		Array<uint8> data = detail::MakeFilledPixelData(Point{ 2, 1 }, color, TextureFormat::R8G8B8A8_Unorm);
		// Two pixels of four bytes each. 0.5 * 255 = 127.5 rounds up to 128, and no tolerance is
		// given here because the conversion runs on the CPU.
		EXPECT_EQ(data, (Array<uint8>{ 64, 128, 191, 255, 64, 128, 191, 255 }));
		data = detail::MakeFilledPixelData(Point{ 1, 1 }, color, TextureFormat::R16G16_Float);
		// The low byte comes first. 0.25 is 2 to the power -2, so its exponent field is 15 - 2 =
		// 13 and 13 << 10 = 0x3400; 0.5 gives 14 << 10 = 0x3800. Blue and alpha are dropped.
		EXPECT_EQ(data, (Array<uint8>{ 0x00, 0x34, 0x00, 0x38 })) << "halves 0x3400, 0x3800";
		data = detail::MakeFilledPixelData(Point{ 1, 1 }, color, TextureFormat::R32G32_Float);
		ASSERT_EQ(data.size(), 8u);
		float pair[2];
		// Copied instead of cast, because a byte array may not be read through a float pointer.
		std::memcpy(pair, data.data(), 8);
		EXPECT_EQ(pair[0], 0.25f);
		EXPECT_EQ(pair[1], 0.5f);
		EXPECT_EQ(
			detail::MakeFilledPixelData(Point{ 3, 2 }, color, TextureFormat::R16G16_Unorm), (Array<uint8>(24, 0)));
		// An empty size or an unknown format gives no bytes at all, so the caller can tell it from
		// a buffer of zeros.
		EXPECT_TRUE(detail::MakeFilledPixelData(Point{ 0, 2 }, color, TextureFormat::R8G8B8A8_Unorm).isEmpty());
		EXPECT_TRUE(detail::MakeFilledPixelData(Point{ 2, 2 }, color, TextureFormat::Unknown).isEmpty());
		EXPECT_EQ(
			detail::MakeFilledPixelData(Point{ 2, 2 }, color, TextureFormat::R10G10B10A2_Unorm), (Array<uint8>(16, 0)));
		EXPECT_TRUE(log.contains(LogSeverity::Fail,
			U"DynamicTexture color fill with TextureFormat::R10G10B10A2_Unorm is not yet implemented"));
		EXPECT_EQ(
			detail::MakeFilledPixelData(Point{ 1, 1 }, color, TextureFormat::R11G11B10_UFloat), (Array<uint8>(4, 0)));
		EXPECT_TRUE(log.contains(LogSeverity::Fail,
			U"DynamicTexture color fill with TextureFormat::R11G11B10_UFloat is not yet implemented"));
		log.clear();

		EXPECT_EQ(detail::ToHalfFloat(1.0f), 0x3C00);
		// The sign bit is 0x8000 and the exponent field is 15 + 1 = 16, which gives 0x4000;
		// together they make 0xC000.
		EXPECT_EQ(detail::ToHalfFloat(-2.0f), 0xC000);
		EXPECT_EQ(detail::ToHalfFloat(65504.0f), 0x7BFF);
		// 65504 is the largest finite half, so this value overflows to infinity, whose pattern is
		// 0x7C00, instead of wrapping or clamping.
		EXPECT_EQ(detail::ToHalfFloat(1e6f), 0x7C00);
		EXPECT_EQ(detail::ToHalfFloat(5.960464477539063e-8f), 0x0001) << "the smallest subnormal";
		// The sum is 1 + 1/1024 + 1/2048, exactly halfway between 0x3C01 and 0x3C02, and the even
		// pattern is chosen.
		EXPECT_EQ(detail::ToHalfFloat(1.0009765625f + 0.00048828125f), 0x3C02) << "a tie rounds to even";
	}
}

namespace vlk
{
	namespace
	{
		using test::formats::FormatRow;
		using test::formats::FormatRows;
	}

	TEST_F(GLTextures, EveryFormatUploadsClearsAndSamples)
	{
		constexpr Point Size = test::formats::Size;
		for (const FormatRow& row : FormatRows())
		{
			SCOPED_TRACE(row.format.name().toUTF8());
			// Checks the table row itself: a texel with the wrong number of bytes would make the
			// upload that follows meaningless.
			ASSERT_EQ(row.texel.size(), row.format.pixelSize());
			const Texture dynamic = test::formats::Uploaded(row);
			ASSERT_NE(dynamic.id(), 0u);
			EXPECT_EQ(gl.texture().getFormat(dynamic.id()), row.format);
			const Texture target = test::formats::Cleared(row);
			ASSERT_NE(target.id(), 0u);
			// A target made in an sRGB format must report the sRGB description without being told
			// so separately.
			EXPECT_EQ(gl.texture().getDesc(target.id()),
				(row.format.isSRGB() ? TextureDesc::UnmippedSRGB : TextureDesc::Unmipped));

			// Sampled into RGBA8, as the shared scenes draw them.
			for (const bool cleared : { false, true })
			{
				const RenderTexture sampled =
					drawTargetScene("sprites", test::formats::SceneName(row.format, cleared));
				Image read;
				gl.texture().readRT(sampled.id(), read);
				EXPECT_TRUE(RegionIs(read, Rect{ 0, 0, Size.x, Size.y }, row.sampled, 1))
					<< (cleared ? "cleared" : "uploaded");
			}
			// OpenGL keeps an error until it is asked for, so asking once per row ties it to the
			// format in the trace.
			EXPECT_EQ(glGetError(), GLenum{ GL_NO_ERROR });
		}
	}

	TEST_F(GLTextures, CreationUploadsAndDeletionLeaveTheStageUnitsAsCached)
	{
		// Creation and uploads bind on whichever unit is active; they must not change a stage unit behind the cache
		// that lets a frame bind only what changed, and a deleted name must not stay cached where OpenGL unbound it.
		detail::GL4TextureUnits& units = detail::TextureUnits();
		// Keeps the textures alive while they are bound. Dropping a handle deletes its texture,
		// which the deletion step below makes use of.
		Array<Texture> bound;
		for (uint32 unit = 0; unit < detail::GL4TextureUnits::StageUnitCount; ++unit)
		{
			bound.push_back(Texture{ Filled(2, 2, Color{ uint8(unit), 0, 0 }) });
			units.bind(unit, gl.texture().getTexture(bound.back().id()));
		}
		// Asks OpenGL and not the cache, and has to switch the active unit to do so.
		const auto unitBinding = [](const uint32 unit) {
			GLint name = -1;
			glActiveTexture(GL_TEXTURE0 + unit);
			glGetIntegerv(GL_TEXTURE_BINDING_2D, &name);
			return uint32(name);
		};
		const auto expectUnitsAsCached = [&](const char* after) {
			for (uint32 unit = 0; unit < detail::GL4TextureUnits::StageUnitCount; ++unit)
			{
				EXPECT_EQ(unitBinding(unit), units.bound(unit)) << "unit " << unit << " after " << after;
			}
			// The walk above ends with the last stage unit active, so the helper moves off it
			// again before returning.
			detail::GL4TextureUnits::selectScratch();
		};
		expectUnitsAsCached("binding");
		// Each step starts with the last stage unit active, as the executor leaves it when a bind ends its walk.
		const auto fromLastUnit = [&] { glActiveTexture(GL_TEXTURE0 + detail::GL4TextureUnits::StageUnitCount - 1); };

		fromLastUnit();
		// Creating this texture binds it somewhere. If that happened on the active unit, the last
		// stage unit would lose its texture while the cache still listed the old name.
		const Texture mipped{ Filled(8, 8, Color{ 1, 2, 3 }), TextureDesc::Mipped };
		expectUnitsAsCached("an image texture");
		fromLastUnit();
		const Texture dynamic = Owned(
			gl.texture().createDynamic(Point{ 4, 4 }, ColorF{ 0.5 }, TextureFormat::R8G8B8A8_Unorm, TextureDesc::Mipped));
		EXPECT_TRUE(gl.texture().fill(dynamic.id(), ColorF{ 0.25 }, true));
		EXPECT_TRUE(gl.texture().fillRegion(dynamic.id(), ColorF{ 1.0 }, Rect{ 0, 0, 2, 2 }));
		gl.texture().generateMips(dynamic.id());
		expectUnitsAsCached("a dynamic texture, its fills and its mips");
		fromLastUnit();
		const Texture target = Owned(gl.texture().createRT(Point{ 8, 8 }, TextureFormat::R8G8B8A8_Unorm, true, false));
		const Texture multisampled =
			Owned(gl.texture().createMSRT(Point{ 8, 8 }, TextureFormat::R8G8B8A8_Unorm, true, false));
		ASSERT_NE(target.id(), 0u);
		ASSERT_NE(multisampled.id(), 0u);
		expectUnitsAsCached("render textures");

		// Read before the deletion, because the cached name is gone afterwards.
		const uint32 freed = units.bound(5);
		// Assigning an empty handle drops the one that owned the texture on unit 5, which deletes
		// it.
		bound[5] = Texture{};
		EXPECT_EQ(units.bound(5), 0u) << "OpenGL unbinds a deleted texture from every unit";
		expectUnitsAsCached("a deletion");
		const Texture next{ Filled(2, 2, Color{ 9, 9, 9 }) };
		// OpenGL may hand the freed name out again. If the cache still listed it for unit 5, this
		// bind would look redundant and be skipped, leaving the unit empty.
		units.bind(5, gl.texture().getTexture(next.id()));
		EXPECT_EQ(unitBinding(5), gl.texture().getTexture(next.id())) << "a new texture, perhaps named " << freed;
		detail::GL4TextureUnits::selectScratch();

		for (uint32 unit = 0; unit < detail::GL4TextureUnits::StageUnitCount; ++unit)
		{
			// Unbound through the cache, so that it and OpenGL still agree for later tests, and
			// before the textures in bound are deleted.
			units.bind(unit, 0);
		}
		detail::GL4TextureUnits::selectScratch();
	}

	TEST_F(GLTextures, FillsThatDoNotWaitGiveUpWhileAFlushThatDrewTheTextureIsUnfinished)
	{
		const Color blue{ 0, 0, 255, 255 };
		const Color red{ 255, 0, 0, 255 };
		const Color green{ 0, 255, 0, 255 };
		DynamicTexture drawn{ Point{ 8, 4 }, ColorF{ blue } };
		// The control: it shares all the steps except the draw, so a difference between the two
		// comes from the draw alone.
		DynamicTexture idle{ Point{ 8, 4 }, ColorF{ blue } };
		ASSERT_FALSE(drawn.isEmpty());
		{
			const FencesNeverPassedByPolls unfinished;
			drawn.draw();
			gl.endFrame();
			EXPECT_TRUE(gl.texture().isBusy(drawn.id())) << "the flush that drew it put a fence after the draw";
			// Polls fail for every fence inside this block, so a false answer shows that a texture
			// without a pending draw is not held up by others.
			EXPECT_FALSE(gl.texture().isBusy(idle.id())) << "never drawn";
			EXPECT_FALSE(drawn.fillIfNotBusy(Filled(8, 4, red)));
			EXPECT_FALSE(drawn.fillRegionIfNotBusy(Filled(8, 4, red), Rect{ 0, 0, 2, 2 }));
			EXPECT_TRUE(idle.fillIfNotBusy(Filled(8, 4, red)));
			// A fill that waits goes ahead once the real wait has seen the fence pass.
			EXPECT_TRUE(drawn.fillRegion(Filled(8, 4, green), Rect{ 4, 0, 4, 4 }));
			// Polls still report the fence as unsignalled here, so this answer can come only from
			// the component remembering that its own wait succeeded.
			EXPECT_FALSE(gl.texture().isBusy(drawn.id()));
		}
		Image read = Sample(drawn, Point{ 8, 4 });
		// The last fill covered columns 4 to 7, so columns 0 to 3 show whether either refused red
		// fill got through.
		EXPECT_TRUE(RegionIs(read, Rect{ 0, 0, 4, 4 }, blue)) << "the refused fills changed nothing";
		EXPECT_TRUE(RegionIs(read, Rect{ 4, 0, 4, 4 }, green));
		EXPECT_TRUE(RegionIs(Sample(idle, Point{ 8, 4 }), Rect{ 0, 0, 8, 4 }, red));

		// With the real poll, a finished device leaves nothing busy.
		drawn.draw();
		gl.endFrame();
		// Waits until the device has done all its work, so the fence after the draw has passed and
		// the unmodified poll can see it.
		glFinish();
		EXPECT_FALSE(gl.texture().isBusy(drawn.id()));
		EXPECT_TRUE(drawn.fillIfNotBusy(Filled(8, 4, red)));
		EXPECT_TRUE(RegionIs(Sample(drawn, Point{ 8, 4 }), Rect{ 0, 0, 8, 4 }, red));

		// The test hook: busy until released, whatever the fence says.
		gl.texture().holdBusyForTest(drawn.id(), true);
		EXPECT_TRUE(gl.texture().isBusy(drawn.id()));
		EXPECT_FALSE(drawn.fillIfNotBusy(Filled(8, 4, blue)));
		// Sampling must still work while the texture is held: the hold blocks fills, not draws.
		EXPECT_TRUE(RegionIs(Sample(drawn, Point{ 8, 4 }), Rect{ 0, 0, 8, 4 }, red));
		gl.texture().holdBusyForTest(drawn.id(), false);
		// The Sample call above drew the texture again and so put a new fence after it. Finishing
		// here leaves the released hold as the only thing that could have kept it busy.
		glFinish();
		EXPECT_TRUE(drawn.fillRegionIfNotBusy(Filled(8, 4, blue), Rect{ 0, 0, 8, 4 }));
		EXPECT_TRUE(RegionIs(Sample(drawn, Point{ 8, 4 }), Rect{ 0, 0, 8, 4 }, blue));
		EXPECT_FALSE(gl.texture().isBusy(0)) << "the null texture takes no fills";
	}
}
