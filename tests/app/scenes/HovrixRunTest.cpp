// The program itself under the private X server, looked at and driven from outside while it runs.
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <optional>
#include <string>
#include <thread>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>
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

	[[nodiscard]] std::size_t Count(const std::string& text, const std::string& part)
	{
		std::size_t count = 0;
		for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
		{
			++count;
		}
		return count;
	}

	[[nodiscard]] std::string FileText(const std::string& path)
	{
		std::ifstream file{ path, std::ios::binary };
		std::ostringstream text;
		text << file.rdbuf();
		return text.str();
	}

	/// Light pixels inside a box and whether every pixel around it stays dark, every second row and column.
	struct BoxReading
	{
		int light = 0;
		bool darkOutside = true;
	};

	[[nodiscard]] BoxReading ReadBox(const XWindowCapture& shot, const int left, const int top, const int right,
		const int bottom, const int lightAbove, const int darkBelow)
	{
		BoxReading r;
		for (int y = 0; y < shot.height; y += 2)
		{
			for (int px = 0; px < shot.width; px += 2)
			{
				const auto c = shot.at(px, y);
				if ((px >= left) && (px < right) && (y >= top) && (y < bottom))
				{
					r.light += ((c[0] > lightAbove) && (c[1] > lightAbove) && (c[2] > lightAbove)) ? 1 : 0;
				}
				else
				{
					r.darkOutside = r.darkOutside && (c[0] < darkBelow) && (c[1] < darkBelow) && (c[2] < darkBelow);
				}
			}
		}
		return r;
	}

	/// hovrix started in a temporary folder, where "config.json" goes, with its window found.
	class HovrixRun : public ::testing::Test
	{
	protected:
		/// `extra` adds to or changes the child's environment; `into` holds the started program (`child` when none).
		void start(const std::vector<EnvironmentChange>& extra = {}, std::optional<StartedChild>* into = nullptr)
		{
			std::optional<StartedChild>& started = into ? *into : child;
			SharedXvfb();
			ChildOptions options;
			options.workingDirectory = folder.path();
			options.environment = { { "VisualStudioVersion", "17.0" }, { "VELKOR_NONINTERACTIVE", "1" },
				{ "SDL_AUDIODRIVER", "dummy" }, { "LANG", "en_US.UTF-8" }, { "LANGUAGE", std::nullopt },
				{ "LC_ALL", std::nullopt } };
			options.environment.insert(options.environment.end(), extra.begin(), extra.end());
			started.emplace(std::vector<std::string>{ HOVRIX_PROGRAM }, options);
			x.emplace();
			ASSERT_TRUE(WaitUntil(
				[&] {
					for (const XWindowId w : x->windowsOfProcess(started->pid()))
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
				<< started->out();
		}

		/// Once the engine is up and its frames run, sends the close request; when it went.
		std::chrono::steady_clock::time_point closeOnceRunning()
		{
			EXPECT_TRUE(WaitUntil(
				[&] { return child->err().find("✅ Velkor engine has initialized") != std::string::npos; }, 30s));
			std::this_thread::sleep_for(1s);
			x->sendDeleteWindow(window);
			return std::chrono::steady_clock::now();
		}

		[[nodiscard]] ChildRun close()
		{
			x->sendDeleteWindow(window);
			return child->wait(30s);
		}

		/// When the window went (if it did) and when the program ended, watched from `asked` for at most 30 s.
		struct CloseWatch
		{
			std::optional<std::chrono::steady_clock::time_point> hidden;
			std::chrono::steady_clock::time_point exited;
		};

		CloseWatch watchTheClose(const std::chrono::steady_clock::time_point asked)
		{
			CloseWatch watch;
			while (child->running() && (std::chrono::steady_clock::now() < asked + 30s))
			{
				if (!watch.hidden)
				{
					const auto g = x->geometry(window);
					if (!g || !g->viewable)
					{
						watch.hidden = std::chrono::steady_clock::now();
					}
				}
				std::this_thread::sleep_for(1ms);
			}
			watch.exited = std::chrono::steady_clock::now();
			return watch;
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
			const BoxReading r = ReadBox(*shot, 250, 225, 550, 375, 180, 8);
			logo = (r.light > 300) && r.darkOutside;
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

namespace
{
	/// Shares of a capture's pixels, every second row and column.
	struct Shares
	{
		double white = 0.0;
		double ground = 0.0;
		double line = 0.0;
		/// Of the 100 x 100 box at the centre, the pixels far from both ground and line.
		double centreOther = 0.0;
	};

	[[nodiscard]] bool Near(const std::array<int, 3>& c, const int r, const int g, const int b, const int tol)
	{
		return (std::abs(c[0] - r) <= tol) && (std::abs(c[1] - g) <= tol) && (std::abs(c[2] - b) <= tol);
	}

	template <class Shot>
	[[nodiscard]] Shares Measure(const Shot& shot)
	{
		Shares s;
		int all = 0;
		int centre = 0;
		for (int y = 0; y < shot.height; y += 2)
		{
			for (int px = 0; px < shot.width; px += 2)
			{
				const auto c = shot.at(px, y);
				++all;
				s.white += Near(c, 255, 255, 255, 2) ? 1 : 0;
				const bool ground = Near(c, 204, 204, 179, 2);
				const bool line = Near(c, 235, 235, 235, 2);
				s.ground += ground ? 1 : 0;
				s.line += line ? 1 : 0;
				if ((std::abs(px - shot.width / 2) < 50) && (std::abs(y - shot.height / 2) < 50))
				{
					++centre;
					s.centreOther += (!Near(c, 204, 204, 179, 20) && !Near(c, 235, 235, 235, 20)) ? 1 : 0;
				}
			}
		}
		s.white /= all;
		s.ground /= all;
		s.line /= all;
		s.centreOther /= std::max(centre, 1);
		return s;
	}

	/// Light pixels (each channel 240 or more) of the information strip along the top, where its messages show.
	[[nodiscard]] int StripLight(const XWindowCapture& shot)
	{
		int light = 0;
		for (int y = 0; y < shot.height / 8; ++y)
		{
			for (int px = shot.width / 10; px < shot.width * 3 / 4; ++px)
			{
				const auto c = shot.at(px, y);
				light += ((c[0] >= 240) && (c[1] >= 240) && (c[2] >= 240)) ? 1 : 0;
			}
		}
		return light;
	}

	/// The information strip lies over the field: its top row is the ground under the strip's shade. It slides in
	/// when the title ends, after the fade into the scene, so from then on the scene reads the keys.
	[[nodiscard]] bool StripShown(const XWindowCapture& shot)
	{
		int shaded = 0;
		int all = 0;
		for (int px = shot.width / 4; px < shot.width * 3 / 4; ++px, ++all)
		{
			shaded += Near(shot.at(px, 1), 116, 116, 102, 10) ? 1 : 0;
		}
		return shaded * 2 >= all;
	}

	/// Switches the control mode once the scene reads the keys, and waits until the information strip says so.
	[[nodiscard]] bool PressTheModeKeyOnceFlying(XClient& x, const XWindowId window)
	{
		std::optional<int> before;
		const bool shown = WaitUntil(
			[&] {
				const auto shot = x.capture(window);
				before = (shot && StripShown(*shot)) ? std::optional<int>{ StripLight(*shot) } : std::nullopt;
				return before.has_value();
			},
			40s);
		if (!shown)
		{
			ADD_FAILURE() << "no information strip over the field";
			return false;
		}
		// A press released within one frame still counts for it: the keyboard latches it.
		x.focus(window);
		x.key(XK_c, true);
		x.key(XK_c, false);
		const bool said = WaitUntil(
			[&] {
				const auto shot = x.capture(window);
				return shot && (StripLight(*shot) >= *before + 30);
			},
			20s);
		EXPECT_TRUE(said) << "no message on the strip after the mode key";
		return said;
	}
}

TEST_F(HovrixRun, ShowsTheTitleThenFliesTheDroneWithItsGuideAndCSwitchesTheMode)
{
	start();
	ASSERT_NE(window, 0u);
	const auto shares = [&]() -> std::optional<Shares> {
		const auto shot = x->capture(window);
		if (!shot || (shot->width != 800) || (shot->height != 600))
		{
			return std::nullopt;
		}
		return Measure(*shot);
	};

	EXPECT_TRUE(WaitUntil(
		[&] {
			const auto s = shares();
			return s && (s->white >= 0.9);
		},
		20s))
		<< "no white title screen";

	std::optional<Shares> flight;
	EXPECT_TRUE(WaitUntil(
		[&] {
			flight = shares();
			return flight && (flight->ground >= 0.4) && (flight->line >= 0.1) && (flight->centreOther >= 0.1);
		},
		20s))
		<< "no field with the drone: ground " << (flight ? flight->ground : -1) << ", line "
		<< (flight ? flight->line : -1) << ", centre " << (flight ? flight->centreOther : -1);

	// Holding W flies forward in Mode 1: the field moves under the camera.
	x->focus(window);
	const auto before = x->capture(window);
	x->key(XK_w, true);
	std::this_thread::sleep_for(2s);
	x->key(XK_w, false);
	const auto after = x->capture(window);
	ASSERT_TRUE(before && after);
	int changed = 0;
	int all = 0;
	for (int y = 0; y < 600; y += 2)
	{
		for (int px = 0; px < 800; px += 2)
		{
			++all;
			changed += (before->at(px, y) != after->at(px, y)) ? 1 : 0;
		}
	}
	EXPECT_GE(changed, all * 3 / 10) << "holding W changed " << changed << " of " << all;

	// Tab held: the guide's light strokes inside its box, darkened field around it.
	x->key(XK_Tab, true);
	bool guide = false;
	WaitUntil(
		[&] {
			const auto shot = x->capture(window);
			if (!shot)
			{
				return false;
			}
			const BoxReading r = ReadBox(*shot, 40, 60, 760, 540, 150, 57);
			guide = (r.light > 500) && r.darkOutside;
			return guide;
		},
		10s);
	x->key(XK_Tab, false);
	EXPECT_TRUE(guide) << "no controller guide while Tab is held";

	ASSERT_TRUE(PressTheModeKeyOnceFlying(*x, window));
	const ChildRun run = close();
	EXPECT_EQ(run.exitCode, 0) << run.describe();
	EXPECT_NE(FileText(folder / "config.json").find("\"DroneControll Mode\": \"Mode2\""), std::string::npos);
}

TEST_F(HovrixRun, AWindowDestroyedByAnotherClientEndsTheRunWithTheSettingsSaved)
{
	std::ofstream{ folder / "config.json", std::ios::binary } << "{\"Screen Size\": \"Size1280x720\"}";
	start();
	ASSERT_NE(window, 0u);
	bool flying = false;
	WaitUntil(
		[&] {
			const auto shot = x->capture(window);
			if (!shot || (shot->width != 1280) || (shot->height != 720))
			{
				return false;
			}
			const Shares s = Measure(*shot);
			flying = (s.ground >= 0.4) && (s.line >= 0.1);
			return flying;
		},
		30s);
	ASSERT_TRUE(flying) << "no field at 1280 x 720";

	// A changed setting, then the window goes away behind the program's back (as `xdotool windowclose` does).
	ASSERT_TRUE(PressTheModeKeyOnceFlying(*x, window));
	Display* display = static_cast<Display*>(x->display());
	XDestroyWindow(display, window);
	XSync(display, False);

	const ChildRun run = child->wait(30s);
	EXPECT_EQ(run.exitCode, 0) << run.describe();
	EXPECT_NE(run.err.find("❌ X error `"), std::string::npos) << run.describe();
	EXPECT_EQ(run.err.find("❌ X error `", run.err.find("❌ X error `") + 1), std::string::npos) << "logged once";
	EXPECT_NE(run.err.find("✅ Velkor engine has terminated\n"), std::string::npos) << run.describe();
	const std::string saved = FileText(folder / "config.json");
	EXPECT_NE(saved.find("\"DroneControll Mode\": \"Mode2\""), std::string::npos) << saved;
	EXPECT_NE(saved.find("\"Screen Size\": \"Size1280x720\""), std::string::npos) << saved;
}

TEST_F(HovrixRun, ALostXServerEndsTheRunByItselfAfterTheSave)
{
	// A partial file: only a save of this run writes every key. The server is the test's own, as it is killed.
	std::ofstream{ folder / "config.json", std::ios::binary } << "{\"Wind SE Volume\": 0.5}";
	XvfbServer server;
	ChildOptions options;
	options.workingDirectory = folder.path();
	options.environment = { { "DISPLAY", server.display() }, { "SDL_VIDEODRIVER", "x11" },
		{ "VisualStudioVersion", "17.0" }, { "VELKOR_NONINTERACTIVE", "1" }, { "SDL_AUDIODRIVER", "dummy" },
		{ "LANG", "en_US.UTF-8" }, { "LANGUAGE", std::nullopt }, { "LC_ALL", std::nullopt } };
	child.emplace(std::vector<std::string>{ HOVRIX_PROGRAM }, options);
	ASSERT_TRUE(WaitUntil([&] { return child->err().find("✅ Velkor engine has initialized") != std::string::npos; }, 60s))
		<< child->err();
	// Into the frame loop: the window is drawn and its events are read on both threads.
	std::this_thread::sleep_for(3s);
	ASSERT_TRUE(child->running()) << child->err();

	ASSERT_EQ(::kill(server.pid(), SIGKILL), 0);
	const ChildRun run = child->wait(60s);
	// Whichever thread meets the lost connection first, the other does not wait inside Xlib for ever: the program
	// saves and ends by itself, not by the fallback, and its status says that it failed.
	EXPECT_EQ(run.exitCode, 1) << run.describe();
	EXPECT_NE(run.err.find("❌ The connection to the X server is lost: the window is closed"), std::string::npos)
		<< run.describe();
	EXPECT_NE(run.err.find("✅ Velkor engine has terminated\n"), std::string::npos) << run.describe();
	EXPECT_EQ(run.err.find("did not end within"), std::string::npos) << run.describe();
	const std::string saved = FileText(folder / "config.json");
	EXPECT_NE(saved.find("\"Wind SE Volume\": 0.5"), std::string::npos) << saved;
	EXPECT_NE(saved.find("\"DroneControll Mode\": \"Mode1\""), std::string::npos) << "saved in this run: " << saved;
}

TEST_F(HovrixRun, ACorruptSettingsFileIsNamedGivesTheDefaultsAndIsKeptBeside)
{
	const std::string corrupt = "{\"Language\": \"Japanese\", \"Screen Size\": \"Size1280x720\"\n\x01\xFE";
	std::ofstream{ folder / "config.json", std::ios::binary } << corrupt;
	start();
	ASSERT_NE(window, 0u);
	const auto g = x->geometry(window);
	ASSERT_TRUE(g);
	EXPECT_EQ(g->width, 800) << "the defaults";
	const ChildRun run = close();
	EXPECT_EQ(run.exitCode, 0) << run.describe();
	EXPECT_NE(run.err.find("⚠️ AppConfig::Load(): `config.json` was not used, the defaults are: "), std::string::npos)
		<< run.describe();
	EXPECT_EQ(FileText(folder / "config.json"), Golden);
	EXPECT_EQ(FileText(folder / "config.json.invalid"), corrupt);
}

// Closing ends the process promptly: after the engine's last line ("✅ Velkor engine has terminated", as read from
// the program's standard error) the exit status follows within 200 ms, with the settings written; the whole close,
// from the request through the last frame, the save and the engine's teardown, takes less than 2 s.
TEST_F(HovrixRun, ClosingEndsTheProcessPromptlyOnceTheEngineHasTerminated)
{
	using Clock = std::chrono::steady_clock;
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
	// The sanitizers' own work at exit (the leak check) follows the last line: only the order is checked there.
	constexpr auto afterTerminated = 10s;
	constexpr auto afterRequest = 30s;
#else
	constexpr auto afterTerminated = 200ms;
	constexpr auto afterRequest = 2s;
#endif
	std::string found;
	// Two tries: a loaded machine can stall one run, while a slow teardown is slow in both.
	for (int attempt = 0; attempt < 2; ++attempt)
	{
		start();
		ASSERT_NE(window, 0u);
		const auto asked = closeOnceRunning();
		std::optional<Clock::time_point> terminated;
		std::optional<Clock::time_point> exited;
		while (!exited && (Clock::now() < asked + 30s))
		{
			if (!terminated && (child->err().find("✅ Velkor engine has terminated\n") != std::string::npos))
			{
				terminated = Clock::now();
			}
			if (!child->running())
			{
				exited = Clock::now();
			}
			std::this_thread::sleep_for(1ms);
		}
		const ChildRun run = child->wait(10s);
		ASSERT_TRUE(exited) << "still running 30 s after the close request: " << run.describe();
		EXPECT_EQ(run.exitCode, 0) << run.describe();
		EXPECT_EQ(FileText(folder / "config.json"), Golden);
		ASSERT_NE(run.err.find("✅ Velkor engine has terminated\n"), std::string::npos) << run.describe();
		// Read only after the exit: the line came last, with no time between.
		const auto lineAt = terminated.value_or(*exited);
		const auto gap = std::chrono::duration_cast<std::chrono::milliseconds>(*exited - lineAt);
		const auto total = std::chrono::duration_cast<std::chrono::milliseconds>(*exited - asked);
		RecordProperty("exit_after_terminated_ms", std::to_string(gap.count()));
		RecordProperty("exit_after_close_request_ms", std::to_string(total.count()));
		if ((gap <= afterTerminated) && (total <= afterRequest))
		{
			return;
		}
		found += "try " + std::to_string(attempt + 1) + ": exit status " + std::to_string(gap.count()) +
			" ms after the terminated line, " + std::to_string(total.count()) + " ms after the close request; ";
	}
	ADD_FAILURE() << found;
}

// On a busy disk each sync of the settings file and of its folder waits a second (a preloaded library makes it so):
// the window is off the screen within 200 ms of the close request all the same, and the process ends only once the
// settings of the run are written.
TEST_F(HovrixRun, TheWindowGoesAtOnceAndTheProcessEndsOnlyAfterASlowSave)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
	// Allocation stacks unwound by the unwind tables make the close itself take over a second: slower syncs keep a
	// window held through the save (two syncs) well apart from one that went at once.
	constexpr auto syncWait = 3000ms;
	constexpr auto hiddenWithin = 2500ms;
#else
	constexpr auto syncWait = 1000ms;
	constexpr auto hiddenWithin = 200ms;
#endif
	std::string saved = Golden;
	saved.replace(saved.find("\"Wind SE Volume\": 0.7"), 21, "\"Wind SE Volume\": 0.5");
	const std::string canonical = std::filesystem::canonical(folder.path()).string();
	const char* asan = std::getenv("ASAN_OPTIONS");
	std::string found;
	// Two tries: a loaded machine can stall one close, while a window kept through the save is kept in both.
	for (int attempt = 0; attempt < 2; ++attempt)
	{
		// A partial file: only a save of this run writes every key.
		std::ofstream{ folder / "config.json", std::ios::binary } << "{\"Wind SE Volume\": 0.5}";
		start({ { "LD_PRELOAD", HOVRIX_TEST_SLOW_SYNC }, { "TEST_SLOW_SYNC_FOLDER", canonical },
			{ "TEST_SLOW_SYNC_MS", std::to_string(syncWait.count()) },
			// A sanitizer build wants its runtime first in the library list; the preloaded one comes before it.
			{ "ASAN_OPTIONS",
				std::string{ (asan && *asan) ? std::string{ asan } + ":" : "" } + "verify_asan_link_order=0" } });
		ASSERT_NE(window, 0u);
		const auto asked = closeOnceRunning();
		const auto [hidden, exited] = watchTheClose(asked);
		const ChildRun run = child->wait(10s);
		EXPECT_EQ(run.exitCode, 0) << run.describe();
		EXPECT_EQ(FileText(folder / "config.json"), saved) << "the save of this run, before the exit";
		EXPECT_GE(Count(run.err, "slow sync " + canonical), 2u) << "the file and its folder waited: " << run.describe();
		ASSERT_TRUE(hidden) << run.describe();
		// Both syncs came before the exit; the window had gone long before.
		EXPECT_GE(exited - asked, 2 * syncWait) << run.describe();
		const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(*hidden - asked);
		RecordProperty("window_gone_after_close_request_ms", std::to_string(took.count()));
		if (took <= hiddenWithin)
		{
			return;
		}
		found += "try " + std::to_string(attempt + 1) + ": the window went " + std::to_string(took.count()) +
			" ms after the close request; ";
	}
	ADD_FAILURE() << found;
}

// A quick restart: the first program is closed after the pilot switched the control mode, its window goes at once
// and its save waits on a busy disk; a second one, started as soon as that window is gone, loads only once the save
// is on the disk, so that its own save at its exit keeps the change.
TEST_F(HovrixRun, AQuickRestartKeepsTheChangeOfTheRunBefore)
{
	using Clock = std::chrono::steady_clock;
	const std::string canonical = std::filesystem::canonical(folder.path()).string();
	const char* asan = std::getenv("ASAN_OPTIONS");
	start({ { "LD_PRELOAD", HOVRIX_TEST_SLOW_SYNC }, { "TEST_SLOW_SYNC_FOLDER", canonical },
		{ "TEST_SLOW_SYNC_MS", "1500" },
		{ "ASAN_OPTIONS",
			std::string{ (asan && *asan) ? std::string{ asan } + ":" : "" } + "verify_asan_link_order=0" } });
	ASSERT_NE(window, 0u);
	// The mode key works once the field is flown, after the title and the fade.
	ASSERT_TRUE(WaitUntil(
		[&] {
			const auto shot = x->capture(window);
			if (!shot)
			{
				return false;
			}
			const Shares s = Measure(*shot);
			return (s.ground >= 0.4) && (s.line >= 0.1);
		},
		40s))
		<< "no field";
	ASSERT_TRUE(PressTheModeKeyOnceFlying(*x, window));
	x->sendDeleteWindow(window);
	const auto asked = Clock::now();
	ASSERT_TRUE(WaitUntil(
		[&] {
			const auto g = x->geometry(window);
			return !g || !g->viewable;
		},
		10s));
	ASSERT_TRUE(child->running()) << "the first program is still saving";
	std::optional<StartedChild> second;
	start({}, &second);
	ASSERT_NE(window, 0u);
	const ChildRun before = child->wait(30s);
	EXPECT_EQ(before.exitCode, 0) << before.describe();
	EXPECT_GE(Count(before.err, "slow sync " + canonical), 2u) << before.describe();
	RecordProperty("first_program_ended_after_close_request_ms",
		std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - asked).count()));
	// Its window shows at its first frame, after its load: the close can come at once.
	x->sendDeleteWindow(window);
	const ChildRun after = second->wait(30s);
	EXPECT_EQ(after.exitCode, 0) << after.describe();
	const std::string saved = FileText(folder / "config.json");
	EXPECT_NE(saved.find("\"DroneControll Mode\": \"Mode2\""), std::string::npos) << saved;
}

// Another program holds "config.json.lock" through the close: the window goes at once all the same, the save waits
// for the lock once (5 s), says so in one line and then saves the pilot's change; the process ends within 6 s.
TEST_F(HovrixRun, AHeldSettingsLockDelaysOnlyTheSaveAndOnlyOnce)
{
	using Clock = std::chrono::steady_clock;
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
	// The close itself takes over a second there.
	constexpr auto hiddenWithin = 2500ms;
	constexpr auto endedWithin = 9s;
#else
	constexpr auto hiddenWithin = 200ms;
	constexpr auto endedWithin = 6s;
#endif
	const std::string gaveUp = "⚠️ AppConfig::Save(): another program still holds `config.json.lock` after 5 s, so "
							   "`config.json` is saved without it";
	start();
	ASSERT_NE(window, 0u);
	ASSERT_TRUE(PressTheModeKeyOnceFlying(*x, window));

	const int held = ::open((folder / "config.json.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
	ASSERT_GE(held, 0);
	ASSERT_EQ(::flock(held, LOCK_EX), 0);
	x->sendDeleteWindow(window);
	const auto asked = Clock::now();
	const auto [hidden, exited] = watchTheClose(asked);
	::close(held);
	const ChildRun run = child->wait(10s);

	EXPECT_EQ(run.exitCode, 0) << run.describe();
	ASSERT_TRUE(hidden) << run.describe();
	EXPECT_LE(*hidden - asked, hiddenWithin) << "the window waited for the lock: " << run.describe();
	EXPECT_GE(exited - asked, 5s - 100ms) << "the save waited for the lock: " << run.describe();
	EXPECT_LT(exited - asked, endedWithin) << "one wait, not two: " << run.describe();
	EXPECT_EQ(Count(run.err, gaveUp), 1u) << run.describe();
	const std::string saved = FileText(folder / "config.json");
	EXPECT_NE(saved.find("\"DroneControll Mode\": \"Mode2\""), std::string::npos) << saved;
	RecordProperty("window_gone_after_close_request_ms",
		std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(*hidden - asked).count()));
	RecordProperty("exit_after_close_request_ms",
		std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(exited - asked).count()));
}
