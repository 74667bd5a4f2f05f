#pragma once
#include <cstddef>
#include "engine/core/IVelkorComponent.hpp"

namespace vlk
{
	/// Screen capture component (engine slot 10): the operations the engine core calls.
	class IVelkorScreenCapture : public IVelkorComponent
	{
	public:
		static constexpr std::size_t EngineSlot = 10;

		virtual void init() = 0;
		virtual void update() = 0;
	};
}
