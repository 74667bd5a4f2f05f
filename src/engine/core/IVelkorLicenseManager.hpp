#pragma once
#include <cstddef>
#include "engine/core/IVelkorComponent.hpp"

namespace vlk
{
	/// Licence-notice component (engine slot 46): the operations the engine core calls.
	class IVelkorLicenseManager : public IVelkorComponent
	{
	public:
		static constexpr std::size_t EngineSlot = 46;

		virtual void update() = 0;
	};
}
