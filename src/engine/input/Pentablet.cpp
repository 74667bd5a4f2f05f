/*
 * Forwards pen queries to the tablet component, found anew at each call.
 */
#include "engine/input/Pentablet.hpp"
#include "engine/core/component/EngineComponents.hpp"
#include "engine/input/IVelkorPentablet.hpp"

namespace vlk::Pentablet
{
	namespace
	{
		[[nodiscard]] IVelkorPentablet* Component() noexcept
		{
			return detail::EngineComponent<IVelkorPentablet>();
		}
	}

	bool IsAvailable()
	{
		IVelkorPentablet* const pentablet = Component();
		return pentablet && pentablet->isAvailable();
	}

	const PentabletState& GetState()
	{
		// A static default state gives the returned reference something lasting to point to when
		// there is no component.
		static const PentabletState none;
		IVelkorPentablet* const pentablet = Component();
		return pentablet ? pentablet->getState() : none;
	}
}
