/*
 * Tests the per-frame services on clocks that move only when a test moves them: scene time, frame
 * rate, title text and the warning about assets created and dropped in consecutive frames. The
 * fixture puts test assets and a renderer of fixed size into the recording table, builds the
 * engine and gives the scene and the profiler the stepped clocks. Tests then advance the two
 * global counters and run frames, mostly through System::Update(). Results are exact because no
 * real time is involved.
 */
#include <gtest/gtest.h>
#include <gmock/gmock.h>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include "EngineDoubles.hpp"
#include "TestAsset.hpp"
#include "engine/core/engine/Profiler.hpp"
#include "engine/core/engine/Scene.hpp"
#include "engine/core/engine/System.hpp"

using namespace vlk;

namespace
{
	// Globals, since the clocks are installed as plain function pointers. The scene reads
	// nanoseconds and the profiler milliseconds, and the two counters move independently.
	uint64 g_nowNanosec = 0;
	uint64 g_nowMillisec = 0;

	uint64 FrameSteppedNanosec()
	{
		return g_nowNanosec;
	}
	uint64 SteppedMillisec()
	{
		return g_nowMillisec;
	}

	struct SizedRenderer : CRenderer_Null
	{
		// Odd sizes make integer and floating-point halves differ, so Center() and CenterF()
		// cannot be confused.
		Point sceneBufferSize() const override { return Point{ 801, 601 }; }

		// Consistent with the scene size: at scale 2, 801 x 601 becomes 1602 x 1202, shifted by
		// (10, 20).
		LetterboxComposition getLetterboxComposition() const override { return { 2.0f, RectF{ 10, 20, 1602, 1202 } }; }
	};

	/// A headless engine of doubles on a stepped clock, with the test asset kind in the mesh slot.
	class FrameServices : public ::testing::Test
	{
	protected:
		// The locale variables come first because the expected W100 text contains an en-us link,
		// which must not depend on the machine's language.
		void SetUp() override
		{
			::setenv("LANGUAGE", "", 1);
			::setenv("LC_ALL", "", 1);
			::setenv("LANG", "en_US.UTF-8", 1);
			test::Record().clear();
			g_nowNanosec = 1'000'000'000;
			g_nowMillisec = 1000;
			VelkorEngine::FactoryTable table = test::RecordingTable();
			test::AddTestAssets(table);
			// Overrides the recording renderer already in this slot, so no "renderer" calls are
			// recorded in these tests.
			test::Replace<IVelkorRenderer, SizedRenderer>(table);
			m_engine = std::make_unique<VelkorEngine>(table);
			// Both clocks must be in place before the profiler's init() below; otherwise its first
			// window would start at real time and not at 1000 ms. The other components are not
			// initialised.
			static_cast<CScene*>(VELKOR_ENGINE(Scene))->setClockFunction(&FrameSteppedNanosec);
			static_cast<CProfiler*>(VELKOR_ENGINE(Profiler))->setClockFunction(&SteppedMillisec);
			VELKOR_ENGINE(Profiler)->init();
		}

		void TearDown() override
		{
			m_engine.reset();
			// A static flag that outlives the engine; left set, it would make asset creation fail
			// in later tests.
			test::TestAssetComponent::FailCreation = false;
		}

		std::unique_ptr<VelkorEngine> m_engine;
	};

	// One row of the clock test. stepsNanosec and deltas are read with the same index, so they
	// need the same length.
	struct ClockCase
	{
		const char* name;
		// Empty means that the maximum is not touched and the default applies.
		std::optional<double> maxDeltaTime;
		std::vector<uint64> stepsNanosec; // the clock moves by each step before a frame
		std::vector<double> deltas; // Scene::DeltaTime() after each frame
		double time; // Scene::Time() at the end
	};

	// GoogleTest finds this by argument lookup and prints the case name in failure messages in
	// place of the raw bytes.
	void PrintTo(const ClockCase& c, std::ostream* os)
	{
		*os << c.name;
	}

	class SceneClockCases : public FrameServices, public ::testing::WithParamInterface<ClockCase>
	{};
}

TEST_P(SceneClockCases, StepsTheCappedDelta)
{
	const ClockCase& c = GetParam();
	if (c.maxDeltaTime)
	{
		Scene::SetMaxDeltaTime(*c.maxDeltaTime);
	}
	for (std::size_t i = 0; i < c.stepsNanosec.size(); ++i)
	{
		// The clock moves before the update, so the step belongs to the frame that follows.
		g_nowNanosec += c.stepsNanosec[i];
		ASSERT_TRUE(System::Update());
		EXPECT_NEAR(Scene::DeltaTime(), c.deltas[i], 1e-12) << "frame " << (i + 1);
		EXPECT_EQ(Scene::FrameCount(), static_cast<int32>(i + 1));
	}
	EXPECT_NEAR(Scene::Time(), c.time, 1e-12);
}

// In StallIsCapped, the 2 s step is cut to 0.1 s, giving 0 + 0.016 + 0.1 = 0.116. RaisedMaximum
// lets 0.3 s through and cuts 0.9 s to 0.5, giving 0.8. The first frame has delta 0 even after a 5
// ms step, and a negative or NaN maximum holds time at 0.
INSTANTIATE_TEST_SUITE_P(SceneClock, SceneClockCases,
	::testing::Values(ClockCase{ "FirstFrameIsZero", std::nullopt, { 5'000'000 }, { 0.0 }, 0.0 },
		ClockCase{ "StallIsCapped", std::nullopt, { 0, 16'000'000, 2'000'000'000 }, { 0.0, 0.016, 0.1 }, 0.116 },
		ClockCase{ "NegativeMaximumStopsTime", -1.0, { 0, 16'000'000, 1'000'000'000 }, { 0.0, 0.0, 0.0 }, 0.0 },
		ClockCase{
			"NaNMaximumStopsTime", std::numeric_limits<double>::quiet_NaN(), { 0, 16'000'000 }, { 0.0, 0.0 }, 0.0 },
		ClockCase{ "RaisedMaximum", 0.5, { 0, 300'000'000, 900'000'000 }, { 0.0, 0.3, 0.5 }, 0.8 }),
	[](const auto& info) { return std::string{ info.param.name }; });

TEST_F(FrameServices, SceneFrontEndReadsTheRenderer)
{
	EXPECT_EQ(Scene::Size(), (Point{ 801, 601 }));
	EXPECT_EQ(Scene::Center(), (Point{ 400, 300 }));
	EXPECT_EQ(Scene::CenterF(), (Vec2{ 400.5, 300.5 }));
	EXPECT_EQ(Scene::Rect(), (Rect{ 0, 0, 801, 601 }));
	// Takes off the letterbox offset and divides by the scale: (30 - 10) / 2 = 10 and (41 - 20) /
	// 2 = 10.5.
	EXPECT_EQ(Scene::ClientToScene(Vec2{ 30, 41 }), (Vec2{ 10, 10.5 }));
	EXPECT_EQ(Scene::GetMaxDeltaTime(), Scene::DefaultMaxDeltaTime);
	Scene::SetMaxDeltaTime(-3.0);
	// A negative maximum is stored as 0, which is why time stands still in the clock case above.
	EXPECT_EQ(Scene::GetMaxDeltaTime(), 0.0);
}

TEST_F(FrameServices, ProfilerCountsFramesPerWindowOfAtLeastOneSecond)
{
	IVelkorProfiler* profiler = VELKOR_ENGINE(Profiler);
	// 400 ms frames from the profiler's start: the third frame closes each window.
	const int32 expected[] = { 1, 1, 2, 2, 2, 3, 3, 3, 3 };
	// The window opens at 1000 ms. Frame 3 arrives at 2200 ms, closes it with the two frames
	// before it, and is itself the first of the next. Frames 3, 4 and 5 therefore make 3 when
	// frame 6 closes that window.
	for (std::size_t frame = 0; frame < std::size(expected); ++frame)
	{
		g_nowMillisec += 400;
		profiler->endFrame();
		EXPECT_EQ(Profiler::FPS(), expected[frame]) << "frame " << (frame + 1);
	}
}

TEST_F(FrameServices, ProfilerStaysAtOneDuringTheFirstSecond)
{
	for (int frame = 0; frame < 50; ++frame)
	{
		// Fifty steps of 19 ms make 950 ms, just short of a full window, so the initial value 1
		// must remain.
		g_nowMillisec += 19;
		ASSERT_TRUE(System::Update());
		EXPECT_EQ(Profiler::FPS(), 1);
	}
	g_nowMillisec += 100; // 1050 ms: this frame closes the window of 50 and counts for the next
	ASSERT_TRUE(System::Update());
	EXPECT_EQ(Profiler::FPS(), 50);
}

TEST_F(FrameServices, ProfilerTitleTextNamesRendererWindowAndScene)
{
	// No frame has run, so the rate is still the initial 1. The last size comes from
	// SizedRenderer, which shows that the scene size is not taken from the window.
	EXPECT_EQ(VELKOR_ENGINE(Profiler)->getTitleText(), String{ U"Null | 1 FPS | F 800x600 | V 800x600 | S 801x601" });
}

namespace
{
	/// One frame in which a test asset is created and dropped (or not), then System::Update.
	bool Frame(const bool churn)
	{
		if (churn)
		{
			// The asset dies at the end of this block, before the update, so its creation and
			// release fall in the same frame.
			const test::TestAsset asset{ 1 };
		}
		return System::Update();
	}
}

TEST_F(FrameServices, AssetChurnInThirtyFramesStopsTheRunWithWarning100)
{
	// Twenty-nine churning frames are still allowed; the thirtieth, after the loop, returns false.
	for (int frame = 1; frame < 30; ++frame)
	{
		ASSERT_TRUE(Frame(true)) << "frame " << frame;
	}
	EXPECT_FALSE(Frame(true));
	EXPECT_THAT(test::Record().texts(),
		::testing::Contains(
			"Warning (W100) | Assets are newly created and discarded in consecutive frames. This may cause performance "
			"issues.\nFor more information, see: https://troubleshooting.velkor.invalid/en-us/warnings/w100.md"));
	// The stop is lasting: a frame without churn does not revive the run.
	EXPECT_FALSE(System::Update());
}

TEST_F(FrameServices, OneQuietFrameRestartsTheAssetCount)
{
	// Twenty frames before the quiet one and 29 after it make 49, well over the limit of 30, so
	// the loop below passes only if the quiet frame restarted the count.
	for (int frame = 1; frame <= 20; ++frame)
	{
		ASSERT_TRUE(Frame(true));
	}
	ASSERT_TRUE(Frame(false));
	for (int frame = 1; frame < 30; ++frame)
	{
		ASSERT_TRUE(Frame(true)) << "frame " << frame << " after the quiet one";
	}
	EXPECT_FALSE(Frame(true));
}

TEST_F(FrameServices, FailedCreationsDoNotCount)
{
	// Every frame releases an asset made before the loop and tries a creation that fails: only the releases count.
	std::vector<std::optional<test::TestAsset>> stock;
	for (int i = 0; i < 40; ++i)
	{
		stock.emplace_back(test::TestAsset{ i });
	}
	// Set only after the stock exists, since those forty assets must be created successfully.
	test::TestAssetComponent::FailCreation = true;
	for (int frame = 1; frame <= 40; ++frame)
	{
		// Gives each frame a real release, so only the missing successful creation keeps the count
		// down. Forty frames go well past the thirty at which real churn stops the run.
		stock[frame - 1].reset();
		ASSERT_TRUE(Frame(true)) << "frame " << frame;
	}
}

TEST_F(FrameServices, DisabledWarningLetsTheChurnRun)
{
	// Forty frames would otherwise stop at the thirtieth.
	Profiler::EnableAssetCreationWarning(false);
	for (int frame = 1; frame <= 40; ++frame)
	{
		ASSERT_TRUE(Frame(true)) << "frame " << frame;
	}
}
