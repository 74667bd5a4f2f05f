#include <cstdlib>

namespace
{
	// These tests never wait for a user, also when started by hand outside CTest.
	const bool g_nonInteractive = (::setenv("VELKOR_NONINTERACTIVE", "1", 1) == 0);
}
