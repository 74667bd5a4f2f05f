// Replaces the global operator new of the audio test program to record the largest single allocation while an
// AllocationProbe lives. Only sizes are recorded; the memory comes from malloc as usual.
#include <atomic>
#include <cstdlib>
#include <new>
#include "AudioTestSupport.hpp"

namespace
{
	// Process-wide state shared by every operator new below and by the probe, so only one
	// AllocationProbe should live at a time.
	std::atomic<bool> g_probing{ false };
	std::atomic<std::size_t> g_largest{ 0 };
	std::atomic<std::size_t> g_count{ 0 };

	void* Allocate(const std::size_t size)
	{
		if (g_probing.load(std::memory_order_relaxed))
		{
			g_count.fetch_add(1, std::memory_order_relaxed);
			std::size_t seen = g_largest.load(std::memory_order_relaxed);
			// A failed exchange reloads seen, so the loop ends once size is stored or another
			// thread has stored something as large: 64 followed by 16 leaves 64.
			while ((size > seen) && !g_largest.compare_exchange_weak(seen, size, std::memory_order_relaxed))
			{}
		}
		// malloc(0) may return null, which would be taken for exhaustion, so an empty request asks
		// for one byte.
		if (void* p = std::malloc(size ? size : 1))
		{
			return p;
		}
		throw std::bad_alloc{};
	}
}

void* operator new(const std::size_t size)
{
	return Allocate(size);
}

void* operator new[](const std::size_t size)
{
	return Allocate(size);
}

void* operator new(const std::size_t size, const std::nothrow_t&) noexcept
{
	// Allocate reports failure by throwing; out of a noexcept function that would terminate the
	// program.
	try
	{
		return Allocate(size);
	}
	catch (...)
	{
		return nullptr;
	}
}

void* operator new[](const std::size_t size, const std::nothrow_t&) noexcept
{
	try
	{
		return Allocate(size);
	}
	catch (...)
	{
		return nullptr;
	}
}

// Replaced together with operator new, because memory from malloc must go back through free.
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

namespace vlk::test
{
	AllocationProbe::AllocationProbe()
	{
		// The figures are zeroed before the flag is raised, so no allocation counted for this
		// probe is wiped.
		g_largest.store(0);
		g_count.store(0);
		g_probing.store(true);
	}

	AllocationProbe::~AllocationProbe()
	{
		g_probing.store(false);
	}

	std::size_t AllocationProbe::largest() const noexcept
	{
		return g_largest.load();
	}

	std::size_t AllocationProbe::count() const noexcept
	{
		return g_count.load();
	}
}
