// The sparse stepping of the button states against stepping every button every frame, over long random
// sequences: presses, taps, clears, focus losses and pads that change size.
#include <gtest/gtest.h>
#include <array>
#include <ostream>
#include <random>
#include <vector>
#include <SDL_scancode.h>
#include "InputTestSupport.hpp"
#include "engine/input/CKeyboard.hpp"
#include "engine/input/CMouse.hpp"
#include "engine/input/InputStateTable.hpp"
#include "engine/input/VirtualKey.hpp"

using namespace vlk;

namespace
{
	/// Every field a step can change, field by field.
	[[nodiscard]] ::testing::AssertionResult SameState(const InputState& sparse, const InputState& full)
	{
		if ((sparse.down != full.down) || (sparse.pressed != full.pressed) || (sparse.up != full.up) ||
			(sparse.cleared != full.cleared) || (sparse.pressedDuration.count() != full.pressedDuration.count()) ||
			(sparse.stopwatch.isStarted() != full.stopwatch.isStarted()) ||
			(sparse.stopwatch.isPaused() != full.stopwatch.isPaused()) ||
			(sparse.stopwatch.elapsed().count() != full.stopwatch.elapsed().count()))
		{
			return ::testing::AssertionFailure()
				<< "sparse {down " << sparse.down << ", pressed " << sparse.pressed << ", up " << sparse.up
				<< ", cleared " << sparse.cleared << ", duration " << sparse.pressedDuration.count() << ", watch "
				<< sparse.stopwatch.elapsed().count() << "} full {down " << full.down << ", pressed " << full.pressed
				<< ", up " << full.up << ", cleared " << full.cleared << ", duration " << full.pressedDuration.count()
				<< ", watch " << full.stopwatch.elapsed().count() << "}";
		}
		return ::testing::AssertionSuccess();
	}

	struct TableCase
	{
		const char* name;

		std::size_t count;

		/// Chances per frame that a released button goes down and that a held one goes up: most buttons rest.
		double press;
		double release;

		/// Frames at which the table takes a new size (a pad replaced by another), and the size.
		std::vector<std::pair<int, std::size_t>> resizes;
	};

	void PrintTo(const TableCase& c, std::ostream* out)
	{
		*out << c.name;
	}

	class InputStateTableSteps : public ::testing::TestWithParam<TableCase>
	{};
}

TEST_P(InputStateTableSteps, MatchStepsOfEveryButtonOverARandomSequence)
{
	const TableCase& c = GetParam();
	test::SteppedClock clock;
	InputStateTable table{ c.count, &clock };
	std::vector<InputState> full(c.count, InputState{ &clock });
	std::vector<bool> held(c.count, false);
	std::mt19937_64 random{ 20261217 };
	std::bernoulli_distribution press{ c.press };
	std::bernoulli_distribution release{ c.release };
	std::uniform_int_distribution<int64> step{ 0, 40000 };

	constexpr int Frames = 3000;
	for (int frame = 0; frame < Frames; ++frame)
	{
		for (const auto& [at, size] : c.resizes)
		{
			if (at == frame)
			{
				table.resize(size);
				full.resize(size, InputState{ &clock });
				held.resize(size, false);
			}
		}
		const std::size_t count = full.size();

		// Bits above the table's size must not matter, so every spare bit is set.
		std::vector<uint64> bits(InputStateTable::WordCount(count) + 1, 0);
		for (std::size_t i = count; i < (bits.size() * 64); ++i)
		{
			bits[i / 64] |= (uint64{ 1 } << (i % 64));
		}
		for (std::size_t i = 0; i < count; ++i)
		{
			held[i] = held[i] ? !release(random) : press(random);
			if (held[i])
			{
				bits[i / 64] |= (uint64{ 1 } << (i % 64));
			}
		}

		clock.advanceMicrosec(step(random));
		table.update(bits);
		for (std::size_t i = 0; i < count; ++i)
		{
			full[i].update(held[i]);
		}

		for (std::size_t i = 0; i < count; ++i)
		{
			ASSERT_TRUE(SameState(table[i], full[i])) << "frame " << frame << ", button " << i;
			const bool active = ((table.active()[i / 64] >> (i % 64)) & 1u) != 0;
			ASSERT_EQ(active, full[i].pressed || full[i].up) << "frame " << frame << ", button " << i;
		}

		// The application clears a few buttons, held or not.
		for (int k = 0; (k < 3) && (count != 0); ++k)
		{
			const std::size_t i = std::uniform_int_distribution<std::size_t>{ 0, count - 1 }(random);
			table.clear(i);
			full[i].clear();
		}
		if ((frame % 997) == 996)
		{
			table.reset();
			std::fill(full.begin(), full.end(), InputState{ &clock });
			std::fill(held.begin(), held.end(), false);
		}
	}
}

INSTANTIATE_TEST_SUITE_P(Devices, InputStateTableSteps,
	::testing::Values(TableCase{ "Keys", 256, 0.004, 0.25, {} }, TableCase{ "MouseButtons", 8, 0.1, 0.3, {} },
		TableCase{ "ControllerButtons", 16, 0.05, 0.2, {} },
		TableCase{
			"PadButtons", 70, 0.02, 0.2, { { 500, 14 }, { 1000, 130 }, { 1500, 1 }, { 2000, 0 }, { 2100, 70 } } }),
	[](const ::testing::TestParamInfo<TableCase>& info) { return info.param.name; });

namespace
{
	/// The factories take no arguments: the keyboard and the mouse of the engine below read this clock.
	test::SteppedClock g_clock;

	/// The keys the sequence presses: letters, both sides of a modifier, both Enter keys (one code), Escape.
	constexpr std::array<SDL_Scancode, 10> Scancodes = { SDL_SCANCODE_A, SDL_SCANCODE_S, SDL_SCANCODE_SPACE,
		SDL_SCANCODE_LSHIFT, SDL_SCANCODE_RSHIFT, SDL_SCANCODE_RCTRL, SDL_SCANCODE_RETURN, SDL_SCANCODE_KP_ENTER,
		SDL_SCANCODE_ESCAPE, SDL_SCANCODE_F5 };

	/// The mouse buttons' key codes.
	constexpr std::array<uint8, 5> ButtonKeys = { 1, 2, 4, 5, 6 };

	/// The mouse's buttons as key codes; MouseX3 reads code 0, which nothing holds.
	constexpr std::array<uint8, 6> MouseKeys = { 1, 2, 4, 5, 6, 0 };

	[[nodiscard]] VelkorEngine::FactoryTable ClockedInputTable()
	{
		VelkorEngine::FactoryTable table = test::InputEngine::Table();
		table[IVelkorKeyboard::EngineSlot] = []() -> IVelkorComponent* {
			return static_cast<IVelkorKeyboard*>(new CKeyboard{ &g_clock });
		};
		table[IVelkorMouse::EngineSlot] = []() -> IVelkorComponent* {
			return static_cast<IVelkorMouse*>(new CMouse{ &g_clock });
		};
		return table;
	}

	/// What the keyboard and the mouse hold, worked out from the events alone, with every state stepped each frame.
	class FullStepping
	{
	public:
		FullStepping()
		{
			m_keys.fill(InputState{ &g_clock });
			m_buttons.fill(InputState{ &g_clock });
		}

		/// A key or button source goes down or up (repeats change nothing).
		void source(const std::size_t index, const bool down)
		{
			if (m_sourceDown[index] == down)
			{
				return;
			}
			m_sourceDown[index] = down;
			if (down)
			{
				for (const uint8 code : codesOf(index))
				{
					m_latched[code] = true;
				}
			}
		}

		void focusLost()
		{
			m_sourceDown.fill(false);
			m_latched.fill(false);
		}

		void frame(const bool focused)
		{
			std::array<bool, 256> now{};
			for (std::size_t index = 0; index < m_sourceDown.size(); ++index)
			{
				if (m_sourceDown[index])
				{
					for (const uint8 code : codesOf(index))
					{
						now[code] = true;
					}
				}
			}
			for (std::size_t code = 0; code < 256; ++code)
			{
				m_keys[code].update(focused && (now[code] || m_latched[code]));
			}
			m_latched.fill(false);
			for (std::size_t i = 0; i < MouseKeys.size(); ++i)
			{
				m_buttons[i].update(m_keys[MouseKeys[i]].queryPressed());
			}
		}

		[[nodiscard]] InputState& key(const std::size_t code) { return m_keys[code]; }

		[[nodiscard]] InputState& button(const std::size_t index) { return m_buttons[index]; }

		/// Held or released keys of codes 8-239, in code order.
		[[nodiscard]] std::vector<Input> keyInputs() const
		{
			std::vector<Input> inputs;
			for (std::size_t code = 8; code <= 239; ++code)
			{
				if (m_keys[code].pressed || m_keys[code].up)
				{
					inputs.push_back(Input{ InputDeviceType::Keyboard, static_cast<uint8>(code) });
				}
			}
			return inputs;
		}

	private:
		/// Sources: the scancodes, then the mouse buttons.
		std::array<bool, Scancodes.size() + ButtonKeys.size()> m_sourceDown{};

		std::array<bool, 256> m_latched{};

		std::array<InputState, 256> m_keys;

		std::array<InputState, 8> m_buttons;

		[[nodiscard]] static std::vector<uint8> codesOf(const std::size_t index)
		{
			if (index >= Scancodes.size())
			{
				return { ButtonKeys[index - Scancodes.size()] };
			}
			const uint8 code = detail::VirtualKeyFromScancode(Scancodes[index]);
			// A side of Shift or Control holds the generic code too.
			if ((code == 160) || (code == 161))
			{
				return { code, 16 };
			}
			if (code == 163)
			{
				return { code, 17 };
			}
			return { code };
		}
	};
}

TEST(SparseInputStepping, KeyboardAndMouseMatchStepsOfEveryStateOverARandomSequence)
{
	test::InputEngine engine{ ClockedInputTable() };
	IVelkorKeyboard& keyboard = *engine.engine().get<IVelkorKeyboard>();
	IVelkorMouse& mouse = *engine.engine().get<IVelkorMouse>();
	keyboard.init();
	FullStepping full;
	std::mt19937_64 random{ 17 };
	std::uniform_int_distribution<std::size_t> pickSource{ 0, Scancodes.size() + ButtonKeys.size() - 1 };
	std::uniform_int_distribution<int> eventCount{ 0, 3 };
	std::uniform_int_distribution<int64> step{ 0, 40000 };
	std::bernoulli_distribution coin{ 0.5 };
	std::bernoulli_distribution rare{ 0.01 };
	bool focused = true;

	for (int frame = 0; frame < 5000; ++frame)
	{
		// The main thread's events of one frame: downs, ups, repeats and events the window consumed.
		for (int e = eventCount(random); e > 0; --e)
		{
			const std::size_t index = pickSource(random);
			const bool down = coin(random);
			if (index < Scancodes.size())
			{
				const bool repeat = down && rare(random);
				keyboard.onKeyInput(Scancodes[index], down, repeat, rare(random));
				if (!repeat)
				{
					full.source(index, down);
				}
			}
			else
			{
				keyboard.onMouseButton(ButtonKeys[index - Scancodes.size()], down);
				full.source(index, down);
			}
		}
		if (rare(random))
		{
			focused = !focused;
			if (!focused)
			{
				keyboard.onFocusLost();
				full.focusLost();
			}
			engine.window().state.focused = focused;
		}

		g_clock.advanceMicrosec(step(random));
		keyboard.update();
		mouse.update();
		full.frame(focused);

		for (std::size_t code = 0; code < 256; ++code)
		{
			const InputState& expected = full.key(code);
			const uint8 c = static_cast<uint8>(code);
			ASSERT_EQ(keyboard.down(c), expected.queryDown()) << "frame " << frame << ", code " << code;
			ASSERT_EQ(keyboard.pressed(c), expected.queryPressed()) << "frame " << frame << ", code " << code;
			ASSERT_EQ(keyboard.up(c), expected.queryUp()) << "frame " << frame << ", code " << code;
			ASSERT_EQ(keyboard.cleared(c), expected.cleared) << "frame " << frame << ", code " << code;
			ASSERT_EQ(keyboard.pressedDuration(c).count(), expected.pressedDuration.count())
				<< "frame " << frame << ", code " << code;
		}
		for (uint8 i = 0; i < 8; ++i)
		{
			const InputState& expected = full.button(i);
			ASSERT_EQ(mouse.down(i), expected.queryDown()) << "frame " << frame << ", button " << int{ i };
			ASSERT_EQ(mouse.pressed(i), expected.queryPressed()) << "frame " << frame << ", button " << int{ i };
			ASSERT_EQ(mouse.up(i), expected.queryUp()) << "frame " << frame << ", button " << int{ i };
			ASSERT_EQ(mouse.cleared(i), expected.cleared) << "frame " << frame << ", button " << int{ i };
			ASSERT_EQ(mouse.pressedDuration(i).count(), expected.pressedDuration.count())
				<< "frame " << frame << ", button " << int{ i };
		}
		const Array<Input>& inputs = keyboard.GetAllInputs();
		ASSERT_EQ(std::vector<Input>(inputs.begin(), inputs.end()), full.keyInputs()) << "frame " << frame;

		// The application clears a key now and then, held or not, and a mouse button.
		if (coin(random))
		{
			const uint8 code =
				(coin(random) ? detail::VirtualKeyFromScancode(Scancodes[pickSource(random) % Scancodes.size()])
							  : static_cast<uint8>(random() % 256));
			keyboard.clearInput(code);
			full.key(code).clear();
		}
		if (rare(random))
		{
			const uint8 index = static_cast<uint8>(random() % 8);
			mouse.clearInput(index);
			full.button(index).clear();
		}
	}
}
