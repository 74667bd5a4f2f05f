/*
 * Exercises the registry of named assets, and the texture, font and audio front ends over it, on a
 * headless engine. Tests register data whose loaders count their calls, note thread and hint, can
 * be held at a latch, and succeed or fail on request; the tests then compare asset states, counts
 * and objects with what they expect. The fixture swaps in a recording texture component before the
 * engine is built, and opens the latch before the engine is destroyed, because destruction waits
 * for loads still running. State transitions are checked from a table of cases, and one set of
 * typed tests runs the same bodies for fonts and for audio.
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
#include "engine/core/engine/AssetData.hpp"
#include "engine/core/engine/AudioAsset.hpp"
#include "engine/core/engine/CAsset.hpp"
#include "engine/core/engine/FontAsset.hpp"
#include "engine/core/engine/TextureAsset.hpp"
#include "engine/image/IVelkorImageDecoder.hpp"
#include "engine/render/headless/CTexture_Null.hpp"
#include "engine/text/TextCodec.hpp"
#include "../../../support/LogCapture.hpp"
#include "../../../support/TempFolder.hpp"
#include "support/RenderDoubles.hpp"

using namespace vlk;
using namespace std::chrono_literals;

namespace
{
	/// A gate that loading tasks can be held at.
	class Latch
	{
	public:
		// The flag changes under the mutex, so a waiter cannot miss the change between testing it
		// and going to sleep. The notification comes after the inner scope has unlocked, so a
		// woken thread need not block on the mutex at once.
		void open()
		{
			{
				std::lock_guard lock{ m_mutex };
				m_open = true;
			}
			m_changed.notify_all();
		}

		// Holds only loaders that reach pass() from now on; one that has already gone through is
		// not called back. Tests therefore close the latch before they start the load.
		void close()
		{
			std::lock_guard lock{ m_mutex };
			m_open = false;
		}

		void pass()
		{
			std::unique_lock lock{ m_mutex };
			// The predicate is tested before sleeping and after each wake-up, so an open latch
			// lets the caller straight through and a spurious wake-up does not.
			m_changed.wait(lock, [this] { return m_open; });
		}

	private:
		std::mutex m_mutex;
		std::condition_variable m_changed;
		// Starts open, so that a load on the test's own thread does not block unless a test closes
		// the latch first.
		bool m_open = true;
	};

	/// What the counter assets do and saw; shared by every instance of a test.
	struct CounterControl
	{
		// The counters are atomic because a background load changes them while the test thread may
		// read them.
		std::atomic<int> loads{ 0 };
		std::atomic<int> releases{ 0 };
		std::atomic<int> destroyed{ 0 };
		std::atomic<int> nextValue{ 0 };
		// Read after the latch has been passed, so a held load takes the value that is set when it
		// resumes, not the one from when it started.
		std::atomic<bool> result{ true };
		std::atomic<std::thread::id> loadThread{};
		// Has no lock of its own: the tests read it only after the load that appends to it has
		// ended, through a wait or a load on the same thread.
		std::vector<String> hints;
		Latch latch;
	};

	/// Test asset data whose object is a counter value: every successful load makes a new one.
	class CounterAssetData : public detail::AssetDataOperations<CounterAssetData>
	{
	public:
		// Zero stands for no object. Successful loads number from 1 upwards, so a test can tell a
		// reloaded object from the earlier one.
		int object = 0;

		// Count, thread and hint are recorded before the latch, so a load held there already shows
		// as started. A failing load leaves `object` alone and uses up no value: fail, then
		// succeed, gives loads 2 but object 1.
		std::function<bool(CounterAssetData&, const String&)> onLoad = [](CounterAssetData& self, const String& hint) {
			CounterControl& control = *self.m_control;
			++control.loads;
			control.loadThread = std::this_thread::get_id();
			control.hints.push_back(hint);
			control.latch.pass();
			if (!control.result)
			{
				return false;
			}
			self.object = ++control.nextValue;
			return true;
		};

		// Counts only real calls by the registry; a test that expects no release relies on this
		// staying unchanged.
		std::function<void(CounterAssetData&)> onRelease = [](CounterAssetData& self) {
			++self.m_control->releases;
			self.object = 0;
		};

		std::future<void> task;

		explicit CounterAssetData(CounterControl& control, const Array<String>& tags = {})
			: AssetDataOperations{ tags },
			  m_control{ &control }
		{}

		// Makes destruction visible, which shows both that an unregistered asset is gone and that
		// data refused at registration does not linger.
		~CounterAssetData() override { ++m_control->destroyed; }

	private:
		// Not owned, and still used by the destructor, so the control block has to outlive the
		// registry that holds this data.
		CounterControl* m_control;
	};

	/// A texture component that records the queue calls, and can stand in for a queue that a worker waits on.
	struct QueueTexture : CTexture_Null
	{
		// The state is static because the engine makes the component itself through the factory
		// table, and because the tests read it after the engine is gone. It also survives from one
		// test to the next, hence Reset().
		static inline std::mutex mutex;
		static inline std::vector<std::size_t> calls;
		static inline std::atomic<int> served{ 0 };
		static inline std::atomic<bool> abandoned{ false };

		// A limit of SIZE_MAX is taken as the queue being abandoned; any other limit counts as one
		// round of serving. The call is recorded first, so a loader released by either flag finds
		// its cause already in the list.
		void updateAsyncTextureLoad(const std::size_t maxUpdate) override
		{
			{
				std::lock_guard lock{ mutex };
				calls.push_back(maxUpdate);
			}
			if (maxUpdate == SIZE_MAX)
			{
				abandoned = true;
			}
			else
			{
				++served;
			}
		}

		static void Reset()
		{
			std::lock_guard lock{ mutex };
			calls.clear();
			served = 0;
			abandoned = false;
		}

		// Returns a copy made under the lock, so the caller can inspect it while other calls are
		// still being recorded.
		static std::vector<std::size_t> Calls()
		{
			std::lock_guard lock{ mutex };
			return calls;
		}
	};

	class NamedAssets : public ::testing::Test
	{
	protected:
		// The static records are cleared before the new engine can add to them. The replacement
		// must be in the table before the engine is constructed from it.
		void SetUp() override
		{
			QueueTexture::Reset();
			VelkorEngine::FactoryTable table = detail::MakeFactoryTable(1);
			test::Replace<IVelkorTexture, QueueTexture>(table);
			m_engine = std::make_unique<VelkorEngine>(table);
		}

		// The latch is opened first: a test that stopped early with it closed would leave a loader
		// waiting, and the engine's destruction would wait for that loader forever. Resetting an
		// engine that the test has already destroyed does nothing.
		void TearDown() override
		{
			control.latch.open();
			m_engine.reset();
		}

		[[nodiscard]] IVelkorAsset& registry() const { return *VELKOR_ENGINE(Asset); }

		/// Registers a counter asset under kind 0.
		CounterAssetData& add(const char32* name, const Array<String>& tags = {})
		{
			auto data = std::make_unique<CounterAssetData>(control, tags);
			// Taken before the move, which hands over the pointer and leaves the object where it
			// is. The reference stays good until the asset is unregistered or the engine is
			// destroyed.
			CounterAssetData& result = *data;
			EXPECT_TRUE(registry().registerAsset(AssetKind::Audio, name, std::move(data)));
			return result;
		}

		// Declared before the engine, so it is destroyed after it; asset destructors and loaders
		// still write to it during shutdown.
		CounterControl control;

		std::unique_ptr<VelkorEngine> m_engine;
	};

	/// Opens the latch from another thread after a short while.
	[[nodiscard]] std::jthread OpenLater(Latch& latch)
	{
		// The caller must keep the returned thread: its destructor joins, so a discarded one would
		// block for the whole delay and open the latch before the operation under test began. The
		// latch has to outlive the thread.
		return std::jthread{ [&latch] {
			std::this_thread::sleep_for(30ms);
			latch.open();
		} };
	}

	struct StateCase
	{
		// Also becomes the last part of the generated test's name, so it must be unique and made
		// of letters and digits.
		const char* name;
		std::function<void(IVelkorAsset&, CounterControl&)> reach; // brings "a" into the state under test
		std::function<bool(IVelkorAsset&, CounterControl&)> operation;
		// What the operation should return, followed by the state and the total calls expected
		// afterwards. The totals include the calls made while reaching the starting state.
		bool result;
		AssetState state;
		int loads;
		int releases;
	};

	// Leaves the asset as registration made it, with no loader call.
	void Reach0(IVelkorAsset&, CounterControl&)
	{}

	void Reach2(IVelkorAsset& r, CounterControl&)
	{
		ASSERT_TRUE(r.load(AssetKind::Audio, U"a", U""));
	}

	void Reach3(IVelkorAsset& r, CounterControl& c)
	{
		// Stays false after this returns, so a case that wants a later load to succeed must set it
		// back to true itself.
		c.result = false;
		ASSERT_FALSE(r.load(AssetKind::Audio, U"a", U""));
	}

	void Reach1(IVelkorAsset& r, CounterControl& c)
	{
		// Closed before the task starts, so the asset is certain to be still loading when the
		// operation begins. The test body arranges for the latch to open.
		c.latch.close();
		r.loadAsync(AssetKind::Audio, U"a", U"");
	}

	bool Load(IVelkorAsset& r, CounterControl&)
	{
		return r.load(AssetKind::Audio, U"a", U"hint");
	}

	class AssetStates : public NamedAssets, public ::testing::WithParamInterface<StateCase>
	{};

	TEST_P(AssetStates, OperationGivesResultStateAndCalls)
	{
		const StateCase& c = GetParam();
		add(U"a");
		c.reach(registry(), control);
		// Declared outside the branch so that the thread is joined at the end of the test and not
		// before the operation has run.
		std::jthread opener;
		// Only a held background load needs an opener; without one, an operation that waits for
		// the task would never return.
		if (registry().enumerate(AssetKind::Audio).at(U"a").state == AssetState::AsyncLoading)
		{
			opener = OpenLater(control.latch);
		}
		EXPECT_EQ(c.operation(registry(), control), c.result);
		EXPECT_EQ(registry().enumerate(AssetKind::Audio).at(U"a").state, c.state);
		EXPECT_EQ(control.loads, c.loads);
		EXPECT_EQ(control.releases, c.releases);
		// Ready means that loading has ended, whichever way it ended, so a failed asset is ready
		// too.
		EXPECT_EQ(registry().isReady(AssetKind::Audio, U"a"),
			(c.state == AssetState::Loaded) || (c.state == AssetState::Failed));
	}

	// Two neighbouring lookups differ on purpose. An asset that had already failed is handed out
	// as non-null data, while a lookup that itself runs the first load and sees it fail gives
	// null. In both, the state ends as Failed after a single load.
	INSTANTIATE_TEST_SUITE_P(Registry, AssetStates,
		::testing::Values(StateCase{ "LoadUninitialised", Reach0, Load, true, AssetState::Loaded, 1, 0 },
			StateCase{ "LoadUninitialisedThatFails", [](IVelkorAsset&, CounterControl& c) { c.result = false; }, Load,
				false, AssetState::Failed, 1, 0 },
			StateCase{ "LoadWhileLoadingWaits", Reach1, Load, true, AssetState::Loaded, 1, 0 },
			StateCase{ "LoadLoadedCallsNothing", Reach2, Load, true, AssetState::Loaded, 1, 0 },
			StateCase{ "LoadFailedIsNotRetried", Reach3, Load, false, AssetState::Failed, 1, 0 },
			StateCase{ "ReleaseFailedThenLoadRetries", Reach3,
				[](IVelkorAsset& r, CounterControl& c) {
					// Releasing a failed asset runs its release callback and clears the failure,
					// which is what permits another try. The failed load from the setup plus this
					// one give loads 2 and releases 1.
					r.release(AssetKind::Audio, U"a");
					EXPECT_EQ(r.enumerate(AssetKind::Audio).at(U"a").state, AssetState::Uninitialized);
					c.result = true;
					return r.load(AssetKind::Audio, U"a", U"");
				},
				true, AssetState::Loaded, 2, 1 },
			StateCase{ "ReleaseUninitialisedDoesNothing", Reach0,
				[](IVelkorAsset& r, CounterControl&) {
					// Nothing was loaded, so the release callback must not run and both totals
					// stay at 0.
					r.release(AssetKind::Audio, U"a");
					return true;
				},
				true, AssetState::Uninitialized, 0, 0 },
			StateCase{ "ReleaseWhileLoadingWaitsThenReleases", Reach1,
				[](IVelkorAsset& r, CounterControl&) {
					// The release has to wait for the running loader before it can undo its work:
					// one load completes, then one release follows.
					r.release(AssetKind::Audio, U"a");
					return true;
				},
				true, AssetState::Uninitialized, 1, 1 },
			StateCase{ "LoadAsyncWhenLoadedDoesNothing", Reach2,
				[](IVelkorAsset& r, CounterControl&) {
					r.loadAsync(AssetKind::Audio, U"a", U"");
					return true;
				},
				true, AssetState::Loaded, 1, 0 },
			StateCase{ "LoadAsyncWhenFailedDoesNothing", Reach3,
				[](IVelkorAsset& r, CounterControl&) {
					r.loadAsync(AssetKind::Audio, U"a", U"");
					return true;
				},
				true, AssetState::Failed, 1, 0 },
			StateCase{ "LoadAsyncWhileLoadingStartsNoSecondTask", Reach1,
				[](IVelkorAsset& r, CounterControl&) {
					r.loadAsync(AssetKind::Audio, U"a", U"");
					// Without this wait the state could still be AsyncLoading when the test reads
					// it. A second task would show as loads 2.
					r.wait(AssetKind::Audio, U"a");
					return true;
				},
				true, AssetState::Loaded, 1, 0 },
			StateCase{ "GetAssetLoadsUninitialisedWithAnEmptyHint", Reach0,
				[](IVelkorAsset& r, CounterControl& c) {
					const bool found = (r.getAsset(AssetKind::Audio, U"a") != nullptr);
					EXPECT_EQ(c.hints, std::vector<String>{ String{} });
					return found;
				},
				true, AssetState::Loaded, 1, 0 },
			StateCase{ "GetAssetGivesAFailedAssetWithoutRetrying", Reach3,
				[](IVelkorAsset& r, CounterControl&) { return r.getAsset(AssetKind::Audio, U"a") != nullptr; }, true,
				AssetState::Failed, 1, 0 },
			StateCase{ "GetAssetOfAFailingFirstLoadIsNull", [](IVelkorAsset&, CounterControl& c) { c.result = false; },
				[](IVelkorAsset& r, CounterControl&) { return r.getAsset(AssetKind::Audio, U"a") != nullptr; }, false,
				AssetState::Failed, 1, 0 }),
		[](const auto& info) { return std::string{ info.param.name }; });

	TEST_F(NamedAssets, UnknownNamesAndKindsGiveNothing)
	{
		add(U"a");
		IVelkorAsset& r = registry();
		// Lies outside the valid kinds, which run from 0 to 4.
		const auto bad = static_cast<AssetKind>(9);
		EXPECT_FALSE(r.isRegistered(AssetKind::Audio, U"b"));
		// The name exists, but under another kind, and names are looked up per kind.
		EXPECT_FALSE(r.isRegistered(AssetKind::Texture, U"a"));
		EXPECT_FALSE(r.load(AssetKind::Audio, U"b", U""));
		EXPECT_EQ(r.getAsset(AssetKind::Audio, U"b"), nullptr);
		EXPECT_FALSE(r.isReady(AssetKind::Audio, U"b"));
		EXPECT_FALSE(r.registerAsset(bad, U"a", std::make_unique<CounterAssetData>(control)));
		// The registry took ownership of the refused data and destroyed it at once.
		EXPECT_EQ(control.destroyed, 1);
		EXPECT_FALSE(r.isRegistered(bad, U"a"));
		EXPECT_EQ(r.getAsset(bad, U"a"), nullptr);
		EXPECT_FALSE(r.load(bad, U"a", U""));
		EXPECT_TRUE(r.enumerate(bad).empty());
		// These calls return nothing to check; they only have to come back without touching the
		// asset of the valid kind.
		r.release(bad, U"a");
		r.releaseAll(bad);
		r.unregister(bad, U"a");
		r.unregisterAll(bad);
		EXPECT_EQ(AssetKindName(bad), U"Unknown");
		// Covers the lower bound, since a check against the upper end alone would let a negative
		// kind through.
		EXPECT_EQ(AssetKindName(static_cast<AssetKind>(-1)), U"Unknown");
		// None of the lookups above fell through to the registered asset, which would have been
		// loaded by it.
		EXPECT_EQ(control.loads, 0);
	}

	// Pins the numeric order of the kinds as well as their names: 0 is Audio and 4 is PixelShader.
	TEST_F(NamedAssets, KindNames)
	{
		const char32* names[] = { U"Audio", U"Texture", U"Font", U"VertexShader", U"PixelShader" };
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
		// Null data is refused without a log line and without reserving the name, as the
		// successful registration that follows shows.
		EXPECT_FALSE(registry().registerAsset(AssetKind::Font, U"f", nullptr));
		ASSERT_TRUE(registry().registerAsset(AssetKind::Font, U"f", std::make_unique<CounterAssetData>(control)));
		EXPECT_FALSE(registry().registerAsset(AssetKind::Font, U"f", std::make_unique<CounterAssetData>(control)));
		// One refused duplicate under each of the two kinds; the null attempt had nothing to
		// destroy.
		EXPECT_EQ(control.destroyed, 2);
		EXPECT_EQ(registry().getAsset(AssetKind::Audio, U"a"), &first);
		ASSERT_EQ(log.lines().size(), 2u);
		EXPECT_TRUE(
			log.contains(LogSeverity::Fail, U"❌ AudioAsset: Asset Name `a` is already reserved. Use another name"));
		EXPECT_TRUE(
			log.contains(LogSeverity::Fail, U"❌ FontAsset: Asset Name `f` is already reserved. Use another name"));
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
		// Unregistering a name that is already gone does nothing, so the count stays at 1.
		registry().unregister(AssetKind::Audio, U"a");
		EXPECT_EQ(control.destroyed, 1);

		// Only the loaded one has something to release.
		registry().unregisterAll(AssetKind::Audio);
		// Totals for the whole test: `a` and `b` were loaded and give 2 releases, while all three
		// assets have been destroyed.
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
		// Only the loaded objects go; the data stays registered and can be loaded again.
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
		// Switched after the first load, so one asset succeeds and the next fails while the third
		// is never loaded.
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

	TEST_F(NamedAssets, ReleaseThenLookupMakesANewObject)
	{
		CounterAssetData& data = add(U"a");
		ASSERT_EQ(registry().getAsset(AssetKind::Audio, U"a"), &data);
		// With the numbering from 1, the object goes 1, then 0 on release, then 2 on the next
		// lookup. The data's address is the same throughout; only the object in it is replaced.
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
		// A lookup during a background load returns null at once. If it waited, the test would
		// hang here, because the opener has not been started yet.
		EXPECT_EQ(registry().getAsset(AssetKind::Audio, U"a"), nullptr);
		EXPECT_FALSE(registry().isReady(AssetKind::Audio, U"a"));
		EXPECT_FALSE(registry().load(AssetKind::Texture, U"a", U""));

		const std::jthread opener = OpenLater(control.latch);
		registry().wait(AssetKind::Audio, U"a");
		EXPECT_TRUE(registry().isReady(AssetKind::Audio, U"a"));
		// The loader's own record of its thread proves that it did not run on the one that asked
		// for the load.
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
		// Replaced after registration but before the load starts, so no task can be running the
		// old loader. This one does not touch the counters.
		data.onLoad = [](CounterAssetData&, const String&) {
			while (QueueTexture::served == 0)
			{
				std::this_thread::sleep_for(1ms);
			}
			return true;
		};
		registry().loadAsync(AssetKind::Audio, U"a", U"");
		// The task cannot end until the queue is served, so this load must find it still running.
		// It has to keep serving the queue while it waits; a plain blocking wait would deadlock.
		EXPECT_TRUE(registry().load(AssetKind::Audio, U"a", U""));
		const std::vector<std::size_t> calls = QueueTexture::Calls();
		ASSERT_FALSE(calls.empty());
		// While waiting, the registry asks for at most 4 textures in a round, the same limit that
		// its regular update uses.
		EXPECT_EQ(calls.front(), 4u);
	}

	TEST_F(NamedAssets, UpdateFinishesFourQueuedTextures)
	{
		registry().update();
		EXPECT_EQ(QueueTexture::Calls(), std::vector<std::size_t>{ 4 });
	}

	TEST_F(NamedAssets, ShutdownAbandonsQueuedTexturesAndWaitsForTasks)
	{
		// A task blocked until the queue is abandoned: the destructor must drop the requests before it waits.
		CounterAssetData& abandonedWaiter = add(U"a");
		abandonedWaiter.onLoad = [](CounterAssetData&, const String&) {
			while (!QueueTexture::abandoned)
			{
				std::this_thread::sleep_for(1ms);
			}
			return false;
		};
		registry().loadAsync(AssetKind::Audio, U"a", U"");
		// A task held at the latch: the destructor returns only after it opens.
		add(U"b");
		// Closed only now, which is enough: the first asset's loader waits on the abandoned flag
		// and never goes through the latch.
		control.latch.close();
		registry().loadAsync(AssetKind::Audio, U"b", U"");

		// Taken before the opener starts, so the measured time covers its whole 30 ms delay. The
		// bound of 25 ms leaves some room for timing.
		const auto started = std::chrono::steady_clock::now();
		const std::jthread opener = OpenLater(control.latch);
		m_engine.reset();
		EXPECT_GE(std::chrono::steady_clock::now() - started, 25ms);
		// Only `b` uses the counting loader; the loader given to `a` leaves the count alone. Both
		// data objects are destroyed all the same, which gives the 2 below.
		EXPECT_EQ(control.loads, 1);
		EXPECT_EQ(control.destroyed, 2);
		EXPECT_TRUE(QueueTexture::abandoned);
	}

	class TextureAssets : public NamedAssets
	{};

	TEST_F(TextureAssets, UnknownNameGivesTheEmptyTexture)
	{
		// An empty handle has ID 0, so this is how the tests recognise a lookup that found
		// nothing.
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
		EXPECT_TRUE(
			log.contains(LogSeverity::Fail, U"❌ TextureAsset::Register(): Image file `/no/such/image.png` not found"));
		EXPECT_TRUE(log.contains(
			LogSeverity::Fail, U"❌ TextureAsset::Register(): Image file `/coretest/missing.png` not found"));
	}

	TEST_F(TextureAssets, ResourceImageRegistersAndFailsOnTheHeadlessComponent)
	{
		const test::LogCapture log;
		ASSERT_TRUE(TextureAsset::Register(U"pixel", U"/coretest/pixel.png", TextureDesc::Mipped, { U"ui" }));
		EXPECT_TRUE(TextureAsset::IsRegistered(U"pixel"));
		// Refused because of the name alone; the state of the data offered does not matter.
		EXPECT_TRUE(TextureAsset::Register(U"pixel", std::make_unique<TextureAssetData>()) == false);
		EXPECT_TRUE(log.contains(
			LogSeverity::Fail, U"❌ TextureAsset: Asset Name `pixel` is already reserved. Use another name"));

		// The headless component makes only the null texture: the load fails, the handle is empty, and nothing
		// fakes success.
		EXPECT_EQ(TextureAsset{ U"pixel" }.id(), 0u);
		AssetInfoTable table = TextureAsset::Enumerate();
		EXPECT_EQ(table.at(U"pixel").state, AssetState::Failed);
		EXPECT_EQ(table.at(U"pixel").tags, Array<String>{ U"ui" });
		// A failed load counts as finished, so the asset is ready although it has no texture.
		EXPECT_TRUE(TextureAsset::IsReady(U"pixel"));
		// Release also applies to a failed asset: it returns to the uninitialised state, from
		// which it may be tried again.
		TextureAsset::Release(U"pixel");
		EXPECT_EQ(TextureAsset::Enumerate().at(U"pixel").state, AssetState::Uninitialized);
		TextureAsset::Unregister(U"pixel");
		EXPECT_FALSE(TextureAsset::IsRegistered(U"pixel"));
	}

	TEST_F(TextureAssets, OneNameUnderTwoKinds)
	{
		// Registered as audio, so the texture below takes the same name under a different kind and
		// neither blocks the other.
		add(U"shared");
		EXPECT_TRUE(TextureAsset::Register(U"shared", U"/coretest/pixel.png"));
		EXPECT_TRUE(registry().isRegistered(AssetKind::Audio, U"shared"));
		EXPECT_TRUE(TextureAsset::IsRegistered(U"shared"));
	}

	TEST_F(TextureAssets, DataOfAnotherTypeGivesTheEmptyTexture)
	{
		// The registry accepts any asset data under any kind. The mismatch shows only in the front
		// end, which finds no texture data behind the name and stays empty.
		ASSERT_TRUE(
			registry().registerAsset(AssetKind::Texture, U"wrong", std::make_unique<CounterAssetData>(control)));
		EXPECT_EQ(TextureAsset{ U"wrong" }.id(), 0u);
		// The lookup still loaded it, as the registry's own data.
		EXPECT_EQ(control.loads, 1);
	}

	TEST_F(TextureAssets, DefaultReleaseEmptiesTheHandle)
	{
		TextureAssetData data{ U"/coretest/pixel.png", TextureDesc::Unmipped };
		// An ID made up for the test, enough to make the handle non-empty. The default load then
		// succeeds because a texture is already held; once released, it has to create one, which
		// the headless component cannot do.
		data.texture = Texture{ detail::AssetIDTag{}, 77 };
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
			// Needed before a file can be decoded, and possible only once the engine exists, since
			// the component is reached through it.
			VELKOR_ENGINE(ImageDecoder)->init();
		}

		[[nodiscard]] test::FakeTexture& textures() const
		{
			// The cast is unchecked and holds only because SetUp() put this type into the factory
			// table.
			return static_cast<test::FakeTexture&>(*VELKOR_ENGINE(Texture));
		}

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
		// A single creation in the record shows that the size, mipmap and repeated ID lookups all
		// used the texture from the first load.
		EXPECT_EQ(textures().changes(), (std::vector<std::string>{ "create 1x1 desc 2 -> " + std::to_string(first) }));

		// Released, the next use loads a new one.
		TextureAsset::Release(U"pixel");
		EXPECT_EQ(TextureAsset::Enumerate().at(U"pixel").state, AssetState::Uninitialized);
		const TextureID second = TextureAsset{ U"pixel" }.id();
		EXPECT_NE(second, 0u);
		// The release dropped the first texture, so the new load must go through creation again
		// and receive a different ID.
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

	// The font and audio kinds. Their components cannot create objects yet, so the default loaders fail; data
	// whose loader hands out IDs of its own stands in for a component that can.

	struct FontKind
	{
		using Front = FontAsset;
		using Data = FontAssetData;
		using Handle = Font;
		// The typed tests reach a kind only through the members of this struct, so the audio
		// counterpart has to offer the same names and signatures.
		static constexpr AssetKind Kind = AssetKind::Font;
		static constexpr const char32* Name = U"Font";

		// Reduces registration to a name and tags, the part both kinds have in common. A typeface
		// needs no file, so there is no path to supply.
		static bool Register(const StringView name, const Array<String>& tags = {})
		{
			return FontAsset::Register(name, 20, Typeface::Mplus_Light, FontStyle::Default, tags);
		}

		// Returns a reference because tests assign to the handle as well as read it.
		static Font& HandleOf(FontAssetData& data) { return data.font; }
	};

	struct AudioKind
	{
		using Front = AudioAsset;
		using Data = AudioAssetData;
		using Handle = Audio;
		static constexpr AssetKind Kind = AssetKind::Audio;
		static constexpr const char32* Name = U"Audio";

		static bool Register(const StringView name, const Array<String>& tags = {})
		{
			// The path must name an existing resource, because audio registration checks for the
			// file.
			return AudioAsset::Register(name, U"/coretest/tone.wav", false, tags);
		}

		static Audio& HandleOf(AudioAssetData& data) { return data.audio; }
	};

	// Runs each typed test for both kinds. Inside those tests the base depends on the template
	// parameter, so members must be reached through `this->` or `TestFixture::`.
	template <class Kind>
	class KindAssets : public NamedAssets
	{
	protected:
		using Front = typename Kind::Front;
		using Data = typename Kind::Data;
		using Handle = typename Kind::Handle;

		/// Registers data whose loader counts in `control`, can be held at its latch, and gives a handle of a new
		/// ID (101, 102, ...) unless `control.result` is false.
		Data& addLoading(const char32* name)
		{
			auto data = std::make_unique<Data>();
			Data& result = *data;
			// Only the loader is replaced; the release callback stays the kind's own, so these
			// assets do not add to `control.releases`. Capturing the fixture is sound because the
			// engine, and with it every running load, ends in TearDown().
			data->onLoad = [this](Data& self, const String& hint) {
				++control.loads;
				control.loadThread = std::this_thread::get_id();
				control.hints.push_back(hint);
				control.latch.pass();
				if (!control.result)
				{
					return false;
				}
				// The number advances only on success: a first load that fails followed by one
				// that works still gives 101, and a reload after that gives 102.
				Kind::HandleOf(self) = Handle{ detail::AssetIDTag{}, static_cast<uint64>(100 + ++control.nextValue) };
				return true;
			};
			EXPECT_TRUE(registry().registerAsset(Kind::Kind, name, std::move(data)));
			return result;
		}

		[[nodiscard]] static AssetState StateOf(const StringView name)
		{
			// The name must be registered. Unlike a lookup through the front end, this reads the
			// state without starting a load.
			return Front::Enumerate().at(String{ name }).state;
		}

		// Not a plain query: building the front end looks the asset up, which loads it if it has
		// not been loaded. Check the state first where that matters.
		[[nodiscard]] static uint64 FrontID(const StringView name) { return Front{ name }.id(); }
	};

	using Kinds = ::testing::Types<FontKind, AudioKind>;

	class KindNames
	{
	public:
		// GoogleTest calls this with the index of the type and uses the result in the suite's
		// name, which would otherwise be a bare number.
		template <class Kind>
		static std::string GetName(int)
		{
			return TextCodec::EncodeUTF8(Kind::Name);
		}
	};

	TYPED_TEST_SUITE(KindAssets, Kinds, KindNames);

	TYPED_TEST(KindAssets, UnknownNameGivesTheEmptyHandle)
	{
		using Front = typename TestFixture::Front;
		EXPECT_EQ(TestFixture::FrontID(U"nothing"), 0u);
		EXPECT_FALSE(Front::IsRegistered(U"nothing"));
		EXPECT_FALSE(Front::Load(U"nothing"));
		EXPECT_FALSE(Front::IsReady(U"nothing"));
		// The failed lookups above must not have left an entry behind.
		EXPECT_TRUE(Front::Enumerate().empty());
	}

	TYPED_TEST(KindAssets, NameTakenTwiceLogsOnceAndKeepsTheFirst)
	{
		using Front = typename TestFixture::Front;
		const test::LogCapture log;
		ASSERT_TRUE(TypeParam::Register(U"x", { U"first" }));
		EXPECT_FALSE(TypeParam::Register(U"x", { U"second" }));
		EXPECT_FALSE(Front::Register(U"x", std::make_unique<typename TestFixture::Data>()));
		// Built from the kind's name, so one test covers both the `FontAsset` and the `AudioAsset`
		// wording. Both ways of registering must log this same text.
		const String line =
			String{ U"❌ " } + TypeParam::Name + U"Asset: Asset Name `x` is already reserved. Use another name";
		ASSERT_EQ(log.lines().size(), 2u);
		for (const test::LogCapture::Line& entry : log.lines())
		{
			EXPECT_EQ(entry.severity, LogSeverity::Fail);
			EXPECT_EQ(entry.text, line);
		}
		EXPECT_EQ(Front::Enumerate().at(U"x").tags, Array<String>{ U"first" });
	}

	TYPED_TEST(KindAssets, DefaultLoaderFailsAndTheFrontEndStaysEmpty)
	{
		using Front = typename TestFixture::Front;
		ASSERT_TRUE(TypeParam::Register(U"x"));
		EXPECT_EQ(TestFixture::StateOf(U"x"), AssetState::Uninitialized);

		EXPECT_EQ(TestFixture::FrontID(U"x"), 0u);
		EXPECT_EQ(TestFixture::StateOf(U"x"), AssetState::Failed);
		EXPECT_TRUE(Front::IsReady(U"x"));
		// The data itself holds no object either.
		auto* data = dynamic_cast<typename TestFixture::Data*>(this->registry().getAsset(TypeParam::Kind, U"x"));
		ASSERT_NE(data, nullptr);
		EXPECT_TRUE(TypeParam::HandleOf(*data).isEmpty());
		EXPECT_FALSE(Front::Load(U"x"));
		// Starts no task for a failed asset, so the state can be read straight away without
		// waiting.
		Front::LoadAsync(U"x");
		EXPECT_EQ(TestFixture::StateOf(U"x"), AssetState::Failed);

		// Released, it is tried again, in the background too.
		Front::Release(U"x");
		EXPECT_EQ(TestFixture::StateOf(U"x"), AssetState::Uninitialized);
		Front::LoadAsync(U"x");
		Front::Wait(U"x");
		EXPECT_EQ(TestFixture::StateOf(U"x"), AssetState::Failed);
		EXPECT_EQ(TestFixture::FrontID(U"x"), 0u);

		Front::Unregister(U"x");
		EXPECT_FALSE(Front::IsRegistered(U"x"));
		EXPECT_EQ(TestFixture::FrontID(U"x"), 0u);
	}

	TYPED_TEST(KindAssets, LoadedObjectIsSharedUntilReleasedThenANewOneIsMade)
	{
		this->addLoading(U"x");
		// Holds the handle obtained at this moment and is not tied to the registry entry, so the
		// later release does not change its ID.
		const typename TestFixture::Front first{ U"x" };
		EXPECT_EQ(first.id(), 101u);
		EXPECT_EQ(TestFixture::FrontID(U"x"), 101u);
		EXPECT_EQ(this->control.loads, 1);
		EXPECT_EQ(this->control.hints, std::vector<String>{ String{} });

		// A handle obtained before the release keeps its object.
		TestFixture::Front::Release(U"x");
		EXPECT_EQ(TestFixture::StateOf(U"x"), AssetState::Uninitialized);
		EXPECT_EQ(first.id(), 101u);
		EXPECT_EQ(TestFixture::FrontID(U"x"), 102u);
		EXPECT_EQ(this->control.loads, 2);
	}

	TYPED_TEST(KindAssets, FailedLoadIsNotRetriedUntilReleased)
	{
		using Front = typename TestFixture::Front;
		this->control.result = false;
		this->addLoading(U"x");
		EXPECT_FALSE(Front::Load(U"x", U"abc"));
		// Returns the remembered failure without calling the loader, which is why the hint list
		// still has the single entry `abc`.
		EXPECT_FALSE(Front::Load(U"x"));
		EXPECT_EQ(TestFixture::FrontID(U"x"), 0u);
		EXPECT_EQ(this->control.loads, 1);
		EXPECT_EQ(this->control.hints, std::vector<String>{ U"abc" });

		Front::Release(U"x");
		this->control.result = true;
		EXPECT_TRUE(Front::Load(U"x"));
		EXPECT_EQ(this->control.loads, 2);
		// The failed attempt used up no number, so the first successful load gives 101 even though
		// it is the second call.
		EXPECT_EQ(TestFixture::FrontID(U"x"), 101u);
	}

	TYPED_TEST(KindAssets, BackgroundLoadIsEmptyUntilWaitedFor)
	{
		using Front = typename TestFixture::Front;
		this->addLoading(U"x");
		this->control.latch.close();
		Front::LoadAsync(U"x", U"glyphs");
		EXPECT_EQ(TestFixture::StateOf(U"x"), AssetState::AsyncLoading);
		// Comes back empty without waiting and without starting another load, as the final count
		// of 1 confirms.
		EXPECT_EQ(TestFixture::FrontID(U"x"), 0u);
		EXPECT_FALSE(Front::IsReady(U"x"));

		const std::jthread opener = OpenLater(this->control.latch);
		Front::Wait(U"x");
		EXPECT_TRUE(Front::IsReady(U"x"));
		EXPECT_EQ(TestFixture::FrontID(U"x"), 101u);
		EXPECT_NE(this->control.loadThread.load(), std::this_thread::get_id());
		EXPECT_EQ(this->control.hints, std::vector<String>{ U"glyphs" });
		EXPECT_EQ(this->control.loads, 1);
	}

	TYPED_TEST(KindAssets, UnregisterWaitsForABackgroundLoadAndReleases)
	{
		using Front = typename TestFixture::Front;
		this->addLoading(U"x");
		this->addLoading(U"y");
		this->control.latch.close();
		Front::LoadAsync(U"x");
		{
			// The inner scope joins the opener before the checks, so the latch is certainly open
			// when `y` is loaded on this thread further down.
			const std::jthread opener = OpenLater(this->control.latch);
			// Must wait for the loader, which still writes its handle into the data; destroying
			// the data earlier would pull it from under the running task.
			Front::Unregister(U"x");
		}
		EXPECT_FALSE(Front::IsRegistered(U"x"));
		EXPECT_EQ(this->control.loads, 1);
		EXPECT_TRUE(Front::IsRegistered(U"y"));

		ASSERT_TRUE(Front::Load(U"y"));
		Front::UnregisterAll();
		EXPECT_TRUE(Front::Enumerate().empty());
		// The entry is gone, so the lookup cannot load it again and gives the empty handle.
		EXPECT_EQ(TestFixture::FrontID(U"y"), 0u);
	}

	TYPED_TEST(KindAssets, EnumerateGivesStatesAndTagsOfThisKindOnly)
	{
		using Front = typename TestFixture::Front;
		ASSERT_TRUE(TypeParam::Register(U"fresh", { U"ui", U"menu" }));
		this->addLoading(U"loaded");
		ASSERT_TRUE(Front::Load(U"loaded"));
		const AssetInfoTable table = Front::Enumerate();
		ASSERT_EQ(table.size(), 2u);
		EXPECT_EQ(table.at(U"fresh").state, AssetState::Uninitialized);
		EXPECT_EQ(table.at(U"fresh").tags, (Array<String>{ U"ui", U"menu" }));
		EXPECT_EQ(table.at(U"loaded").state, AssetState::Loaded);
		EXPECT_TRUE(table.at(U"loaded").tags.empty());
		// The texture kind has entries of its own and must not list those of the kind under test.
		EXPECT_TRUE(TextureAsset::Enumerate().empty());
	}

	TYPED_TEST(KindAssets, DataOfAnotherTypeGivesTheEmptyHandle)
	{
		ASSERT_TRUE(this->registry().registerAsset(
			TypeParam::Kind, U"wrong", std::make_unique<CounterAssetData>(this->control)));
		EXPECT_EQ(TestFixture::FrontID(U"wrong"), 0u);
		// The lookup ran the foreign data's loader successfully; it is the type of the data, not a
		// failed load, that leaves the front end empty.
		EXPECT_EQ(this->control.loads, 1);
	}

	TYPED_TEST(KindAssets, DefaultReleaseEmptiesTheHandleAndTheDefaultLoadKeepsAHeldOne)
	{
		using Data = typename TestFixture::Data;
		// Used on its own, without registering it, so the default functions are tested apart from
		// the registry's states.
		Data data;
		TypeParam::HandleOf(data) = typename TestFixture::Handle{ detail::AssetIDTag{}, 77 };
		// A handle that is already filled makes the default load succeed and is not replaced, so
		// data can be registered with its object in place.
		EXPECT_TRUE(Data::DefaultLoad(data, U""));
		EXPECT_EQ(TypeParam::HandleOf(data).id(), 77u);
		Data::DefaultRelease(data);
		EXPECT_EQ(TypeParam::HandleOf(data).id(), 0u);
		EXPECT_FALSE(Data::DefaultLoad(data, U""));
		EXPECT_TRUE(TypeParam::HandleOf(data).isEmpty());
	}

	TEST_F(NamedAssets, FontRegisterStoresATypefaceWithoutAFile)
	{
		const test::LogCapture log;
		ASSERT_TRUE(FontAsset::Register(U"UIFontS", 20, Typeface::Mplus_Light));
		ASSERT_TRUE(FontAsset::Register(U"Title", FontMethod::MSDF, 48, Typeface::Bold, FontStyle::Italic, { U"ui" }));
		EXPECT_TRUE(log.lines().empty());

		// Once its load has failed, the registry hands the data out.
		EXPECT_FALSE(FontAsset::Load(U"UIFontS"));
		EXPECT_FALSE(FontAsset::Load(U"Title"));
		const auto* plain = detail::FindAssetData<FontAssetData>(AssetKind::Font, U"UIFontS");
		ASSERT_NE(plain, nullptr);
		// The overload without a method falls back to Bitmap, and the one without a style to the
		// default style.
		EXPECT_EQ(plain->fontMethod, FontMethod::Bitmap);
		EXPECT_EQ(plain->fontSize, 20);
		EXPECT_EQ(plain->typeface, Typeface::Mplus_Light);
		EXPECT_EQ(plain->style, FontStyle::Default);
		EXPECT_TRUE(plain->path.isEmpty());
		EXPECT_EQ(plain->faceIndex, 0u);
		EXPECT_TRUE(plain->getTags().empty());

		const auto* styled = detail::FindAssetData<FontAssetData>(AssetKind::Font, U"Title");
		ASSERT_NE(styled, nullptr);
		EXPECT_EQ(styled->fontMethod, FontMethod::MSDF);
		EXPECT_EQ(styled->fontSize, 48);
		// Registered as `Typeface::Bold`, which is the same value as `Mplus_Bold`.
		EXPECT_EQ(styled->typeface, Typeface::Mplus_Bold);
		EXPECT_EQ(styled->style, FontStyle::Italic);
		EXPECT_EQ(styled->getTags(), Array<String>{ U"ui" });

		// Built directly, so no file is looked up and the path may name one that does not exist.
		// It shows which members the file form of the constructor fills.
		const FontAssetData file{ FontMethod::SDF, 16, U"/fonts/face.ttc", 2, FontStyle::Bold };
		EXPECT_EQ(file.path, U"/fonts/face.ttc");
		EXPECT_EQ(file.faceIndex, 2u);
		EXPECT_EQ(file.style, FontStyle::Bold);
	}

	TEST_F(NamedAssets, AudioRegisterKeepsThePathAndTheLoop)
	{
		const test::TempFolder folder;
		const std::string onDisk = folder / "beep.wav";
		// Registration checks only that the file exists, so these four bytes are enough although
		// they are no playable sound.
		test::WriteFile(onDisk, "RIFF");
		const String diskPath = TextCodec::DecodeUTF8(onDisk);

		struct Case
		{
			const char32* name;
			std::function<bool(StringView name)> registerIt;
			// No value means that the sound does not loop. Passing `true` gives the timing 0, 0,
			// passing `false` gives none, and an explicit timing is kept as it is.
			Optional<AudioLoopTiming> loop;
		};
		const String resource = U"/coretest/tone.wav";
		const Case cases[] = {
			{ U"plain", [&](StringView n) { return AudioAsset::Register(n, resource); }, none },
			{ U"noLoop", [&](StringView n) { return AudioAsset::Register(n, resource, false); }, none },
			{ U"loop", [&](StringView n) { return AudioAsset::Register(n, resource, true); }, AudioLoopTiming{ 0, 0 } },
			{ U"timed",
				[&](StringView n) {
					return AudioAsset::Register(n, resource, AudioLoopTiming{ 10, 200 });
				},
				AudioLoopTiming{ 10, 200 } },
			{ U"disk", [&](StringView n) { return AudioAsset::Register(n, diskPath, true, { U"sfx" }); },
				AudioLoopTiming{ 0, 0 } },
		};
		for (const Case& c : cases)
		{
			ASSERT_TRUE(c.registerIt(c.name)) << TextCodec::EncodeUTF8(c.name);
			// Fails because the component cannot create audio, but it settles the asset, and the
			// lookup that follows then finds its data.
			EXPECT_FALSE(AudioAsset::Load(c.name));
			const auto* data = detail::FindAssetData<AudioAssetData>(AssetKind::Audio, c.name);
			ASSERT_NE(data, nullptr);
			EXPECT_EQ(data->loopTiming, c.loop) << TextCodec::EncodeUTF8(c.name);
			EXPECT_FALSE(data->streaming);
			EXPECT_EQ(data->sampleRate, 44100u);
			EXPECT_EQ(data->velocity, 1.0);
		}
		EXPECT_EQ(detail::FindAssetData<AudioAssetData>(AssetKind::Audio, U"disk")->path, diskPath);
		EXPECT_EQ(AudioAsset::Enumerate().at(U"disk").tags, Array<String>{ U"sfx" });
		EXPECT_EQ(detail::FindAssetData<AudioAssetData>(AssetKind::Audio, U"plain")->path, resource);

		// Describes a note instead of a file: instrument, key, the two durations, velocity and
		// sample rate, in that order. The path stays empty.
		const AudioAssetData note{ 56, 60, Duration{ 0.5 }, Duration{ 0.25 }, 0.8, 22050 };
		EXPECT_TRUE(note.path.isEmpty());
		EXPECT_EQ(note.instrument, 56);
		EXPECT_EQ(note.key, 60);
		EXPECT_EQ(note.noteOn, Duration{ 0.5 });
		EXPECT_EQ(note.noteOff, Duration{ 0.25 });
		EXPECT_EQ(note.velocity, 0.8);
		EXPECT_EQ(note.sampleRate, 22050u);
	}

	TEST_F(NamedAssets, AudioMissingFileIsLoggedAndRegistersNothing)
	{
		// Registered before the capture starts, so that only the refused attempts are in the log.
		ASSERT_TRUE(AudioAsset::Register(U"taken", U"/coretest/tone.wav"));
		const test::LogCapture log;
		EXPECT_FALSE(AudioAsset::Register(U"a", U"/no/such/sound.wav"));
		EXPECT_FALSE(AudioAsset::Register(U"b", U"/coretest/missing.wav", true));
		// The file is checked before the name.
		EXPECT_FALSE(AudioAsset::Register(U"taken", U"/coretest/missing.wav"));
		EXPECT_FALSE(AudioAsset::IsRegistered(U"a"));
		EXPECT_FALSE(AudioAsset::IsRegistered(U"b"));
		// One line for each of the three attempts. `missing.wav` appears twice, the second time
		// for the taken name, so no line complains about a reserved name.
		ASSERT_EQ(log.lines().size(), 3u);
		EXPECT_TRUE(
			log.contains(LogSeverity::Fail, U"❌ AudioAsset::Register(): Audio file `/no/such/sound.wav` not found"));
		EXPECT_TRUE(
			log.contains(LogSeverity::Fail, U"❌ AudioAsset::Register(): Audio file `/coretest/missing.wav` not found"));
		// Only the asset registered at the start remains.
		EXPECT_EQ(AudioAsset::Enumerate().size(), 1u);
	}

	TEST_F(NamedAssets, OneNameUnderEveryKind)
	{
		const test::LogCapture log;
		EXPECT_TRUE(AudioAsset::Register(U"shared", U"/coretest/tone.wav"));
		EXPECT_TRUE(FontAsset::Register(U"shared", 20));
		EXPECT_TRUE(TextureAsset::Register(U"shared", U"/coretest/pixel.png"));
		// A clash between kinds would have been logged as a reserved name, so an empty log
		// confirms that the three entries are independent.
		EXPECT_TRUE(log.lines().empty());
		EXPECT_TRUE(AudioAsset::IsRegistered(U"shared"));
		EXPECT_TRUE(FontAsset::IsRegistered(U"shared"));
		EXPECT_TRUE(TextureAsset::IsRegistered(U"shared"));
	}
}
