// velkor: internal
#pragma once
#include "engine/script/IVelkorScript.hpp"

namespace vlk
{
	/// Placeholder script host: accepts the engine core's calls and does nothing until the real one lands.
	class CScript : public IVelkorScript
	{
	public:
		void shutdown() override {}
	};
}
