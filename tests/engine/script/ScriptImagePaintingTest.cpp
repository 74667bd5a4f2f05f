// The shapes' painters onto images from C++: a script's paint and overwrite give the same bytes as the engine's
// members on the same image, and a thickness the drawing library refuses raises and leaves the image as it was.
#include <cstring>
#include "ScriptTestSupport.hpp"
#include "engine/geometry2d/Circle.hpp"
#include "engine/geometry2d/Line.hpp"
#include "engine/geometry2d/Rect.hpp"
#include "engine/image/Image.hpp"

namespace vlk::test::imagepainting
{
	namespace
	{
		using ScriptImagePaintingTest = ScriptEngineTest;

		// The sizes are compared first, so that memcmp stays within both buffers. The comparison
		// covers all bytes, alpha included, with no tolerance.
		[[nodiscard]] bool SamePixels(const Image& a, const Image& b)
		{
			return (a.size() == b.size()) && (a.size_bytes() == b.size_bytes()) &&
				(std::memcmp(a.dataAsUint8(), b.dataAsUint8(), a.size_bytes()) == 0);
		}

		// A target with varied pixels, so that blending shows its arithmetic.
		[[nodiscard]] Image Target()
		{
			Image image(40, 30);
			for (int32 y = 0; y < 30; ++y)
			{
				for (int32 x = 0; x < 40; ++x)
				{
					// No channel overflows at 40 by 30: the largest values are 39 * 6 = 234, 29 *
					// 8 = 232, 68 * 3 = 204 and 139. A larger image would wrap. The alpha encodes
					// x and stays below 255, so a painter that changes it can be noticed.
					image[y][x] = Color(static_cast<uint8>(x * 6), static_cast<uint8>(y * 8),
						static_cast<uint8>((x + y) * 3), static_cast<uint8>(100 + x));
				}
			}
			return image;
		}

		TEST_F(ScriptImagePaintingTest, CirclePaintersGiveTheMembersBytes)
		{
			// The image is passed by value and returned, so each call paints its own copy and the
			// C++ target stays fit for the next one.
			Script script = Script::CreateFromCode(
				U""
				"Image overwrite(Image image, const Circle&in c, const Color&in color, bool aa) "
				"{ c.overwrite(image, color, aa); return image; }\n"
				"Image paint(Image image, const Circle&in c, const Color&in color, bool aa) "
				"{ c.paint(image, color, aa); return image; }\n"
				"Image paintFrame(Image image, const Circle&in c, double i, double o, const Color&in color, bool aa) "
				"{ c.paintFrame(image, i, o, color, aa); return image; }\n");
			ASSERT_TRUE(script.isCompiled()) << Joined(script.messages());
			const Image target = Target();
			// The first circle lies wholly inside; the second crosses the left and bottom edges;
			// the third has its centre above the image, so clipping is compared too.
			const Circle circles[] = { { 20, 15, 10 }, { 0.5, 29.25, 7.75 }, { 39, -2, 12.5 } };
			// Opaque, translucent and fully transparent, as paint and overwrite treat alpha
			// differently.
			const Color colors[] = { { 255, 0, 0, 255 }, { 10, 200, 30, 77 }, { 0, 0, 0, 0 } };
			for (const Circle& c : circles)
			{
				for (const Color& color : colors)
				{
					for (const bool aa : { false, true })
					{
						Image expected = target;
						c.overwrite(expected, color, Antialiased{ aa });
						EXPECT_TRUE(
							SamePixels(script.call<Image>(U"overwrite", target, c, color, aa).value(), expected));
						// Starts again from the target, or the shapes of the previous painter
						// would pile up in the expected image.
						expected = target;
						c.paint(expected, color, Antialiased{ aa });
						EXPECT_TRUE(SamePixels(script.call<Image>(U"paint", target, c, color, aa).value(), expected));
						expected = target;
						c.paintFrame(expected, 2.5, 1, color, Antialiased{ aa });
						EXPECT_TRUE(SamePixels(
							script.call<Image>(U"paintFrame", target, c, 2.5, 1.0, color, aa).value(), expected));
					}
				}
			}
			// The script really drew something: the centre pixel is the colour.
			EXPECT_EQ(
				script.call<Image>(U"overwrite", target, circles[0], colors[0], false).value()[15][20], colors[0]);
		}

		TEST_F(ScriptImagePaintingTest, RectFrameIsOnePixelInside)
		{
			Script script = Script::CreateFromCode(U"Image frame(Image image, const Rect r) { r.paintFrame(image, "
												   U"Color(1, 2, 3, 255)); return image; }\n");
			ASSERT_TRUE(script.isCompiled()) << Joined(script.messages());
			const Image target = Target();
			Image expected = target;
			// Spells out what the script's call leaves to its defaults: 1 pixel inwards, 0
			// outwards.
			Rect{ 3, 4, 20, 10 }.paintFrame(expected, 1, 0, Color(1, 2, 3, 255));
			const Image painted = script.call<Image>(U"frame", target, Rect{ 3, 4, 20, 10 }).value();
			EXPECT_TRUE(SamePixels(painted, expected));
			// The corner takes the frame's colour but keeps the target's alpha, which is 100 + x,
			// so 103 at x = 3.
			EXPECT_EQ(painted[4][3], Color(1, 2, 3, 100 + 3));
			// One pixel further in on both axes, the target shows through unchanged.
			EXPECT_EQ(painted[5][4], target[5][4]);
		}

		TEST_F(ScriptImagePaintingTest, RefusedLineThicknessRaisesAndKeepsTheImage)
		{
			// The image is a script global, so that it can still be read after draw() has raised;
			// a returned image would be lost with the call.
			Script script = Script::CreateFromCode(
				U""
				"Image image;\n"
				"void set(const Image&in i) { image = i; }\n"
				"Image get() { return image; }\n"
				"void draw(int32 thickness) { Line(0, 0, 39, 29).overwrite(image, thickness, Color(255, 0, 0)); }\n");
			ASSERT_TRUE(script.isCompiled()) << Joined(script.messages());
			const Image target = Target();
			ASSERT_TRUE(script.call<void>(U"set", target).ok());
			// 40000 lies above the limit of 32767 that the message names.
			const ScriptResult<void> refused = script.call<void>(U"draw", int32{ 40000 });
			EXPECT_FALSE(refused.ok());
			EXPECT_EQ(refused.exception(), U"Line::overwrite(): thickness out of range (0 to 32767)");
			EXPECT_TRUE(SamePixels(script.call<Image>(U"get").value(), target));
			// The same script must still work after the exception, and a valid thickness must
			// change the image; otherwise the unchanged pixels above would prove little.
			ASSERT_TRUE(script.call<void>(U"draw", int32{ 3 }).ok());
			EXPECT_FALSE(SamePixels(script.call<Image>(U"get").value(), target));
		}
	}
}
