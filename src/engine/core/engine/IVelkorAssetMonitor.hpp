// velkor: internal
#pragma once
#include <cstddef>
#include "engine/core/engine/IVelkorComponent.hpp"

namespace vlk
{
	/// Asset monitor component (engine slot 41): counts asset creations and releases per frame.
	class IVelkorAssetMonitor : public IVelkorComponent
	{
	public:
		static constexpr std::size_t EngineSlot = ComponentSlot::AssetMonitor;

		/// False when assets were created and released in each of the last 30 frames (after warning 100).
		virtual bool update() = 0;

		virtual void setWarningEnabled(bool enabled) = 0;

		/// Callable from any thread.
		virtual void onAssetCreated() = 0;

		/// Callable from any thread.
		virtual void onAssetReleased() = 0;
	};
}
