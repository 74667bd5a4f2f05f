// velkor: internal
#pragma once
#include <atomic>
#include "engine/core/engine/IVelkorSystem.hpp"
#include "engine/core/Types.hpp"

namespace vlk
{
	class CSystem : public IVelkorSystem
	{
	public:
		/// Ends the regular-expression library and logs the termination lines.
		~CSystem() override;

		/// Start-up information, regular expressions, resources, profiler.
		void init() override;

		/// Second start-up stage, after the window exists: every remaining component's init in the fixed order.
		void init2();

		bool update() override;

		/// A device arrived or left; callable from the main thread.
		void onDeviceChange() noexcept;

	private:
		/// 0 after construction, 1 after init2, 2 once the first update has shown the window.
		int32 m_setupState = 0;

		std::atomic<uint8> m_deviceChanged{ 0 };

		bool m_terminationTriggered = false;

		/// Ends the frame loop for good; returns false, update's result.
		bool endLoop() noexcept;
	};
}
