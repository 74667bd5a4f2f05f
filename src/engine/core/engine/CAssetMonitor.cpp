#include "engine/core/engine/CAssetMonitor.hpp"
#include <algorithm>
#include "engine/core/engine/Troubleshooting.hpp"

namespace vlk
{
	namespace
	{
		[[nodiscard]] bool AllPositive(const std::array<std::atomic<int32>, CAssetMonitor::FrameCount>& ring) noexcept
		{
			return std::all_of(ring.begin(), ring.end(),
				[](const std::atomic<int32>& count) { return count.load(std::memory_order_relaxed) > 0; });
		}
	}

	bool CAssetMonitor::update()
	{
		if (m_warningEnabled && AllPositive(m_created) && AllPositive(m_released))
		{
			detail::ReportTroubleshootingWarning(100, U"");
			return false;
		}

		// The oldest frame's element becomes the new current frame. It is cleared before it is published, so a
		// count from another thread lands either in the frame just finished or in the new one, never lost.
		const uint32 next = (m_current.load(std::memory_order_relaxed) + 1) % FrameCount;
		m_created[next].store(0, std::memory_order_relaxed);
		m_released[next].store(0, std::memory_order_relaxed);
		m_current.store(next, std::memory_order_release);
		return true;
	}

	void CAssetMonitor::setWarningEnabled(const bool enabled)
	{
		m_warningEnabled = enabled;
	}

	void CAssetMonitor::onAssetCreated()
	{
		m_created[m_current.load(std::memory_order_acquire)].fetch_add(1, std::memory_order_relaxed);
	}

	void CAssetMonitor::onAssetReleased()
	{
		m_released[m_current.load(std::memory_order_acquire)].fetch_add(1, std::memory_order_relaxed);
	}
}
