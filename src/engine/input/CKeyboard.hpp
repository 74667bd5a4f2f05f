// velkor: internal
#pragma once
#include <array>
#include <mutex>
#include "engine/input/IVelkorKeyboard.hpp"
#include "engine/input/InputState.hpp"
#include "engine/text/String.hpp"

namespace vlk
{
	/// The keyboard over the main thread's key-state table: the translator sets the table from every key and
	/// mouse-button event, and `update` copies it once per frame into the key states.
	class CKeyboard : public IVelkorKeyboard
	{
	public:
		/// History records kept at each update.
		static constexpr std::size_t MaxEvents = 100;

		CKeyboard();

		/// Builds the key names.
		void init() override;

		void update() override;

		[[nodiscard]] bool down(uint8 code) const override { return m_states[code].queryDown(); }

		[[nodiscard]] bool pressed(uint8 code) const override { return m_states[code].queryPressed(); }

		[[nodiscard]] bool up(uint8 code) const override { return m_states[code].queryUp(); }

		void clearInput(uint8 code) override { m_states[code].clear(); }

		[[nodiscard]] bool cleared(uint8 code) const override { return m_states[code].cleared; }

		[[nodiscard]] Duration pressedDuration(uint8 code) const override { return m_states[code].pressedDuration; }

		[[nodiscard]] const String& name(uint8 code) const override { return m_names[code]; }

		[[nodiscard]] const Array<Input>& GetAllInputs() const override { return m_allInputs; }

		[[nodiscard]] Array<KeyEvent> getEvents() const override;

		void onKeyInput(int32 scancode, bool down, bool repeat, bool consumed) override;

		void onMouseButton(uint8 buttonKey, bool down) override;

		void onFocusLost() override;

		/// Appends one record to the history (main thread).
		void onKeyEvent(uint8 code, bool down, bool up);

	private:
		static constexpr std::size_t ScancodeCount = 512;

		std::array<String, 256> m_names;

		std::array<InputState, 256> m_states;

		Array<Input> m_allInputs;

		// Everything below is shared with the main thread and guarded by m_mutex.
		mutable std::mutex m_mutex;

		uint32 m_sequence = 0;

		Array<KeyEvent> m_events;

		/// How many held scancodes or buttons hold each code down (13 has two keys, 16-18 follow either side).
		std::array<uint8, 256> m_holders{};

		/// Codes that went down since the last update: a tap inside one frame still reads as pressed once.
		std::array<bool, 256> m_latched{};

		std::array<bool, ScancodeCount> m_scancodeDown{};

		/// By button key code (1, 2, 4, 5, 6).
		std::array<bool, 8> m_buttonDown{};

		/// Under m_mutex: one scancode's or button's flag, and the codes it holds.
		void setHeld(bool& held, uint8 code, bool down);
	};
}
