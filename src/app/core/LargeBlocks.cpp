#include "app/core/LargeBlocks.hpp"
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace Tarnwick
{
	bool KeepLargeBlocksMapped()
	{
#if defined(__GLIBC__)
		// Setting the bound also stops it from moving.
		return mallopt(M_MMAP_THRESHOLD, 128 * 1024) == 1;
#else
		return false;
#endif
	}
}
