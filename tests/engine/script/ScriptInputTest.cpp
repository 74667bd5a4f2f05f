// The input bindings seen from C++: the key and mouse constants are the engine's own values, and XInput records
// and vibration reach a virtual game controller.
#include <angelscript.h>
#include <cstring>
#include <set>
#include <string>
#include <gmock/gmock.h>
#include "ScriptTestSupport.hpp"
#include "engine/input/IVelkorXInput.hpp"
#include "engine/input/Keyboard.hpp"
#include "engine/input/Mouse.hpp"
#include "engine/input/XInput.hpp"
#include "support/JoystickTestSupport.hpp"

namespace vlk::test
{
	namespace
	{
		using namespace AngelScript;
		using ::testing::ElementsAre;
		using ::testing::Pair;

		class ScriptInputTest : public ScriptEngineTest
		{};

		struct GlobalInput
		{
			std::string name;
			// Points at the registered variable itself and is not owned; the test compares it with
			// the addresses of the engine's constants.
			const Input* address;
		};

		/// The global "const Input" properties in registration order.
		[[nodiscard]] std::vector<GlobalInput> InputConstants(asIScriptEngine* engine)
		{
			// The type is looked up once, and the loop then picks out properties by its id.
			const int inputType = engine->GetTypeIdByDecl("Input");
			std::vector<GlobalInput> found;
			for (asUINT i = 0; i < engine->GetGlobalPropertyCount(); ++i)
			{
				const char* name = nullptr;
				const char* nameSpace = nullptr;
				int typeId = 0;
				bool isConst = false;
				void* address = nullptr;
				// Fills the locals through their addresses; the null pointer skips the
				// configuration group, which is not needed here.
				engine->GetGlobalPropertyByIndex(i, &name, &nameSpace, &typeId, &isConst, nullptr, &address);
				// An empty namespace means the global one, so an Input registered inside a
				// namespace is left out.
				if ((typeId == inputType) && (std::strlen(nameSpace) == 0))
				{
					EXPECT_TRUE(isConst) << name;
					found.push_back({ name, static_cast<const Input*>(address) });
				}
			}
			return found;
		}

		TEST_F(ScriptInputTest, TheConstantsAreTheEnginesOwnValuesInCodeOrder)
		{
			const std::vector<GlobalInput> constants = InputConstants(scriptEngine());
			// 128 keys and then 8 mouse buttons. The loop depends on that split, so a wrong count
			// ends the test.
			ASSERT_EQ(constants.size(), 136u);
			// The sets drop duplicates, so their final sizes show how many names and codes are
			// distinct.
			std::set<std::string> names;
			std::set<uint8> codes;
			for (std::size_t i = 0; i < constants.size(); ++i)
			{
				const Input& value = *constants[i].address;
				names.insert(constants[i].name);
				const bool key = (i < 128);
				EXPECT_EQ(value.deviceType(), key ? InputDeviceType::Keyboard : InputDeviceType::Mouse) << constants[i].name;
				EXPECT_EQ(value.playerIndex(), 0) << constants[i].name;
				// rfind with position 0 can match only at the start, which makes this a prefix
				// test.
				EXPECT_EQ(constants[i].name.rfind(key ? "Key" : "Mouse", 0), 0u) << constants[i].name;
				if (key)
				{
					codes.insert(value.code());
					if (i > 0)
					{
						// Not strictly less, because constants that share a code stand next to
						// each other.
						EXPECT_LE(constants[i - 1].address->code(), value.code()) << constants[i].name;
					}
				}
				else
				{
					// Mouse codes count from 0, so index 128 has code 0 and index 135 has code 7.
					EXPECT_EQ(value.code(), i - 128) << constants[i].name;
				}
			}
			EXPECT_EQ(names.size(), 136u);
			// Four JIS/US pairs share their codes.
			EXPECT_EQ(codes.size(), 124u);
			// The addresses are the engine's constants, not copies.
			const std::pair<const char*, const Input*> known[] = { { "KeyA", &KeyA }, { "KeyCancel", &KeyCancel },
				{ "KeyUnderscore_JIS", &KeyUnderscore_JIS }, { "KeySemicolon_US", &KeySemicolon_US },
				{ "KeyCommand", &KeyCommand }, { "MouseL", &MouseL }, { "MouseX5", &MouseX5 } };
			for (const auto& [name, address] : known)
			{
				const auto at = std::find_if(constants.begin(), constants.end(),
					[name = std::string{ name }](const GlobalInput& c) { return c.name == name; });
				// Must come before the next line, which dereferences the iterator.
				ASSERT_NE(at, constants.end()) << name;
				EXPECT_EQ(at->address, address) << name;
			}
		}

		class ScriptXInputTest : public ScriptEngineTest
		{
		protected:
			void SetUp() override
			{
				// The base fixture goes first, since the next line already needs the engine's
				// XInput component.
				ScriptEngineTest::SetUp();
				VELKOR_ENGINE(XInput)->init();
			}

			// One frame of input: the joystick pass runs first, and its result tells XInput's
			// update whether something changed. Tests call this after altering the virtual pad and
			// before reading it from a script.
			void frame() const
			{
				const bool changed = JoystickPass(*m_engine);
				VELKOR_ENGINE(XInput)->update(changed);
			}

			[[nodiscard]] static Script Compiled(const char32* code)
			{
				Script script = Script::CreateFromCode(code);
				EXPECT_TRUE(script.isCompiled()) << Joined(script.messages());
				return script;
			}

			// As a member it exists before SetUp runs and lasts until after TearDown.
			JoystickSession m_sdl;
		};

		TEST_F(ScriptXInputTest, ButtonsSticksAndVibrationReachTheController)
		{
			// Declared before the pad, which is given its address, so that it is destroyed after
			// it.
			RumbleLog rumble;
			VirtualDevice pad = VirtualDevice::GameController("Virtual Pad", &rumble);
			frame();
			Script script = Compiled(U"bool connected(uint i) { return XInput(i).isConnected(); }\n"
									 U"bool aDown() { return XInput(0).buttonA.down(); }\n"
									 U"bool aPressed() { return XInput(0).buttonA.pressed(); }\n"
									 U"int d4() { return XInput(0).leftThumbD4().value_or(-1); }\n"
									 U"int d8() { return XInput(0).leftThumbD8().value_or(-1); }\n"
									 U"double lx() { return XInput(0).leftThumbX; }\n"
									 U"double lt() { return XInput(0).leftTrigger; }\n"
									 U"void vibrate() { XInputVibration v; v.leftMotor = 1.5; v.rightMotor = -0.2; "
									 U"XInput(0).setVibration(v); }\n"
									 U"double kept(bool left) { const XInputVibration v = XInput(0).getVibration(); "
									 U"return left ? v.leftMotor : v.rightMotor; }\n"
									 U"void stop() { XInput(0).stopVibration(); }\n");
			EXPECT_TRUE(script.call<bool>(U"bool connected(uint)", 0u).value());
			EXPECT_FALSE(script.call<bool>(U"bool connected(uint)", 1u).value());
			// An index far past the one connected pad still answers false instead of raising.
			EXPECT_FALSE(script.call<bool>(U"bool connected(uint)", 7u).value());

			pad.setButton(SDL_CONTROLLER_BUTTON_A, true);
			pad.setAxis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
			pad.setAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767);
			frame();
			EXPECT_TRUE(script.call<bool>(U"bool aDown()").value());
			EXPECT_TRUE(script.call<bool>(U"bool aPressed()").value());
			// Directions count clockwise from up at 0. Full right is therefore 1 in quarter turns
			// and 2 in eighths, and the script's -1 stands for no direction.
			EXPECT_EQ(script.call<int32>(U"int d4()").value(), 1);
			EXPECT_EQ(script.call<int32>(U"int d8()").value(), 2);
			EXPECT_DOUBLE_EQ(script.call<double>(U"double lx()").value(), 1.0);
			EXPECT_DOUBLE_EQ(script.call<double>(U"double lt()").value(), 1.0);
			frame();
			// The button is still held, but down() is true only in the frame in which the press
			// arrived.
			EXPECT_FALSE(script.call<bool>(U"bool aDown()").value());
			EXPECT_TRUE(script.call<bool>(U"bool aPressed()").value());

			ASSERT_TRUE(script.call<void>(U"void vibrate()"));
			frame();
			// The record's 1.5 and -0.2 come back limited to the range 0 to 1.
			EXPECT_EQ(script.call<double>(U"double kept(bool)", true).value(), 1.0);
			EXPECT_EQ(script.call<double>(U"double kept(bool)", false).value(), 0.0);
			ASSERT_TRUE(script.call<void>(U"void stop()"));
			frame();
			// The full left motor arrives as 65535. The list must match exactly, so the frames
			// before vibrate() may not have sent anything.
			EXPECT_THAT(rumble.calls, ElementsAre(Pair(65535, 0), Pair(0, 0)));
		}

		TEST_F(ScriptXInputTest, ExactlyFortyFiveDegreesIsUpAndUpRight)
		{
			VirtualDevice pad = VirtualDevice::GameController("Virtual Pad");
			frame();
			// SDL's Y axis is positive down; the record's is positive up.
			Script script = Compiled(U"int d4() { return XInput(0).rightThumbD4().value_or(-1); }\n"
									 U"int d8() { return XInput(0).rightThumbD8().value_or(-1); }\n"
									 U"bool equal() { return XInput(0).rightThumbX == XInput(0).rightThumbY; }\n");
			// The raw Y whose reading equals X's (the two axes' mappings differ by half a step).
			pad.setAxis(SDL_CONTROLLER_AXIS_RIGHTX, 20000);
			bool equal = false;
			// Tries seven raw values, one frame each, and stops at the first whose reading equals
			// X's, leaving the pad in that position for the checks below.
			for (int raw = -20003; (raw <= -19997) && !equal; ++raw)
			{
				pad.setAxis(SDL_CONTROLLER_AXIS_RIGHTY, static_cast<int16>(raw));
				frame();
				equal = script.call<bool>(U"bool equal()").value();
			}
			// Without exact equality the stick would lie slightly to one side of the diagonal, and
			// the boundary would not be tested.
			ASSERT_TRUE(equal);
			// On the boundary between up (0) and right (1), four directions settle on up; with
			// eight, the diagonal has its own number, 1.
			EXPECT_EQ(script.call<int32>(U"int d4()").value(), 0);
			EXPECT_EQ(script.call<int32>(U"int d8()").value(), 1);
		}
	}
}
