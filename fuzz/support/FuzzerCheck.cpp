#include <cstdio>
#include <cstdlib>
#include "FuzzTarget.hpp"

namespace vlk::fuzz
{
	bool RegisterTarget(const char*, TargetFunction)
	{
		return true;
	}

	void ReportBrokenCheck(const char* condition, const char* file, const int line)
	{
		std::fprintf(stderr, "%s:%d: check failed: %s\n", file, line, condition);
		std::abort();
	}
}

// The fuzz build's checks are recoverable so that the sanitizer suite's third-party suppressions apply here too;
// everything else still stops the run. UBSAN_OPTIONS from the environment adds to these.
extern "C" const char* __ubsan_default_options()
{
	return "halt_on_error=1:print_stacktrace=1:suppressions=" VELKOR_UBSAN_SUPPRESSIONS;
}

extern "C" const char* __asan_default_options()
{
	return "suppressions=" VELKOR_ASAN_SUPPRESSIONS;
}
