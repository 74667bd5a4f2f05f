// velkor: internal
#pragma once
#include <array>
#include <atomic>
#include "engine/core/engine/IVelkorAssetMonitor.hpp"
#include "engine/core/Types.hpp"

namespace vlk
{
	class CAssetMonitor : public IVelkorAssetMonitor
	{
	public:
		/// Frames watched: element 0 is the current frame, element k the frame k frames ago.
		static constexpr std::size_t FrameCount = 30;

		bool update() override;

		void setWarningEnabled(bool enabled) override;

		void onAssetCreated() override;

		void onAssetReleased() override;

	private:
		bool m_warningEnabled = true;

		/// Rings of per-frame counts; the current frame's element is at m_current, the one k frames ago k places
		/// before it.
		std::array<std::atomic<int32>, FrameCount> m_created{};

		std::array<std::atomic<int32>, FrameCount> m_released{};

		std::atomic<uint32> m_current{ 0 };
	};
}
