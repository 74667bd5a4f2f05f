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
