// velkor: internal
#pragma once
#include <cstddef>
#include <utility>
#include "engine/core/Types.hpp"
#include "engine/core/engine/IVelkorComponent.hpp"

namespace vlk
{
	class String;

	/// Text input component (engine slot 28): the operations the engine core and the text front ends call.
	class IVelkorTextInput : public IVelkorComponent
	{
	public:
		static constexpr std::size_t EngineSlot = 28;

		virtual void init() = 0;
		virtual void update() = 0;

		/// The characters typed in this frame, control characters included.
		[[nodiscard]] virtual const String& getRawInput() const = 0;

		/// This frame's composition; taking it tells the print overlay that the caller shows it.
		[[nodiscard]] virtual const String& getEditingText() = 0;

		/// The composition's cursor and target length in this frame.
		[[nodiscard]] virtual std::pair<int32, int32> getEditingCursor() const = 0;
	};
}
