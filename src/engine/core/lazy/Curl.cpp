// libcurl is opened when the network component first starts it (before the engine's first transfer), not by the
// loader at start. A missing library makes the global start-up fail.
#include <curl/curl.h>
#include "engine/core/lazy/LazyLibraries.hpp"

namespace lazy = vlk::detail::lazy;

extern "C"
{
	CURLcode curl_global_init(long flags)
	{
		VELKOR_LAZY_FORWARD(lazy::CurlLibrary, curl_global_init, CURLE_FAILED_INIT, flags);
	}

	void curl_global_cleanup(void)
	{
		VELKOR_LAZY_RELEASE(lazy::CurlLibrary, curl_global_cleanup);
	}
}
