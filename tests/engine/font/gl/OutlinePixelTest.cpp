// Glyph polygons and rings drawn through the OpenGL back end and read back: the filled letter covers its polygon
// area and leaves its counter empty, and its rings drawn as closed lines run along the filled edge.
#include <cmath>
#include "engine/core/component/EngineComponents.hpp"
#include "engine/font/Font.hpp"
#include "engine/font/IVelkorFont.hpp"
#include "engine/gl4/opengl/GLFrameTest.hpp"

namespace vlk
{
	namespace
	{
		class GLOutline : public test::GLFrameTest
		{
		protected:
			void SetUp() override
			{
				GLFrameTest::SetUp();
				gl.renderer().SetBackground(ColorF{ 0.0, 0.0, 0.0, 1.0 });
				gl.endFrame();
			}

			/// Summed red coverage in [0, 1] per pixel.
			[[nodiscard]] static double Coverage(const Image& image)
			{
				double sum = 0;
				for (int32 y = 0; y < image.height(); ++y)
				{
					for (int32 x = 0; x < image.width(); ++x)
					{
						sum += image[y][x].r / 255.0;
					}
				}
				return sum;
			}
		};
	}

	TEST_F(GLOutline, FilledLetterCoversItsAreaAndLeavesItsCounterEmpty)
	{
		const Font font{ 96, Typeface::Mplus_Regular };
		ASSERT_FALSE(font.isEmpty());
		const GlyphPolygons o = VELKOR_ENGINE(Font)->getGlyphPolygons(font.id(), U"O");
		ASSERT_EQ(o.polygons.size(), 1u);
		ASSERT_EQ(o.polygons[0].num_holes(), 1u);
		const Vec2 at{ 100, 100 };
		o.polygons[0].draw(at, ColorF{ 1.0 });
		const Image frame = gl.captureFrame();

		EXPECT_NEAR(Coverage(frame), o.polygons[0].area(), o.polygons[0].area() * 0.03);
		// The middle of the ink box is the counter; the middle of the left side is the stroke.
		const int32 cx = int32(at.x + o.width / 2.0), cy = int32(at.y + o.height / 2.0);
		EXPECT_EQ(frame[cy][cx].r, 0);
		double leftInk = 0;
		for (int32 x = int32(at.x); x < cx; ++x)
		{
			leftInk += frame[cy][x].r / 255.0;
		}
		EXPECT_GT(leftInk, 4.0) << "the left stroke is filled";
		EXPECT_EQ(frame[int32(at.y) - 5][cx].r, 0) << "nothing above the ink";
	}

	TEST_F(GLOutline, RingsRunAlongTheFilledEdge)
	{
		const Font font{ 96, Typeface::Mplus_Regular };
		const GlyphOutline o = VELKOR_ENGINE(Font)->getGlyphOutline(font.id(), U"O", true);
		ASSERT_EQ(o.rings.size(), 2u);
		const Vec2 at{ 100, 100 };
		for (const LineString& ring : o.rings)
		{
			ring.movedBy(at).drawClosed(1.0, ColorF{ 1.0 });
		}
		const Image frame = gl.captureFrame();
		// One pixel wide along both rings' lengths, within a few percent.
		double length = 0;
		for (const LineString& ring : o.rings)
		{
			for (std::size_t i = 1; i < ring.size(); ++i)
			{
				length += ring[i].distanceFrom(ring[i - 1]);
			}
		}
		EXPECT_NEAR(Coverage(frame), length, length * 0.1);
		const int32 cx = int32(at.x + o.width / 2.0), cy = int32(at.y + o.height / 2.0);
		EXPECT_EQ(frame[cy][cx].r, 0) << "the counter stays empty";
	}
}
