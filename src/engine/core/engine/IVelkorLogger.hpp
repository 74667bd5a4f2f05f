// velkor: internal
#pragma once
#include <cstddef>
#include "engine/core/engine/EngineLog.hpp"
#include "engine/core/engine/IVelkorComponent.hpp"

namespace vlk
{
	/// Logger component (engine slot 45).
	class IVelkorLogger : public IVelkorComponent
	{
	public:
		static constexpr std::size_t EngineSlot = ComponentSlot::Logger;

		/// Writes one whole line; lines from several threads never interleave.
		virtual void write(LogSeverity level, StringView text) = 0;

		virtual void setEnabled(bool enabled) = 0;
	};
}
