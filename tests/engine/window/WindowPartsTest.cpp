// The window's parts that need no display: monitor choice, desktop scaling, message-box mapping, the call queue.
#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>
#include <gtest/gtest.h>
#include "engine/core/Error.hpp"
#include "engine/core/engine/SystemMessageBox.hpp"
#include "engine/window/AtomicWindowState.hpp"
#include "engine/window/DisplayScaling.hpp"
#include "engine/window/MainThreadQueue.hpp"
#include "engine/window/Monitor.hpp"

using namespace vlk;
using namespace std::chrono_literals;

// Checks the window code's helpers on plain values and its call queue on real threads, with no
// window opened. The mapping tests feed literals through one detail function each and compare
// exact results. The snapshot tests store into atomic fields and read copies back, once while
// another thread writes. The queue tests put calls in from one thread and serve them on another.
// There the order matters: a queue behaves differently before open(), while open and after
// close(), so each test first brings it into the state it needs.
struct OverlapCase
{
	std::vector<Rect> displays;
	Rect bounds;
	// Index into displays. It is 0 also when nothing overlaps or the list is empty, so a caller
	// must check for an empty list itself.
	std::size_t expected;
};

class MostOverlapped : public testing::TestWithParam<OverlapCase>
{};

TEST_P(MostOverlapped, PicksTheDisplayTheWindowCoversMost)
{
	EXPECT_EQ(detail::MostOverlappedIndex(GetParam().displays, GetParam().bounds), GetParam().expected);
}

// The first three windows fit both monitors in height, so width decides: x from -300 to 500 has
// 300 on the left monitor and 500 on the primary, giving 0; x from -500 to 300 turns that round
// and gives 1.
INSTANTIATE_TEST_SUITE_P(Monitors, MostOverlapped,
	testing::Values(
		// A monitor to the left of the primary one has a negative x.
		OverlapCase{ { Rect(0, 0, 1920, 1080), Rect(-1280, 0, 1280, 1024) }, Rect(-900, 100, 800, 600), 1 },
		OverlapCase{ { Rect(0, 0, 1920, 1080), Rect(-1280, 0, 1280, 1024) }, Rect(-300, 100, 800, 600), 0 },
		OverlapCase{ { Rect(0, 0, 1920, 1080), Rect(-1280, 0, 1280, 1024) }, Rect(-500, 100, 800, 600), 1 },
		// Equal shares: the first wins; no overlap at all, or an empty window: monitor 0.
		OverlapCase{ { Rect(0, 0, 100, 100), Rect(100, 0, 100, 100) }, Rect(50, 0, 100, 100), 0 },
		OverlapCase{ { Rect(0, 0, 100, 100), Rect(100, 0, 100, 100) }, Rect(5000, 5000, 10, 10), 0 },
		OverlapCase{ { Rect(0, 0, 100, 100), Rect(100, 0, 100, 100) }, Rect(150, 50, 0, 0), 0 },
		OverlapCase{ {}, Rect(0, 0, 10, 10), 0 },
		// Coordinates near the int32 limits do not overflow.
		OverlapCase{ { Rect(0, 0, 100, 100), Rect(2147483000, 0, 600, 100) }, Rect(2147483100, 0, 500, 100), 1 }));

TEST(Monitors, CurrentMonitorErrors)
{
	// Index 0 is out of range for an empty list too, yet the message must be the one for no
	// monitors, so emptiness has to be tested before the range.
	Array<MonitorInfo> monitors;
	try
	{
		(void)detail::MonitorAt(monitors, 0);
		FAIL() << "no error";
	}
	catch (const Error& error)
	{
		EXPECT_EQ(error.what(), U"System::GetCurrentMonitor(): No monitor found");
	}
	monitors.push_back(MonitorInfo{});
	monitors.back().name = U"first";
	EXPECT_EQ(detail::MonitorAt(monitors, 0).name, U"first");
	// Index 1 equals the size of the list, the first index past its end.
	try
	{
		(void)detail::MonitorAt(monitors, 1);
		FAIL() << "no error";
	}
	catch (const Error& error)
	{
		EXPECT_EQ(error.what(), U"System::GetCurrentMonitor(): Monitor index out of range");
	}
}

TEST(DesktopScaling, GdkScaleThenXftDpiThenOne)
{
	// GDK_SCALE wins: the 144 dpi alone would give 144 / 96 = 1.5.
	EXPECT_EQ(detail::DesktopScaling("2", "Xft.dpi:\t144\n"), 2.0);
	EXPECT_EQ(detail::DesktopScaling(nullptr, "Xft.antialias:\t1\nXft.dpi:\t144\n"), 1.5);
	// An empty GDK_SCALE counts as unset, and the entry is read with a space for the tab and no
	// final newline: 120 / 96 = 1.25.
	EXPECT_EQ(detail::DesktopScaling("", "Xft.dpi: 120"), 1.25);
	EXPECT_EQ(detail::DesktopScaling(nullptr, ""), 1.0);
	// GDK_SCALE counts only as a positive integer; a bad Xft.dpi is skipped.
	EXPECT_EQ(detail::DesktopScaling("1.5", ""), 1.0);
	EXPECT_EQ(detail::DesktopScaling("0", ""), 1.0);
	EXPECT_EQ(detail::DesktopScaling("x2", "Xft.dpi:\tlots\n"), 1.0);
	// The resource name must match whole: taking Xft.dpix for Xft.dpi would give 200 / 96, about
	// 2.08. The negative value is then skipped as well.
	EXPECT_EQ(detail::DesktopScaling(nullptr, "Xft.dpix:\t200\nXft.dpi:\t-96\n"), 1.0);
	EXPECT_EQ(detail::ParseXftDpi("Xft.dpi:\t96\nXft.dpi:\t192\n"), 192.0) << "the last entry wins";
}

TEST(DesktopScaling, TheDpiIsRoundedToWholeDots)
{
	EXPECT_EQ(detail::ScalingToDpi(1.0), 96u);
	EXPECT_EQ(detail::ScalingToDpi(1.5), 144u);
	// 1.2604 * 96 is 120.998, which cutting off would make 120; the next line's 120.499 would
	// become 121 if rounded up. Only rounding to nearest passes both.
	EXPECT_EQ(detail::ScalingToDpi(1.2604), 121u);
	EXPECT_EQ(detail::ScalingToDpi(1.2552), 120u);
	// The way back starts from the whole 121 dots, so it yields about 1.26042 and not the 1.2604
	// that went in.
	EXPECT_DOUBLE_EQ(detail::DpiToScaling(detail::ScalingToDpi(1.2604)), 121.0 / 96.0);
	EXPECT_EQ(detail::ScalingToDpi(0.0), 96u) << "no DPI of 0";
}

TEST(MessageBoxMapping, ButtonsResultsAndIcons)
{
	// Lists the labels in button order. That order matters, as MessageBoxResultOf takes a button's
	// position in its set as the id.
	const auto labels = [](const uint32 buttons) {
		std::vector<std::string> result;
		for (const detail::MessageBoxButton& button : detail::MessageBoxButtonsOf(buttons))
		{
			result.push_back(button.label);
		}
		return result;
	};
	EXPECT_EQ(labels(MessageBoxButtons::OK), (std::vector<std::string>{ "OK" }));
	EXPECT_EQ(labels(MessageBoxButtons::OKCancel), (std::vector<std::string>{ "OK", "Cancel" }));
	EXPECT_EQ(labels(MessageBoxButtons::YesNoCancel), (std::vector<std::string>{ "Yes", "No", "Cancel" }));
	EXPECT_EQ(labels(MessageBoxButtons::YesNo), (std::vector<std::string>{ "Yes", "No" }));
	EXPECT_EQ(labels(2), (std::vector<std::string>{ "OK" })) << "an unknown set has the one button";

	EXPECT_EQ(detail::MessageBoxResultOf(MessageBoxButtons::YesNoCancel, 0), MessageBoxResult::Yes);
	EXPECT_EQ(detail::MessageBoxResultOf(MessageBoxButtons::YesNoCancel, 1), MessageBoxResult::No);
	EXPECT_EQ(detail::MessageBoxResultOf(MessageBoxButtons::YesNoCancel, 2), MessageBoxResult::Cancel);
	EXPECT_EQ(detail::MessageBoxResultOf(MessageBoxButtons::OK, 0), MessageBoxResult::OK);
	// Closing the box (-1) and ids beyond the set are Cancel, also where no Cancel button exists.
	EXPECT_EQ(detail::MessageBoxResultOf(MessageBoxButtons::YesNo, -1), MessageBoxResult::Cancel);
	EXPECT_EQ(detail::MessageBoxResultOf(MessageBoxButtons::OK, 5), MessageBoxResult::Cancel);

	EXPECT_EQ(detail::MessageBoxFlagsOf(MessageBoxStyle::Default), 0u);
	EXPECT_EQ(detail::MessageBoxFlagsOf(MessageBoxStyle::Info), 0x40u);
	// Question shares its flag with Info.
	EXPECT_EQ(detail::MessageBoxFlagsOf(MessageBoxStyle::Question), 0x40u);
	EXPECT_EQ(detail::MessageBoxFlagsOf(MessageBoxStyle::Warning), 0x20u);
	EXPECT_EQ(detail::MessageBoxFlagsOf(MessageBoxStyle::Error), 0x10u);
}

TEST(MessageBoxMapping, TextForSDLEndsAtNulAndReplacesBadCodePoints)
{
	// Holds a lone surrogate and a value above the last code point 0x10FFFF, each of which becomes
	// U+FFFD (EF BF BD). The length 7 is passed explicitly so that the text reaches past the NUL
	// and the cut is made by ToSDLText.
	const char32 text[] = { U'A', U'Ä', 0xD800, U'漢', 0x110000, U'\0', U'B' };
	EXPECT_EQ(detail::ToSDLText(StringView{ text, 7 }), "A\xC3\x84\xEF\xBF\xBD\xE6\xBC\xA2\xEF\xBF\xBD");
	EXPECT_EQ(detail::ToSDLText(U""), "");
}

TEST(WindowStateSnapshot, CopiesEveryField)
{
	// The sizes and numbers all differ, so a field copied from the wrong source shows up; focused
	// is the one flag stored as false for the same reason.
	detail::AtomicWindowState shared;
	shared.virtualSize.store(Point{ 1, 2 });
	shared.frameBufferSize.store(Point{ 3, 4 });
	shared.minFrameBufferSize.store(Point{ 5, 6 });
	shared.scaling.store(1.5);
	shared.bounds.store(Rect(-7, 8, 9, 10));
	shared.style.store(WindowStyle::Frameless);
	shared.border.store(Point{ 11, 12 });
	shared.titleBarHeight.store(13);
	shared.fullscreen.store(true);
	shared.minimized.store(true);
	shared.maximized.store(true);
	shared.focused.store(false);
	shared.sizeMove.store(true);
	const WindowState s = shared.snapshot();
	EXPECT_EQ(s.virtualSize, Point(1, 2));
	EXPECT_EQ(s.frameBufferSize, Point(3, 4));
	EXPECT_EQ(s.minFrameBufferSize, Point(5, 6));
	EXPECT_EQ(s.scaling, 1.5);
	EXPECT_EQ(s.bounds, Rect(-7, 8, 9, 10));
	EXPECT_EQ(s.style, WindowStyle::Frameless);
	EXPECT_EQ(s.border, Point(11, 12));
	EXPECT_EQ(s.titleBarHeight, 13);
	EXPECT_TRUE(s.fullscreen && s.minimized && s.maximized && !s.focused && s.sizeMove);
}

TEST(WindowStateSnapshot, ARectangleIsNeverReadTorn)
{
	// Each write stores four equal members, so a read that mixes two writes has unequal ones.
	// Reads may come before the first store, so the initial rectangle must have equal members too.
	detail::AtomicRect rect;
	std::atomic<bool> stop{ false };
	std::thread writer([&] {
		for (int32 i = 0; !stop.load(); ++i)
		{
			rect.store(Rect(i, i, i, i));
		}
	});
	for (int n = 0; n < 200000; ++n)
	{
		const Rect r = rect.load();
		ASSERT_TRUE(r.x == r.y && r.y == r.w && r.w == r.h) << r.x << " " << r.y << " " << r.w << " " << r.h;
	}
	// Must precede the join, as the writer loops until it sees the flag.
	stop = true;
	writer.join();
}

/// A main thread of its own that serves a private queue, with a fake event pass.
class CallQueue : public testing::Test
{
protected:
	// The first limit is how long a caller waits for its call to be served, the second how long a
	// settle test may go on failing.
	detail::MainThreadQueue queue{ 2000ms, 250ms };

	std::atomic<bool> stop{ false };

	// Counts event passes; settle tests read it to tell how far the serving thread has come.
	std::atomic<int> passes{ 0 };

	std::thread main;

	// Returns only once the queue is open. Before that a call would run on the calling thread, and
	// a test could pass without ever using the serving thread.
	void startMainThread()
	{
		main = std::thread([this] {
			queue.open();
			while (!stop.load())
			{
				queue.serve([this] { ++passes; });
				std::this_thread::sleep_for(1ms);
			}
		});
		while (!queue.isOpen())
		{
			std::this_thread::sleep_for(1ms);
		}
	}

	// Stops the loop before joining it. A test that never started the thread has nothing to join,
	// and destroying a thread that is still joinable would end the program.
	void TearDown() override
	{
		stop = true;
		if (main.joinable())
		{
			main.join();
		}
	}
};

TEST_F(CallQueue, TheServingThreadRunsItsOwnCallsAtOnce)
{
	startMainThread();
	std::atomic<bool> nested{ false };
	// The outer call runs on the serving thread and makes the inner one there. If the inner call
	// were queued, it would wait for the very thread it blocks and fail at the 2000 ms limit.
	EXPECT_TRUE(queue.run([&] { nested = queue.run([] {}); }))
		<< "a call made on the main thread must not wait for itself";
	EXPECT_TRUE(nested.load());
}

TEST_F(CallQueue, NeverOpenedRunsAtOnceOnTheCaller)
{
	const auto caller = std::this_thread::get_id();
	std::thread::id ranOn;
	EXPECT_TRUE(queue.run([&] { ranOn = std::this_thread::get_id(); }));
	EXPECT_EQ(ranOn, caller);
}

TEST_F(CallQueue, CallsRunOnTheServingThreadInOrderAndReturnResults)
{
	startMainThread();
	// Plain variables suffice, as run() returns only after the call has run: the two threads take
	// turns.
	std::vector<int> order;
	std::thread::id ranOn;
	for (int i = 0; i < 5; ++i)
	{
		EXPECT_TRUE(queue.run([&, i] {
			order.push_back(i);
			ranOn = std::this_thread::get_id();
		}));
	}
	EXPECT_EQ(order, (std::vector<int>{ 0, 1, 2, 3, 4 }));
	EXPECT_EQ(ranOn, main.get_id());
	EXPECT_EQ(queue.runFor([] { return 42; }), 42);
}

TEST_F(CallQueue, ACallCompletesOnlyOnceSettled)
{
	startMainThread();
	std::atomic<int> settledAfter{ 0 };
	// Read before the call, so with 10 passes done the settle test first holds at 13. Its comma
	// expression records the count only then and yields true.
	const int before = passes.load();
	// Settles on the third pass it waits for.
	EXPECT_TRUE(queue.run([] {}, [&] { return passes.load() >= before + 3 && (settledAfter = passes.load(), true); }));
	EXPECT_GE(settledAfter.load(), before + 3);
	EXPECT_GE(passes.load(), before + 3) << "the caller returns after the passes";
}

TEST_F(CallQueue, ASettleTestThatNeverHoldsEndsAtItsLimit)
{
	startMainThread();
	const auto start = std::chrono::steady_clock::now();
	// Still true, since the call itself ran; only the settling was given up.
	EXPECT_TRUE(queue.run([] {}, [] { return false; }));
	const auto waited = std::chrono::steady_clock::now() - start;
	EXPECT_GE(waited, 250ms);
	EXPECT_LT(waited, 2000ms);
}

TEST_F(CallQueue, ExceptionsReachTheCaller)
{
	startMainThread();
	// The exception has to be carried over to the caller: leaving the serving thread's function
	// would end the program.
	EXPECT_THROW(queue.run([] { throw std::runtime_error("main thread"); }), std::runtime_error);
	EXPECT_TRUE(queue.run([] {})) << "the queue goes on";
}

TEST(CallQueueLimits, ACallNobodyServesTimesOutAndIsDropped)
{
	detail::MainThreadQueue queue{ 100ms, 10ms };
	queue.open();
	std::atomic<bool> ran{ false };
	auto data = std::make_shared<int>(7);
	// Called from a second thread, as the test's own thread opened the queue and serves it later.
	// The call holds its own share of data.
	std::thread caller([&] { EXPECT_FALSE(queue.run([&ran, data] { ran = (*data == 7); })); });
	caller.join();
	// Served late: the call was dropped, so it does not run.
	queue.serve({});
	EXPECT_FALSE(ran.load());
}

TEST(CallQueueLimits, AClosedQueueFailsWaitingAndLaterCalls)
{
	// The limit is far above the 2000 ms checked below, so an early failure can only come from
	// close().
	detail::MainThreadQueue queue{ 5000ms, 10ms };
	queue.open();
	std::atomic<bool> result{ true };
	std::thread caller([&] { result = queue.run([] {}); });
	// Waits until the call is queued; otherwise close() could come first and the test would miss
	// the case of a call already waiting.
	while (!queue.hasPending())
	{
		std::this_thread::sleep_for(1ms);
	}
	const auto start = std::chrono::steady_clock::now();
	queue.close();
	caller.join();
	EXPECT_FALSE(result.load());
	EXPECT_LT(std::chrono::steady_clock::now() - start, 2000ms) << "fails at once, not at the time limit";
	// A closed queue refuses the call, unlike one never opened, which runs it on the caller.
	EXPECT_FALSE(queue.run([] {}));
}
