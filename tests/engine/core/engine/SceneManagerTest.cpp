/*
 * Drives a SceneManager with a hand-advanced clock and compares the exact order in which scenes
 * are built, updated, drawn and destroyed. Scenes write their calls into the one data object they
 * share with the manager, and the tests read the trace back through the manager's get(). Plain
 * sequences are table rows of operations with an expected trace. Separate tests install a hook in
 * the shared data to request a scene change from inside a running scene call, which puts the
 * lifetime of the calling scene to the test.
 */
#include <gtest/gtest.h>
#include <gmock/gmock.h>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>
#include "../FakeClock.hpp"
#include "engine/core/engine/SceneManager.hpp"
#include "engine/text/String.hpp"

using namespace vlk;
using ::testing::ElementsAreArray;

namespace
{
	struct SceneTrace;

	// The hook's signature names this class before its definition, and the class in turn needs
	// SceneTrace complete.
	class TraceScene;

	/// The data every scene shares: the trace of calls, instance numbers, and a hook the test can run inside a
	/// scene's call.
	struct SceneTrace
	{
		std::vector<std::string> lines;

		// Only ever raised, so a number is not reused: the second scene built is 2 even after the
		// first has gone. This tells a rebuilt A2 from the old A1 in a trace.
		int instances = 0;

		// Raised by the constructor and lowered by the destructor, so a scene that is leaked or
		// freed too early changes the count.
		int alive = 0;

		std::function<void(TraceScene&, const std::string& call)> hook;
	};

	using Manager = SceneManager<String, SceneTrace>;

	// Three decimals keep the traces readable and hide rounding noise: 498 / 499 = 0.99799... is
	// written as 0.998.
	std::string Fixed(const double t)
	{
		char buffer[32];
		std::snprintf(buffer, sizeof(buffer), "%.3f", t);
		return buffer;
	}

	/// Records "<state><instance> <call> [t]" for every call, and "... end" after a call whose hook ran.
	class TraceScene : public IScene<String, SceneTrace>
	{
	public:
		// The base is initialised first, which is what lets the name's initialiser already use
		// getState() and getData(). The number is raised before it is read, so the first scene
		// gets 1.
		explicit TraceScene(const InitData& init, std::string prefix = {})
			: IScene{ init },
			  m_name{ std::move(prefix) + getState().toUTF8() + std::to_string(++getData().instances) }
		{
			++getData().alive;
			record("ctor");
		}

		// Writes to the shared data, which therefore has to outlive the scene.
		~TraceScene() override
		{
			--getData().alive;
			record("dtor");
		}

		void fadeInUpdate(const double t) override { call("fadeInUpdate " + Fixed(t)); }

		void update() override { call("update"); }

		void fadeOutUpdate(const double t) override { call("fadeOutUpdate " + Fixed(t)); }

		// The draw calls are recorded without running the hook, so a test can interfere only from
		// the three update calls.
		void draw() const override { record("draw"); }

		void fadeInDraw(const double t) const override { record("fadeInDraw " + Fixed(t)); }

		void fadeOutDraw(const double t) const override { record("fadeOutDraw " + Fixed(t)); }

		[[nodiscard]] const std::string& name() const { return m_name; }

	private:
		std::string m_name;

		void record(const std::string& what) const { getData().lines.push_back(m_name + " " + what); }

		// Records the call before the hook runs, so whatever the hook causes, such as the
		// constructor of a new scene, appears between the call and its "end" line. The end line
		// drops the time: "fadeInUpdate 0.100" becomes "fadeInUpdate end", while "update" has no
		// space and is kept whole.
		void call(const std::string& what)
		{
			record(what);
			if (getData().hook)
			{
				getData().hook(*this, what);
				// Reads this scene's members after the hook: a scene freed inside its own call shows here.
				record(what.substr(0, what.find(' ')) + " end");
			}
		}
	};

	/// A second scene class, to see which factory built a scene.
	class OtherScene : public TraceScene
	{
	public:
		explicit OtherScene(const InitData& init)
			: TraceScene{ init, "other:" }
		{}
	};

	/// One operation of a sequence: advance the clock, then run the operation and compare its result.
	struct Op
	{
		int64 advanceMs;
		std::function<bool(Manager&)> run;
		bool result = true;
	};

	Op Update(const int64 advanceMs = 0)
	{
		return { advanceMs, [](Manager& m) { return m.update(); } };
	}

	// The lambda copies the state pointer, not the text, so the state must outlive the operation;
	// the tables pass string literals, which do.
	Op Init(const char32* state, const int32 ms, const bool result = true)
	{
		return { 0, [=](Manager& m) { return m.init(state, ms); }, result };
	}

	Op Change(const char32* state, const int32 ms, const bool cross = false, const bool result = true)
	{
		return { 0, [=](Manager& m) { return m.changeScene(state, ms, cross); }, result };
	}

	// One table row: setup registers the scenes, ops run in order on one manager, and trace is the
	// complete list of lines expected at the end.
	struct SequenceCase
	{
		const char* name;
		std::function<void(Manager&)> setup;
		std::vector<Op> ops;
		std::vector<std::string> trace;
	};

	void AddAB(Manager& m)
	{
		m.add<TraceScene>(U"A").add<TraceScene>(U"B");
	}

	class SceneSequences : public ::testing::TestWithParam<SequenceCase>
	{};

	// A plain change splits its time into two equal whole-millisecond halves. For 1000 ms each
	// half is 500, so steps of 100 ms give 0.200, 0.400 and so on, and the fifth step swaps the
	// scenes and starts the new one at 0.000. For 999 ms each half is 499, so 498 ms gives 0.998
	// and one more millisecond swaps. A cross-fade runs both scenes over the full time instead, so
	// 500 of 1000 ms gives 0.500 for both.
	TEST_P(SceneSequences, TraceMatches)
	{
		const SequenceCase& c = GetParam();
		FakeClock clock;
		Manager manager{ &clock };
		c.setup(manager);
		for (std::size_t i = 0; i < c.ops.size(); ++i)
		{
			// The clock moves before the operation, so an Update(100) sees the 100 ms as already
			// passed.
			clock.advanceMicrosec(c.ops[i].advanceMs * 1000);
			EXPECT_EQ(c.ops[i].run(manager), c.ops[i].result) << "operation " << i;
		}
		// Compares the full list in order, so an extra call fails as surely as a missing one. The
		// manager is still alive here, so the destructor line of its last scene is not part of a
		// trace.
		EXPECT_THAT(manager.get()->lines, ElementsAreArray(c.trace));
	}

	// Advances in these tables are steps since the previous operation.
	INSTANTIATE_TEST_SUITE_P(Scenes, SceneSequences,
		::testing::Values(
			SequenceCase{ "Fade1000In100msSteps", AddAB,
				{ Init(U"A", 0), Update(), Change(U"B", 1000), Update(100), Update(100), Update(100), Update(100),
					Update(100), Update(100), Update(100), Update(100), Update(100), Update(100), Update(100) },
				{ "A1 ctor", "A1 update", "A1 draw", "A1 fadeOutUpdate 0.200", "A1 fadeOutDraw 0.200",
					"A1 fadeOutUpdate 0.400", "A1 fadeOutDraw 0.400", "A1 fadeOutUpdate 0.600", "A1 fadeOutDraw 0.600",
					"A1 fadeOutUpdate 0.800", "A1 fadeOutDraw 0.800",
					// the old scene is gone before the new one is built
					"A1 dtor", "B2 ctor", "B2 fadeInUpdate 0.000", "B2 fadeInDraw 0.000", "B2 fadeInUpdate 0.200",
					"B2 fadeInDraw 0.200", "B2 fadeInUpdate 0.400", "B2 fadeInDraw 0.400", "B2 fadeInUpdate 0.600",
					"B2 fadeInDraw 0.600", "B2 fadeInUpdate 0.800", "B2 fadeInDraw 0.800", "B2 update", "B2 draw",
					"B2 update", "B2 draw" } },
			SequenceCase{ "OddTimeGivesTwoEqualHalves", AddAB,
				{ Init(U"A", 0), Update(), Change(U"B", 999), Update(498), Update(1), Update(498), Update(1) },
				{ "A1 ctor", "A1 update", "A1 draw", "A1 fadeOutUpdate 0.998", "A1 fadeOutDraw 0.998", "A1 dtor",
					"B2 ctor", "B2 fadeInUpdate 0.000", "B2 fadeInDraw 0.000", "B2 fadeInUpdate 0.998",
					"B2 fadeInDraw 0.998", "B2 update", "B2 draw" } },
			SequenceCase{ "ZeroTimeChangesWithinOneUpdate", AddAB,
				{ Init(U"A", 0), Update(), Change(U"B", 0), Update(16), Update(16) },
				{ "A1 ctor", "A1 update", "A1 draw", "A1 dtor", "B2 ctor", "B2 update", "B2 draw", "B2 update",
					"B2 draw" } },
			SequenceCase{ "CrossFadeRunsBothScenes", AddAB,
				{ Init(U"A", 0), Update(), Change(U"B", 1000, true), Update(500), Update(499), Update(1), Update(16) },
				{ "A1 ctor", "A1 update", "A1 draw", "B2 ctor", "A1 fadeOutUpdate 0.500", "B2 fadeInUpdate 0.500",
					"A1 fadeOutDraw 0.500", "B2 fadeInDraw 0.500", "A1 fadeOutUpdate 0.999", "B2 fadeInUpdate 0.999",
					"A1 fadeOutDraw 0.999", "B2 fadeInDraw 0.999", "A1 dtor", "B2 update", "B2 draw", "B2 update",
					"B2 draw" } },
			SequenceCase{ "CrossFadeToTheCurrentStateFadesPlainly", AddAB,
				{ Init(U"A", 0), Update(), Change(U"A", 1000, true), Update(250), Update(250), Update(500) },
				{ "A1 ctor", "A1 update", "A1 draw", "A1 fadeOutUpdate 0.500", "A1 fadeOutDraw 0.500", "A1 dtor",
					"A2 ctor", "A2 fadeInUpdate 0.000", "A2 fadeInDraw 0.000", "A2 update", "A2 draw" } },
			SequenceCase{ "UpdateWithoutInitFadesInTheFirstStateOver2000ms", AddAB,
				{ Update(), Update(1000), Update(998), Update(2) },
				{ "A1 ctor", "A1 fadeInUpdate 0.000", "A1 fadeInDraw 0.000", "A1 fadeInUpdate 0.500",
					"A1 fadeInDraw 0.500", "A1 fadeInUpdate 0.999", "A1 fadeInDraw 0.999", "A1 update", "A1 draw" } },
			SequenceCase{ "InitTwiceKeepsTheFirstScene", AddAB,
				{ Init(U"A", 0), Init(U"B", 0, false), Init(U"A", 0, false), Update() },
				{ "A1 ctor", "A1 update", "A1 draw" } },
			SequenceCase{ "AddTwiceReplacesTheFactoryAndKeepsTheFirstState",
				[](Manager& m) { m.add<TraceScene>(U"A").add<TraceScene>(U"B").add<OtherScene>(U"A"); },
				{ Update(), Update(2000), Change(U"B", 0), Update(), Change(U"A", 0), Update() },
				{ "other:A1 ctor", "other:A1 fadeInUpdate 0.000", "other:A1 fadeInDraw 0.000", "other:A1 update",
					"other:A1 draw", "other:A1 dtor", "B2 ctor", "B2 update", "B2 draw", "B2 dtor", "other:A3 ctor",
					"other:A3 update", "other:A3 draw" } },
			SequenceCase{ "EmptyManagerDrawsNothing", [](Manager&) {},
				{ Update(), Init(U"A", 0, false), Change(U"A", 0, false, false), Update(100) }, {} },
			SequenceCase{ "UnknownStateChangesNothing", AddAB,
				{ Init(U"Z", 0, false), Init(U"A", 1000), Update(500), Change(U"Z", 0, false, false),
					Change(U"Z", 0, true, false), Update(250), Update(250) },
				{ "A1 ctor", "A1 fadeInUpdate 0.500", "A1 fadeInDraw 0.500", "A1 fadeInUpdate 0.750",
					"A1 fadeInDraw 0.750", "A1 update", "A1 draw" } }),
		[](const auto& info) { return std::string{ info.param.name }; });

	// A1 is fading out and B2 fading in when B2 asks for a cross-fade to C. C3 is built at once
	// and B2 is dropped, but B2 may be destroyed only after its own call has returned, hence "B2
	// fadeInUpdate end" before "B2 dtor". C3 gets no update in this frame, only a draw.
	TEST(SceneManager, IncomingSceneThatCrossFadesAwayFinishesItsCallFirst)
	{
		FakeClock clock;
		Manager manager{ &clock };
		manager.add<TraceScene>(U"A").add<TraceScene>(U"B").add<TraceScene>(U"C");
		ASSERT_TRUE(manager.init(U"A", 0));
		ASSERT_TRUE(manager.update());
		ASSERT_TRUE(manager.changeScene(U"B", 1000, true));

		manager.get()->hook = [](TraceScene& scene, const std::string& call) {
			// A1's fadeOutUpdate reaches the hook too, so the name check is what confines the
			// change to the incoming scene.
			if (scene.name() == "B2" && call.starts_with("fadeInUpdate"))
			{
				// Replaces the incoming scene, which is the caller.
				EXPECT_TRUE(scene.changeScene(U"C", 1000, true));
			}
		};
		clock.advanceMicrosec(100'000);
		EXPECT_TRUE(manager.update());
		manager.get()->hook = nullptr;

		EXPECT_THAT(manager.get()->lines,
			ElementsAreArray(
				std::vector<std::string>{ "A1 ctor", "A1 update", "A1 draw", "B2 ctor", "A1 fadeOutUpdate 0.100",
					"A1 fadeOutUpdate end", "B2 fadeInUpdate 0.100", "C3 ctor", "B2 fadeInUpdate end", "B2 dtor",
					// the new cross-fade restarted the clock
					"A1 fadeOutDraw 0.000", "C3 fadeInDraw 0.000" }));
		// The outgoing A1 and the new C3 remain; B2 has been destroyed.
		EXPECT_EQ(manager.get()->alive, 2);
	}

	// The logo scene requests a zero-time change in its second update and is still drawn in that
	// frame. The third frame destroys it, then builds, updates and draws the main scene, and the
	// fourth is an ordinary frame of the main scene.
	TEST(SceneManager, HovrixShapedRunChangesInTheFrameThatCompletesIt)
	{
		FakeClock clock;
		Manager manager{ &clock };
		manager.add<TraceScene>(U"LogoScene").add<TraceScene>(U"MainScene");
		manager.setFadeColor(ColorF{ 0.0, 0.0, 0.0, 1.0 });
		ASSERT_TRUE(manager.init(U"LogoScene", 0));
		// The logo scene exists at once.
		EXPECT_THAT(manager.get()->lines, ElementsAreArray(std::vector<std::string>{ "LogoScene1 ctor" }));

		int logoUpdates = 0;
		// Captures a local by reference and stays installed until the test ends. Scene destructors
		// record without running the hook, so it is not called once that local is gone.
		manager.get()->hook = [&](TraceScene& scene, const std::string& call) {
			// The logo scene asks for the change in every update after its time, until the change happens.
			if (scene.name().starts_with("LogoScene") && call == "update" && ++logoUpdates >= 2)
			{
				EXPECT_TRUE(scene.changeScene(U"MainScene", 0, false));
			}
		};
		for (int frame = 0; frame < 4; ++frame)
		{
			clock.advanceMicrosec(16'667);
			ASSERT_TRUE(manager.update());
		}

		EXPECT_THAT(manager.get()->lines,
			ElementsAreArray(std::vector<std::string>{ "LogoScene1 ctor", "LogoScene1 update", "LogoScene1 update end",
				"LogoScene1 draw", "LogoScene1 update", "LogoScene1 update end", "LogoScene1 draw",
				// the frame that completes the change: old scene gone, new one built, updated and drawn
				"LogoScene1 dtor", "MainScene2 ctor", "MainScene2 update", "MainScene2 update end", "MainScene2 draw",
				"MainScene2 update", "MainScene2 update end", "MainScene2 draw" }));
		EXPECT_EQ(manager.transitionState(), TransitionState::Active);
	}

	// Scenes reach their manager when they call changeScene, so a move has to redirect that link.
	// Move construction and move assignment are both tried, each with a scene built before the
	// move that requests a change after it.
	TEST(SceneManager, MovedManagerKeepsItsScenesReachable)
	{
		FakeClock clock;
		Manager first{ &clock };
		AddAB(first);
		ASSERT_TRUE(first.init(U"A", 0));
		ASSERT_TRUE(first.update());

		Manager second{ std::move(first) };
		second.get()->hook = [](TraceScene& scene, const std::string& call) {
			if (scene.name() == "A1" && call == "update")
			{
				// Goes through the cell, which must now name `second`.
				EXPECT_TRUE(scene.changeScene(U"B", 0));
			}
		};
		// A1 requests the change during this update; the next one carries it out, which makes "B2
		// draw" the last line.
		ASSERT_TRUE(second.update());
		second.get()->hook = nullptr;
		ASSERT_TRUE(second.update());
		EXPECT_EQ(second.get()->lines.back(), "B2 draw");

		Manager third{ &clock };
		// No scene was added to `third` itself, so the factory for A, the current B2 and the
		// shared data all have to arrive with the assignment.
		third = std::move(second);
		third.get()->hook = [](TraceScene& scene, const std::string& call) {
			if (call == "update")
			{
				EXPECT_TRUE(scene.changeScene(U"A", 0));
			}
		};
		ASSERT_TRUE(third.update());
		// This hook answers any scene's update, so it is removed before A3 runs, which would
		// otherwise request yet another change.
		third.get()->hook = nullptr;
		ASSERT_TRUE(third.update());
		EXPECT_EQ(third.get()->lines.back(), "A3 draw");
		EXPECT_EQ(third.get()->alive, 1);
	}

	TEST(SceneManager, ScenesAndManagerShareOneDataObject)
	{
		Manager manager;
		// Taken before a scene exists; the counts below then show that scenes write into this same
		// object and not into a copy.
		const std::shared_ptr<SceneTrace> data = manager.get();
		manager.add<TraceScene>(U"A");
		ASSERT_TRUE(manager.init(U"A", 0));
		EXPECT_EQ(data->instances, 1);
		EXPECT_EQ(data->lines.front(), "A1 ctor");
		const std::shared_ptr<const SceneTrace> viaConst = std::as_const(manager).get();
		EXPECT_EQ(viaConst.get(), data.get());
	}
}
