/*
 * Pairs libcurl's global set-up with its clean-up: init does it once, and the destructor undoes it
 * only after a success.
 */
#include "engine/core/engine/CNetwork.hpp"
#include <curl/curl.h>
#include "engine/core/Error.hpp"

namespace vlk
{
	CNetwork::~CNetwork()
	{
		if (m_initialized)
		{
			curl_global_cleanup();
		}
	}

	void CNetwork::init()
	{
		if (m_initialized)
		{
			return;
		}
		if (curl_global_init(CURL_GLOBAL_ALL) != CURLE_OK)
		{
			throw EngineError{ U"curl_global_init() failed" };
		}
		m_initialized = true;
	}
}
