// velkor: internal
#pragma once
#include <cstddef>
#include "engine/core/component/IVelkorComponent.hpp"
#include "engine/input/PentabletState.hpp"

namespace vlk
{
	/// Pen tablet component (engine slot 29): opened on the first query, polled once a frame after that.
	class IVelkorPentablet : public IVelkorComponent
	{
	public:
		static constexpr std::size_t EngineSlot = ComponentSlot::Pentablet;

		virtual void init() = 0;
		virtual void update() = 0;
		/// Opens the tablet on the first call.
		[[nodiscard]] virtual bool isAvailable() = 0;
		/// Opens the tablet on the first call.
		[[nodiscard]] virtual const PentabletState& getState() = 0;
	};
}
