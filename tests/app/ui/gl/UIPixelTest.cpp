// The flight display in pixels on the OpenGL back end under Xvfb: draw order, the altitude mark, the strip's
// gradient and the tool tip, each read back from the frame against the same frame drawn without it; and texts that
// the panels keep shaped showing new words after a change.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>
#include <gtest/gtest.h>
#include "app/core/AppConfig.hpp"
#include "app/core/TextTable.hpp"
#include "app/scenes/MainScene.hpp"
#include "app/sim/Player.hpp"
#include "app/ui/AltiMeter.hpp"
#include "app/ui/Information.hpp"
#include "app/ui/UI.hpp"
#include "engine/core/engine/Scene.hpp"
#include "gl4/GLTestEngine.hpp"

using namespace Tarnwick;

namespace
{
	[[nodiscard]] int Grey(const vlk::Color c)
	{
		return (int(c.r) + int(c.g) + int(c.b)) / 3;
	}

	class GLUI : public ::testing::Test
	{
	protected:
		GLUI()
		{
			context->config = std::make_shared<AppConfig>();
			gl.endFrame();
			scene = std::make_unique<MainScene>(MainScene::InitData{ U"MainScene", context, nullptr });
			scene->update();
			// Past the title: the world at the camera's own scale, the panels in place.
			scene->titleSequence.state = 3;
			for (auto& [name, component] : scene->context.ui->components)
			{
				component->hidden = false;
				component->animating = false;
				component->OnResize(vlk::Scene::Rect());
			}
			scene->player->altitude = 200.0;
			scene->player->targetAltitude = 200.0;
		}

		~GLUI() override { scene.reset(); }

		[[nodiscard]] UI& ui() const { return *scene->context.ui; }

		/// The scene's frame; with `panels` false every panel is left out.
		[[nodiscard]] vlk::Image draw(const bool panels = true)
		{
			for (auto& [name, component] : ui().components)
			{
				component->visible = panels;
			}
			scene->draw();
			return gl.captureFrame();
		}

		vlk::test::GLTestEngine& gl = vlk::test::GLTestEngine::Get();
		std::shared_ptr<AppContext> context = std::make_shared<AppContext>();
		std::unique_ptr<MainScene> scene;
	};
}

TEST_F(GLUI, TheWindLabelDrawsAboveTheStripAndTheAltitudeMarkIsWhite)
{
	const vlk::Image frame = draw();
	ASSERT_EQ(frame.width(), 800);
	int brightest = 0;
	for (int y = 20; y <= 40; ++y)
	{
		for (int x = 615; x <= 645; ++x)
		{
			brightest = std::max(brightest, Grey(frame[y][x]));
		}
	}
	EXPECT_GE(brightest, 225) << "under the strip's gradient it would read about 165";

	for (int y = 437; y <= 441; ++y)
	{
		for (int x = 747; x <= 763; ++x)
		{
			const vlk::Color c = frame[y][x];
			ASSERT_TRUE((c.r >= 250) && (c.g >= 250) && (c.b >= 250))
				<< "(" << x << ", " << y << ") " << int(c.r) << " " << int(c.g) << " " << int(c.b);
		}
	}
}

TEST_F(GLUI, TheStripFadesFromBlackAt110To0OverItsHundredRows)
{
	const vlk::Image ground = draw(false);
	const vlk::Image frame = draw();
	// A column between the menu strip and the texts, clear of the other panels.
	const int x = 80;
	for (const auto& [row, factor] : { std::pair{ 10, 0.614 }, std::pair{ 90, 0.959 } })
	{
		const vlk::Color base = ground[row][x];
		const vlk::Color seen = frame[row][x];
		EXPECT_NEAR(seen.r, base.r * factor, 2.0) << row;
		EXPECT_NEAR(seen.g, base.g * factor, 2.0) << row;
		EXPECT_NEAR(seen.b, base.b * factor, 2.0) << row;
	}
	EXPECT_EQ(frame[150][x], ground[150][x]) << "below the strip";
}

TEST_F(GLUI, TheToolTipIsAWhiteFramedBoxWithDarkTextAndASoftShadow)
{
	const vlk::Image ground = draw();
	ui().toolTip.Show(U"Toggle the guide", vlk::Point{ 285, 185 }, vlk::Point{ 15, 15 });
	const vlk::Image frame = draw();
	const vlk::Point size = ui().toolTip.size;
	ASSERT_GT(size.x, 40);
	// The box (295, 195, w + 10, h + 10).
	const int left = 295, top = 195, right = 300 + size.x + 5, bottom = 200 + size.y + 5;
	const int midY = (top + bottom) / 2;
	EXPECT_GE(Grey(frame[top + 2][left + 2]), 250) << "white inside";
	// The 1-px frame lies across the edge, half in each of two pixels.
	const auto darkestAcross = [&](const int x0, const int y0, const int dx, const int dy) {
		int best = 255;
		for (int i = -2; i <= 2; ++i)
		{
			best = std::min(best, Grey(frame[y0 + i * dy][x0 + i * dx]));
		}
		return best;
	};
	EXPECT_LE(darkestAcross(left, midY, 1, 0), 140) << "the black frame on the left edge";
	EXPECT_LE(darkestAcross((left + right) / 2, top, 0, 1), 140) << "and on the top edge";
	EXPECT_LE(darkestAcross(right, midY, 1, 0), 140) << "and on the right edge";
	int darkest = 255;
	for (int y = 200; y < 200 + size.y; ++y)
	{
		for (int x = 300; x < 300 + size.x; ++x)
		{
			darkest = std::min(darkest, Grey(frame[y][x]));
		}
	}
	EXPECT_LE(darkest, 60) << "the text";

	// The shadow darkens the ground outside the box less and less outward.
	int previous = 255;
	for (int x = left - 2; x >= left - 12; x -= 2)
	{
		const int darkening = Grey(ground[midY][x]) - Grey(frame[midY][x]);
		EXPECT_LE(darkening, previous + 4) << x;
		previous = darkening;
	}
	EXPECT_GE(Grey(ground[midY][left - 2]) - Grey(frame[midY][left - 2]), 8) << "a shadow next to the box";
	EXPECT_LE(std::abs(Grey(ground[midY][left - 30]) - Grey(frame[midY][left - 30])), 1) << "none far away";
}

TEST_F(GLUI, KeptTextsShowTheNewWordsAfterAChangeAndTheOldOnesAfterTheChangeBack)
{
	// Only the panels' own boxes are compared: the drone in the middle turns its propellers on every draw.
	const auto pixelsIn = [](const vlk::Image& frame, const vlk::Rect& box) {
		std::vector<vlk::Color> pixels;
		for (int y = box.y; y < box.y + box.h; ++y)
		{
			for (int x = box.x; x < box.x + box.w; ++x)
			{
				pixels.push_back(frame[y][x]);
			}
		}
		return pixels;
	};
	const auto post = [&](const TextId key) {
		InformationMessage message;
		message.textKey = key;
		ui().ShowInformation(message, U"ControllMode");
	};
	const auto setLanguage = [&](const Language language) {
		ui().language = language;
		for (auto& [name, component] : ui().components)
		{
			component->OnLanguageChanged();
		}
	};
	struct Case
	{
		const char* what;
		vlk::Rect box;
		std::function<void(bool changed)> set;
	};
	const Case cases[] = {
		{ "the message", vlk::Rect{ 80, 0, 500, 60 },
			[&](const bool changed) {
				post(changed ? TextId::ControlModeChangedTo2 : TextId::ControlModeChangedTo1);
			} },
		{ "the tool tip", vlk::Rect{ 100, 380, 300, 80 },
			[&](const bool changed) {
				ui().toolTip.Show(GetText(Language::English, changed ? TextId::WindGuideHelp : TextId::PlayerGuideHelp),
					vlk::Point{ 100, 380 }, vlk::Point{ 15, 15 });
			} },
		{ "the wind meter's labels", vlk::Rect{ 600, 0, 200, 170 },
			[&](const bool changed) { setLanguage(changed ? Language::Japanese : Language::English); } },
		{ "the altitude scale's label", vlk::Rect{ 710, 290, 90, 40 },
			[&](const bool changed) { setLanguage(changed ? Language::Japanese : Language::English); } },
	};
	for (const Case& c : cases)
	{
		c.set(false);
		const auto before = pixelsIn(draw(), c.box);
		c.set(true);
		const auto changed = pixelsIn(draw(), c.box);
		c.set(false);
		const auto back = pixelsIn(draw(), c.box);
		EXPECT_NE(changed, before) << c.what;
		EXPECT_EQ(back, before) << c.what;
	}
}
