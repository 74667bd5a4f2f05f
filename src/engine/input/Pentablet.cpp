#include "engine/input/Pentablet.hpp"
#include "engine/core/engine/VelkorEngine.hpp"
#include "engine/input/IVelkorPentablet.hpp"

namespace vlk::Pentablet
{
	namespace
	{
		[[nodiscard]] IVelkorPentablet* Component() noexcept
		{
			const VelkorEngine* engine = detail::g_engine.load(std::memory_order_acquire);
			return engine ? engine->get<IVelkorPentablet>() : nullptr;
		}
	}

	bool IsAvailable()
	{
		IVelkorPentablet* const pentablet = Component();
		return pentablet && pentablet->isAvailable();
	}

	const PentabletState& GetState()
	{
		static const PentabletState none;
		IVelkorPentablet* const pentablet = Component();
		return pentablet ? pentablet->getState() : none;
	}
}
