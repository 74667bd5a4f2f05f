/*
 * Tests the reference-counted TestAsset handles and the AssetPool that stores their objects under
 * numeric IDs, with 0 standing for the null object. Most tests run on an engine that the fixture
 * builds with recording components and the test asset component. They count release calls to show
 * that the last handle frees its object once, and that a handle which outlives its owning
 * component frees nothing. The remaining tests use a bare pool, run without an engine, or build an
 * engine of their own to control teardown order.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include "EngineDoubles.hpp"
#include "TestAsset.hpp"

using namespace vlk;
using test::TestAsset;
using test::TestAssets;

namespace
{
	class AssetHandles : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			// The record is shared between tests, so lines from an earlier one have to go before
			// the engine is built.
			test::Record().clear();
			VelkorEngine::FactoryTable table = test::RecordingTable();
			test::AddTestAssets(table);
			m_engine = std::make_unique<VelkorEngine>(table);
		}

		void TearDown() override
		{
			// The engine goes first, while the component's static settings still have the test's
			// values; they are then restored, since they would otherwise carry over into the next
			// test.
			m_engine.reset();
			test::TestAssetComponent::LargestID = UINT64_MAX;
			test::TestAssetComponent::FailCreation = false;
		}

		std::unique_ptr<VelkorEngine> m_engine;
	};
}

TEST_F(AssetHandles, LastCopyReleasesTheObject)
{
	// The temporary handle dies right after it has filled the optional; the zero release calls
	// checked below show that this does not free the object.
	std::optional<TestAsset> first{ TestAsset{ 7 } };
	const uint64 id = first->id();
	ASSERT_NE(id, 0u);
	EXPECT_EQ(TestAssets().get(id)->value, 7);

	std::optional<TestAsset> copy{ *first };
	EXPECT_EQ(copy->id(), id);
	first.reset();
	EXPECT_EQ(TestAssets().releaseCalls(), 0);
	EXPECT_NE(TestAssets().get(id), nullptr);

	copy.reset();
	EXPECT_EQ(TestAssets().releaseCalls(), 1);
	EXPECT_EQ(TestAssets().get(id), nullptr);
}

TEST_F(AssetHandles, AssignmentDropsTheOldObject)
{
	TestAsset a{ 1 };
	const TestAsset b{ 2 };
	const uint64 oldID = a.id();
	a = b;
	EXPECT_EQ(a.id(), b.id());
	EXPECT_EQ(TestAssets().get(oldID), nullptr);
	EXPECT_EQ(TestAssets().releaseCalls(), 1);

	// Only this handle lets go; `b` still refers to the object, so it stays in the pool.
	a.release();
	EXPECT_TRUE(a.isEmpty());
	EXPECT_NE(TestAssets().get(b.id()), nullptr);
}

TEST_F(AssetHandles, DefaultHandleIsTheNullObjectAndReleasesNothing)
{
	{
		const TestAsset empty;
		EXPECT_EQ(empty.id(), 0u);
		EXPECT_FALSE(static_cast<bool>(empty));
	}
	EXPECT_EQ(TestAssets().releaseCalls(), 0);
	// The one entry is the null object itself; the default handle added none.
	EXPECT_EQ(TestAssets().size(), 1u);
}

TEST_F(AssetHandles, FailedCreationGivesTheNullHandle)
{
	test::TestAssetComponent::FailCreation = true;
	{
		const TestAsset failed{ 3 };
		EXPECT_TRUE(failed.isEmpty());
	}
	EXPECT_EQ(TestAssets().releaseCalls(), 0);
}

TEST_F(AssetHandles, HandleOutlivingTheEngineReleasesNothing)
{
	std::optional<TestAsset> survivor{ TestAsset{ 5 } };
	m_engine.reset();
	EXPECT_FALSE(detail::EngineAvailable());
	// A static counter, so it can still be read after the engine has deleted the component.
	const int before = test::TestAssetComponent::TotalReleaseCalls.load();
	survivor.reset(); // must not reach the deleted component
	EXPECT_EQ(test::TestAssetComponent::TotalReleaseCalls.load(), before);
}

TEST_F(AssetHandles, ReleaseDuringTeardownSkipsTheDeletedOwner)
{
	// An add-on (slot 0, deleted first) holds a handle whose owner (slot 13) still exists at that point.
	struct Holder : IAddon
	{
		TestAsset asset{ 9 };
	};
	ASSERT_TRUE(VELKOR_ENGINE(Addon)->add(U"holder", std::make_unique<Holder>(), 0, 0));
	const int before = test::TestAssetComponent::TotalReleaseCalls.load();
	m_engine.reset();
	// Released by the add-on's destruction while the owner still existed.
	EXPECT_EQ(test::TestAssetComponent::TotalReleaseCalls.load(), before + 1);
}

TEST_F(AssetHandles, PoolWrapsToTheFreeIDsAndReportsExhaustion)
{
	// Without this reset the new engine would be constructed while the old one still exists,
	// because the assignment below evaluates its right side first.
	m_engine.reset();
	// With this limit IDs 1 to 4 are handed out and 5 is not: once those four are taken, the next
	// creation has to reuse a freed ID or fail.
	test::TestAssetComponent::LargestID = 5;
	VelkorEngine::FactoryTable table = test::RecordingTable();
	test::AddTestAssets(table);
	m_engine = std::make_unique<VelkorEngine>(table);
	// Drops what building the engine logged, so the checks below see only lines from asset
	// creation.
	test::Record().clear();

	std::vector<std::optional<TestAsset>> assets;
	for (int i = 1; i <= 4; ++i)
	{
		assets.emplace_back(TestAsset{ i });
		EXPECT_EQ(assets.back()->id(), static_cast<uint64>(i));
	}
	assets[1].reset(); // frees ID 2

	const TestAsset reused{ 20 };
	EXPECT_EQ(reused.id(), 2u);
	EXPECT_EQ(TestAssets().get(2)->value, 20);
	EXPECT_TRUE(test::Record().texts().empty());

	const TestAsset none{ 30 };
	EXPECT_EQ(none.id(), 0u);
	EXPECT_EQ(test::Record().lines,
		(std::vector<std::pair<LogSeverity, std::string>>{
			{ LogSeverity::Fail, "❌ No more TestAssets can be created" } }));

	// Any freed ID is found again, also below the last one issued.
	assets[0].reset();
	const TestAsset again{ 40 };
	EXPECT_EQ(again.id(), 1u);
}

TEST(AssetPool, LookupAndEraseOfUnknownIDsChangeNothing)
{
	AssetPool<int> pool{ U"Number" };
	pool.insertNullObject(std::make_unique<int>(0));
	const uint64 id = pool.add(std::make_unique<int>(42));
	EXPECT_EQ(id, 1u);
	EXPECT_EQ(pool.get(99), nullptr);
	// Erasing ID 0 leaves the null object in place: the size stays 2, the null object plus 42.
	// Only destroy() removes it as well.
	pool.erase(0);
	pool.erase(99);
	EXPECT_EQ(pool.size(), 2u);
	EXPECT_EQ(*pool.get(1), 42);
	pool.destroy();
	EXPECT_EQ(pool.size(), 0u);
}

TEST(AssetPool, ErasedObjectMayReleaseAnotherFromItsDestructor)
{
	// The destructor of one object erases another of the same pool; erase must not hold the lock meanwhile.
	struct Chained
	{
		AssetPool<Chained>* pool = nullptr;
		uint64 next = 0;
		~Chained()
		{
			if (pool && next)
			{
				pool->erase(next);
			}
		}
	};
	AssetPool<Chained> pool{ U"Chained" };
	// Its own `pool` stays null, so its destructor erases nothing and the chain ends here.
	const uint64 second = pool.add(std::make_unique<Chained>());
	auto chained = std::make_unique<Chained>();
	chained->pool = &pool;
	chained->next = second;
	const uint64 first = pool.add(std::move(chained));
	pool.erase(first);
	EXPECT_EQ(pool.size(), 0u);
}

TEST(AssetHandleDeathTest, HandleWithoutEngineReportsError200AndExits)
{
	ASSERT_FALSE(detail::EngineAvailable());
	// The statement runs in a child process, so neither the changed environment nor the exit
	// reaches this one; the predicate receives what the child wrote to stderr.
	EXPECT_EXIT(
		{
			::setenv("LANGUAGE", "", 1);
			::setenv("LC_ALL", "", 1);
			::setenv("LANG", "C", 1);
			const TestAsset asset;
		},
		::testing::ExitedWithCode(1), ::testing::Truly([](const std::string& err) {
			static const std::regex line{
				"(^|\n)[0-9]+: \\[error\\]   Error \\(E200\\) \\| Variables of type TestAsset "
				"must be initialized after the engine has started\\."
			};
			const std::size_t box =
				err.find("[message box] Velkor Engine: Error | E200\n\nVariables of type TestAsset");
			const std::size_t page =
				err.find("\nFor more information, see: https://troubleshooting.velkor.invalid/en-us/errors/e200.md\n");
			// Both npos tests are needed: with the box missing, `page < box` alone would still
			// hold, as npos is the largest value.
			return std::regex_search(err, line) && (page != std::string::npos) && (box != std::string::npos) &&
				(page < box);
		}));
}

namespace
{
	struct RendererHoldingAsset : CRenderer_Null
	{
		// Empty while the engine constructs its renderer; a plain member would create its handle
		// in the middle of that construction.
		std::optional<TestAsset> asset;
	};
}

TEST(AssetTeardown, HandleDroppedAfterItsOwnerSlotIsDeletedReleasesNothing)
{
	VelkorEngine::FactoryTable table = test::RecordingTable();
	test::AddTestAssets(table);
	test::Replace<IVelkorRenderer, RendererHoldingAsset>(table);
	auto engine = std::make_unique<VelkorEngine>(table);
	// The cast is valid only because Replace put this class into the table's renderer entry above.
	static_cast<RendererHoldingAsset*>(VELKOR_ENGINE(Renderer))->asset.emplace(8);

	// Slot 16 is deleted after slot 13: the owner is gone although the engine still counts as available.
	const int before = test::TestAssetComponent::TotalReleaseCalls.load();
	engine.reset();
	EXPECT_EQ(test::TestAssetComponent::TotalReleaseCalls.load(), before);
}
