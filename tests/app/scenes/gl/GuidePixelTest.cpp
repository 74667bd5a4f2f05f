// The controller guide drawn by the OpenGL back end in a 1280 x 720 scene: the picture spans (208, 72)-(1072, 648),
// its ink where the picture's own ink is, scaled by 0.576 about the centre, and the screen around it darkened.
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include "app/ui/TutorialMenu.hpp"
#include "engine/core/engine/Scene.hpp"
#include "engine/fs/FileSystem.hpp"
#include "engine/geometry2d/Rect.hpp"
#include "engine/render/ResizeMode.hpp"
#include "engine/render/gl4/CRenderer_GL4.hpp"
#include "gl4/GLTestEngine.hpp"

namespace
{
	// Draws the guide with the OpenGL test engine for each language and mode and checks where its
	// ink lands in the captured frame. One box gathers the extent of the picture file's own ink,
	// another that of the frame's pixels that differ from the darkened background; the first,
	// scaled and shifted, must match the second within 2 pixels. The engine is shared, so the
	// window size and resize mode are set before drawing and put back at the end.
	struct Box
	{
		// Starts inverted, so the first add sets all four edges; right and bottom are the last
		// pixels inside, not one past them.
		int left = 1 << 30;
		int top = 1 << 30;
		int right = -1;
		int bottom = -1;

		void add(const int x, const int y)
		{
			left = std::min(left, x);
			top = std::min(top, y);
			right = std::max(right, x);
			bottom = std::max(bottom, y);
		}
	};
}

TEST(GLGuide, PictureFillsItsBoxAt1280x720)
{
	auto& gl = vlk::test::GLTestEngine::Get();
	const vlk::ResizeMode before = gl.renderer().GetResizeMode();
	gl.renderer().SetResizeMode(vlk::ResizeMode::Actual);
	ASSERT_TRUE(gl.window().resizeToFrameBuffer(vlk::Point{ 1280, 720 }));
	gl.endFrame();
	ASSERT_EQ(vlk::Scene::Size(), (vlk::Point{ 1280, 720 }));

	Tarnwick::TutorialMenu::RegisterTextures();
	const Tarnwick::TutorialMenu guide{ true };
	for (const auto language : { Tarnwick::Language::English, Tarnwick::Language::Japanese })
	{
		for (const auto mode : { Tarnwick::Input::DroneControllMode::Mode1, Tarnwick::Input::DroneControllMode::Mode2 })
		{
			SCOPED_TRACE(testing::Message() << Tarnwick::TutorialMenu::TextureName(language, mode).toUTF8());
			// The picture's own ink box, in its pixels.
			const vlk::String file = (language == Tarnwick::Language::English)
				? ((mode == Tarnwick::Input::DroneControllMode::Mode1) ? U"joystick_mode1_en.png"
																	   : U"joystick_mode2_en.png")
				: ((mode == Tarnwick::Input::DroneControllMode::Mode1) ? U"joystick_mode1_jp.png"
																	   : U"joystick_mode2_jp.png");
			const vlk::Image picture{ vlk::Resource(U"Hovrix/image/tutorial/" + file) };
			ASSERT_EQ(picture.size(), (vlk::Point{ 1500, 1000 }));
			Box ink;
			for (int y = 0; y < picture.height(); ++y)
			{
				for (int x = 0; x < picture.width(); ++x)
				{
					// Pixels less than about half opaque do not count, so faint edges cannot widen
					// the box.
					if (picture[y][x].a >= 128)
					{
						ink.add(x, y);
					}
				}
			}

			// The white base must go down before the guide, whose dark fill blends over it; it
			// also covers the picture drawn in the pass before.
			vlk::Rect{ 0, 0, 1280, 720 }.draw(vlk::ColorF{ 1.0, 1.0, 1.0 });
			guide.Draw(language, mode);
			const vlk::Image frame = gl.captureFrame();
			ASSERT_EQ(frame.size(), (vlk::Point{ 1280, 720 }));
			// White darkened by black at 200/255 reads 55; the picture's ink is whatever differs from that.
			Box drawn;
			int brightOutside = 0;
			for (int y = 0; y < 720; ++y)
			{
				for (int x = 0; x < 1280; ++x)
				{
					const vlk::Color c = frame[y][x];
					const bool background =
						std::abs(c.r - 55) <= 2 && std::abs(c.g - 55) <= 2 && std::abs(c.b - 55) <= 2;
					// 1500 x 1000 at 0.576 is 864 x 576, which leaves (1280 - 864) / 2 = 208 at
					// the sides and (720 - 576) / 2 = 72 above and below.
					const bool inBox = (x >= 208 && x < 1072 && y >= 72 && y < 648);
					// 56 leaves one step for rounding above the expected 55. Only brighter pixels
					// count here.
					if (!inBox && std::max({ c.r, c.g, c.b }) > 56)
					{
						++brightOutside;
					}
					if (!background && inBox)
					{
						drawn.add(x, y);
					}
				}
			}
			EXPECT_EQ(brightOutside, 0);
			const double scale = 720 * 0.0008;
			// Ink starting at column 100 of the file is expected at 208 + 57.6 = 265.6; the
			// tolerance takes up filtering and rounding to whole pixels.
			EXPECT_NEAR(drawn.left, 208 + ink.left * scale, 2.0);
			EXPECT_NEAR(drawn.top, 72 + ink.top * scale, 2.0);
			EXPECT_NEAR(drawn.right, 208 + ink.right * scale, 2.0);
			EXPECT_NEAR(drawn.bottom, 72 + ink.bottom * scale, 2.0);
		}
	}

	ASSERT_TRUE(gl.window().resizeToFrameBuffer(vlk::test::GLTestWindow::InitialSize));
	gl.renderer().SetResizeMode(before);
	gl.endFrame();
}
