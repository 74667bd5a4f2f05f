/*
 * Drives the engine's named asset registry through its states (uninitialised, loading in the
 * background, loaded, failed) and then the texture handles that sit on top of it. The main fixture
 * builds an engine whose texture component records queue calls, and registers counter assets that
 * report to one shared control block, where tests read how often loads, releases and destructions
 * happened. Background loads can be held at a latch: it has to be closed before loadAsync and
 * opened before the held task can end. The last fixture swaps in a texture component that creates
 * textures, to follow an image file from registration to use, release and reload.
 */
#include <gtest/gtest.h>
#include <gmock/gmock.h>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>
#include "EngineDoubles.hpp"
#include "engine/core/AssetData.hpp"
#include "engine/core/CAsset.hpp"
#include "engine/core/TextureAsset.hpp"
#include "engine/image/IVelkorImageDecoder.hpp"
#include "engine/render/headless/CTexture_Null.hpp"
#include "../../support/LogCapture.hpp"
#include "support/RenderDoubles.hpp"

using namespace vlk;
using namespace std::chrono_literals;

namespace
{
	/// A gate that loading tasks can be held at.
	class Latch
	{
	public:
		void open()
		{
			{
				// The flag changes under the mutex, so a thread in pass() that has just seen it
				// false cannot miss the notification that follows.
				std::lock_guard lock{ m_mutex };
				m_open = true;
			}
			// Sent after the lock is dropped, so that woken threads do not run straight into a
			// mutex that is still held.
			m_changed.notify_all();
		}

		// Needs no notification: closing affects later pass() calls, while a thread that has
		// already gone through carries on.
		void close()
		{
			std::lock_guard lock{ m_mutex };
			m_open = false;
		}

		// Returns at once while the latch is open and blocks while it is closed. Passing does not
		// use up the opening, so several threads can go through until close() is called.
		void pass()
		{
			std::unique_lock lock{ m_mutex };
			m_changed.wait(lock, [this] { return m_open; });
		}

	private:
		std::mutex m_mutex;
		std::condition_variable m_changed;
		// Starts open so that a synchronous load, which runs on the test's own thread, does not
		// block at the latch with nobody left to open it.
		bool m_open = true;
	};

	/// What the counter assets do and saw; shared by every instance of a test.
	struct CounterControl
	{
		// The counters are atomic because a background load changes them on another thread while
		// the test may be reading them.
		std::atomic<int> loads{ 0 };
		std::atomic<int> releases{ 0 };
		std::atomic<int> destroyed{ 0 };
		// Incremented before it is used, so the first successful load gets 1 and 0 stays free to
		// mean "no object".
		std::atomic<int> nextValue{ 0 };
		std::atomic<bool> result{ true };
		std::atomic<std::thread::id> loadThread{};
		// Has no lock, unlike the atomics around it. Tests read it after the load has ended, and
		// no test here runs two loads with the default onLoad at the same time.
		std::vector<String> hints;
		Latch latch;
	};

	/// Test asset data whose object is a counter value: every successful load makes a new one.
	class CounterAssetData : public detail::AssetDataOperations<CounterAssetData>
	{
	public:
		int object = 0;

		// Held as a replaceable function, so that a test can give one asset a different load. This
		// default counts the call on entry, before it waits at the latch, so a held or failing
		// load is counted too.
		std::function<bool(CounterAssetData&, const String&)> onLoad = [](CounterAssetData& self, const String& hint)
		{
			CounterControl& control = *self.m_control;
			++control.loads;
			control.loadThread = std::this_thread::get_id();
			control.hints.push_back(hint);
			control.latch.pass();
			// Read after the latch, so the outcome is settled when the load is let through and not
			// when it starts. A failure leaves object as it was and uses up no counter value.
			if (!control.result)
			{
				return false;
			}
			self.object = ++control.nextValue;
			return true;
		};

		// Sets object back to 0, which lets a test tell a released asset from a loaded one through
		// the reference it kept.
		std::function<void(CounterAssetData&)> onRelease = [](CounterAssetData& self)
		{
			++self.m_control->releases;
			self.object = 0;
		};

		std::future<void> task;

		// Keeps a pointer to the control block, which therefore has to outlive the asset data: the
		// destructor still writes to it.
		explicit CounterAssetData(CounterControl& control, const Array<String>& tags = {})
			: AssetDataOperations{ tags }
			, m_control{ &control } {}

		~CounterAssetData() override
		{
			++m_control->destroyed;
		}

	private:
		CounterControl* m_control;
	};

	/// A texture component that records the queue calls, and can stand in for a queue that a worker waits on.
	struct QueueTexture : CTexture_Null
	{
		// The state is static because the engine creates the component itself from its factory
		// table. It also outlives the engine, so the shutdown test can read it after the engine is
		// gone.
		static inline std::mutex mutex;
		static inline std::vector<std::size_t> calls;
		static inline std::atomic<int> served{ 0 };
		static inline std::atomic<bool> abandoned{ false };

		void updateAsyncTextureLoad(const std::size_t maxUpdate) override
		{
			{
				std::lock_guard lock{ mutex };
				calls.push_back(maxUpdate);
			}
			// SIZE_MAX is taken as the request to abandon the queue, and other limits as normal
			// service. Test loads poll the two flags from worker threads to learn which one
			// happened.
			if (maxUpdate == SIZE_MAX)
			{
				abandoned = true;
			}
			else
			{
				++served;
			}
		}

		// Static state carries over from one test to the next in the same process, so SetUp calls
		// this before it builds an engine.
		static void Reset()
		{
			std::lock_guard lock{ mutex };
			calls.clear();
			served = 0;
			abandoned = false;
		}

		// Hands out a copy made under the lock, so the caller can examine it while further calls
		// are being recorded.
		static std::vector<std::size_t> Calls()
		{
			std::lock_guard lock{ mutex };
			return calls;
		}
	};

	class NamedAssets : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			QueueTexture::Reset();
			VelkorEngine::FactoryTable table = detail::MakeFactoryTable(1);
			// The replacement must be in the table before the engine is constructed from it. The
			// reset above comes first as well, so calls made during construction would be
			// recorded.
			test::Replace<IVelkorTexture, QueueTexture>(table);
			m_engine = std::make_unique<VelkorEngine>(table);
		}

		void TearDown() override
		{
			// Destroying the engine waits for running load tasks. If a test stopped early with the
			// latch closed, the reset below would hang without this.
			control.latch.open();
			m_engine.reset();
		}

		[[nodiscard]] IVelkorAsset& registry() const { return *VELKOR_ENGINE(Asset); }

		/// Registers a counter asset under kind 0.
		CounterAssetData& add(const char32* name, const Array<String>& tags = {})
		{
			auto data = std::make_unique<CounterAssetData>(control, tags);
			// Taken before the pointer is moved into the registry, which then owns the data. The
			// reference is good until the asset is unregistered or the engine is destroyed.
			CounterAssetData& result = *data;
			EXPECT_TRUE(registry().registerAsset(AssetKind::Audio, name, std::move(data)));
			return result;
		}

		// Declared before m_engine, so it is destroyed after it, and asset data that dies with the
		// engine can still count its destruction here.
		CounterControl control;

		std::unique_ptr<VelkorEngine> m_engine;
	};

	/// Opens the latch from another thread after a short while.
	[[nodiscard]] std::jthread OpenLater(Latch& latch)
	{
		// A jthread joins in its destructor, so the caller has to keep the result. Dropping it
		// would wait out the 30 ms on the spot and open the latch before the code under test runs.
		return std::jthread{ [&latch] { std::this_thread::sleep_for(30ms); latch.open(); } };
	}

	struct StateCase
	{
		// Becomes part of the generated test name, for which GoogleTest accepts letters, digits
		// and underscores, but no spaces.
		const char* name;
		std::function<void(IVelkorAsset&, CounterControl&)> reach; // brings "a" into the state under test
		// Gives the value that is compared with result. Operations that return nothing, such as
		// release, are wrapped to return true.
		std::function<bool(IVelkorAsset&, CounterControl&)> operation;
		bool result;
		AssetState state;
		// Totals since the asset was registered, so they include the calls made by reach: a failed
		// first load followed by a successful retry gives 2.
		int loads;
		int releases;
	};

	void Reach0(IVelkorAsset&, CounterControl&) {}

	void Reach2(IVelkorAsset& r, CounterControl&) { ASSERT_TRUE(r.load(AssetKind::Audio, U"a", U"")); }

	// Leaves the control block set to fail, so an operation that wants a later load to succeed has
	// to set result back to true first.
	void Reach3(IVelkorAsset& r, CounterControl& c)
	{
		c.result = false;
		ASSERT_FALSE(r.load(AssetKind::Audio, U"a", U""));
	}

	void Reach1(IVelkorAsset& r, CounterControl& c)
	{
		// Has to come before loadAsync, or the task could run to its end before the test sees the
		// loading state.
		c.latch.close();
		r.loadAsync(AssetKind::Audio, U"a", U"");
	}

	bool Load(IVelkorAsset& r, CounterControl&) { return r.load(AssetKind::Audio, U"a", U"hint"); }

	class AssetStates : public NamedAssets, public ::testing::WithParamInterface<StateCase> {};

	TEST_P(AssetStates, OperationGivesResultStateAndCalls)
	{
		const StateCase& c = GetParam();
		add(U"a");
		c.reach(registry(), control);
		// Declared outside the if block on purpose: as a local of that block it would be joined at
		// the closing brace, and the load would be finished before the operation under test
		// begins.
		std::jthread opener;
		// Operations on a loading asset may block until its task ends, so another thread has to
		// open the latch. In the other states no task is held and no opener is needed.
		if (registry().enumerate(AssetKind::Audio).at(U"a").state == AssetState::AsyncLoading)
		{
			opener = OpenLater(control.latch);
		}
		EXPECT_EQ(c.operation(registry(), control), c.result);
		EXPECT_EQ(registry().enumerate(AssetKind::Audio).at(U"a").state, c.state);
		EXPECT_EQ(control.loads, c.loads);
		EXPECT_EQ(control.releases, c.releases);
		// Ready means that loading has ended, in success or in failure. An uninitialised asset is
		// not ready.
		EXPECT_EQ(registry().isReady(AssetKind::Audio, U"a"), (c.state == AssetState::Loaded) || (c.state == AssetState::Failed));
	}

	// The load and release counts carry the proof. Loading while a background load is running must
	// still give 1 load, since the call joins the running task, and releasing in that state must
	// give 1 load and 1 release, since it waits for the task first.
	INSTANTIATE_TEST_SUITE_P(Registry, AssetStates, ::testing::Values(
		StateCase{ "LoadUninitialised", Reach0, Load, true, AssetState::Loaded, 1, 0 },
		StateCase{ "LoadUninitialisedThatFails", [](IVelkorAsset&, CounterControl& c) { c.result = false; }, Load,
			false, AssetState::Failed, 1, 0 },
		StateCase{ "LoadWhileLoadingWaits", Reach1, Load, true, AssetState::Loaded, 1, 0 },
		StateCase{ "LoadLoadedCallsNothing", Reach2, Load, true, AssetState::Loaded, 1, 0 },
		StateCase{ "LoadFailedIsNotRetried", Reach3, Load, false, AssetState::Failed, 1, 0 },
		StateCase{ "ReleaseFailedThenLoadRetries", Reach3,
			[](IVelkorAsset& r, CounterControl& c)
			{
				// A failed asset is released like a loaded one: this counts 1 release and returns
				// it to the uninitialised state, the one from which load() tries again.
				r.release(AssetKind::Audio, U"a");
				EXPECT_EQ(r.enumerate(AssetKind::Audio).at(U"a").state, AssetState::Uninitialized);
				c.result = true;
				return r.load(AssetKind::Audio, U"a", U"");
			},
			true, AssetState::Loaded, 2, 1 },
		StateCase{ "ReleaseUninitialisedDoesNothing", Reach0,
			[](IVelkorAsset& r, CounterControl&) { r.release(AssetKind::Audio, U"a"); return true; },
			true, AssetState::Uninitialized, 0, 0 },
		StateCase{ "ReleaseWhileLoadingWaitsThenReleases", Reach1,
			[](IVelkorAsset& r, CounterControl&) { r.release(AssetKind::Audio, U"a"); return true; },
			true, AssetState::Uninitialized, 1, 1 },
		StateCase{ "LoadAsyncWhenLoadedDoesNothing", Reach2,
			[](IVelkorAsset& r, CounterControl&) { r.loadAsync(AssetKind::Audio, U"a", U""); return true; },
			true, AssetState::Loaded, 1, 0 },
		StateCase{ "LoadAsyncWhenFailedDoesNothing", Reach3,
			[](IVelkorAsset& r, CounterControl&) { r.loadAsync(AssetKind::Audio, U"a", U""); return true; },
			true, AssetState::Failed, 1, 0 },
		StateCase{ "LoadAsyncWhileLoadingStartsNoSecondTask", Reach1,
			[](IVelkorAsset& r, CounterControl&)
			{
				// The first task is still held at the latch here. The wait that follows ends once
				// the latch opens, and a load count of 1 then shows that this call started
				// nothing.
				r.loadAsync(AssetKind::Audio, U"a", U"");
				r.wait(AssetKind::Audio, U"a");
				return true;
			},
			true, AssetState::Loaded, 1, 0 },
		StateCase{ "GetAssetLoadsUninitialisedWithAnEmptyHint", Reach0,
			[](IVelkorAsset& r, CounterControl& c)
			{
				const bool found = (r.getAsset(AssetKind::Audio, U"a") != nullptr);
				EXPECT_EQ(c.hints, std::vector<String>{ String{} });
				return found;
			},
			true, AssetState::Loaded, 1, 0 },
		StateCase{ "GetAssetGivesAFailedAssetWithoutRetrying", Reach3,
			[](IVelkorAsset& r, CounterControl&) { return r.getAsset(AssetKind::Audio, U"a") != nullptr; },
			true, AssetState::Failed, 1, 0 },
		StateCase{ "GetAssetOfAFailingFirstLoadIsNull", [](IVelkorAsset&, CounterControl& c) { c.result = false; },
			[](IVelkorAsset& r, CounterControl&) { return r.getAsset(AssetKind::Audio, U"a") != nullptr; },
			false, AssetState::Failed, 1, 0 }),
		[](const auto& info) { return std::string{ info.param.name }; });

	TEST_F(NamedAssets, UnknownNamesAndKindsGiveNothing)
	{
		add(U"a");
		IVelkorAsset& r = registry();
		// Outside the known kinds, whose values run from 0 to 4.
		const auto bad = static_cast<AssetKind>(9);
		EXPECT_FALSE(r.isRegistered(AssetKind::Audio, U"b"));
		EXPECT_FALSE(r.isRegistered(AssetKind::Texture, U"a"));
		EXPECT_FALSE(r.load(AssetKind::Audio, U"b", U""));
		EXPECT_EQ(r.getAsset(AssetKind::Audio, U"b"), nullptr);
		EXPECT_FALSE(r.isReady(AssetKind::Audio, U"b"));
		EXPECT_FALSE(r.registerAsset(bad, U"a", std::make_unique<CounterAssetData>(control)));
		// A refused registration still takes the data over and destroys it, so the caller does not
		// get it back.
		EXPECT_EQ(control.destroyed, 1);
		EXPECT_FALSE(r.isRegistered(bad, U"a"));
		EXPECT_EQ(r.getAsset(bad, U"a"), nullptr);
		EXPECT_FALSE(r.load(bad, U"a", U""));
		EXPECT_TRUE(r.enumerate(bad).empty());
		// These calls have no result to check. They must return without touching the asset
		// registered under the valid kind.
		r.release(bad, U"a");
		r.releaseAll(bad);
		r.unregister(bad, U"a");
		r.unregisterAll(bad);
		EXPECT_EQ(AssetKindName(bad), U"Unknown");
		EXPECT_EQ(AssetKindName(static_cast<AssetKind>(-1)), U"Unknown");
		EXPECT_EQ(control.loads, 0);
	}

	TEST_F(NamedAssets, KindNames)
	{
		const char32* names[] = { U"Audio", U"Texture", U"Font", U"VertexShader", U"PixelShader" };
		// Casting from 0 to 4 ties the numeric values of the enumerators to the names, so
		// reordering the enumeration fails here.
		for (int32 kind = 0; kind < 5; ++kind)
		{
			EXPECT_EQ(AssetKindName(static_cast<AssetKind>(kind)), names[kind]);
		}
	}

	TEST_F(NamedAssets, NameTakenTwiceLogsOnceAndKeepsTheFirst)
	{
		const test::LogCapture log;
		CounterAssetData& first = add(U"a");
		EXPECT_FALSE(registry().registerAsset(AssetKind::Audio, U"a", std::make_unique<CounterAssetData>(control)));
		// Null data is refused without a log line and does not reserve the name: the next
		// registration of `f` succeeds, and the log ends with two lines, both from taken names.
		EXPECT_FALSE(registry().registerAsset(AssetKind::Font, U"f", nullptr));
		ASSERT_TRUE(registry().registerAsset(AssetKind::Font, U"f", std::make_unique<CounterAssetData>(control)));
		EXPECT_FALSE(registry().registerAsset(AssetKind::Font, U"f", std::make_unique<CounterAssetData>(control)));
		// The two refused duplicates are gone, while the two accepted assets are still alive in
		// the registry.
		EXPECT_EQ(control.destroyed, 2);
		EXPECT_EQ(registry().getAsset(AssetKind::Audio, U"a"), &first);
		ASSERT_EQ(log.lines().size(), 2u);
		EXPECT_TRUE(log.contains(LogSeverity::Fail, U"❌ AudioAsset: Asset Name `a` is already reserved. Use another name"));
		EXPECT_TRUE(log.contains(LogSeverity::Fail, U"❌ FontAsset: Asset Name `f` is already reserved. Use another name"));
	}

	TEST_F(NamedAssets, UnregisterReleasesThenDestroys)
	{
		add(U"a");
		add(U"b");
		add(U"c");
		ASSERT_TRUE(registry().load(AssetKind::Audio, U"a", U""));
		ASSERT_TRUE(registry().load(AssetKind::Audio, U"b", U""));
		registry().unregister(AssetKind::Audio, U"a");
		EXPECT_EQ(control.releases, 1);
		EXPECT_EQ(control.destroyed, 1);
		EXPECT_FALSE(registry().isRegistered(AssetKind::Audio, U"a"));
		// Unregistering a name that is already gone does nothing, so the destruction count stays
		// at 1.
		registry().unregister(AssetKind::Audio, U"a");
		EXPECT_EQ(control.destroyed, 1);

		// Only the loaded one has something to release.
		registry().unregisterAll(AssetKind::Audio);
		// One release came from `a` and one from `b`; `c` was not loaded and adds none.
		// Destructions go from 1 to 3, as both remaining assets are removed.
		EXPECT_EQ(control.releases, 2);
		EXPECT_EQ(control.destroyed, 3);
		EXPECT_TRUE(registry().enumerate(AssetKind::Audio).empty());
	}

	TEST_F(NamedAssets, ReleaseAllKeepsTheNames)
	{
		add(U"a");
		add(U"b");
		ASSERT_TRUE(registry().load(AssetKind::Audio, U"a", U""));
		ASSERT_TRUE(registry().load(AssetKind::Audio, U"b", U""));
		registry().releaseAll(AssetKind::Audio);
		EXPECT_EQ(control.releases, 2);
		EXPECT_EQ(control.destroyed, 0);
		for (const auto& [name, info] : registry().enumerate(AssetKind::Audio))
		{
			EXPECT_EQ(info.state, AssetState::Uninitialized) << name;
		}
	}

	TEST_F(NamedAssets, EnumerateGivesStatesAndTags)
	{
		add(U"loaded", { U"ui", U"big" });
		add(U"failed");
		add(U"fresh", { U"x" });
		ASSERT_TRUE(registry().load(AssetKind::Audio, U"loaded", U""));
		// Affects loads made from here on: `loaded` keeps its state, and only the next load fails.
		control.result = false;
		ASSERT_FALSE(registry().load(AssetKind::Audio, U"failed", U""));
		const AssetInfoTable table = registry().enumerate(AssetKind::Audio);
		ASSERT_EQ(table.size(), 3u);
		EXPECT_EQ(table.at(U"loaded").state, AssetState::Loaded);
		EXPECT_EQ(table.at(U"loaded").tags, (Array<String>{ U"ui", U"big" }));
		EXPECT_EQ(table.at(U"failed").state, AssetState::Failed);
		EXPECT_TRUE(table.at(U"failed").tags.empty());
		EXPECT_EQ(table.at(U"fresh").state, AssetState::Uninitialized);
		EXPECT_EQ(table.at(U"fresh").tags, (Array<String>{ U"x" }));
		EXPECT_TRUE(registry().enumerate(AssetKind::Texture).empty());
	}

	// The registry returns the same data instance at each lookup, and only the object inside it
	// changes: 1 after the first load, 0 after the release, 2 after the reload.
	TEST_F(NamedAssets, ReleaseThenLookupMakesANewObject)
	{
		CounterAssetData& data = add(U"a");
		ASSERT_EQ(registry().getAsset(AssetKind::Audio, U"a"), &data);
		const int first = data.object;
		EXPECT_NE(first, 0);
		ASSERT_EQ(registry().getAsset(AssetKind::Audio, U"a"), &data);
		EXPECT_EQ(data.object, first);
		registry().release(AssetKind::Audio, U"a");
		EXPECT_EQ(data.object, 0);
		ASSERT_EQ(registry().getAsset(AssetKind::Audio, U"a"), &data);
		EXPECT_NE(data.object, first);
		EXPECT_NE(data.object, 0);
		EXPECT_EQ(control.loads, 2);
	}

	TEST_F(NamedAssets, BackgroundLoadRunsElsewhereAndLookupsDoNotWait)
	{
		CounterAssetData& data = add(U"a");
		control.latch.close();
		registry().loadAsync(AssetKind::Audio, U"a", U"glyphs");
		// The opener has not been started yet, so a lookup that waited for the held task would
		// hang here instead of returning null.
		EXPECT_EQ(registry().getAsset(AssetKind::Audio, U"a"), nullptr);
		EXPECT_FALSE(registry().isReady(AssetKind::Audio, U"a"));
		EXPECT_FALSE(registry().load(AssetKind::Texture, U"a", U""));

		const std::jthread opener = OpenLater(control.latch);
		registry().wait(AssetKind::Audio, U"a");
		EXPECT_TRUE(registry().isReady(AssetKind::Audio, U"a"));
		EXPECT_NE(control.loadThread.load(), std::this_thread::get_id());
		EXPECT_EQ(control.hints, std::vector<String>{ U"glyphs" });
		EXPECT_EQ(registry().getAsset(AssetKind::Audio, U"a"), &data);
		EXPECT_NE(data.object, 0);
		// A second wait has no task left.
		registry().wait(AssetKind::Audio, U"a");
	}

	TEST_F(NamedAssets, WaitingServesTheTextureQueue)
	{
		// A task that can finish only after the engine thread has served the texture queue, as a worker whose
		// texture creation the OpenGL back end defers.
		CounterAssetData& data = add(U"a");
		// Replaces the default load, so this asset neither counts its loads nor stops at the
		// latch.
		data.onLoad = [](CounterAssetData&, const String&)
		{
			while (QueueTexture::served == 0)
			{
				std::this_thread::sleep_for(1ms);
			}
			return true;
		};
		registry().loadAsync(AssetKind::Audio, U"a", U"");
		// This call finds the background task still pending and has to serve the texture queue
		// while it waits. If it simply blocked, the task would wait for the queue and this thread
		// for the task, without end.
		EXPECT_TRUE(registry().load(AssetKind::Audio, U"a", U""));
		const std::vector<std::size_t> calls = QueueTexture::Calls();
		ASSERT_FALSE(calls.empty());
		EXPECT_EQ(calls.front(), 4u);
	}

	TEST_F(NamedAssets, UpdateFinishesFourQueuedTextures)
	{
		registry().update();
		// Exactly one call with a limit of 4: building the engine adds no entry, although
		// recording was already on.
		EXPECT_EQ(QueueTexture::Calls(), std::vector<std::size_t>{ 4 });
	}

	TEST_F(NamedAssets, ShutdownAbandonsQueuedTexturesAndWaitsForTasks)
	{
		// A task blocked until the queue is abandoned: the destructor must drop the requests before it waits.
		CounterAssetData& abandonedWaiter = add(U"a");
		abandonedWaiter.onLoad = [](CounterAssetData&, const String&)
		{
			while (!QueueTexture::abandoned)
			{
				std::this_thread::sleep_for(1ms);
			}
			return false;
		};
		registry().loadAsync(AssetKind::Audio, U"a", U"");
		// A task held at the latch: the destructor returns only after it opens.
		add(U"b");
		// Holds `b` only: the load of `a` was replaced above and does not stop at the latch.
		control.latch.close();
		registry().loadAsync(AssetKind::Audio, U"b", U"");

		// Taken before the opener begins its 30 ms sleep, so a destructor that waits for `b`
		// cannot finish earlier. The check asks for 25 ms, which leaves some slack.
		const auto started = std::chrono::steady_clock::now();
		const std::jthread opener = OpenLater(control.latch);
		m_engine.reset();
		EXPECT_GE(std::chrono::steady_clock::now() - started, 25ms);
		// Counts `b` alone, since the replaced load of `a` does not touch the counter. Both assets
		// are destroyed with the engine, which gives 2 below.
		EXPECT_EQ(control.loads, 1);
		EXPECT_EQ(control.destroyed, 2);
		EXPECT_TRUE(QueueTexture::abandoned);
	}

	class TextureAssets : public NamedAssets {};

	TEST_F(TextureAssets, UnknownNameGivesTheEmptyTexture)
	{
		EXPECT_EQ(TextureAsset{ U"nothing" }.id(), 0u);
		EXPECT_FALSE(TextureAsset::IsRegistered(U"nothing"));
	}

	TEST_F(TextureAssets, MissingFileIsLoggedAndRegistersNothing)
	{
		const test::LogCapture log;
		EXPECT_FALSE(TextureAsset::Register(U"t", U"/no/such/image.png"));
		EXPECT_FALSE(TextureAsset::Register(U"u", U"/coretest/missing.png"));
		EXPECT_FALSE(TextureAsset::IsRegistered(U"t"));
		ASSERT_EQ(log.lines().size(), 2u);
		EXPECT_TRUE(log.contains(LogSeverity::Fail, U"❌ TextureAsset::Register(): Image file `/no/such/image.png` not found"));
		EXPECT_TRUE(log.contains(LogSeverity::Fail, U"❌ TextureAsset::Register(): Image file `/coretest/missing.png` not found"));
	}

	TEST_F(TextureAssets, ResourceImageRegistersAndFailsOnTheHeadlessComponent)
	{
		const test::LogCapture log;
		ASSERT_TRUE(TextureAsset::Register(U"pixel", U"/coretest/pixel.png", TextureDesc::Mipped, { U"ui" }));
		EXPECT_TRUE(TextureAsset::IsRegistered(U"pixel"));
		EXPECT_TRUE(TextureAsset::Register(U"pixel", std::make_unique<TextureAssetData>()) == false);
		EXPECT_TRUE(log.contains(LogSeverity::Fail, U"❌ TextureAsset: Asset Name `pixel` is already reserved. Use another name"));

		// The headless component makes only the null texture: the load fails, the handle is empty, and nothing
		// fakes success.
		EXPECT_EQ(TextureAsset{ U"pixel" }.id(), 0u);
		AssetInfoTable table = TextureAsset::Enumerate();
		EXPECT_EQ(table.at(U"pixel").state, AssetState::Failed);
		EXPECT_EQ(table.at(U"pixel").tags, Array<String>{ U"ui" });
		// The load failed, yet the asset is ready, because no load is pending. The release that
		// follows clears the failure.
		EXPECT_TRUE(TextureAsset::IsReady(U"pixel"));
		TextureAsset::Release(U"pixel");
		EXPECT_EQ(TextureAsset::Enumerate().at(U"pixel").state, AssetState::Uninitialized);
		TextureAsset::Unregister(U"pixel");
		EXPECT_FALSE(TextureAsset::IsRegistered(U"pixel"));
	}

	TEST_F(TextureAssets, OneNameUnderTwoKinds)
	{
		// Names are kept apart by kind, so the texture registered next under the same name is not
		// a duplicate.
		add(U"shared");
		EXPECT_TRUE(TextureAsset::Register(U"shared", U"/coretest/pixel.png"));
		EXPECT_TRUE(registry().isRegistered(AssetKind::Audio, U"shared"));
		EXPECT_TRUE(TextureAsset::IsRegistered(U"shared"));
	}

	TEST_F(TextureAssets, DataOfAnotherTypeGivesTheEmptyTexture)
	{
		// The registry accepts data of another type under the texture kind, so it is the handle
		// that has to cope with the mismatch and come out empty.
		ASSERT_TRUE(registry().registerAsset(AssetKind::Texture, U"wrong", std::make_unique<CounterAssetData>(control)));
		EXPECT_EQ(TextureAsset{ U"wrong" }.id(), 0u);
		// The lookup still loaded it, as the registry's own data.
		EXPECT_EQ(control.loads, 1);
	}

	TEST_F(TextureAssets, DefaultReleaseEmptiesTheHandle)
	{
		TextureAssetData data{ U"/coretest/pixel.png", TextureDesc::Unmipped };
		data.texture = Texture{ detail::AssetIDTag{}, 77 };
		// A handle that is already set counts as loaded. After the release has emptied it, the
		// same call has to create a texture, which the headless component cannot do, and returns
		// false.
		EXPECT_TRUE(TextureAssetData::DefaultLoad(data, U""));
		TextureAssetData::DefaultRelease(data);
		EXPECT_EQ(data.texture.id(), 0u);
		EXPECT_FALSE(TextureAssetData::DefaultLoad(data, U""));
	}

	/// The headless engine with a texture component that really creates, and the image decoders started.
	class CreatedTextureAssets : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			VelkorEngine::FactoryTable table = detail::MakeFactoryTable(1);
			test::Replace<IVelkorTexture, test::FakeTexture>(table);
			m_engine = std::make_unique<VelkorEngine>(table);
			VELKOR_ENGINE(ImageDecoder)->init();
		}

		// The downcast holds only because SetUp put a FakeTexture into the factory table.
		[[nodiscard]] test::FakeTexture& textures() const { return static_cast<test::FakeTexture&>(*VELKOR_ENGINE(Texture)); }

		std::unique_ptr<VelkorEngine> m_engine;
	};

	TEST_F(CreatedTextureAssets, ResourceImageLoadsOnceAndAgainAfterRelease)
	{
		ASSERT_TRUE(TextureAsset::Register(U"pixel", U"/coretest/pixel.png", TextureDesc::Mipped, { U"ui" }));
		EXPECT_EQ(TextureAsset::Enumerate().at(U"pixel").state, AssetState::Uninitialized);

		// The first use loads the file with the registered description.
		const TextureID first = TextureAsset{ U"pixel" }.id();
		EXPECT_NE(first, 0u);
		EXPECT_EQ(TextureAsset::Enumerate().at(U"pixel").state, AssetState::Loaded);
		EXPECT_EQ(TextureAsset{ U"pixel" }.size(), Point(1, 1));
		EXPECT_TRUE(TextureAsset{ U"pixel" }.hasMipMap());

		// Every later use shares that texture.
		EXPECT_EQ(TextureAsset{ U"pixel" }.id(), first);
		// Four handles have been made by now, and a single create entry shows that they share one
		// texture.
		EXPECT_EQ(textures().changes(), (std::vector<std::string>{ "create 1x1 desc 2 -> " + std::to_string(first) }));

		// Released, the next use loads a new one.
		TextureAsset::Release(U"pixel");
		EXPECT_EQ(TextureAsset::Enumerate().at(U"pixel").state, AssetState::Uninitialized);
		const TextureID second = TextureAsset{ U"pixel" }.id();
		EXPECT_NE(second, 0u);
		EXPECT_NE(second, first);
		EXPECT_EQ(TextureAsset::Enumerate().at(U"pixel").state, AssetState::Loaded);
	}

	TEST_F(CreatedTextureAssets, AnImageThatDoesNotDecodeFails)
	{
		// Registration checks only that the file exists: a file that is no image fails when it is used.
		ASSERT_TRUE(TextureAsset::Register(U"text", U"/coretest/not-an-image.png"));
		EXPECT_EQ(TextureAsset{ U"text" }.id(), 0u);
		EXPECT_EQ(TextureAsset::Enumerate().at(U"text").state, AssetState::Failed);
	}
}
