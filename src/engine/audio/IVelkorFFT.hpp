// velkor: internal
#pragma once
#include <cstddef>
#include "engine/core/component/IVelkorComponent.hpp"

namespace vlk
{
	/// FFT component (engine slot 19): the operations the engine core calls.
	class IVelkorFFT : public IVelkorComponent
	{
	public:
		static constexpr std::size_t EngineSlot = ComponentSlot::FFT;

		virtual void init() = 0;
	};
}
