// A library opened on first use: once whichever thread asks first, a failure reported once, and the stand-in
// functions' forwarding and fallbacks.
#include <gtest/gtest.h>
#include <atomic>
#include <iterator>
#include <thread>
#include <vector>
#include "engine/core/DLL.hpp"
#include "engine/core/lazy/LazyLibrary.hpp"
#include "support/LogCapture.hpp"

// C linkage keeps the names unmangled, as in a C library's header, and equal to the names in the
// export table.
extern "C"
{
	int velkor_lazy_probe_add(int a, int b);
	void velkor_lazy_probe_release(int* counter);
	int velkor_lazy_gone_add(int a, int b);
}

namespace vlk::test
{
	namespace
	{
		// The sum of the arguments used in the tests is never -1, so a result tells whether the
		// call was forwarded or fell back.
		int RealAdd(const int a, const int b)
		{
			return a + b;
		}

		// Counts its calls through the pointer, which lets a test see whether a release reached
		// the library.
		void RealRelease(int* counter)
		{
			++*counter;
		}

		// Plays the library's symbol table: a lookup goes by these names, and one that is not
		// listed gives null.
		const DLL::BuiltinExport ProbeExports[] = {
			{ "velkor_lazy_probe_add", reinterpret_cast<void*>(&RealAdd) },
			{ "velkor_lazy_probe_release", reinterpret_cast<void*>(&RealRelease) },
		};

		// The stand-ins below forward into this library, which the tests register as a built-in module.
		constinit detail::LazyLibrary Probe{ "libvelkor-lazy-probe.so.1", U"Probe" };

		// Registered absent by the test that calls into it.
		constinit detail::LazyLibrary Gone{ "libvelkor-lazy-gone.so.1", U"Gone feature" };

		// Counts the error lines for one library only, by its soname in backquotes, so lines about
		// other libraries do not disturb the result.
		[[nodiscard]] size_t NotAvailableLines(const LogCapture& log, const StringView soname)
		{
			size_t count = 0;
			for (const LogCapture::Line& line : log.lines())
			{
				if ((line.severity == LogSeverity::Error) && line.text.starts_with(U"✖ ") &&
					line.text.includes(String{ U"`" } + soname + U"` could not be loaded"))
				{
					++count;
				}
			}
			return count;
		}
	}
}

extern "C"
{
	int velkor_lazy_probe_add(int a, int b)
	{
		// The -1 is what the caller gets when the library cannot be opened.
		VELKOR_LAZY_FORWARD(vlk::test::Probe, velkor_lazy_probe_add, -1, a, b);
	}

	void velkor_lazy_probe_release(int* counter)
	{
		// A release has no fallback value. While the library is not loaded it does nothing and,
		// unlike the forwarding call above, does not open it.
		VELKOR_LAZY_RELEASE(vlk::test::Probe, velkor_lazy_probe_release, counter);
	}

	int velkor_lazy_gone_add(int a, int b)
	{
		VELKOR_LAZY_FORWARD(vlk::test::Gone, velkor_lazy_gone_add, -1, a, b);
	}
}

namespace vlk::test
{
	TEST(LazyLibrary, OpensOnTheFirstCallOnlyAndForwardsThere)
	{
		// Has to precede the first forwarded call, since that call opens Probe.
		DLL::RegisterBuiltinModule(U"libvelkor-lazy-probe.so.1", ProbeExports, std::size(ProbeExports));
		// A release before anything was opened must not open the library: nothing of it can exist yet.
		int released = 0;
		velkor_lazy_probe_release(&released);
		EXPECT_EQ(released, 0);
		EXPECT_FALSE(Probe.isLoaded());

		// This call opens the library and is forwarded in the same step: RealAdd gives 2 + 3 = 5,
		// where the fallback would give -1.
		EXPECT_EQ(velkor_lazy_probe_add(2, 3), 5);
		EXPECT_TRUE(Probe.isLoaded());
		velkor_lazy_probe_release(&released);
		EXPECT_EQ(released, 1);
		// The library is loaded here, so the null comes from the unknown name and not from a
		// failed opening.
		EXPECT_EQ(Probe.function("missing_function"), nullptr);
	}

	TEST(LazyLibrary, TheFirstCallersOnManyThreadsShareOneOpening)
	{
		const DLL::BuiltinExport exports[] = { { "velkor_lazy_probe_add", reinterpret_cast<void*>(&RealAdd) } };
		DLL::RegisterBuiltinModule(U"libvelkor-lazy-many.so.1", exports, std::size(exports));
		// A local library with a soname of its own starts unopened, whichever tests ran before.
		detail::LazyLibrary library{ "libvelkor-lazy-many.so.1", U"Many" };
		std::atomic<bool> go{ false };
		// Sized before the threads start, so the elements never move. Each thread writes its own
		// element, which needs no lock.
		std::vector<void*> found(8, nullptr);
		std::vector<std::thread> threads;
		for (void*& slot : found)
		{
			threads.emplace_back([&] {
				// The threads wait here so that their first requests come as close together as
				// possible. One that starts late finds the flag already set and goes straight on.
				while (!go.load())
				{}
				slot = library.function("velkor_lazy_probe_add");
			});
		}
		go.store(true);
		for (std::thread& thread : threads)
		{
			// All threads must have ended before the results are read.
			thread.join();
		}
		for (void* function : found)
		{
			EXPECT_EQ(function, reinterpret_cast<void*>(&RealAdd));
		}
	}

	TEST(LazyLibrary, AMissingLibraryIsReportedOnceAndEveryCallFallsBack)
	{
		DLL::RegisterAbsentModule(U"libvelkor-lazy-absent.so.1");
		detail::LazyLibrary library{ "libvelkor-lazy-absent.so.1", U"Absent feature" };
		// Capturing starts before the threads do, because whichever asks first causes the only
		// line.
		LogCapture log;
		std::vector<std::thread> threads;
		for (int i = 0; i < 4; ++i)
		{
			threads.emplace_back([&library] { EXPECT_FALSE(library.load()); });
		}
		for (std::thread& thread : threads)
		{
			thread.join();
		}
		// A fifth request after the four failed loads: it gets null and adds no line, so the count
		// below stays at 1.
		EXPECT_EQ(library.function("velkor_lazy_probe_add"), nullptr);
		EXPECT_FALSE(library.isLoaded());
		EXPECT_EQ(NotAvailableLines(log, U"libvelkor-lazy-absent.so.1"), 1u);
		EXPECT_TRUE(log.contains(LogSeverity::Error,
			U"✖ Absent feature is not available: `libvelkor-lazy-absent.so.1` could not be loaded"));
	}

	TEST(LazyLibrary, AStandInForAMissingLibraryGivesItsFallback)
	{
		DLL::RegisterAbsentModule(U"libvelkor-lazy-gone.so.1");
		LogCapture log;
		EXPECT_EQ(velkor_lazy_gone_add(2, 3), -1);
		// The second call falls back like the first, but the log still holds one line.
		EXPECT_EQ(velkor_lazy_gone_add(4, 5), -1);
		EXPECT_EQ(NotAvailableLines(log, U"libvelkor-lazy-gone.so.1"), 1u);
	}
}
