// velkor: internal
#pragma once
#include <array>
#include <atomic>
#include <mutex>
#include "engine/input/IVelkorKeyboard.hpp"
#include "engine/input/InputStateTable.hpp"
#include "engine/text/String.hpp"

namespace vlk
{
	/// The keyboard over the main thread's key-state table: the translator sets the table from every key and
	/// mouse-button event, and `update` takes it once per frame into the key states (a frame in which the table
	/// did not change takes it without the lock).
	class CKeyboard : public IVelkorKeyboard
	{
	public:
		/// History records kept at each update.
		static constexpr std::size_t MaxEvents = 100;

		/// The key states' stopwatches read the given clock, or the engine's.
		explicit CKeyboard(IClockSource* clock = nullptr);

		/// Builds the key names.
		void init() override;

		void update() override;

		[[nodiscard]] bool down(uint8 code) const override { return m_keys[code].queryDown(); }

		[[nodiscard]] bool pressed(uint8 code) const override { return m_keys[code].queryPressed(); }

		[[nodiscard]] bool up(uint8 code) const override { return m_keys[code].queryUp(); }

		void clearInput(uint8 code) override { m_keys.clear(code); }

		[[nodiscard]] bool cleared(uint8 code) const override { return m_keys[code].cleared; }

		[[nodiscard]] Duration pressedDuration(uint8 code) const override { return m_keys[code].pressedDuration; }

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

		using KeyBits = std::array<uint64, InputStateTable::WordCount(256)>;

		std::array<String, 256> m_names;

		InputStateTable m_keys;

		Array<Input> m_allInputs;

		/// The held codes as of the last take of the table (engine thread).
		KeyBits m_held{};

		/// Set by the main thread, under m_mutex, whenever the table or the history changes.
		std::atomic<bool> m_changed{ false };

		// Everything below is shared with the main thread and guarded by m_mutex.
		mutable std::mutex m_mutex;

		uint32 m_sequence = 0;

		Array<KeyEvent> m_events;

		/// How many held scancodes or buttons hold each code down (13 has two keys, 16-18 follow either side).
		std::array<uint8, 256> m_holders{};

		/// The codes whose holder count is not 0.
		KeyBits m_heldBits{};

		/// Codes that went down since the last update: a tap inside one frame still reads as pressed once.
		KeyBits m_latched{};

		std::array<bool, ScancodeCount> m_scancodeDown{};

		/// By button key code (1, 2, 4, 5, 6).
		std::array<bool, 8> m_buttonDown{};

		/// Under m_mutex: one scancode's or button's flag, and the codes it holds.
		void setHeld(bool& held, uint8 code, bool down);
	};
}
