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

		/// Finishes up to maxUpdate texture creations that other threads queued, on the device's thread only;
		/// SIZE_MAX abandons every queued request.
		virtual void updateAsyncTextureLoad(std::size_t maxUpdate) = 0;

		virtual void init() = 0;
		virtual std::size_t getTextureCount() const = 0;
	};
}
