// The program itself under the private X server, looked at and driven from outside while it runs.
#include <chrono>
#include <fstream>
#include <sstream>
#include <optional>
#include <string>
#include <thread>
#include <gtest/gtest.h>
#include "support/TempFolder.hpp"
#include "xvfb/ChildProcess.hpp"
#include "xvfb/XClient.hpp"
#include "xvfb/XvfbServer.hpp"
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

using namespace vlk::test;
using namespace std::chrono_literals;

namespace
{
	constexpr const char* Title = "Hovrix (version 1.0.1.0)";

	/// The settings file a first run writes: the defaults, English on this system.
	const std::string Golden = "\xEF\xBB\xBF{\r\n"
							   "  \"Body SE Volume\": 0.7,\r\n"
							   "  \"DroneControll Mode\": \"Mode1\",\r\n"
							   "  \"Language\": \"English\",\r\n"
							   "  \"Screen Size\": \"Size800x600\",\r\n"
							   "  \"System SE Volume\": 0.7,\r\n"
							   "  \"Wind SE Volume\": 0.7\r\n"
							   "}";

	[[nodiscard]] std::string FileText(const std::string& path)
	{
		std::ifstream file{ path, std::ios::binary };
		std::ostringstream text;
		text << file.rdbuf();
		return text.str();
	}

	/// hovrix started in a temporary folder, where "config.json" goes, with its window found.
	class HovrixRun : public ::testing::Test
	{
	protected:
		void start()
		{
			SharedXvfb();
			ChildOptions options;
			options.workingDirectory = folder.path();
			options.environment = { { "VisualStudioVersion", "17.0" }, { "VELKOR_NONINTERACTIVE", "1" },
				{ "SDL_AUDIODRIVER", "dummy" }, { "LANG", "en_US.UTF-8" }, { "LANGUAGE", std::nullopt },
				{ "LC_ALL", std::nullopt } };
			child.emplace(std::vector<std::string>{ HOVRIX_PROGRAM }, options);
			x.emplace();
			ASSERT_TRUE(WaitUntil(
				[&] {
					for (const XWindowId w : x->windowsOfProcess(child->pid()))
					{
						const auto g = x->geometry(w);
						if ((x->netWmName(w) == Title) && g && g->viewable)
						{
							window = w;
							return true;
						}
					}
					return false;
				},
				30s))
				<< child->out();
		}

		[[nodiscard]] ChildRun close()
		{
			x->sendDeleteWindow(window);
			return child->wait(30s);
		}

		TempFolder folder;
		std::optional<StartedChild> child;
		std::optional<XClient> x;
		XWindowId window = 0;
	};
}

TEST_F(HovrixRun, OpensAFixedTitledWindowWithTheIconAndClosesOnlyByItsButton)
{
	start();
	ASSERT_NE(window, 0u);

	Display* display = static_cast<Display*>(x->display());
	XSizeHints hints{};
	long supplied = 0;
	ASSERT_TRUE(XGetWMNormalHints(display, window, &hints, &supplied));
	EXPECT_TRUE((hints.flags & PMinSize) && (hints.flags & PMaxSize));
	EXPECT_EQ(hints.min_width, 800);
	EXPECT_EQ(hints.min_height, 600);
	EXPECT_EQ(hints.max_width, 800);
	EXPECT_EQ(hints.max_height, 600);

	std::optional<XWindowIcon> icon;
	EXPECT_TRUE(WaitUntil([&] { return (icon = x->netWmIcon(window)).has_value(); }, 10s));
	if (icon)
	{
		EXPECT_EQ(icon->width, 256);
		EXPECT_EQ(icon->height, 256);
	}

	// The logo: light pixels inside its box, black around it.
	bool logo = false;
	WaitUntil(
		[&] {
			const auto shot = x->capture(window);
			if (!shot || (shot->width != 800) || (shot->height != 600))
			{
				return false;
			}
			int light = 0;
			bool darkOutside = true;
			for (int y = 0; y < 600; y += 2)
			{
				for (int px = 0; px < 800; px += 2)
				{
					const auto c = shot->at(px, y);
					const bool inside = (px >= 250) && (px < 550) && (y >= 225) && (y < 375);
					if (inside)
					{
						light += ((c[0] > 180) && (c[1] > 180) && (c[2] > 180)) ? 1 : 0;
					}
					else
					{
						darkOutside = darkOutside && (c[0] < 8) && (c[1] < 8) && (c[2] < 8);
					}
				}
			}
			logo = (light > 300) && darkOutside;
			return logo;
		},
		20s);
	EXPECT_TRUE(logo) << "no logo on black within 20 s";

	// Neither Escape nor Alt+Enter does anything.
	x->focus(window);
	const auto before = x->geometry(window);
	x->key(XK_Escape, true);
	x->key(XK_Escape, false);
	x->chord({ XK_Alt_L, XK_Return });
	std::this_thread::sleep_for(500ms);
	const auto after = x->geometry(window);
	ASSERT_TRUE(before && after);
	EXPECT_EQ(after->width, before->width);
	EXPECT_EQ(after->height, before->height);
	EXPECT_TRUE(after->viewable);
	EXPECT_EQ(x->windowsOfProcess(child->pid()).size(), 1u) << "still running";

	const ChildRun run = close();
	EXPECT_EQ(run.exitCode, 0) << run.describe();
	EXPECT_EQ(FileText(folder / "config.json"), Golden);
}

TEST_F(HovrixRun, MapsTheWindowAtTheStoredSize)
{
	std::ofstream{ folder / "config.json", std::ios::binary } << "{\"Screen Size\": \"Size1280x720\"}";
	start();
	ASSERT_NE(window, 0u);
	EXPECT_TRUE(WaitUntil(
		[&] {
			const auto g = x->geometry(window);
			return g && (g->width == 1280) && (g->height == 720);
		},
		10s));
	const ChildRun run = close();
	EXPECT_EQ(run.exitCode, 0) << run.describe();
	EXPECT_NE(FileText(folder / "config.json").find("\"Screen Size\": \"Size1280x720\""), std::string::npos);
}
