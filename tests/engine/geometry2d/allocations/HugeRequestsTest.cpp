// Requests for more points than memory can hold are refused before anything large is allocated: this program
// replaces the global operator new to see the largest single request made while each call runs.
#include <gtest/gtest.h>
#include <atomic>
#include <cstdlib>
#include <new>
#include <stdexcept>
#include "engine/geometry2d/LineString.hpp"

namespace
{
	std::atomic<std::size_t> g_largest{ 0 };

	void Record(const std::size_t size) noexcept
	{
		std::size_t seen = g_largest.load(std::memory_order_relaxed);
		while ((size > seen) && !g_largest.compare_exchange_weak(seen, size, std::memory_order_relaxed))
		{}
	}
}

// The replaced allocation functions pair malloc with free; GCC cannot see that once they are inlined.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(const std::size_t size)
{
	Record(size);
	if (void* p = std::malloc(size ? size : 1))
	{
		return p;
	}
	throw std::bad_alloc{};
}

void* operator new[](const std::size_t size)
{
	return operator new(size);
}

void* operator new(const std::size_t size, const std::nothrow_t&) noexcept
{
	Record(size);
	return std::malloc(size ? size : 1);
}

void* operator new[](const std::size_t size, const std::nothrow_t&) noexcept
{
	return operator new(size, std::nothrow);
}

void operator delete(void* p) noexcept
{
	std::free(p);
}

void operator delete[](void* p) noexcept
{
	std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
	std::free(p);
}

void operator delete[](void* p, std::size_t) noexcept
{
	std::free(p);
}

TEST(HugeRequests, AreRefusedWithoutALargeAllocation)
{
	using vlk::CloseRing;
	using vlk::LineString;
	using vlk::Vec2;
	constexpr std::size_t MiB = 1024 * 1024;
	// The counter works: a real request of 2 MiB is seen. ThreadSanitizer's run time answers operator new itself, so
	// that under it this program's replacement never runs and there is nothing to watch.
	g_largest = 0;
	auto* const block = new char[2 * MiB];
	delete[] block;
#if defined(__SANITIZE_THREAD__) || defined(__SANITIZE_ADDRESS__)
	if (g_largest.load() == 0)
	{
		GTEST_SKIP() << "the sanitizer's run time takes the allocations: this program's operator new is not called";
	}
#endif
	ASSERT_GE(g_largest.load(), 2 * MiB);
	const LineString ten{ Vec2{ 0, 0 }, Vec2{ 10, 0 } };
	const LineString two{ Vec2{ 0, 0 }, Vec2{ 1, 1 } };
	struct Case
	{
		const char* what;
		void (*call)(const LineString&, const LineString&);
	};
	const Case cases[] = {
		{ "densified(1e-300)", [](const LineString& t, const LineString&) { (void)t.densified(1e-300); } },
		{ "densified(1e-300), closed",
			[](const LineString& t, const LineString&) { (void)t.densified(1e-300, CloseRing::Yes); } },
		{ "catmullRom(2e9)", [](const LineString&, const LineString& w) { (void)w.catmullRom(2'000'000'000); } },
		{ "catmullRom(9e6), closed",
			[](const LineString&, const LineString& w) { (void)w.catmullRom(CloseRing::Yes, 9'000'000); } },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.what);
		g_largest = 0;
		EXPECT_THROW(c.call(ten, two), std::length_error);
		EXPECT_LE(g_largest.load(), MiB);
	}
}
