// Large blocks stay in mappings of their own once the program asks, also after a larger block was freed.
#include <gtest/gtest.h>
#include <cstdlib>
#include <cstring>
#include "app/core/LargeBlocks.hpp"
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace
{
#if defined(__GLIBC__)
	/// Whether a block of `size` bytes, written and freed, came from a mapping of its own.
	bool Mapped(const std::size_t size)
	{
		const std::size_t before = mallinfo2().hblkhd;
		void* block = std::malloc(size);
		std::memset(block, 1, size);
		// Kept: the compiler may otherwise drop a block that nothing reads.
		__asm__ volatile("" : : "r"(block) : "memory");
		const bool mapped = (mallinfo2().hblkhd >= before + size);
		std::free(block);
		return mapped;
	}

	/// A size no free space of the heaps holds, so that the C library must either grow a heap or map it.
	std::size_t PastTheFreeSpace()
	{
		return mallinfo2().fordblks + (1u << 20);
	}
#endif
}

TEST(LargeBlocks, StayMappedAfterALargerBlockIsFreed)
{
#if defined(__GLIBC__)
	// glibc's bound moves no further than 32 MiB; the checks need blocks below it.
	if (PastTheFreeSpace() > (12u << 20))
	{
		GTEST_SKIP() << "the heaps hold too much free space for the check";
	}
	// The C library's own rule first: after a larger block was freed, the next one grows the heap.
	const std::size_t first = PastTheFreeSpace();
	static_cast<void>(Mapped(first + (8u << 20)));
	EXPECT_FALSE(Mapped(PastTheFreeSpace())) << "the bound did not move";

	ASSERT_TRUE(Tarnwick::KeepLargeBlocksMapped());
	EXPECT_TRUE(Mapped(PastTheFreeSpace()));
	static_cast<void>(Mapped(PastTheFreeSpace() + (8u << 20)));
	EXPECT_TRUE(Mapped(PastTheFreeSpace())) << "a larger block freed moved the bound again";
#else
	EXPECT_FALSE(Tarnwick::KeepLargeBlocksMapped());
#endif
}
