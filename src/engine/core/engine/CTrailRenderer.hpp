// velkor: internal
#pragma once
#include "engine/core/engine/IVelkorTrailRenderer.hpp"

namespace vlk
{
	/// Placeholder trail renderer: accepts the engine core's calls and does nothing until the real one lands.
	class CTrailRenderer : public IVelkorTrailRenderer
	{};
}
