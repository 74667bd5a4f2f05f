// velkor: internal
#pragma once
#include <atomic>
#include "engine/core/component/IVelkorUserAction.hpp"
#include "engine/core/UserAction.hpp"

namespace vlk
{
	class CUserAction : public IVelkorUserAction
	{
	public:
		void setTerminationTriggers(uint32 triggers) override;

		[[nodiscard]] uint32 getTerminationTriggers() const override;

		[[nodiscard]] uint32 getUserActions() const override;

		void report(uint32 actions) override;

		bool takeTerminationRequest() override;

	private:
		/// Written by the main thread's window procedure and the engine thread's input updates.
		std::atomic<uint32> m_pending{ 0 };

		uint32 m_lastActions = 0;

		uint32 m_triggers = UserAction::Default;
	};
}
