// velkor: internal
#pragma once
#include <cstddef>
#include "engine/core/engine/IVelkorComponent.hpp"

namespace vlk
{
	class String;

	/// Print overlay component (engine slot 6): the operations the engine core calls.
	class IVelkorPrint : public IVelkorComponent
	{
	public:
		static constexpr std::size_t EngineSlot = 6;

		virtual void init() = 0;
		virtual void draw() = 0;

		/// The input method's composition to draw this frame (empty: none); called by the text input's update.
		virtual void setEditingText(const String&) {}
	};
}
