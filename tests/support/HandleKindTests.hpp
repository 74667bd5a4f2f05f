/*
 * Runs each test against an engine whose factory table has one slot, the kind's own, replaced by a
 * component that logs release calls. The tests make handles from bare IDs, then copy, assign, swap
 * or drop them and compare the log with what should have been released by then. The log is static,
 * so it can still be read once the engine is gone. SetUp empties it before building the next
 * engine. An engine must exist before a handle is constructed, as the last test shows by removing
 * it.
 */
#pragma once
// What every handle kind owned by a component must do, whatever the kind: a typed suite that a kind's tests
// instantiate with a description of the kind:
//
//     struct FontKind
//     {
//         using Handle = Font;
//         using Interface = IVelkorFont;
//         using Component = CFont_Headless;   // derived from to record the release calls
//         static constexpr const char* Name = "Font";
//     };
//     INSTANTIATE_TYPED_TEST_SUITE_P(Font, HandleKind, FontKind);   // inside namespace vlk::test
#include <gtest/gtest.h>
#include <memory>
#include <mutex>
#include <string>
#include <vector>
#include "engine/core/engine/AssetHandle.hpp"
#include "engine/core/engine/VelkorEngine.hpp"

namespace vlk::test
{
	template <class Kind>
	class HandleKind : public ::testing::Test
	{
	protected:
		using Handle = typename Kind::Handle;

		/// The kind's component, with every release call it receives recorded (also after the engine is gone).
		struct RecordingComponent : Kind::Component
		{
			// Only records: the base release is not called, because the tests invent their IDs and
			// no asset was loaded for them.
			void release(const uint64 id) override
			{
				std::lock_guard lock{ Mutex() };
				Released().push_back(id);
			}
		};

		// As a static of a class template, this exists once per Kind, and so does the list below;
		// suites for several kinds in one program do not mix their records.
		static std::mutex& Mutex()
		{
			static std::mutex mutex;
			return mutex;
		}

		static std::vector<uint64>& Released()
		{
			static std::vector<uint64> released;
			return released;
		}

		// Returns a copy made under the lock, so callers compare it without holding the mutex.
		// Released() itself does not lock.
		[[nodiscard]] static std::vector<uint64> ReleaseCalls()
		{
			std::lock_guard lock{ Mutex() };
			return Released();
		}

		static IVelkorComponent* Create() { return static_cast<typename Kind::Interface*>(new RecordingComponent); }

		void SetUp() override
		{
			{
				// The lock must end with this block: std::mutex is not recursive, so a release
				// call on this thread while the engine is being built would deadlock.
				std::lock_guard lock{ Mutex() };
				Released().clear();
			}
			VelkorEngine::FactoryTable table = detail::MakeFactoryTable(1);
			table[Kind::Interface::EngineSlot] = &Create;
			engine = std::make_unique<VelkorEngine>(table);
		}

		[[nodiscard]] static Handle WithID(const uint64 id) { return Handle{ detail::AssetIDTag{}, id }; }

		std::unique_ptr<VelkorEngine> engine;
	};

	TYPED_TEST_SUITE_P(HandleKind);

	TYPED_TEST_P(HandleKind, DefaultIsTheNullHandleAndReleasesNothing)
	{
		{
			const typename TestFixture::Handle empty;
			EXPECT_EQ(empty.id(), 0u);
			EXPECT_TRUE(empty.isEmpty());
			EXPECT_FALSE(static_cast<bool>(empty));
			EXPECT_TRUE(empty == TestFixture::WithID(0));
		}
		// Read after the block, when both the default handle and the temporary WithID(0) have been
		// destroyed.
		EXPECT_TRUE(TestFixture::ReleaseCalls().empty());
	}

	TYPED_TEST_P(HandleKind, CopiesShareTheIDAndTheLastOneReleasesIt)
	{
		auto first = std::make_unique<typename TestFixture::Handle>(TestFixture::WithID(5));
		auto copy = std::make_unique<typename TestFixture::Handle>(*first);
		EXPECT_FALSE(first->isEmpty());
		EXPECT_EQ(copy->id(), 5u);
		EXPECT_TRUE(*first == *copy);
		EXPECT_EQ(first->useCount(), 2);
		first.reset();
		EXPECT_TRUE(TestFixture::ReleaseCalls().empty());
		copy.reset();
		// Exactly one entry: a release per copy would have logged 5 twice.
		EXPECT_EQ(TestFixture::ReleaseCalls(), std::vector<uint64>{ 5 });
	}

	TYPED_TEST_P(HandleKind, ReleaseDropsOnlyThisShare)
	{
		typename TestFixture::Handle a = TestFixture::WithID(5);
		typename TestFixture::Handle b = a;
		a.release();
		EXPECT_TRUE(a.isEmpty());
		EXPECT_FALSE(a == b);
		EXPECT_TRUE(TestFixture::ReleaseCalls().empty());
		b.release();
		EXPECT_EQ(TestFixture::ReleaseCalls(), std::vector<uint64>{ 5 });
	}

	TYPED_TEST_P(HandleKind, AssignmentReleasesTheOldIDAndSwapReleasesNothing)
	{
		typename TestFixture::Handle a = TestFixture::WithID(3);
		typename TestFixture::Handle b = TestFixture::WithID(4);
		a.swap(b);
		EXPECT_EQ(a.id(), 4u);
		EXPECT_EQ(b.id(), 3u);
		EXPECT_TRUE(TestFixture::ReleaseCalls().empty());
		// After the swap a holds the only share of 4, so this assignment logs 4. ID 3 is now
		// shared by a and b and is not released before the check.
		a = b;
		EXPECT_TRUE(a == b);
		EXPECT_EQ(TestFixture::ReleaseCalls(), std::vector<uint64>{ 4 });
	}

	TYPED_TEST_P(HandleKind, HandleThatOutlivesTheEngineReleasesNothing)
	{
		auto late = std::make_unique<typename TestFixture::Handle>(TestFixture::WithID(9));
		this->engine.reset();
		late.reset();
		EXPECT_TRUE(TestFixture::ReleaseCalls().empty());
	}

	TYPED_TEST_P(HandleKind, WithoutAnEngineReportsErrorTwoHundredAndExits)
	{
		this->engine.reset();
		// The space after the name stops a longer type name with the same beginning from matching.
		const std::string pattern = std::string{ "E200.*Variables of type " } + TypeParam::Name + " ";
		EXPECT_EXIT({ const typename TestFixture::Handle handle; }, ::testing::ExitedWithCode(1), pattern);
	}

	// A new TYPED_TEST_P must be added to this list as well; GoogleTest checks the list against
	// the defined tests.
	REGISTER_TYPED_TEST_SUITE_P(HandleKind, DefaultIsTheNullHandleAndReleasesNothing,
		CopiesShareTheIDAndTheLastOneReleasesIt, ReleaseDropsOnlyThisShare,
		AssignmentReleasesTheOldIDAndSwapReleasesNothing, HandleThatOutlivesTheEngineReleasesNothing,
		WithoutAnEngineReportsErrorTwoHundredAndExits);
}
