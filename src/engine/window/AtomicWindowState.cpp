/*
 * Publishes window state from one writing thread to its readers without a lock. A rectangle's
 * coordinates sit behind a counter that is odd during a write, and a reader retries until it finds
 * the same even value before and after its copy. A snapshot loads its fields one after another, so
 * they may come from different moments, while its bounds come from a single store.
 */
#include "engine/window/AtomicWindowState.hpp"

namespace vlk::detail
{
	static_assert(std::atomic<Point>::is_always_lock_free, "Point must be a lock-free atomic");

	void AtomicRect::store(const Rect& rect) noexcept
	{
		const uint32 sequence = m_sequence.load(std::memory_order_relaxed);
		m_sequence.store(sequence + 1, std::memory_order_relaxed);
		// Orders the odd counter before the coordinates, so a reader that saw a new coordinate
		// also finds the counter changed.
		std::atomic_thread_fence(std::memory_order_release);
		m_x.store(rect.x, std::memory_order_relaxed);
		m_y.store(rect.y, std::memory_order_relaxed);
		m_w.store(rect.w, std::memory_order_relaxed);
		m_h.store(rect.h, std::memory_order_relaxed);
		// From 4 the counter goes to 5, then 6; acquiring 6 makes these coordinates visible.
		m_sequence.store(sequence + 2, std::memory_order_release);
	}

	Rect AtomicRect::load() const noexcept
	{
		for (;;)
		{
			const uint32 before = m_sequence.load(std::memory_order_acquire);
			const Rect rect{ m_x.load(std::memory_order_relaxed), m_y.load(std::memory_order_relaxed),
				m_w.load(std::memory_order_relaxed), m_h.load(std::memory_order_relaxed) };
			// Keeps the coordinate loads ahead of the second counter read, which otherwise could
			// miss a write.
			std::atomic_thread_fence(std::memory_order_acquire);
			if (((before & 1u) == 0) && (m_sequence.load(std::memory_order_relaxed) == before))
			{
				return rect;
			}
		}
	}

	WindowState AtomicWindowState::snapshot() const noexcept
	{
		WindowState state;
		state.virtualSize = virtualSize.load(std::memory_order_acquire);
		state.frameBufferSize = frameBufferSize.load(std::memory_order_acquire);
		state.minFrameBufferSize = minFrameBufferSize.load(std::memory_order_acquire);
		state.scaling = scaling.load(std::memory_order_acquire);
		state.bounds = bounds.load();
		state.style = style.load(std::memory_order_acquire);
		state.border = border.load(std::memory_order_acquire);
		state.titleBarHeight = titleBarHeight.load(std::memory_order_acquire);
		state.fullscreen = fullscreen.load(std::memory_order_acquire);
		state.minimized = minimized.load(std::memory_order_acquire);
		state.maximized = maximized.load(std::memory_order_acquire);
		state.focused = focused.load(std::memory_order_acquire);
		state.sizeMove = sizeMove.load(std::memory_order_acquire);
		return state;
	}
}
