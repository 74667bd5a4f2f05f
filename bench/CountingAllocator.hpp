#pragma once
// Counts the program's heap allocations by replacing the global operator new. Include it in exactly one source
// file of a benchmark program; read bench::Allocations() before and after the measured loop.
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace bench
{
	inline std::atomic<std::uint64_t> g_allocations{ 0 };

	/// Allocations since the start of the program.
	[[nodiscard]] inline std::uint64_t Allocations() noexcept
	{
		return g_allocations.load(std::memory_order_relaxed);
	}
}

// The replaced allocation functions below pair malloc with free; GCC cannot see that once they are inlined.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(const std::size_t size)
{
	bench::g_allocations.fetch_add(1, std::memory_order_relaxed);
	if (void* p = std::malloc(size ? size : 1))
	{
		return p;
	}
	throw std::bad_alloc{};
}

void operator delete(void* p) noexcept
{
	std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
	std::free(p);
}
