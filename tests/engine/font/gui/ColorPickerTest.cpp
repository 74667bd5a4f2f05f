// The colour picker on the recording doubles: the wheel texture, drags on the wheel and on the value bar, the
// areas that end a drag, and the disabled picker.
#include <cmath>
#include <numbers>
#include "engine/font/ColorPicker.hpp"
#include "GuiTestSupport.hpp"

namespace vlk::test
{
	namespace
	{
		// The picker at (100, 100): centre (180, 158), wheel centre (158, 158), value bar (224, 110, 24, 96).
		constexpr Vec2 PickerPos{ 100, 100 };
		constexpr Vec2 WheelCenter{ 158, 158 };
		constexpr double BarTop = 110.0;
		constexpr double BarX = 236.0;

		[[nodiscard]] bool Near(const Color& a, const Color& b, const int tolerance = 1)
		{
			return (std::abs(a.r - b.r) <= tolerance) && (std::abs(a.g - b.g) <= tolerance) &&
				(std::abs(a.b - b.b) <= tolerance) && (a.a == b.a);
		}

		class SimpleGUIColorPicker : public ::testing::Test
		{
		protected:
			GuiTestEngine engine;

			/// One frame with the cursor at `at`, the left button held (and gone down) when `held`.
			bool frame(HSV& hsv, const Vec2& at, const bool held, const bool enabled = true)
			{
				engine.nextFrame();
				engine.moveTo(at);
				if (held)
				{
					engine.holdLeft();
				}
				return SimpleGUI::ColorPicker(hsv, PickerPos, enabled);
			}
		};

		TEST(ColorWheelImage, MatchesTheWheelAtEveryPixel)
		{
			const Image image = detail::MakeColorWheelImage();
			ASSERT_EQ(image.size(), Point(49, 49));
			// Hue 0 straight up, growing clockwise; saturation from the centre to 24 px out, full value.
			for (int32 y = 0; y < 49; ++y)
			{
				for (int32 x = 0; x < 49; ++x)
				{
					const double dx = x + 0.5 - 24.5, dy = y + 0.5 - 24.5;
					const double hue = std::atan2(dx, -dy) * 180.0 / std::numbers::pi;
					const double s = std::min(1.0, std::hypot(dx, dy) / 24.0);
					// HSV to RGB by the sector rule, independent of the engine's conversion.
					const double h = std::fmod(hue + 360.0, 360.0) / 60.0;
					const double f = h - std::floor(h);
					const double p = 1.0 - s, q = 1.0 - s * f, t = 1.0 - s * (1.0 - f);
					const double rgb[6][3] = { { 1, t, p }, { q, 1, p }, { p, 1, t }, { p, q, 1 }, { t, p, 1 },
						{ 1, p, q } };
					const auto& c = rgb[int(h) % 6];
					const Color expected{ uint8(std::lround(c[0] * 255)), uint8(std::lround(c[1] * 255)),
						uint8(std::lround(c[2] * 255)), 255 };
					ASSERT_TRUE(Near(image[y][x], expected)) << x << "," << y << ": " << int(image[y][x].r) << " "
															 << int(image[y][x].g) << " " << int(image[y][x].b);
				}
			}
			EXPECT_EQ(image[24][24], Color(255, 255, 255, 255));
			EXPECT_EQ(image[0][24], Color(255, 0, 0, 255)) << "top: red";
			EXPECT_TRUE(Near(image[48][24], Color(0, 255, 255, 255))) << "bottom: cyan";
		}

		TEST_F(SimpleGUIColorPicker, WheelTextureIsMadeOnceOnFirstUse)
		{
			const auto creations = [this] {
				int n = 0;
				for (const std::string& call : engine.textures().calls)
				{
					n += call.starts_with("create 49x49 desc 2") ? 1 : 0;
				}
				return n;
			};
			EXPECT_EQ(creations(), 0);
			HSV hsv{ 0, 0, 1 };
			frame(hsv, Vec2{ 0, 0 }, false);
			frame(hsv, Vec2{ 0, 0 }, false);
			EXPECT_EQ(creations(), 1);
			const TextureID wheel = engine.gui().getColorPickerTexture().id();
			ASSERT_EQ(engine.renderer2D().texturedCircles.size(), 1u);
			EXPECT_EQ(engine.renderer2D().texturedCircles[0].texture, wheel);
			EXPECT_EQ(engine.renderer2D().texturedCircles[0].circle, Circle(WheelCenter, 49));
		}

		TEST_F(SimpleGUIColorPicker, Drags)
		{
			struct Case
			{
				const char* what;
				Vec2 at;
				bool held;
				HSV start;
				HSV result;
				bool changed;
			};
			const Case cases[] = {
				{ "straight up", WheelCenter + Vec2{ 0, -24.25 }, true, { 90, 0.2, 1 }, { 0, 0.5, 1 }, true },
				{ "right, at the rim", WheelCenter + Vec2{ 48.5, 0 }, true, { 0, 0, 1 }, { 90, 1, 1 }, true },
				{ "left", WheelCenter + Vec2{ -10, 0 }, true, { 0, 0, 1 }, { 270, 10 / 48.5, 1 }, true },
				{ "beyond the rim, in the square", WheelCenter + Vec2{ 50, 50 }, true, { 0, 0, 1 }, { 135, 1, 1 },
					true },
				{ "beyond the square, in the circle", WheelCenter + Vec2{ 0, 57 }, true, { 0, 0, 1 }, { 180, 1, 1 },
					true },
				{ "outside both", WheelCenter + Vec2{ -54, 30 }, true, { 10, 0.3, 1 }, { 10, 0.3, 1 }, false },
				{ "hover only", WheelCenter, false, { 10, 0.3, 1 }, { 10, 0.3, 1 }, false },
				// At the very centre the angle of (0, -0) is 180 degrees.
				{ "a hue at saturation 0", WheelCenter, true, { 120, 0, 0.5 }, { 180, 0, 0.5 }, false },
				{ "value, top", Vec2{ BarX, BarTop }, true, { 10, 0.3, 0.2 }, { 10, 0.3, 1 }, true },
				{ "value, bottom pixel", Vec2{ BarX, BarTop + 95 }, true, { 10, 0.3, 1 }, { 10, 0.3, 0 }, true },
				{ "value, above the bar", Vec2{ BarX, BarTop - 8 }, true, { 10, 0.3, 0.5 }, { 10, 0.3, 1 }, true },
				{ "value, above the area", Vec2{ BarX, BarTop - 9 }, true, { 10, 0.3, 0.5 }, { 10, 0.3, 0.5 }, false },
			};
			for (const Case& c : cases)
			{
				SCOPED_TRACE(c.what);
				HSV hsv = c.start;
				hsv.a = 0.25;
				EXPECT_EQ(frame(hsv, c.at, c.held), c.changed);
				EXPECT_NEAR(hsv.h, c.result.h, 1e-9);
				EXPECT_NEAR(hsv.s, c.result.s, 1e-9);
				EXPECT_NEAR(hsv.v, c.result.v, 1e-9);
				EXPECT_EQ(hsv.a, 0.25) << "alpha is left alone";
			}
		}

		TEST_F(SimpleGUIColorPicker, HandCursorWithoutTheClientAreaTest)
		{
			HSV hsv{ 0, 0, 1 };
			frame(hsv, WheelCenter, false);
			EXPECT_EQ(engine.cursor().requests, std::vector<CursorStyle>{ CursorStyle::Hand });
			engine.nextFrame();
			engine.moveTo(Vec2{ BarX, BarTop + 10 });
			engine.cursor().client = Point{ -1, -1 };
			engine.holdLeft();
			EXPECT_TRUE(SimpleGUI::ColorPicker(hsv, PickerPos));
			EXPECT_EQ(engine.cursor().requests, std::vector<CursorStyle>{ CursorStyle::Hand });
			frame(hsv, Vec2{ 400, 400 }, false);
			EXPECT_TRUE(engine.cursor().requests.empty());
		}

		TEST_F(SimpleGUIColorPicker, DisabledPickerIsVeiledAndIgnoresTheMouse)
		{
			HSV hsv{ 200, 0.5, 0.5 };
			EXPECT_FALSE(frame(hsv, WheelCenter + Vec2{ 10, 0 }, true, false));
			EXPECT_FALSE(frame(hsv, Vec2{ BarX, BarTop }, true, false));
			EXPECT_EQ(hsv, HSV(200, 0.5, 0.5));
			EXPECT_TRUE(engine.cursor().requests.empty());
			const ColorF veil{ 1, 1, 1, 0.5 };
			// Over the wheel away from the marker, and over the bar.
			EXPECT_TRUE(SameColor(engine.colorAt(WheelCenter + Vec2{ 0, -30 }), veil));
			EXPECT_TRUE(SameColor(engine.colorAt(Vec2{ BarX, BarTop + 40 }), veil));
			EXPECT_TRUE(SameColor(engine.colorAt(Vec2{ 180, 158 + 50 }), ColorF(0.75, 0.75, 0.75, 1))) << "the panel";

			frame(hsv, Vec2{ 400, 400 }, false, true);
			EXPECT_TRUE(SameColor(engine.colorAt(Vec2{ 180, 158 + 50 }), ColorF(0.66, 0.66, 0.66, 1)));
			EXPECT_FALSE(SameColor(engine.colorAt(Vec2{ BarX, BarTop + 40 }), veil));
		}

		TEST_F(SimpleGUIColorPicker, BarArrowsMarkerAndPreview)
		{
			HSV hsv{ 90, 1, 0.25 };
			frame(hsv, Vec2{ 400, 400 }, false);
			const double arrowY = BarTop + 0.75 * 96;
			// The left arrow points right at the bar: its centre lies 6 px left of the bar.
			EXPECT_TRUE(SameColor(engine.colorAt(Vec2{ 224 - 6, arrowY }), ColorF(0.2, 0.2, 0.2, 1)));
			EXPECT_TRUE(SameColor(engine.colorAt(Vec2{ 248 + 6, arrowY }), ColorF(0.2, 0.2, 0.2, 1)));
			// The marker on the rim at hue 90, filled with the full-value colour.
			EXPECT_TRUE(SameColor(engine.colorAt(WheelCenter + Vec2{ 48.5, 0 }), HSV(90, 1, 1).toColorF()));
			// The bar runs from full value at the top to black at the bottom.
			EXPECT_TRUE(SameColor(engine.colorAt(Vec2{ BarX, BarTop + 0.001 }), HSV(90, 1, 1).toColorF()));
			EXPECT_TRUE(SameColor(engine.colorAt(Vec2{ BarX, BarTop + 48 }), HSV(90, 1, 0.5).toColorF()));
			// While the value is dragged, the preview square over the wheel's centre.
			EXPECT_FALSE(SameColor(engine.colorAt(WheelCenter), HSV(90, 1, 0.5).toColorF()));
			frame(hsv, Vec2{ BarX, BarTop + 47.5 }, true);
			EXPECT_TRUE(SameColor(engine.colorAt(WheelCenter + Vec2{ 17, 17 }), HSV(90, 1, 0.5).toColorF()));
		}
	}
}
