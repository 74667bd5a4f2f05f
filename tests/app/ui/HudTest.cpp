// The flight display: the altitude scale's geometry, the wind meter's place, the arrow gauge and the ticker, as
// the recording 2D renderer sees them.
#include <cmath>
#include <limits>
#include <gtest/gtest.h>
#include "UITestSupport.hpp"
#include "app/core/TextTable.hpp"
#include "app/ui/AltiMeter.hpp"
#include "app/ui/ArrowGauge.hpp"
#include "app/ui/NavigationBar.hpp"
#include "app/ui/WindMeter.hpp"
#include "engine/core/engine/FontAsset.hpp"
#include "engine/font/DrawableText.hpp"

using namespace Tarnwick;
using namespace Tarnwick::test;
namespace slot = vlk::test::app::slot;

namespace
{
	// Draws single panels of the flight display and checks the positions, colours and counts of
	// the calls the 2D renderer recorded, or steps whole frames with a set cursor and mouse. The
	// constructor shows all panels first, so each test starts with them in place on an 800 x 600
	// scene. Values such as altitude or wind are written straight into the scene's objects before
	// the drawing. The gauge tests need no panels and draw an ArrowGauge directly on an engine of
	// their own.
	class Hud : public UIScene
	{
	protected:
		Hud() { showAll(); }

		[[nodiscard]] AltiMeter& alti() const { return ui().GetMenuUI<AltiMeter>(U"AltiMeter"); }

		[[nodiscard]] WindMeter& windMeter() const { return ui().GetMenuUI<WindMeter>(U"WindMeter"); }

		[[nodiscard]] NavigationBar& bar() const { return ui().GetMenuUI<NavigationBar>(U"NavigationBar"); }

		/// The first line drawn with the thickness, in order.
		[[nodiscard]] static const RecordedLine* WithThickness(
			const std::vector<RecordedLine>& lines, const double t, const std::size_t nth = 0)
		{
			std::size_t seen = 0;
			for (const RecordedLine& line : lines)
			{
				// The count goes up only for lines of the right thickness, since the second
				// operand is not evaluated otherwise. The pointer returned points into `lines`, so
				// the vector must outlive it; with too few matches the result is null.
				if ((std::abs(line.thickness - t) < 1e-6) && (seen++ == nth))
				{
					return &line;
				}
			}
			return nullptr;
		}
	};

	// Pixels per unit of altitude: the scale spans 200 px for the 395 units between 5 and 400.
	constexpr double K = 200.0 / 395.0;
}

TEST_F(Hud, TheAltitudeScaleSitsThreeHundredTenPixelsAboveTheBottomOnEveryResize)
{
	EXPECT_EQ(alti().region, (vlk::Rect{ 710, 290, 90, 260 }));
	engine.setSceneSize(vlk::Point{ 1280, 720 });
	alti().OnResize(vlk::Scene::Rect());
	// The panel keeps to the right edge and to 310 px above the bottom: 1280 - 90 = 1190 and 720 -
	// 310 = 410.
	EXPECT_EQ(alti().region, (vlk::Rect{ 1190, 410, 90, 260 }));
	// Changing the scene size alone moves no panel; the wind meter stays at its old place until
	// its own OnResize.
	EXPECT_EQ(windMeter().region, (vlk::Rect{ 600, 0, 200, 270 }));
	windMeter().OnResize(vlk::Scene::Rect());
	EXPECT_EQ(windMeter().region, (vlk::Rect{ 1080, 0, 200, 270 })) << "in the top right corner";
}

TEST_F(Hud, MarksForcesAndVerticalWindOnTheScale)
{
	Player& drone = *scene->player;
	// Only the panel is drawn and the drone is not updated, so the values written here are the
	// ones on the scale.
	drone.altitude = 5.0;
	drone.targetAltitude = 400.0;
	drone.gravity = -9.8;
	drone.lift = 4.0;
	scene->wind.units[0].vector.z = 2.0;
	scene->wind.units[1].vector.z = -1.0;
	scene->wind.units[2].vector.z = 0.0;
	const auto calls = drawOnly(alti());
	const std::vector<RecordedLine> lines = Lines(calls);
	// Offsets within the region: 710 + 35 is the axis, and 540 is the scale's foot, 10 px above
	// the region's lower edge.
	const double x0 = 745.0, bottom = 540.0;

	const auto background = engine.callsOf(slot::FilledRect);
	ASSERT_EQ(background.size(), 1u);
	// The recorded arguments are the left, top, right and bottom edges, then the colour with its
	// alpha.
	EXPECT_EQ(background[0].args, (std::vector<float>{ 710, 290, 800, 550, 0, 0, 0, float(70.0 / 255.0) }));

	const RecordedLine* white = WithThickness(lines, 8.0);
	ASSERT_NE(white, nullptr);
	// Heights are measured from zero, not from 5, so altitude 5 stands 5 * 200 / 395 = 2.53 px
	// above the foot and 400 stands the same distance above the top end.
	EXPECT_NEAR(bottom - white->begin.y, 2.53, 0.01) << "altitude 5 just above the scale's foot";
	EXPECT_EQ(white->begin.x, x0);
	EXPECT_EQ(white->end.x, x0 + 20);
	EXPECT_EQ(white->colour, (vlk::ColorF{ 1.0, 1.0, 1.0, 1.0 }));

	const RecordedLine* target = WithThickness(lines, 5.0);
	ASSERT_NE(target, nullptr);
	EXPECT_NEAR((bottom - 200.0) - target->begin.y, 2.53, 0.01) << "target 400 just above the top end";
	EXPECT_NEAR(target->colour.g, 238.0 / 255.0, 1e-6);

	// Lines of thickness 3 are told apart by drawing order: 0 is the link, 1 gravity, 2 lift and 3
	// to 5 the wind units. Another line of that thickness drawn earlier would shift these numbers.
	const RecordedLine* link = WithThickness(lines, 3.0, 0);
	ASSERT_NE(link, nullptr);
	EXPECT_EQ(link->begin.x, x0 + 7);
	EXPECT_NEAR(link->begin.y, bottom - 400.0 * K, 1e-3);
	EXPECT_NEAR(link->end.y, bottom - 5.0 * K, 1e-3);

	const RecordedLine* gravity = WithThickness(lines, 3.0, 1);
	ASSERT_NE(gravity, nullptr);
	EXPECT_EQ(gravity->begin, (vlk::Vec2{ x0 - 10, bottom }));
	EXPECT_NEAR(gravity->end.x, x0 - 10, 1e-4);
	// Forces are drawn at 10 px per unit: 9.8 gives 98 px and the lift of 4 gives 40 px. Gravity
	// is negative and still drawn upwards, which lets the two lengths be compared side by side.
	EXPECT_NEAR(gravity->end.y, bottom - 98.0, 1e-3);
	EXPECT_EQ(gravity->colour, (vlk::ColorF{ 1.0, 0.0, 0.0, 1.0 }));

	const RecordedLine* lift = WithThickness(lines, 3.0, 2);
	ASSERT_NE(lift, nullptr);
	EXPECT_EQ(lift->begin, (vlk::Vec2{ x0 - 15, bottom }));
	EXPECT_NEAR(lift->end.y, bottom - 40.0, 1e-3);
	EXPECT_EQ(lift->colour, (vlk::ColorF{ 0.0, 1.0, 1.0, 1.0 }));

	// The wind lines start at the drone's height and run 2 px per unit, with y growing downwards:
	// z = 2 ends 4 px higher, z = -1 ends 2 px lower, and z = 0 is still drawn with no length.
	const double yA = bottom - 5.0 * K;
	for (int i = 0; i < 3; ++i)
	{
		const RecordedLine* unit = WithThickness(lines, 3.0, 3 + i);
		ASSERT_NE(unit, nullptr) << i;
		EXPECT_EQ(unit->begin.x, float(x0 + 30 + 5 * i));
		EXPECT_NEAR(unit->begin.y, yA, 1e-3);
		EXPECT_NEAR(unit->end.y, yA - 2.0 * scene->wind.units[i].vector.z, 1e-3);
	}
	EXPECT_EQ(WithThickness(lines, 3.0, 6), nullptr) << "one line per wind unit";

	// The scale: the foot, the axis, the top and ten ticks.
	int ticks = 0;
	for (const RecordedLine& line : lines)
	{
		// The 5 px width tells the ticks from the scale's other lines.
		ticks += ((line.thickness == 1.0f) && (line.end.x - line.begin.x == 5.0f));
	}
	EXPECT_EQ(ticks, 10);
}

TEST_F(Hud, PanelsDrawNothingWhenInvisibleOrHiddenAtRest)
{
	for (auto& [name, component] : ui().components)
	{
		SCOPED_TRACE(name.toUTF8());
		component->visible = false;
		EXPECT_TRUE(drawOnly(*component).empty());
		// Made visible again so that `hidden` alone accounts for the empty drawing that follows.
		component->visible = true;
		component->hidden = true;
		component->animating = false;
		EXPECT_TRUE(drawOnly(*component).empty());
		component->animating = true;
		EXPECT_FALSE(drawOnly(*component).empty()) << "drawn while sliding out";
	}
}

TEST_F(Hud, TheWindMeterAimsItsGaugeAtTheSummedWind)
{
	// A 3-4-5 triangle: the length is 10, and since negative y points up, the angle from straight
	// up is atan2(6, 8), with cosine 0.8 and sine 0.6.
	scene->wind.wind = vlk::Vec4{ 6.0, -8.0, 0.0, 0.0 };
	(void)drawOnly(windMeter());
	// The gauge sits at (80, 15) inside the region, so its centre, where the circle is drawn, is
	// (680 + 50, 15 + 50) = (730, 65).
	EXPECT_EQ(windMeter().gauge.position, (vlk::Vec2{ 680.0, 15.0 }));
	EXPECT_EQ(windMeter().gauge.size, (vlk::Vec2{ 100.0, 100.0 }));
	const auto circles = engine.callsOf(CircleSlot);
	ASSERT_EQ(circles.size(), 1u);
	EXPECT_EQ(circles[0].args[0], 730.0f);
	EXPECT_EQ(circles[0].args[1], 65.0f);
	const auto transforms = engine.callsOf(slot::SetLocalTransform);
	ASSERT_FALSE(transforms.empty());
	const float angle = float(std::atan2(6.0, 8.0));
	EXPECT_NEAR(transforms[0].args[0], std::cos(angle), 1e-6);
	EXPECT_NEAR(transforms[0].args[1], std::sin(angle), 1e-6);
	// The rotation is recorded in the transform, so the triangle's own points are those of an
	// arrow pointing straight up.
	const auto triangles = engine.callsOf(TriangleSlot);
	ASSERT_EQ(triangles.size(), 1u);
	// |wind| = 10 of 30: below half, so the tip stands at 2/3 of 0.8 r.
	EXPECT_NEAR(65.0 - triangles[0].args[1], 40.0 * 2.0 / 3.0, 1e-4);

	const auto background = engine.callsOf(slot::FilledRect);
	ASSERT_FALSE(background.empty());
	EXPECT_EQ(background[0].args, (std::vector<float>{ 600, 0, 800, 270, 0, 0, 0, float(50.0 / 255.0) }));
}

TEST(Gauge, BarsAndTipFollowTheRatioAndBadInputDrawsTheDialOnly)
{
	vlk::test::app::SceneTestEngine engine;
	struct Case
	{
		double ratio;
		bool triangle;
		int bars;
		double tip;
	};
	// r = 50: the tip stands at most 40 from the centre.
	for (const Case c : { Case{ 0.0, false, 0, 0.0 }, Case{ 0.25, true, 0, 20.0 }, Case{ 0.6, true, 0, 40.0 },
			 Case{ 0.7, true, 1, 40.0 }, Case{ 0.8, true, 3, 40.0 }, Case{ 0.9, true, 4, 40.0 },
			 Case{ 1.0, true, 5, 40.0 }, Case{ 2.0, true, 15, 40.0 } })
	{
		SCOPED_TRACE(c.ratio);
		ArrowGauge gauge{ true, {}, {}, 30.0 };
		// All cases share one engine, so the calls of the previous case must go before anything is
		// counted.
		engine.clearCalls();
		gauge.DrawArrowGauge(vlk::Vec2{ 10.0, 20.0 }, vlk::Vec2{ 100.0, 100.0 }, 0.5, c.ratio * 30.0);
		const auto triangles = engine.callsOf(TriangleSlot);
		ASSERT_EQ(triangles.size(), c.triangle ? 1u : 0u);
		// The counts fit one bar for each full tenth above half. In double, 0.7 - 0.5 falls just
		// short of 0.2, which is why 0.7 has one bar and not two.
		EXPECT_EQ(int(engine.callsOf(slot::FilledRect).size()), c.bars);
		if (c.triangle)
		{
			// The tip moves 40 px for half the maximum and stays there: a ratio of 0.25 gives 20.
			// The gauge's centre is at y = 20 + 50 = 70.
			EXPECT_NEAR(70.0 - triangles[0].args[1], c.tip, 1e-4);
			// Below half, the base lies as far below the centre as the tip lies above it. From
			// half on, each bar takes 8 px from the base: one bar leaves 32 and five leave 0. With
			// 15 bars the value is -80, so the base lies above the centre.
			const double length = (c.ratio < 0.5) ? c.tip : 40.0 * (1.0 - 0.2 * c.bars);
			EXPECT_NEAR(triangles[0].args[3] - 70.0, length, 1e-4) << "the base";
		}
		const auto circles = engine.callsOf(CircleSlot);
		ASSERT_EQ(circles.size(), 1u);
		EXPECT_EQ(circles[0].args[6], 1.0f) << "enabled: opaque";
	}

	ArrowGauge disabled{ false, {}, {}, 30.0 };
	engine.clearCalls();
	disabled.DrawArrowGauge(vlk::Vec2{ 0.0, 0.0 }, vlk::Vec2{ 100.0, 100.0 }, 0.0, 30.0);
	// Index 6 is the circle's alpha and index 9 the triangle's, after its three points and three
	// colour channels.
	EXPECT_NEAR(engine.callsOf(CircleSlot).at(0).args[6], 0.3, 1e-6);
	EXPECT_NEAR(engine.callsOf(TriangleSlot).at(0).args[9], 0.3, 1e-6);

	const double nan = std::numeric_limits<double>::quiet_NaN();
	// A NaN angle is tried with no wind and with some, then a good angle with an infinite and a
	// NaN value. Each must leave the dial and drop the arrow.
	for (const auto& [angle, value] : { std::pair{ nan, 0.0 }, std::pair{ nan, 12.0 },
			 std::pair{ 0.5, std::numeric_limits<double>::infinity() }, std::pair{ 0.5, nan } })
	{
		ArrowGauge gauge{ true, {}, {}, 30.0 };
		engine.clearCalls();
		gauge.DrawArrowGauge(vlk::Vec2{ 0.0, 0.0 }, vlk::Vec2{ 100.0, 100.0 }, angle, value);
		const auto& calls = engine.renderer2D().calls;
		ASSERT_EQ(engine.callsOf(CircleSlot).size(), 1u);
		EXPECT_TRUE(engine.callsOf(TriangleSlot).empty());
		EXPECT_TRUE(engine.callsOf(slot::SetLocalTransform).empty()) << "no transform pushed";
		for (const auto& call : calls)
		{
			// A NaN passed on in any recorded call, the dial's included, would show up here.
			for (const float a : call.args)
			{
				ASSERT_TRUE(std::isfinite(a)) << call;
			}
		}
	}
}

TEST_F(Hud, TheTickerScrollsAlsoWhileHiddenAndWrapsToTheRightEdge)
{
	NavigationBar& ticker = bar();
	ticker.Initialize();
	// Minus the scene's width: the text starts at the right edge and moves left as the offset
	// grows.
	EXPECT_EQ(ticker.scrollOffset, -800.0);
	ticker.hidden = true;
	ticker.visible = false;
	ticker.Update(0.5);
	// The ticker moves 100 px per second, so half a second adds 50, and neither flag stops it.
	EXPECT_DOUBLE_EQ(ticker.scrollOffset, -750.0);

	const vlk::FontAsset font{ U"UIFontS" };
	double total = 0.0;
	for (const TextId key : ticker.textKeys)
	{
		// Each item takes its own width and a gap of 100 px; the wrap comes when the offset passes
		// the sum.
		total += font(GetText(Language::English, key)).region(0.0, 0.0).w + 100.0;
	}
	ASSERT_GT(total, 1000.0);
	ticker.scrollOffset = total - 0.5;
	// 0.004 s add 0.4 px and stop 0.1 short of the total; the next 0.002 s add 0.2 and go past it.
	ticker.Update(0.004);
	EXPECT_DOUBLE_EQ(ticker.scrollOffset, total - 0.1) << "not yet past the last item";
	ticker.Update(0.002);
	EXPECT_EQ(ticker.scrollOffset, -800.0) << "from the right edge again";

	// A language change keeps the offset and measures again on the next frame.
	ticker.scrollOffset = 500.0;
	ui().language = Language::Japanese;
	// A step of 0 moves nothing, so the offset can be compared exactly while the widths are still
	// measured again.
	ticker.Update(0.0);
	EXPECT_EQ(ticker.scrollOffset, 500.0);
	const auto& widths = ticker.ItemWidths();
	ASSERT_EQ(widths.size(), 6u);
	for (std::size_t i = 0; i < widths.size(); ++i)
	{
		EXPECT_DOUBLE_EQ(widths[i], font(GetText(Language::Japanese, ticker.textKeys[i])).region(0.0, 0.0).w) << i;
	}
}

TEST_F(Hud, TheTickerDrawsOnItsBackgroundStrip)
{
	NavigationBar& ticker = bar();
	ticker.scrollOffset = -50.0;
	(void)drawOnly(ticker);
	const auto background = engine.callsOf(slot::FilledRect);
	ASSERT_EQ(background.size(), 1u);
	// A strip 40 px high along the scene's lower edge, over its full width.
	EXPECT_EQ(background[0].args, (std::vector<float>{ 0, 560, 800, 600, 0, 0, 0, float(110.0 / 255.0) }));
}

TEST_F(Hud, TheCheckBoxesSetTheScenesFlagsAndShowTheirHelpWhileHovered)
{
	// The clicks below use fixed scene coordinates, which hit the boxes only while the panel is in
	// this place.
	ASSERT_EQ(windMeter().region, (vlk::Rect{ 600, 0, 200, 270 }));
	ASSERT_FALSE(scene->showGuide);
	// The "Player" box: 24 x 24, 8 px right of the row's corner (630, 180), centred in its 36-px row.
	engine.cursor().setRaw(vlk::Vec2{ 650.0, 198.0 });
	engine.mouse().wentDown = { 0 };
	engine.mouse().held = { 0 };
	frame();
	EXPECT_TRUE(scene->showGuide) << "set in the frame of the click";
	EXPECT_FALSE(scene->showWindArrows);
	EXPECT_TRUE(ui().toolTip.shown);
	EXPECT_EQ(ui().toolTip.text, GetText(Language::English, TextId::PlayerGuideHelp));
	EXPECT_EQ(ui().toolTip.position, (vlk::Point{ 695, 220 })) << "the region's corner + (50, 25) + (15, 15)";
	// The press must not carry over into the next frame, where it would count as another click and
	// clear the flag.
	engine.mouse().quiet();
	engine.mouse().held.clear();
	frame();
	EXPECT_TRUE(scene->showGuide) << "no click, no change";

	// The "Wind" box, 40 px lower: its own flag and help text.
	engine.cursor().setRaw(vlk::Vec2{ 650.0, 238.0 });
	engine.mouse().wentDown = { 0 };
	engine.mouse().held = { 0 };
	frame();
	EXPECT_TRUE(scene->showWindArrows);
	EXPECT_EQ(ui().toolTip.text, GetText(Language::English, TextId::WindGuideHelp));
	EXPECT_EQ(ui().toolTip.position, (vlk::Point{ 695, 260 }));
	engine.mouse().quiet();
	engine.mouse().held.clear();

	// A second click on "Player" clears it again.
	engine.cursor().setRaw(vlk::Vec2{ 650.0, 198.0 });
	// Here only the press is set and the button is not held: the press alone is enough to toggle
	// the box.
	engine.mouse().wentDown = { 0 };
	frame();
	EXPECT_FALSE(scene->showGuide);
}
