#pragma once
#include <cstddef>
#include "engine/core/IVelkorComponent.hpp"

namespace vlk
{
	/// Texture component (engine slot 15): the operations the engine core calls.
	class IVelkorTexture : public IVelkorComponent
	{
	public:
		static constexpr std::size_t EngineSlot = 15;

		virtual void init() = 0;
		virtual std::size_t getTextureCount() const = 0;
	};
}
