// velkor: internal
#pragma once
#include "engine/core/engine/IVelkorNetwork.hpp"

namespace vlk
{
	// A failed init leaves the flag false, so init may be called again and the destructor skips
	// the clean-up.
	class CNetwork : public IVelkorNetwork
	{
	public:
		~CNetwork() override;

		/// Throws EngineError "curl_global_init() failed".
		void init() override;

		[[nodiscard]] bool isInitialized() const noexcept { return m_initialized; }

	private:
		bool m_initialized = false;
	};
}
