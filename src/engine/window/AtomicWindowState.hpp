// velkor: internal
#pragma once
#include <atomic>
#include "engine/window/WindowState.hpp"

namespace vlk::detail
{
	/// A rectangle that one thread writes and any thread reads whole: a sequence counter around four atomics.
	class AtomicRect
	{
	public:
		/// Only one thread (the main thread) writes.
		void store(const Rect& rect) noexcept;

		[[nodiscard]] Rect load() const noexcept;

	private:
		std::atomic<uint32> m_sequence{ 0 };

		std::atomic<int32> m_x{ 0 };
		std::atomic<int32> m_y{ 0 };
		std::atomic<int32> m_w{ 0 };
		std::atomic<int32> m_h{ 0 };
	};

	/// The window state shared by the main thread (which writes it while it handles window events and window calls)
	/// and the engine thread (which reads it at any time). Every field is atomic on its own; snapshot() copies them
	/// field by field.
	struct AtomicWindowState
	{
		std::atomic<Point> virtualSize{ Point{ 800, 600 } };
		std::atomic<Point> frameBufferSize{ Point{ 800, 600 } };
		std::atomic<Point> minFrameBufferSize{ Point{ 1, 1 } };
		std::atomic<double> scaling{ 1.0 };
		AtomicRect bounds;
		std::atomic<WindowStyle> style{ WindowStyle::Fixed };
		std::atomic<Point> border{ Point{ 0, 0 } };
		std::atomic<int32> titleBarHeight{ 0 };
		std::atomic<bool> fullscreen{ false };
		std::atomic<bool> minimized{ false };
		std::atomic<bool> maximized{ false };
		std::atomic<bool> focused{ true };
		std::atomic<bool> sizeMove{ false };

		[[nodiscard]] WindowState snapshot() const noexcept;
	};
}
