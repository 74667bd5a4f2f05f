#pragma once
#include <cstddef>
#include "engine/core/IVelkorComponent.hpp"

namespace vlk
{
	/// Shader component (engine slot 14): the operations the engine core calls.
	class IVelkorShader : public IVelkorComponent
	{
	public:
		static constexpr std::size_t EngineSlot = 14;

		virtual void init() = 0;
	};
}
