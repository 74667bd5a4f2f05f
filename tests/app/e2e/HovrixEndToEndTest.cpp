// The simulator as a new user meets it: the unmodified program copied into an empty folder, on its own X server,
// driven by keys, clicks and a virtual game controller, looked at through its window's pixels, its log, the settings
// file it leaves and the mix the disk audio driver writes.
#include <algorithm>
#include <atomic>
#include <cstring>
#include <chrono>
#include <cstdio>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <gtest/gtest.h>
#include "Pixels.hpp"
#include "SoundAnalysis.hpp"
#include "support/TempFolder.hpp"
#include "xvfb/ChildProcess.hpp"
#include "xvfb/XClient.hpp"
#include "xvfb/XvfbServer.hpp"
#include <X11/Xlib.h>
#include <X11/keysym.h>

using namespace vlk::test;
using namespace vlk::test::e2e;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

namespace
{
	constexpr const char* Title = "Hovrix (version 1.0.1.0)";

	const RGB SelectedBlue{ 89, 179, 255 };

	const RGB TrackGrey{ 84, 84, 84 };

	[[nodiscard]] std::string FileText(const std::string& path)
	{
		std::ifstream file{ path, std::ios::binary };
		std::ostringstream text;
		text << file.rdbuf();
		return text.str();
	}

	/// The settings file as the program writes it: the byte order mark, the members sorted, CRLF lines.
	[[nodiscard]] std::string ConfigText(const std::string& body, const std::string& mode, const std::string& language,
		const std::string& size, const std::string& system, const std::string& wind)
	{
		return "\xEF\xBB\xBF{\r\n"
			   "  \"Body SE Volume\": " +
			body +
			",\r\n"
			"  \"DroneControll Mode\": \"" +
			mode +
			"\",\r\n"
			"  \"Language\": \"" +
			language +
			"\",\r\n"
			"  \"Screen Size\": \"" +
			size +
			"\",\r\n"
			"  \"System SE Volume\": " +
			system +
			",\r\n"
			"  \"Wind SE Volume\": " +
			wind + "\r\n}";
	}

	[[nodiscard]] int Brightness(const RGB& c)
	{
		return (c[0] + c[1] + c[2]) / 3;
	}

	/// A page's separator: every column of [x0, x1] has a pixel in rows [y0, y1] at least 60 brighter than the same
	/// column's pixel on `reference`, the page's dark ground below it.
	[[nodiscard]] bool Separator(
		const Shot& shot, const int x0, const int x1, const int y0, const int y1, const int reference)
	{
		if ((x1 >= shot.width) || (reference >= shot.height))
		{
			return false;
		}
		for (int x = x0; x <= x1; ++x)
		{
			bool found = false;
			for (int y = y0; (y <= y1) && !found; ++y)
			{
				found = Brightness(shot.at(x, y)) >= Brightness(shot.at(x, reference)) + 60;
			}
			if (!found)
			{
				return false;
			}
		}
		return true;
	}

	/// The white pixels of `before` in the box that `after` no longer has: a text replaced or gone.
	[[nodiscard]] int WhiteLost(const Shot& before, const Shot& after, const Box& box)
	{
		int lost = 0;
		for (int y = box.y0; y <= box.y1; ++y)
		{
			for (int x = box.x0; x <= box.x1; ++x)
			{
				lost += (IsWhite(before.at(x, y)) && !IsWhite(after.at(x, y))) ? 1 : 0;
			}
		}
		return lost;
	}

	[[nodiscard]] bool BoxAllWhite(const Shot& shot, const Box& box)
	{
		return CountWhite(shot, box) == (box.x1 - box.x0 + 1) * (box.y1 - box.y0 + 1);
	}

	/// The centre of the second item of a radio row that starts at `left`, its `count` items framed by a run of pure
	/// white on `frameRow`, each as wide as the widest label makes it.
	[[nodiscard]] int SecondItemX(const Shot& s, const int frameRow, const int left, const int count)
	{
		return static_cast<int>(std::lround(left + LongestPureWhiteRun(s, frameRow).length / double(count) + 17));
	}

	/// The information strip: white text in its first and second line rows.
	struct Strip
	{
		int first = 0;
		int second = 0;

		/// A line holds 30 white pixels or more: the first line's descenders reach into the second line's rows.
		[[nodiscard]] int lines() const { return (first >= 30) ? ((second >= 30) ? 2 : 1) : 0; }
	};

	[[nodiscard]] Strip ReadStrip(const Shot& shot)
	{
		return Strip{ CountWhite(shot, Box{ 90, 530, 10, 32 }), CountWhite(shot, Box{ 90, 530, 33, 56 }) };
	}

	struct StartOptions
	{
		std::string name;
		std::string lang = "en_US.UTF-8";
		std::optional<std::string> config = std::nullopt;
		/// The preloaded pad reads two pixels of every frame before its swap (which slows each frame a little).
		bool framePixels = false;
	};

	/// The size of the mix file every 5 ms, on a thread of its own from construction to `stop`: when each part of
	/// the mix was written; and from the preloaded pad's swap times, when the program presented its frames.
	class MixWrites
	{
	public:
		MixWrites(std::string path, std::string swapsPath)
			: m_path{ std::move(path) },
			  m_swapsPath{ std::move(swapsPath) },
			  m_start{ Clock::now() },
			  m_thread{ [this] { run(); } }
		{}

		MixWrites(const MixWrites&) = delete;
		MixWrites& operator=(const MixWrites&) = delete;

		~MixWrites() { (void)stop(); }

		[[nodiscard]] WriteTimeline stop()
		{
			if (m_thread.joinable())
			{
				m_stop = true;
				m_thread.join();
				readFrames();
			}
			return m_timeline;
		}

	private:
		void run()
		{
			while (!m_stop)
			{
				std::error_code error;
				const auto size = std::filesystem::file_size(m_path, error);
				if (!error && (m_timeline.samples.empty() || (size != m_timeline.samples.back().second)))
				{
					m_timeline.samples.emplace_back(std::chrono::duration<double>(Clock::now() - m_start).count(), size);
				}
				std::this_thread::sleep_for(5ms);
			}
		}

		/// The swaps since the start, in seconds since it (the pad stamps CLOCK_MONOTONIC, the steady clock's).
		void readFrames()
		{
			std::ifstream file{ m_swapsPath, std::ios::binary };
			const double start = std::chrono::duration<double>(m_start.time_since_epoch()).count();
			std::uint64_t ns = 0;
			while (file.read(reinterpret_cast<char*>(&ns), sizeof ns))
			{
				const double at = (double(ns) * 1e-9) - start;
				if (at >= 0.0)
				{
					m_timeline.frames.push_back(at);
				}
			}
		}

		std::string m_path;

		std::string m_swapsPath;

		Clock::time_point m_start;

		WriteTimeline m_timeline;

		std::atomic<bool> m_stop{ false };

		std::thread m_thread;
	};

	/// The program in its own folder, with the FIFO of the preloaded pad and the frame counter beside it.
	class Simulator
	{
	public:
		explicit Simulator(XClient& x)
			: m_x{ x }
		{}

		Simulator(const Simulator&) = delete;
		Simulator& operator=(const Simulator&) = delete;

		~Simulator()
		{
			if (m_pad >= 0)
			{
				::close(m_pad);
			}
		}

		/// Copies the program, starts it and waits for its window; false (with a failure) when it never appears.
		bool start(const StartOptions& options)
		{
			m_name = options.name;
			const std::string program = folder / "hovrix";
			std::filesystem::copy_file(HOVRIX_PROGRAM, program);
			if (options.config)
			{
				WriteFile(folder / "config.json", *options.config);
			}
			if (::mkfifo((folder / "pad.fifo").c_str(), 0600) != 0)
			{
				ADD_FAILURE() << "mkfifo failed";
				return false;
			}
			// Read and write: opening never waits for the pad's thread, and the FIFO never reaches end of file.
			m_pad = ::open((folder / "pad.fifo").c_str(), O_RDWR | O_CLOEXEC);

			ChildOptions child;
			child.environment = { { "VELKOR_NONINTERACTIVE", "1" }, { "SDL_VIDEODRIVER", "x11" },
				{ "LIBGL_ALWAYS_SOFTWARE", "1" }, { "XDG_CACHE_HOME", folder / "cache" }, { "SDL_AUDIODRIVER", "disk" },
				{ "SDL_DISKAUDIOFILE", audioPath() }, { "LD_PRELOAD", HOVRIX_TEST_PAD },
				{ "TEST_PAD_FIFO", folder / "pad.fifo" }, { "TEST_PAD_FRAMES", folder / "frames" },
				{ "TEST_PAD_SWAPS", folder / "swaps" },
				{ "TEST_PAD_PIXELS",
					options.framePixels ? std::optional<std::string>{ folder / "pixels" } : std::nullopt },
				{ "LANG", options.lang }, { "LANGUAGE", std::nullopt }, { "LC_ALL", std::nullopt },
				{ "LC_MESSAGES", std::nullopt }, { "VisualStudioVersion", std::nullopt } };
			// A sanitizer build wants its runtime first in the library list; the pad library comes before it.
			const char* asan = std::getenv("ASAN_OPTIONS");
			child.environment.emplace_back("ASAN_OPTIONS",
				std::string{ (asan && *asan) ? std::string{ asan } + ":" : "" } + "verify_asan_link_order=0");
			child.workingDirectory = "/";
			m_child.emplace(std::vector<std::string>{ program }, child);
			const bool found = WaitUntil(
				[&] {
					for (const XWindowId w : m_x.windowsOfProcess(m_child->pid()))
					{
						const auto g = m_x.geometry(w);
						if ((m_x.netWmName(w) == Title) && g && g->viewable)
						{
							window = w;
							return true;
						}
					}
					return !m_child->running();
				},
				60s);
			if (!row(found && (window != 0), "a window titled \"" + std::string{ Title } + "\""))
			{
				return false;
			}
			// The engine reads the mouse buttons with the keys, only while its window has the focus: early, so that
			// the focus has arrived long before the first click.
			focus();
			return true;
		}

		/// A failed check: the failure, and the last capture and the log kept for a look.
		bool row(const bool ok, const std::string& what)
		{
			if (ok)
			{
				return true;
			}
			++m_failures;
			std::error_code error;
			std::filesystem::create_directories(E2E_KEEP_DIR, error);
			const std::string stem = std::string{ E2E_KEEP_DIR } + "/" + m_name + "-" + std::to_string(m_failures);
			if (m_last)
			{
				SavePng(*m_last, stem + ".png");
			}
			WriteFile(stem + ".log", what + "\n--- stderr ---\n" + err());
			ADD_FAILURE() << m_name << ": " << what << " (kept " << stem << ".png and .log)";
			return false;
		}

		[[nodiscard]] const std::string& err() { return m_child->err(); }

		[[nodiscard]] StartedChild& child() { return *m_child; }

		[[nodiscard]] std::string audioPath() const { return folder / "audio.raw"; }

		/// The preloaded pad's swap times.
		[[nodiscard]] std::string swapsPath() const { return folder / "swaps"; }

		/// A capture of the client area, kept as the last one.
		std::optional<Shot> shot()
		{
			auto s = m_x.capture(window);
			if (s)
			{
				m_last = s;
			}
			return s;
		}

		/// Captures until `test` holds for one, at most one capture every 40 ms; false at the limit or once `giveUp`
		/// holds.
		bool waitShot(const std::function<bool(const Shot&)>& test, const std::chrono::milliseconds limit,
			const std::function<bool()>& giveUp = {})
		{
			auto next = Clock::now();
			bool ok = false;
			WaitUntil(
				[&] {
					if (giveUp && giveUp())
					{
						return true;
					}
					if (Clock::now() < next)
					{
						return false;
					}
					next = Clock::now() + 40ms;
					const auto s = shot();
					ok = s && test(*s);
					return ok;
				},
				limit);
			return ok;
		}

		/// As `waitShot`, with the limit in the program's frames (at 60 Hz), for what the flight model counts in frames:
		/// a slow machine flies the drone more slowly. `wallLimit` stops a program that stands still.
		bool waitShotFrames(const std::function<bool(const Shot&)>& test, const std::uint64_t limit,
			const std::chrono::milliseconds wallLimit)
		{
			const std::uint64_t last = frames() + limit;
			return waitShot(test, wallLimit, [&] { return frames() >= last; });
		}

		/// Waits until `box` reads the same in two captures at least 3 frames apart: a page that slides in has come to
		/// rest, so that a press lands where its widgets will stay.
		bool settle(const Box& box, const std::chrono::milliseconds limit = 10s)
		{
			std::optional<Shot> previous;
			std::uint64_t previousFrame = 0;
			return waitShot(
				[&](const Shot& s) {
					const std::uint64_t frame = frames();
					if (!previous || (frame < previousFrame + 3))
					{
						if (!previous)
						{
							previous = s;
							previousFrame = frame;
						}
						return false;
					}
					bool same = true;
					for (int y = box.y0; same && (y <= box.y1); ++y)
					{
						for (int x = box.x0; same && (x <= box.x1); ++x)
						{
							same = (s.at(x, y) == previous->at(x, y));
						}
					}
					previous = s;
					previousFrame = frame;
					return same;
				},
				limit);
		}

		/// Frames the program has presented.
		[[nodiscard]] std::uint64_t frames() const
		{
			std::uint64_t n = 0;
			std::ifstream file{ folder / "frames", std::ios::binary };
			file.read(reinterpret_cast<char*>(&n), sizeof n);
			return file ? n : 0;
		}

		/// Lets at least `time` and `minFrames` frames pass, however slowly the program runs.
		bool pass(const std::chrono::milliseconds time, const std::uint64_t minFrames = 3)
		{
			const auto until = Clock::now() + time;
			const std::uint64_t target = frames() + minFrames;
			return WaitUntil([&] { return (Clock::now() >= until) && (frames() >= target); }, time + 60s);
		}

		void focus()
		{
			m_x.focus(window);
			m_x.sync();
		}

		/// The engine reads the mouse buttons with the keys, only while its window has the focus; a window that was
		/// resized or remapped may have lost it. Given back, and 3 frames for the engine to see it.
		void ensureFocus()
		{
			Window focused = 0;
			int revert = 0;
			XGetInputFocus(static_cast<Display*>(m_x.display()), &focused, &revert);
			if (focused != window)
			{
				focus();
				pass(50ms);
			}
		}

		/// A key held for `time` and at least 3 frames.
		void key(const unsigned long keysym, const std::chrono::milliseconds time = 100ms)
		{
			ensureFocus();
			m_x.key(keysym, true);
			m_x.sync();
			pass(time);
			m_x.key(keysym, false);
			m_x.sync();
		}

		void pointer(const int x, const int y)
		{
			const auto g = m_x.geometry(window);
			m_x.pointerMove((g ? g->x : 0) + x, (g ? g->y : 0) + y);
			m_x.sync();
		}

		/// The left button at a client position, held 100 ms.
		void click(const int x, const int y)
		{
			ensureFocus();
			pointer(x, y);
			pass(50ms, 2);
			m_x.pointerButton(1, true);
			m_x.sync();
			pass(100ms);
			m_x.pointerButton(1, false);
			m_x.sync();
		}

		/// One command line for the preloaded pad.
		void pad(const std::string& command)
		{
			const std::string line = command + "\n";
			ASSERT_EQ(::write(m_pad, line.data(), line.size()), static_cast<ssize_t>(line.size()));
		}

		[[nodiscard]] std::optional<XWindowGeometry> geometry() { return m_x.geometry(window); }

		/// The window manager's close: the program ends by itself.
		[[nodiscard]] ChildRun close()
		{
			m_x.sendDeleteWindow(window);
			return m_child->wait(60s);
		}

		TempFolder folder;

		XWindowId window = 0;

	private:
		XClient& m_x;

		std::optional<StartedChild> m_child;

		std::optional<Shot> m_last;

		std::string m_name;

		int m_failures = 0;

		int m_pad = -1;
	};

	class HovrixEndToEnd : public ::testing::Test
	{
	protected:
		static void SetUpTestSuite()
		{
			s_server = new XvfbServer{ XvfbOptions{ 1600, 900, 24 } };
			s_server->exportEnvironment();
		}

		static void TearDownTestSuite()
		{
			delete s_server;
			s_server = nullptr;
		}

		/// The logo on black, then the white title, then the menu strip's icons and the altitude mark.
		void throughTheTitle(Simulator& sim, const bool icons)
		{
			sim.row(
				sim.waitShot(
					[](const Shot& s) {
						return (s.at(5, 5) == RGB{ 0, 0, 0 }) && (CountNonBlack(s, Box{ 250, 550, 225, 375 }) >= 500);
					},
					60s),
				"the logo on black");
			sim.row(sim.waitShot([](const Shot& s) { return IsWhite(s.at(5, 5)); }, 60s), "the white title");
			if (icons)
			{
				sim.row(sim.waitShot(
							[&](const Shot& s) {
								// After the title, which is white all over.
								if (IsWhite(s.at(5, 5)))
								{
									return false;
								}
								for (int i = 0; i < 5; ++i)
								{
									if (CountWhite(s, Box{ 10, 57, 70 + 100 * i, 117 + 100 * i }) < 100)
									{
										return false;
									}
								}
								return true;
							},
							60s),
					"the five menu icons in their boxes (10, 70 + 100 i, 48, 48)");
			}
			sim.row(sim.waitShot(
						[&](const Shot& s) {
							return BoxAllWhite(s, Box{ 747, 763, 437, 441 });
						},
						30s),
				"the altitude mark at its start");
		}

		XClient x;

		static XvfbServer* s_server;
	};

	XvfbServer* HovrixEndToEnd::s_server = nullptr;
}

TEST_F(HovrixEndToEnd, RunA_FlightMenusCountdownAndQuitFromAFreshFolder)
{
	Simulator sim{ x };
	ASSERT_TRUE(sim.start({ .name = "runA" }));
	const auto g = sim.geometry();
	sim.row(g && (g->width == 800) && (g->height == 600), "an 800 x 600 client");
	sim.row(WaitUntil([&] { return sim.err().find("✅ Velkor engine has initialized") != std::string::npos; }, 30s),
		"\"✅ Velkor engine has initialized\" on stderr");
	throughTheTitle(sim, true);

	// Escape never quits; C switches to Mode 2 and says so.
	sim.focus();
	const auto escaped = Clock::now();
	sim.key(XK_Escape);
	sim.key(XK_c);
	sim.row(sim.waitShot([](const Shot& s) { return ReadStrip(s).lines() >= 1; }, 10s), "the mode message");
	sim.row(!WaitUntil([&] { return !sim.child().running(); }, 1s) && (Clock::now() - escaped >= 1s),
		"still running 1 s after Escape");

	// Mode 2: W climbs.
	std::optional<int> start;
	sim.waitShot([&](const Shot& s) { return (start = MarkRow(s)).has_value(); }, 10s);
	// W is held only until the mark has risen: a fixed hold takes the mark over the meter's top on a fast run, and
	// the stick check below then has no mark to start from.
	sim.ensureFocus();
	x.key(XK_w, true);
	x.sync();
	std::optional<int> climbed;
	const bool rose = start &&
		sim.waitShot(
			[&](const Shot& s) {
				climbed = MarkRow(s);
				return climbed && (*climbed <= *start - 40);
			},
			10s);
	x.key(XK_w, false);
	x.sync();
	sim.row(rose,
		"holding W raises the mark by 40 px or more (from " + std::to_string(start.value_or(-1)) + " to " +
			std::to_string(climbed.value_or(-1)) + ")");

	// The game controller: left stick down descends, briefly and gently, so that it never lands.
	sim.pad("attach");
	sim.row(WaitUntil([&] { return sim.err().find("🎮 Gamepad(0) `Virtual Pad` connected") != std::string::npos; }, 20s),
		"\"🎮 Gamepad(0) `Virtual Pad` connected\" on stderr");
	std::optional<int> high;
	sim.waitShot([&](const Shot& s) { return (high = MarkRow(s)).has_value(); }, 10s);
	// Six tenths of the way: a full stick sinks faster per frame than the sink logic allows on a loaded machine.
	sim.pad("axis 1 19660");
	sim.pass(500ms);
	sim.pad("axis 1 0");
	std::optional<int> sunk;
	sim.row(high &&
			sim.waitShot(
				[&](const Shot& s) {
					sunk = MarkRow(s);
					return sunk && (*sunk >= *high + 20);
				},
				10s),
		"the left stick down lowers the mark by 20 px or more (from " + std::to_string(high.value_or(-1)) + " to " +
			std::to_string(sunk.value_or(-1)) + ")");

	// Tab held: the guide darkens the field; released, the field is bright again.
	x.key(XK_Tab, true);
	x.sync();
	sim.row(sim.waitShot([](const Shot& s) { return Median9(s, 20, 550) <= 60; }, 10s), "Tab darkens the field");
	x.key(XK_Tab, false);
	x.sync();
	sim.row(sim.waitShot([](const Shot& s) { return Median9(s, 20, 550) >= 70; }, 10s), "released, the field is back");

	// The body page: its title, its separator, the flight display gone.
	sim.click(34, 94);
	std::optional<Shot> body;
	sim.row(sim.waitShot(
				[&](const Shot& s) {
					const bool ok = (CountWhite(s, Box{ 90, 400, 10, 70 }) >= 50) &&
						Separator(s, 100, 770, 78, 81, 95) && !MarkRow(s);
					if (ok)
					{
						body = s;
					}
					return ok;
				},
				10s),
		"the body page: title, separator, no altitude mark");
	sim.row(sim.settle(Box{ 90, 770, 10, 90 }), "the body page at rest");

	// Its sliders: one pressed far right fills blue, two pressed at their left end empty.
	sim.click(564, 188);
	sim.row(sim.waitShot([](const Shot& s) { return IsNear(s.at(500, 188), SelectedBlue, 12); }, 5s),
		"the first body slider filled to (500, 188)");
	sim.click(336, 388);
	sim.row(sim.waitShot([](const Shot& s) { return IsNear(s.at(380, 388), TrackGrey, 6); }, 5s),
		"the fourth body slider at its minimum");
	sim.click(336, 428);
	sim.row(sim.waitShot([](const Shot& s) { return IsNear(s.at(380, 428), TrackGrey, 6); }, 5s),
		"the fifth body slider at its minimum");

	// With a page open the flight stands still, the stick held forward or not: two captures half a second apart
	// differ at most in the drone's turning propellers, which lie in one box of 140 px or less (where the camera
	// left the drone, not always the centre); a moving flight scrolls the whole field. The icons ease back from their
	// hover size by a share per frame: 90 frames first, however long they take, leave them still to far below a pixel.
	const auto change = [&]() -> Difference {
		sim.pass(1000ms, 90);
		const auto a = sim.shot();
		sim.pass(500ms, 30);
		const auto b = sim.shot();
		if (!a || !b)
		{
			return Difference{ -1 };
		}
		return Compare(*a, *b, Box{ 0, a->width - 1, 0, a->height - 1 });
	};
	const auto onlyPropellers = [](const Difference& d) {
		return (d.count >= 0) && (d.width() <= 140) && (d.height() <= 140);
	};
	const auto describe = [](const Difference& d) {
		return std::to_string(d.count) + " pixels changed in (" + std::to_string(d.around.x0) + "-" +
			std::to_string(d.around.x1) + ", " + std::to_string(d.around.y0) + "-" + std::to_string(d.around.y1) + ")";
	};
	sim.pointer(420, 570);
	sim.pad("axis 3 -32768");
	const Difference paused = change();
	sim.row(onlyPropellers(paused), "paused under the body page with the right stick forward: " + describe(paused));

	// The config page replaces the body page; two volumes to 0.
	sim.click(34, 394);
	sim.row(
		sim.waitShot(
			[&](const Shot& s) {
				return body &&
					(WhiteLost(*body, s, Box{ 90, 400, 10, 70 }) * 2 >= CountWhite(*body, Box{ 90, 400, 10, 70 })) &&
					Separator(s, 100, 770, 78, 81, 95);
			},
			10s),
		"the config page: the body title gone, its separator there");
	sim.row(sim.settle(Box{ 90, 770, 10, 90 }), "the config page at rest");
	sim.click(336, 433);
	sim.row(
		sim.waitShot([](const Shot& s) { return IsNear(s.at(380, 433), TrackGrey, 6); }, 5s), "the body volume at 0");
	sim.click(336, 473);
	sim.row(
		sim.waitShot([](const Shot& s) { return IsNear(s.at(380, 473), TrackGrey, 6); }, 5s), "the wind volume at 0");

	// The language row: two items in a pure white frame; the second is Japanese. The labels change with the
	// language and the automatic item width with them, so the selected item is looked for in the new row.
	if (const auto s = sim.shot())
	{
		const int itemX = SecondItemX(*s, 287, 130, 2);
		sim.row(itemX >= 130 + 20 + 17, "the language items' frame on row 287");
		const Shot before = *s;
		sim.click(itemX, 303);
		sim.row(sim.waitShot(
					[&](const Shot& now) {
						return (Compare(before, now, Box{ 90, 400, 10, 70 }).count > 0) &&
							IsNear(now.at(SecondItemX(now, 287, 130, 2), 303), SelectedBlue, 12);
					},
					10s),
			"Japanese chosen: the title changes and item 1 is selected");
	}

	// M closes the page and slides the display out with the flight running; M again brings it back.
	sim.key(XK_m);
	const Difference resumed = change();
	sim.row((resumed.count > 0) && !onlyPropellers(resumed), "the flight runs again after M: " + describe(resumed));
	sim.key(XK_m);
	// The display slides in by the program's clock: 90 frames at 60 Hz, however long a slow build takes for them.
	sim.row(sim.waitShotFrames([](const Shot& s) { return MarkRow(s).has_value(); }, 90, 30s),
		"M again brings the altitude mark back within 90 frames (1.5 s at 60 Hz)");

	// Forward until the drone leaves the field: the two-line warning. The left stick a little up holds the drone
	// high on the long flight, where downdraughts could otherwise land the light body and end the flight early.
	// From here on the test notes when the mix was written and each frame shown: the countdown's beeps keep the
	// program's scene time, which falls behind the wall clock when frames take longer than its maximum step.
	MixWrites writes{ sim.audioPath(), sim.swapsPath() };
	sim.pad("axis 1 -16384");
	sim.row(sim.waitShotFrames([](const Shot& s) { return ReadStrip(s).lines() == 2; }, 400 * 60, 800s),
		"the two-line warning within 400 s at 60 Hz");
	sim.pad("axis 1 0");

	// The countdown ends: one line, and the drone back at the start. The stick stays forward until then: released
	// at the edge, the wind can carry the drone back inside, which rightly ends the countdown early.
	sim.row(
		sim.waitShot([](const Shot& s) { return ReadStrip(s).lines() == 1; }, 25s), "one line once the countdown ends");
	const auto countdownEnded = Clock::now();
	std::error_code sizeError;
	const auto mixedAtEnd = std::filesystem::file_size(sim.audioPath(), sizeError);
	sim.pad("axis 3 0");
	sim.row(sim.waitShot(
				[](const Shot& s) {
					return BoxAllWhite(s, Box{ 747, 763, 437, 441 });
				},
				6s),
		"the altitude mark back at the start");

	// The double beep starts as the countdown ends; on a quick machine the quit could otherwise close the device
	// before its second beep reaches the mix. Wait until the disk driver has written 1.5 s of sound past that point.
	if (const auto format = DeviceFormatFromLog(sim.err()); format && !sizeError)
	{
		const auto perSecond = std::uintmax_t(format->sampleRate) * std::uintmax_t(format->channels) * sizeof(float);
		WaitUntil(
			[&] {
				std::error_code e;
				const auto now = std::filesystem::file_size(sim.audioPath(), e);
				return !e && (now >= mixedAtEnd + perSecond * 3 / 2);
			},
			10s);
	}
	else
	{
		std::this_thread::sleep_until(countdownEnded + 2s);
	}

	WriteTimeline timeline = writes.stop();

	// The quit button: a clean end.
	// 2 s on an idle machine; a loaded one, or a sanitizer build, saves and shuts down more slowly.
	sim.click(34, 494);
	const auto quit = Clock::now();
	const bool ended = WaitUntil([&] { return !sim.child().running(); }, 30s);
	const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - quit);
	RecordProperty("exit_after_quit_ms", std::to_string(took.count()));
	const ChildRun run = sim.child().wait(30s);
	sim.row(ended && (run.exitCode == 0),
		"exit status 0 after the quit button (" + std::to_string(took.count()) + " ms): " + run.describe());
	const std::string& log = run.err;
	const std::size_t terminated = log.find("✅ Velkor engine has terminated\n");
	// Log lines start with the time and the severity, such as "131: [info]    ".
	static const std::regex dateLine{ R"(^[^\n]*ℹ️ \d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}\n$)" };
	const bool tail =
		(terminated != std::string::npos) && std::regex_match(log.substr(log.find('\n', terminated) + 1), dateLine);
	sim.row(tail, "\"✅ Velkor engine has terminated\" followed only by the date-and-time line");
	sim.row(
		(log.find("❌") == std::string::npos) && (log.find("🛑") == std::string::npos), "no ❌ or 🛑 in the log");

	EXPECT_EQ(
		FileText(sim.folder / "config.json"), ConfigText("0.0", "Mode2", "Japanese", "Size800x600", "0.7", "0.0"));

	// The sound: the countdown's 20 beeps, the double beep, silence between, each at its level.
	const auto format = DeviceFormatFromLog(log);
	ASSERT_TRUE(format) << "no \"Audio backend\" line in the log";
	const auto single = WavePeakDb(std::string{ HOVRIX_SOUND_DIR } + "/system_beep.wav");
	const auto twice = WavePeakDb(std::string{ HOVRIX_SOUND_DIR } + "/system_beep_double.wav");
	ASSERT_TRUE(single && twice);
	const double level = 20.0 * std::log10(0.3 * 0.7);
	const Windows windows = ReadWindows(sim.audioPath(), *format);
	timeline.rate = double(format->sampleRate) * double(format->channels) * sizeof(float);
	timeline.buffer = std::uintmax_t(format->bufferFrames) * std::uintmax_t(format->channels) * sizeof(float);
	std::string faults;
	for (const std::string& fault : CheckCountdown(windows, { level + *single, level + *twice }, &timeline))
	{
		faults += fault + "\n";
	}
	if (!sim.row(faults.empty(), "the countdown's sound:\n" + faults))
	{
		WriteFile(std::string{ E2E_KEEP_DIR } + "/runA-levels.txt", LevelProfile(windows));
	}
}

TEST_F(HovrixEndToEnd, RunB_AWrittenConfigAt1280x720SwitchedTo800x600)
{
	Simulator sim{ x };
	ASSERT_TRUE(
		sim.start({ .name = "runB", .config = ConfigText("0.5", "Mode1", "Japanese", "Size1280x720", "0.5", "0.5") }));

	// 1280 x 720 already while the logo shows.
	sim.row(sim.waitShot(
				[&](const Shot& s) {
					return (s.width == 1280) && (s.height == 720) && (s.at(5, 5) == RGB{ 0, 0, 0 }) &&
						(CountNonBlack(s, Box{ 490, 790, 285, 435 }) >= 500);
				},
				60s),
		"a 1280 x 720 client while the logo shows");
	sim.row(sim.waitShot(
				[](const Shot& s) {
					return BoxAllWhite(s, Box{ 1227, 1243, 557, 561 });
				},
				60s),
		"the altitude mark in (1227-1243, 557-561)");

	// The strip at rest first, its five icons spread over the taller window: a press while it slides is lost. The
	// field shows through the strip and moves; its icons are the only white there.
	int previous = -1;
	sim.row(sim.waitShot(
				[&](const Shot& s) {
					const int white = CountWhite(s, Box{ 0, 69, 0, s.height - 1 });
					const bool still = (white == previous);
					previous = white;
					return still && (CountWhite(s, Box{ 10, 57, 442, 489 }) >= 100);
				},
				30s),
		"the config icon at rest in (10, 442, 48, 48)");
	sim.click(34, 466);
	// The line runs from x 330 to 1020: its last whole column is 1019. On a loaded machine the first press after the
	// start-up resize is sometimes not seen; a second one is allowed and reported, two lost presses fail.
	const auto configSeparator = [](const Shot& s) { return Separator(s, 330, 1019, 139, 141, 155); };
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
	// A sanitizer build takes many seconds to build the page: a second press before it shows would close it again.
	constexpr auto pageWithin = 60s;
#else
	constexpr auto pageWithin = 5s;
#endif
	if (!sim.waitShot(configSeparator, pageWithin))
	{
		std::fprintf(stderr, "runB: the first press on the config icon opened no page; pressing again\n");
		sim.click(34, 466);
	}
	sim.row(sim.waitShot(configSeparator, 2 * pageWithin), "the config page's separator on rows 139-141");
	sim.row(sim.settle(Box{ 330, 1020, 70, 150 }), "the config page at rest");
	if (const auto s = sim.shot())
	{
		const int itemX = SecondItemX(*s, 217, 370, 3);
		sim.row(itemX >= 370 + 20 + 17, "the screen sizes' frame on row 217");
		sim.row(IsNear(s->at(itemX, 233), SelectedBlue, 12), "the 1280 x 720 item selected");
	}

	sim.click(387, 233);
	sim.row(WaitUntil(
				[&] {
					const auto g = sim.geometry();
					return g && (g->width == 800) && (g->height == 600);
				},
				30s),
		"the client resized to 800 x 600");
	sim.row(sim.waitShot([](const Shot& s) { return Separator(s, 100, 770, 79, 81, 95); }, 10s),
		"the separator moved to rows 79-81");

	const ChildRun run = sim.close();
	sim.row(run.exitCode == 0, "closed with status 0: " + run.describe());
	EXPECT_EQ(
		FileText(sim.folder / "config.json"), ConfigText("0.5", "Mode1", "Japanese", "Size800x600", "0.5", "0.5"));
}

TEST_F(HovrixEndToEnd, RunC_NoFileOnAJapaneseSystem)
{
	Simulator sim{ x };
	ASSERT_TRUE(sim.start({ .name = "runC", .lang = "ja_JP.UTF-8" }));
	throughTheTitle(sim, false);
	const ChildRun run = sim.close();
	sim.row(run.exitCode == 0, "closed with status 0: " + run.describe());
	EXPECT_EQ(
		FileText(sim.folder / "config.json"), ConfigText("0.7", "Mode1", "Japanese", "Size800x600", "0.7", "0.7"));
}

namespace
{
	/// One presented frame: when it was swapped (seconds on the steady clock) and what it showed.
	struct ShownFrame
	{
		double at = 0.0;
		enum Kind
		{
			Logo,
			Background,
			Title
		} kind = Background;
	};

	/// The frames the preloaded pad saw, from its swap times and the pixel pairs read before each swap.
	[[nodiscard]] std::vector<ShownFrame> ShownFrames(const std::string& swapsPath, const std::string& pixelsPath)
	{
		const std::string times = FileText(swapsPath);
		const std::string pixels = FileText(pixelsPath);
		std::vector<ShownFrame> frames;
		for (std::size_t i = 0; ((i + 1) * 8 <= times.size()) && ((i + 1) * 8 <= pixels.size()); ++i)
		{
			std::uint64_t ns = 0;
			std::memcpy(&ns, times.data() + i * 8, 8);
			const auto* corner = reinterpret_cast<const unsigned char*>(pixels.data() + i * 8);
			ShownFrame frame;
			frame.at = double(ns) * 1e-9;
			// The logo lies on black, the title covers the screen in white; anything else is the renderer's ground.
			if ((corner[0] >= 240) && (corner[1] >= 240) && (corner[2] >= 240))
			{
				frame.kind = ShownFrame::Title;
			}
			else if ((corner[0] <= 4) && (corner[1] <= 4) && (corner[2] <= 4))
			{
				frame.kind = ShownFrame::Logo;
			}
			frames.push_back(frame);
		}
		return frames;
	}
}

// Between the logo and the title the screen shows only the background for the logo scene's last 0.1 s: a handful of
// frames (6 at 60 Hz), not the main scene's loading. Its pictures and shadows are made while the logo shows.
TEST_F(HovrixEndToEnd, TheTitleFollowsTheLogoAfterATenthOfASecondOfBackground)
{
	Simulator sim{ x };
	ASSERT_TRUE(sim.start({ .name = "logo", .framePixels = true }));
	sim.row(sim.waitShot([](const Shot& s) { return IsWhite(s.at(5, 5)); }, 60s), "the white title");
	std::this_thread::sleep_for(500ms);
	const std::vector<ShownFrame> frames = ShownFrames(sim.folder / "swaps", sim.folder / "pixels");

	std::optional<std::size_t> lastLogo;
	std::optional<std::size_t> firstTitle;
	for (std::size_t i = 0; i < frames.size(); ++i)
	{
		if (!firstTitle && (frames[i].kind == ShownFrame::Logo))
		{
			lastLogo = i;
		}
		if (lastLogo && !firstTitle && (frames[i].kind == ShownFrame::Title))
		{
			firstTitle = i;
		}
	}
	ASSERT_TRUE(lastLogo && firstTitle) << frames.size() << " frames read, no logo followed by the title";
	const std::size_t background = *firstTitle - *lastLogo - 1;
	// From the first frame of background until the title replaced it.
	const double shown = frames[*firstTitle].at - frames[*lastLogo + 1].at;
	double longest = 0.0;
	for (std::size_t i = *lastLogo + 1; (i <= *firstTitle + 10) && (i < frames.size()); ++i)
	{
		longest = std::max(longest, frames[i].at - frames[i - 1].at);
	}
	RecordProperty("background_frames", std::to_string(background));
	RecordProperty("background_ms", std::to_string(std::lround(shown * 1000.0)));
	RecordProperty("longest_frame_ms_at_the_change", std::to_string(std::lround(longest * 1000.0)));
	// 0.1 s of frame time is 6 frames at 60 Hz; a slow frame counts at most 0.1 s, so a loaded machine shows fewer.
	EXPECT_GE(background, 1u);
	EXPECT_LE(background, 8u);
	std::string intervals;
	for (std::size_t i = std::max<std::size_t>(*lastLogo, 1); (i <= *firstTitle + 10) && (i < frames.size()); ++i)
	{
		intervals += " " + std::to_string(std::lround((frames[i].at - frames[i - 1].at) * 1000.0)) + "ms" +
			((frames[i].kind == ShownFrame::Title) ? "T" : ((frames[i].kind == ShownFrame::Logo) ? "L" : "B"));
	}
	// The wall time, generous for a loaded machine: building the scene in the change's frame took 0.7 s (1.3 s with
	// every frame read back). A sanitizer build is too slow for a bound of this kind.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
	constexpr double limit = 60.0;
#else
	constexpr double limit = 0.35;
#endif
	EXPECT_LT(shown, limit) << background << " frames of background; intervals from the last logo frame:" << intervals;

	const ChildRun run = sim.close();
	sim.row(run.exitCode == 0, "closed with status 0: " + run.describe());
}
