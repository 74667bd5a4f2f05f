// velkor: internal
#pragma once
#include <cstddef>
#include "engine/core/Array.hpp"
#include "engine/core/Duration.hpp"
#include "engine/core/component/IVelkorComponent.hpp"
#include "engine/core/Types.hpp"
#include "engine/input/Input.hpp"

namespace vlk
{
	class String;

	/// One key event in the keyboard's history.
	struct KeyEvent
	{
		/// Milliseconds on the engine clock.
		uint64 time = 0;

		uint32 sequence = 0;

		/// Virtual-key code.
		uint8 code = 0;

		bool down = false;

		bool up = false;
	};

	/// Keyboard component (engine slot 33): one state per virtual-key code (codes 1, 2, 4, 5 and 6 are the mouse
	/// buttons), updated once per frame from the key-state table the main thread keeps.
	class IVelkorKeyboard : public IVelkorComponent
	{
	public:
		static constexpr std::size_t EngineSlot = ComponentSlot::Keyboard;

		virtual void init() = 0;

		virtual void update() = 0;

		[[nodiscard]] virtual bool down(uint8 code) const = 0;

		[[nodiscard]] virtual bool pressed(uint8 code) const = 0;

		[[nodiscard]] virtual bool up(uint8 code) const = 0;

		virtual void clearInput(uint8 code) = 0;

		[[nodiscard]] virtual bool cleared(uint8 code) const = 0;

		[[nodiscard]] virtual Duration pressedDuration(uint8 code) const = 0;

		[[nodiscard]] virtual const String& name(uint8 code) const = 0;

		/// This frame's held or released keys (codes 8-239).
		[[nodiscard]] virtual const Array<Input>& GetAllInputs() const = 0;

		/// A copy of the event history.
		[[nodiscard]] virtual Array<KeyEvent> getEvents() const = 0;

		// Main thread (the event translator).

		/// A key went down or up. `scancode` is the SDL scancode; a repeat changes nothing; a consumed event (the
		/// Alt+Enter that toggles full screen) moves the key table but stays out of the history.
		virtual void onKeyInput(int32 scancode, bool down, bool repeat, bool consumed) = 0;

		/// A mouse button went down or up, by its key code: 1 left, 2 right, 4 middle, 5 X1, 6 X2.
		virtual void onMouseButton(uint8 buttonKey, bool down) = 0;

		/// The window lost the focus: every key and button counts as released, since their ups may never arrive.
		virtual void onFocusLost() = 0;
	};
}
