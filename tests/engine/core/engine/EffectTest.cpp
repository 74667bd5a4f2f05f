// Effect groups on a headless engine with a stepped microsecond clock: ages from the frame time and the speed, the
// maximum life time, pause, negative speed, releases, unknown groups, and effects that change their own group
// from inside their update.
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>
#include "engine/core/engine/CEffect.hpp"
#include "engine/core/engine/Effect.hpp"
#include "support/RenderDoubles.hpp"

namespace vlk
{
	namespace
	{
		uint64 g_nowMicrosec = 0;

		uint64 SteppedClock()
		{
			return g_nowMicrosec;
		}

		/// What the effects of one test did, in order.
		struct Journal
		{
			/// "name@age" per call.
			std::vector<std::string> calls;

			std::vector<double> ages;

			int destroyed = 0;
		};

		/// Records its calls; `step` decides what the call does (by default: stay alive).
		class Probe : public IEffect
		{
		public:
			Probe(Journal& journal, std::string name, std::function<bool(double)> step = {})
				: m_journal{ journal },
				  m_name{ std::move(name) },
				  m_step{ std::move(step) }
			{}

			~Probe() override { ++m_journal.destroyed; }

			bool update(const double t) override
			{
				m_journal.calls.push_back(m_name + "@" + std::to_string(t));
				m_journal.ages.push_back(t);
				return m_step ? m_step(t) : true;
			}

		private:
			Journal& m_journal;

			std::string m_name;

			std::function<bool(double)> m_step;
		};

		class EffectGroups : public ::testing::Test
		{
		protected:
			/// Outlives the engine, whose groups may still hold probes.
			Journal journal;

			test::RenderTestEngine engine;

			CEffect& component = static_cast<CEffect&>(*VELKOR_ENGINE(Effect));

			void SetUp() override
			{
				component.init();
				g_nowMicrosec = 5'000'000;
				component.setClockFunction(&SteppedClock);
				component.update();
			}

			void TearDown() override { component.setClockFunction(nullptr); }

			/// One frame of `microsec`: the frame step as System::Update runs it.
			void frame(const uint64 microsec)
			{
				g_nowMicrosec += microsec;
				component.update();
			}

			[[nodiscard]] std::unique_ptr<IEffect> probe(std::string name, std::function<bool(double)> step = {})
			{
				return std::make_unique<Probe>(journal, std::move(name), std::move(step));
			}
		};
	}

	TEST_F(EffectGroups, FrameTimeTimesSpeedTruncatedToMicroseconds)
	{
		const struct
		{
			double speed;
			uint64 frameMicrosec;
			double age;
		} cases[] = {
			{ 1.0, 16'667, 0.016667 },
			{ 2.0, 16'667, 0.033334 },
			// 1.5 µs truncates to 1.
			{ 0.5, 3, 0.000001 },
			{ 0.0, 16'667, 0.0 },
		};
		for (const auto& c : cases)
		{
			const Effect group{ 5.0 };
			group.setSpeed(c.speed);
			group.add(probe("p"));
			journal.ages.clear();
			frame(c.frameMicrosec);
			group.update();
			ASSERT_EQ(journal.ages.size(), 1u);
			EXPECT_EQ(journal.ages[0], c.age) << "speed " << c.speed;
		}
	}

	TEST_F(EffectGroups, SkippedGroupStepLosesThatFrame)
	{
		const Effect group{ 5.0 };
		group.add(probe("p"));
		frame(100'000);
		frame(30'000);
		group.update();
		// Only the last frame's time: the pending time is overwritten, not summed.
		EXPECT_EQ(journal.ages, (std::vector<double>{ 0.03 }));
		// Used up by the step: a second step in the same frame adds nothing.
		group.update();
		EXPECT_EQ(journal.ages, (std::vector<double>{ 0.03, 0.03 }));
	}

	TEST_F(EffectGroups, MaximumLifeTimeIsInclusive)
	{
		const Effect group{ 1.0 };
		group.add(probe("p"));
		frame(500'000);
		group.update();
		frame(500'000);
		group.update();
		EXPECT_EQ(journal.ages, (std::vector<double>{ 0.5, 1.0 }));
		EXPECT_EQ(group.num_effects(), 1u);

		frame(10'000);
		group.update();
		// Aged 1.01 s: removed without a call.
		EXPECT_EQ(journal.ages.size(), 2u);
		EXPECT_EQ(journal.destroyed, 1);
		EXPECT_EQ(group.num_effects(), 0u);
	}

	TEST_F(EffectGroups, EffectThatEndsIsDestroyedInThatStepAndOthersKeepTheirOrder)
	{
		const Effect group{ 5.0 };
		group.add(probe("a")).add(probe("b", [](double) { return false; })).add(probe("c"));
		EXPECT_EQ(group.num_effects(), 3u);
		frame(10'000);
		group.update();
		EXPECT_EQ(journal.destroyed, 1);
		EXPECT_EQ(group.num_effects(), 2u);
		frame(10'000);
		group.update();
		EXPECT_EQ(journal.calls,
			(std::vector<std::string>{ "a@0.010000", "b@0.010000", "c@0.010000", "a@0.020000", "c@0.020000" }));
	}

	TEST_F(EffectGroups, PausedGroupKeepsAgesAndDropsWhatIsAdded)
	{
		const Effect group{ 5.0 };
		group.add(probe("p"));
		frame(100'000);
		group.update();

		group.pause();
		EXPECT_TRUE(group.isPaused());
		frame(100'000);
		group.update();
		group.add(probe("late"));
		EXPECT_EQ(journal.destroyed, 1);
		EXPECT_EQ(group.num_effects(), 1u);

		group.resume();
		EXPECT_FALSE(group.isPaused());
		frame(100'000);
		group.update();
		// Still called while paused, at the age it had.
		EXPECT_EQ(journal.calls, (std::vector<std::string>{ "p@0.100000", "p@0.100000", "p@0.200000" }));
	}

	TEST_F(EffectGroups, NegativeSpeedLetsAgesFallAndSkipsNegativeAges)
	{
		const Effect group{ 5.0 };
		group.add(probe("old"));
		frame(300'000);
		group.update();
		group.add(probe("new"));

		group.setSpeed(-1.0);
		EXPECT_EQ(group.getSpeed(), -1.0);
		frame(100'000);
		group.update();
		// "new" is at -0.1: skipped, but kept.
		EXPECT_EQ(journal.calls, (std::vector<std::string>{ "old@0.300000", "old@0.200000" }));
		EXPECT_EQ(group.num_effects(), 2u);

		group.setSpeed(1.0);
		frame(300'000);
		group.update();
		EXPECT_EQ(journal.calls.back(), "new@0.200000");
		EXPECT_EQ(journal.destroyed, 0);
	}

	TEST_F(EffectGroups, MaximumLifeTimeCanBeChanged)
	{
		const Effect group{ 2.0 };
		EXPECT_EQ(group.getMaxLifeTime(), 2.0);
		group.add(probe("p"));
		frame(600'000);
		group.setMaxLifeTime(0.5);
		EXPECT_EQ(group.getMaxLifeTime(), 0.5);
		group.update();
		EXPECT_TRUE(journal.calls.empty());
		EXPECT_EQ(journal.destroyed, 1);
	}

	TEST_F(EffectGroups, LastHandleReleasesTheGroupOnce)
	{
		test::CountingAssetMonitor& monitor = engine.monitor();
		monitor.created = 0;
		monitor.released = 0;
		uint64 id = 0;
		{
			const Effect group{ 1.0 };
			id = group.id();
			EXPECT_NE(id, 0u);
			EXPECT_EQ(monitor.created, 1);
			group.add(probe("p"));
			Effect copy = group;
			copy.release();
			EXPECT_EQ(monitor.released, 0);
		}
		EXPECT_EQ(monitor.released, 1);
		EXPECT_EQ(journal.destroyed, 1);
		// Releasing what is gone, or the null group, counts nothing.
		component.release(id);
		component.release(0);
		EXPECT_EQ(monitor.released, 1);
		EXPECT_EQ(component.getMaxLifeTime(0), 10.0);
	}

	TEST_F(EffectGroups, NullGroupIsSharedByDefaultHandles)
	{
		const Effect a;
		const Effect b;
		EXPECT_EQ(a.id(), 0u);
		EXPECT_EQ(a.getMaxLifeTime(), 10.0);
		EXPECT_EQ(a.getSpeed(), 1.0);
		a.add(probe("p"));
		EXPECT_EQ(b.num_effects(), 1u);
		b.clear();
		EXPECT_EQ(a.num_effects(), 0u);
		EXPECT_EQ(journal.destroyed, 1);
	}

	TEST_F(EffectGroups, UnknownGroupIsANoOpWithNeutralAnswers)
	{
		constexpr uint64 unknown = 987'654;
		component.add(unknown, probe("p"));
		EXPECT_EQ(journal.destroyed, 1);
		component.pause(unknown);
		component.setSpeed(unknown, 3.0);
		component.setMaxLifeTime(unknown, 3.0);
		component.updateGroup(unknown);
		component.clear(unknown);
		EXPECT_EQ(component.num_effects(unknown), 0u);
		EXPECT_FALSE(component.isPaused(unknown));
		EXPECT_EQ(component.getSpeed(unknown), 0.0);
		EXPECT_EQ(component.getMaxLifeTime(unknown), 0.0);
		EXPECT_TRUE(journal.calls.empty());
		EXPECT_EQ(engine.monitor().released, 0);
	}

	TEST_F(EffectGroups, FirstFrameStepOnlyRecordsTheTime)
	{
		CEffect fresh;
		fresh.init();
		fresh.setClockFunction(&SteppedClock);
		const uint64 group = fresh.create(5.0);
		fresh.add(group, probe("p"));
		g_nowMicrosec += 250'000;
		fresh.update();
		fresh.updateGroup(group);
		g_nowMicrosec += 40'000;
		fresh.update();
		fresh.updateGroup(group);
		EXPECT_EQ(journal.ages, (std::vector<double>{ 0.0, 0.04 }));
	}

	TEST_F(EffectGroups, ThrowingEffectLeavesTheGroupUsable)
	{
		const Effect group{ 5.0 };
		bool throwOnce = true;
		group.add(probe("a", [](double) { return false; }));
		group.add(probe("t", [&throwOnce](double) {
			if (std::exchange(throwOnce, false))
			{
				throw std::runtime_error{ "effect failed" };
			}
			return true;
		}));
		group.add(probe("c"));
		frame(10'000);
		EXPECT_THROW(group.update(), std::runtime_error);
		EXPECT_EQ(group.num_effects(), 2u);
		frame(10'000);
		group.update();
		EXPECT_EQ(journal.calls, (std::vector<std::string>{ "a@0.010000", "t@0.010000", "t@0.020000", "c@0.020000" }));
	}

	// The effects below change their own group from inside their update. Run under AddressSanitizer, a destroyed
	// running effect would be reported as a use after free.
	namespace
	{
		/// Calls `action` on its first update, then records like a probe.
		class Meddler : public Probe
		{
		public:
			Meddler(Journal& journal, std::string name, std::function<void()> action)
				: Probe{ journal, std::move(name) },
				  m_action{ std::move(action) }
			{}

			bool update(const double t) override
			{
				m_alive = 0x5EED;
				if (m_action)
				{
					std::exchange(m_action, {})();
				}
				// Members read after the action: they must still be this object's.
				return Probe::update(t) && (m_alive == 0x5EED);
			}

		private:
			std::function<void()> m_action;

			int m_alive = 0;
		};
	}

	TEST_F(EffectGroups, EffectClearsItsOwnGroup)
	{
		const Effect group{ 5.0 };
		group.add(probe("before"));
		group.add(std::make_unique<Meddler>(journal, "clearer", [&] {
			group.add(probe("added-before-clear"));
			group.clear();
			EXPECT_EQ(group.num_effects(), 0u);
			group.add(probe("added-after-clear"));
		}));
		group.add(probe("after"));
		frame(10'000);
		group.update();
		// The walk stops at the clear; everything that was there (the clearer itself included) is gone when the walk
		// ends, and what came after the clear stays.
		EXPECT_EQ(journal.calls, (std::vector<std::string>{ "before@0.010000", "clearer@0.010000" }));
		EXPECT_EQ(journal.destroyed, 4);
		EXPECT_EQ(group.num_effects(), 1u);
		frame(10'000);
		group.update();
		EXPECT_EQ(journal.calls.back(), "added-after-clear@0.010000");
	}

	TEST_F(EffectGroups, EffectReleasesItsOwnGroup)
	{
		test::CountingAssetMonitor& monitor = engine.monitor();
		// Through the last handle, and through the component while a handle is still held.
		for (const bool lastHandle : { true, false })
		{
			journal = Journal{};
			monitor.released = 0;
			auto handle = std::make_unique<Effect>(5.0);
			const uint64 id = handle->id();
			handle->add(std::make_unique<Meddler>(journal, "releaser", [&] {
				if (lastHandle)
				{
					handle.reset();
				}
				else
				{
					component.release(id);
				}
				EXPECT_EQ(monitor.released, 0);
			}));
			handle->add(probe("after"));
			frame(10'000);
			component.updateGroup(id);
			EXPECT_EQ(journal.calls, (std::vector<std::string>{ "releaser@0.010000" }));
			EXPECT_EQ(journal.destroyed, 2);
			EXPECT_EQ(monitor.released, 1);
			EXPECT_EQ(component.num_effects(id), 0u);
			handle.reset();
			EXPECT_EQ(monitor.released, 1);
		}
	}

	TEST_F(EffectGroups, EffectAddsTwoEffectsFirstCalledInTheNextStep)
	{
		const Effect group{ 5.0 };
		group.add(std::make_unique<Meddler>(journal, "adder", [&] {
			group.add(probe("x"));
			group.add(probe("y"));
			EXPECT_EQ(group.num_effects(), 4u);
		}));
		group.add(probe("z"));
		frame(10'000);
		group.update();
		EXPECT_EQ(journal.calls, (std::vector<std::string>{ "adder@0.010000", "z@0.010000" }));
		frame(10'000);
		group.update();
		EXPECT_EQ(journal.calls,
			(std::vector<std::string>{
				"adder@0.010000", "z@0.010000", "adder@0.020000", "z@0.020000", "x@0.010000", "y@0.010000" }));
		EXPECT_EQ(journal.destroyed, 0);
	}

	TEST_F(EffectGroups, GroupStepFromInsideItsOwnEffectIsIgnored)
	{
		const Effect group{ 5.0 };
		group.add(std::make_unique<Meddler>(journal, "nested", [&] { group.update(); }));
		frame(10'000);
		group.update();
		EXPECT_EQ(journal.calls, (std::vector<std::string>{ "nested@0.010000" }));
	}
}
