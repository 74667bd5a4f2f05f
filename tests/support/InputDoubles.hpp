#pragma once
// A keyboard and a mouse whose states the test sets one by one, and a cursor whose scene position the test sets and
// that counts how often its state is read; they go into an engine's factory table without a window.
#include <array>
#include "engine/core/engine/VelkorEngine.hpp"
#include "engine/input/IVelkorKeyboard.hpp"
#include "engine/input/IVelkorMouse.hpp"
#include "engine/text/String.hpp"
#include "engine/window/CCursor_Null.hpp"

namespace vlk::test
{
	/// Keys that went down this frame, as the test sets them by virtual-key code; `downReads` counts the questions.
	class CountingKeyboard : public IVelkorKeyboard
	{
	public:
		std::array<bool, 256> keysDown{};

		mutable int downReads = 0;

		void init() override {}

		void update() override {}

		[[nodiscard]] bool down(const uint8 code) const override
		{
			++downReads;
			return keysDown[code];
		}

		[[nodiscard]] bool pressed(const uint8 code) const override { return keysDown[code]; }

		[[nodiscard]] bool up(uint8) const override { return false; }

		void clearInput(uint8) override {}

		[[nodiscard]] bool cleared(uint8) const override { return false; }

		[[nodiscard]] Duration pressedDuration(uint8) const override { return Duration{ 0.0 }; }

		[[nodiscard]] const String& name(uint8) const override { return m_noName; }

		[[nodiscard]] const Array<Input>& GetAllInputs() const override { return m_noInputs; }

		[[nodiscard]] Array<KeyEvent> getEvents() const override { return {}; }

		void onKeyInput(int32, bool, bool, bool) override {}

		void onMouseButton(uint8, bool) override {}

		void onFocusLost() override {}

	private:
		String m_noName;

		Array<Input> m_noInputs;
	};

	/// Every button's down, pressed and up answers as the test sets them, independently of each other.
	class ScriptedMouse : public IVelkorMouse
	{
	public:
		struct Button
		{
			bool down = false;
			bool pressed = false;
			bool up = false;
		};

		/// Indexed by the mouse codes (MouseL is 0, MouseR 1, ...).
		std::array<Button, 8> buttons{};

		void init() override {}

		void update() override {}

		[[nodiscard]] bool down(const uint8 index) const override
		{
			return (index < buttons.size()) && buttons[index].down;
		}

		[[nodiscard]] bool pressed(const uint8 index) const override
		{
			return (index < buttons.size()) && buttons[index].pressed;
		}

		[[nodiscard]] bool up(const uint8 index) const override
		{
			return (index < buttons.size()) && buttons[index].up;
		}

		void clearInput(uint8) override {}

		[[nodiscard]] bool cleared(uint8) const override { return false; }

		[[nodiscard]] Duration pressedDuration(uint8) const override { return Duration{ 0.0 }; }

		[[nodiscard]] const Array<Input>& GetAllInputs() const override { return m_noInputs; }

		[[nodiscard]] Vec2 wheel() const override { return Vec2{ 0.0, 0.0 }; }

		[[nodiscard]] bool isTouchAvailable() const override { return false; }

		[[nodiscard]] PrimaryTouch getPrimaryTouch() const override { return {}; }

		void onScroll(double, double) override {}

		void onTouchInput(std::span<const TouchRecord>) override {}

		void setTouchAvailable(bool) override {}

	private:
		Array<Input> m_noInputs;
	};

	/// A headless cursor at a scene position the test sets; `reads` counts the state queries behind Cursor::PosF().
	class CountingCursor : public CCursor_Null
	{
	public:
		[[nodiscard]] const CursorState& getState() const override
		{
			++reads;
			return state;
		}

		/// Sets the scene position (and its truncated integer form) and clears the read count.
		void moveTo(const Vec2 scenePos)
		{
			state.sceneF = scenePos;
			state.scene = scenePos.asPoint();
			reads = 0;
		}

		CursorState state;

		mutable int reads = 0;
	};

	/// The headless engine's factories with ScriptedMouse and CountingCursor in their slots.
	[[nodiscard]] inline VelkorEngine::FactoryTable ScriptedMouseTable(
		VelkorEngine::FactoryTable table = detail::MakeFactoryTable(1))
	{
		table[IVelkorMouse::EngineSlot] =
			+[]() -> IVelkorComponent* { return static_cast<IVelkorMouse*>(new ScriptedMouse); };
		table[IVelkorCursor::EngineSlot] =
			+[]() -> IVelkorComponent* { return static_cast<IVelkorCursor*>(new CountingCursor); };
		return table;
	}

	/// The headless engine's factories with CountingKeyboard in its slot.
	[[nodiscard]] inline VelkorEngine::FactoryTable CountingKeyboardTable(
		VelkorEngine::FactoryTable table = detail::MakeFactoryTable(1))
	{
		table[IVelkorKeyboard::EngineSlot] =
			+[]() -> IVelkorComponent* { return static_cast<IVelkorKeyboard*>(new CountingKeyboard); };
		return table;
	}
}
