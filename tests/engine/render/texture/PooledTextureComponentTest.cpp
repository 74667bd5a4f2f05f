#include <gtest/gtest.h>
#include <memory>
#include <thread>
#include "engine/render/texture/PooledTextureComponent.hpp"

using namespace vlk;

namespace
{
	// Counts the destruction of every PooledObject, local copies included, so a test sets it to
	// zero just before the step it measures.
	int g_pooledObjectsDestroyed = 0;

	/// A back-end texture object that only says how it was made.
	struct PooledObject
	{
		Point madeSize{ 0, 0 };

		TextureFormat madeFormat = TextureFormat::Unknown;

		TextureDesc madeDesc = TextureDesc::Unmipped;

		bool depth = false;

		// The constants below leave this out and so count as initialised; only the test of dropped
		// objects turns it off.
		bool initialized = true;

		~PooledObject()
		{
			++g_pooledObjectsDestroyed;
			// A lookup that outlives the release would read these.
			madeSize = Point{ -1, -1 };
			madeFormat = TextureFormat::Unknown;
		}

		[[nodiscard]] bool isInitialized() const noexcept { return initialized; }

		[[nodiscard]] const Point& size() const noexcept { return madeSize; }

		[[nodiscard]] TextureFormat format() const noexcept { return madeFormat; }

		[[nodiscard]] TextureDesc textureDesc() const noexcept { return madeDesc; }

		[[nodiscard]] bool hasDepth() const noexcept { return depth; }
	};

	/// The shared part alone: the device operations do nothing.
	class PoolOnly : public PooledTextureComponent<PooledObject>
	{
	public:
		// Empties the pool itself, so a test may end with entries still held.
		~PoolOnly() override { destroyTextures(); }

		// The pool gets its own heap copy, so a release destroys that copy and leaves the constant
		// intact for later comparisons.
		TextureID make(const PooledObject& made) { return addTexture(std::make_unique<PooledObject>(made)); }

		bool makeNull(const PooledObject& made) { return insertNullTexture(std::make_unique<PooledObject>(made)); }

		void destroyAll() { destroyTextures(); }

		// Asks for the entry itself. The size and format queries cannot tell this, because an ID
		// that is not held gets the null texture's answer from them.
		[[nodiscard]] bool holds(const TextureID id) const { return (findHeld(id) != nullptr); }

		// No test calls the overrides from here on; entries reach the pool through make and
		// makeNull alone.
		void updateAsyncTextureLoad(std::size_t) override {}
		TextureID create(const Image&, const Array<Image>&, TextureDesc) override { return 0; }
		TextureID create(const Image&, TextureDesc) override { return 0; }
		TextureID createDynamic(const Point&, const ColorF&, const TextureFormat&, TextureDesc) override { return 0; }
		TextureID createDynamic(const Point&, const void*, uint32, const TextureFormat&, TextureDesc) override
		{
			return 0;
		}
		TextureID createRT(const Grid<Float4>&, bool, bool) override { return 0; }
		TextureID createRT(const Grid<Float2>&, bool, bool) override { return 0; }
		TextureID createRT(const Grid<float>&, bool, bool) override { return 0; }
		TextureID createRT(const Image&, bool, bool) override { return 0; }
		TextureID createRT(const Point&, const TextureFormat&, bool, bool) override { return 0; }
		TextureID createMSRT(const Point&, const TextureFormat&, bool, bool) override { return 0; }
		bool fill(TextureID, const void*, uint32, bool) override { return false; }
		bool fill(TextureID, const ColorF&, bool) override { return false; }
		bool fillRegion(TextureID, const void*, uint32, const Rect&, bool) override { return false; }
		bool fillRegion(TextureID, const ColorF&, const Rect&) override { return false; }
		void clearRT(TextureID, const ColorF&) override {}
		void generateMips(TextureID) override {}
		void readRT(TextureID, Grid<Float4>&) override {}
		void readRT(TextureID, Grid<Float2>&) override {}
		void readRT(TextureID, Grid<float>&) override {}
		void readRT(TextureID, Image&) override {}
		void resolveMSRT(TextureID) override {}
		void init() override {}
	};

	// Differs from PooledDepthTarget in size, format, desc and depth, so an answer taken from the
	// wrong object fails in each of the four queries.
	const PooledObject PooledNull{ Point{ 16, 16 }, TextureFormat::R8G8B8A8_Unorm, TextureDesc::Mipped, false };

	const PooledObject PooledDepthTarget{ Point{ 4, 2 }, TextureFormat::R32_Float, TextureDesc::UnmippedSRGB, true };

	const PooledObject PooledPlain{ Point{ 8, 3 }, TextureFormat::R8G8B8A8_Unorm, TextureDesc::Unmipped, false };
}

TEST(PooledTextureComponent, BeforeTheNullTextureEveryIDAnswersEmpty)
{
	PoolOnly textures;
	EXPECT_EQ(textures.getTextureCount(), 0u);
	// With no null texture to fall back on, ID 0 and an ID never issued must both give the fixed
	// empty values.
	for (const TextureID id : { TextureID{ 0 }, TextureID{ 7 } })
	{
		EXPECT_EQ(textures.getSize(id), (Point{ 0, 0 })) << id;
		EXPECT_EQ(textures.getFormat(id), TextureFormat::Unknown) << id;
		EXPECT_EQ(textures.getDesc(id), TextureDesc::Unmipped) << id;
		EXPECT_FALSE(textures.hasDepth(id)) << id;
	}
}

TEST(PooledTextureComponent, HeldIDsAnswerForTheirObjectAndOthersAsIDZero)
{
	PoolOnly textures;
	ASSERT_TRUE(textures.makeNull(PooledNull));
	const TextureID id = textures.make(PooledDepthTarget);
	// A zero here would make the first case below ask about the null texture instead of the new
	// one.
	ASSERT_NE(id, 0u);
	EXPECT_EQ(textures.getTextureCount(), 2u);

	struct Case
	{
		TextureID id;
		// Refers to the namespace constants, which outlive the loop, so no PooledObject is copied
		// for a case.
		const PooledObject& answer;
	};
	for (const Case& c : { Case{ id, PooledDepthTarget }, Case{ 0, PooledNull }, Case{ id + 1, PooledNull } })
	{
		EXPECT_EQ(textures.getSize(c.id), c.answer.madeSize) << c.id;
		EXPECT_EQ(textures.getFormat(c.id), c.answer.madeFormat) << c.id;
		EXPECT_EQ(textures.getDesc(c.id), c.answer.madeDesc) << c.id;
		EXPECT_EQ(textures.hasDepth(c.id), c.answer.depth) << c.id;
	}
	// Neither the queries nor the release of an ID never issued add an entry.
	textures.release(id + 1);
	// ID 0 is issued, yet releasing it changes nothing: the count stays at 2, the null texture and
	// the depth target.
	textures.release(0);
	EXPECT_EQ(textures.getTextureCount(), 2u);
	EXPECT_FALSE(textures.holds(id + 1));
}

TEST(PooledTextureComponent, ObjectsNotInitialisedAreDropped)
{
	PoolOnly textures;
	PooledObject broken = PooledDepthTarget;
	broken.initialized = false;
	// Reset after the local copy is made. That copy dies only at the end of the test, so the 2
	// expected below are the two objects handed to the pool.
	g_pooledObjectsDestroyed = 0;
	EXPECT_FALSE(textures.makeNull(broken));
	// A refused object gives 0, the same value as the null texture's ID, so a caller sees an empty
	// handle.
	EXPECT_EQ(textures.make(broken), 0u);
	EXPECT_EQ(g_pooledObjectsDestroyed, 2);
	EXPECT_EQ(textures.getTextureCount(), 0u);
}

TEST(PooledTextureComponent, AReleaseEndsTheKeptLookup)
{
	PoolOnly textures;
	ASSERT_TRUE(textures.makeNull(PooledNull));
	const TextureID id = textures.make(PooledDepthTarget);
	// Twice on the owner thread: the second answer comes from the kept lookup.
	EXPECT_EQ(textures.getSize(id), PooledDepthTarget.madeSize);
	EXPECT_EQ(textures.getSize(id), PooledDepthTarget.madeSize);
	g_pooledObjectsDestroyed = 0;
	textures.release(id);
	EXPECT_EQ(g_pooledObjectsDestroyed, 1);
	// The answer must be the null texture's 16 x 16, neither the released 4 x 2 nor the -1 x -1
	// written by the destructor.
	EXPECT_EQ(textures.getSize(id), PooledNull.madeSize);
	EXPECT_FALSE(textures.holds(id));
	EXPECT_EQ(textures.getTextureCount(), 1u);
}

TEST(PooledTextureComponent, OtherThreadsFindWhatTheOwnerFinds)
{
	PoolOnly textures;
	ASSERT_TRUE(textures.makeNull(PooledNull));
	const TextureID first = textures.make(PooledDepthTarget);
	const TextureID second = textures.make(PooledPlain);
	// The owner asks first, so that it has a lookup of this ID to lose when the other thread
	// releases it.
	EXPECT_EQ(textures.getSize(first), PooledDepthTarget.madeSize);
	Point seen{ 0, 0 };
	// Starts as true, so the check below passes only if the thread really stored its result.
	bool held = true;
	std::thread other{ [&] {
		seen = textures.getSize(second);
		textures.release(first);
		held = textures.holds(first);
	} };
	// The join must come before seen and held are read, since the other thread writes both without
	// a lock.
	other.join();
	EXPECT_EQ(seen, PooledPlain.madeSize);
	EXPECT_FALSE(held);
	// The owner's kept lookup of the first ID went with the other thread's release.
	EXPECT_EQ(textures.getSize(first), PooledNull.madeSize);
}

TEST(PooledTextureComponent, DestroyingTakesTheNullTextureToo)
{
	PoolOnly textures;
	ASSERT_TRUE(textures.makeNull(PooledNull));
	(void)textures.make(PooledDepthTarget);
	g_pooledObjectsDestroyed = 0;
	textures.destroyAll();
	// Two objects: the depth target and the null texture, which a release by ID would have left in
	// place.
	EXPECT_EQ(g_pooledObjectsDestroyed, 2);
	EXPECT_EQ(textures.getTextureCount(), 0u);
	// Without the null texture the answer is 0 x 0 again, as in a pool that never had one.
	EXPECT_EQ(textures.getSize(0), (Point{ 0, 0 }));
}
