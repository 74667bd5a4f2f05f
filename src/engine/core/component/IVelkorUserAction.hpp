// velkor: internal
#pragma once
#include <cstddef>
#include "engine/core/component/IVelkorComponent.hpp"
#include "engine/core/Types.hpp"

namespace vlk
{
	/// User-action component (engine slot 40).
	class IVelkorUserAction : public IVelkorComponent
	{
	public:
		static constexpr std::size_t EngineSlot = ComponentSlot::UserAction;

		virtual void setTerminationTriggers(uint32 triggers) = 0;

		[[nodiscard]] virtual uint32 getTerminationTriggers() const = 0;

		/// The actions taken by the last termination check.
		[[nodiscard]] virtual uint32 getUserActions() const = 0;

		/// Adds actions; callable from any thread.
		virtual void report(uint32 actions) = 0;

		/// Takes the pending actions; true (after logging the reason) when a trigger or the exit request fired.
		virtual bool takeTerminationRequest() = 0;
	};
}
