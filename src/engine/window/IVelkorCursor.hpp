#pragma once
#include <cstddef>
#include "engine/core/IVelkorComponent.hpp"
#include "engine/geometry2d/Vector2D.hpp"

namespace vlk
{
	/// Cursor component (engine slot 34): the operations the engine core calls.
	class IVelkorCursor : public IVelkorComponent
	{
	public:
		static constexpr std::size_t EngineSlot = 34;

		virtual void init() = 0;
		virtual void update() = 0;

		/// Main thread: the pointer moved to a client position in pixels.
		virtual void onMouseMove(const Point& /*clientPos*/) {}

		/// Main thread, after each pass of events: applies the cursor shape chosen for this frame.
		virtual void applyCursor() {}

		/// Main thread, after each pass of events: publish the pointer position under the component's lock.
		virtual void publishMainThreadState() {}
	};
}
