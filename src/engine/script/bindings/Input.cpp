// Keys and mouse buttons for scripts. The constants are the engine's own read-only values, registered by address;
// the bindings add only the byte-wise comparisons and the conversion of the frame's input lists to script arrays.
#include <angelscript.h>
#include <cstring>
#include <iterator>
#include "engine/input/Input.hpp"
#include "engine/input/Keyboard.hpp"
#include "engine/input/Mouse.hpp"
#include "engine/script/ScriptArray.hpp"
#include "engine/script/detail/BindingHelpers.hpp"
#include "engine/text/String.hpp"

using namespace AngelScript;

namespace vlk::detail
{
	namespace
	{
		// Ties a script declaration to the engine object behind it. Both pointers are borrowed and
		// nothing here frees them.
		struct InputConstant
		{
			const char* declaration;
			// The address is registered and not a copy, so the object must live as long as the
			// script engine can read it.
			const Input* value;
		};

// Builds text and address from one token, so the script name cannot drift from the C++ name:
// VLK_INPUT(KeyA) gives { "const Input KeyA", &KeyA }.
#define VLK_INPUT(name) InputConstant{ "const Input " #name, &name }

		// Ascending code order; where two names share a code, the JIS name first.
		constexpr InputConstant KeyConstants[] = {
			VLK_INPUT(KeyCancel), VLK_INPUT(KeyBackspace), VLK_INPUT(KeyTab), VLK_INPUT(KeyClear),
			VLK_INPUT(KeyEnter), VLK_INPUT(KeyShift), VLK_INPUT(KeyControl), VLK_INPUT(KeyAlt), VLK_INPUT(KeyPause),
			VLK_INPUT(KeyEscape), VLK_INPUT(KeySpace), VLK_INPUT(KeyPageUp), VLK_INPUT(KeyPageDown),
			VLK_INPUT(KeyEnd), VLK_INPUT(KeyHome), VLK_INPUT(KeyLeft), VLK_INPUT(KeyUp), VLK_INPUT(KeyRight),
			VLK_INPUT(KeyDown), VLK_INPUT(KeyPrintScreen), VLK_INPUT(KeyInsert), VLK_INPUT(KeyDelete),
			VLK_INPUT(Key0), VLK_INPUT(Key1), VLK_INPUT(Key2), VLK_INPUT(Key3), VLK_INPUT(Key4), VLK_INPUT(Key5),
			VLK_INPUT(Key6), VLK_INPUT(Key7), VLK_INPUT(Key8), VLK_INPUT(Key9),
			VLK_INPUT(KeyA), VLK_INPUT(KeyB), VLK_INPUT(KeyC), VLK_INPUT(KeyD), VLK_INPUT(KeyE), VLK_INPUT(KeyF),
			VLK_INPUT(KeyG), VLK_INPUT(KeyH), VLK_INPUT(KeyI), VLK_INPUT(KeyJ), VLK_INPUT(KeyK), VLK_INPUT(KeyL),
			VLK_INPUT(KeyM), VLK_INPUT(KeyN), VLK_INPUT(KeyO), VLK_INPUT(KeyP), VLK_INPUT(KeyQ), VLK_INPUT(KeyR),
			VLK_INPUT(KeyS), VLK_INPUT(KeyT), VLK_INPUT(KeyU), VLK_INPUT(KeyV), VLK_INPUT(KeyW), VLK_INPUT(KeyX),
			VLK_INPUT(KeyY), VLK_INPUT(KeyZ),
			VLK_INPUT(KeyNum0), VLK_INPUT(KeyNum1), VLK_INPUT(KeyNum2), VLK_INPUT(KeyNum3), VLK_INPUT(KeyNum4),
			VLK_INPUT(KeyNum5), VLK_INPUT(KeyNum6), VLK_INPUT(KeyNum7), VLK_INPUT(KeyNum8), VLK_INPUT(KeyNum9),
			VLK_INPUT(KeyNumMultiply), VLK_INPUT(KeyNumAdd), VLK_INPUT(KeyNumEnter), VLK_INPUT(KeyNumSubtract),
			VLK_INPUT(KeyNumDecimal), VLK_INPUT(KeyNumDivide),
			VLK_INPUT(KeyF1), VLK_INPUT(KeyF2), VLK_INPUT(KeyF3), VLK_INPUT(KeyF4), VLK_INPUT(KeyF5),
			VLK_INPUT(KeyF6), VLK_INPUT(KeyF7), VLK_INPUT(KeyF8), VLK_INPUT(KeyF9), VLK_INPUT(KeyF10),
			VLK_INPUT(KeyF11), VLK_INPUT(KeyF12), VLK_INPUT(KeyF13), VLK_INPUT(KeyF14), VLK_INPUT(KeyF15),
			VLK_INPUT(KeyF16), VLK_INPUT(KeyF17), VLK_INPUT(KeyF18), VLK_INPUT(KeyF19), VLK_INPUT(KeyF20),
			VLK_INPUT(KeyF21), VLK_INPUT(KeyF22), VLK_INPUT(KeyF23), VLK_INPUT(KeyF24),
			VLK_INPUT(KeyNumLock), VLK_INPUT(KeyLShift), VLK_INPUT(KeyRShift), VLK_INPUT(KeyLControl),
			VLK_INPUT(KeyRControl), VLK_INPUT(KeyLAlt), VLK_INPUT(KeyRAlt), VLK_INPUT(KeyNextTrack),
			VLK_INPUT(KeyPreviousTrack), VLK_INPUT(KeyStopMedia), VLK_INPUT(KeyPlayPauseMedia),
			VLK_INPUT(KeyColon_JIS), VLK_INPUT(KeySemicolon_US), VLK_INPUT(KeySemicolon_JIS), VLK_INPUT(KeyEqual_US),
			VLK_INPUT(KeyComma), VLK_INPUT(KeyMinus), VLK_INPUT(KeyPeriod), VLK_INPUT(KeySlash),
			VLK_INPUT(KeyGraveAccent), VLK_INPUT(KeyCommand), VLK_INPUT(KeyLeftCommand), VLK_INPUT(KeyRightCommand),
			VLK_INPUT(KeyLBracket), VLK_INPUT(KeyYen_JIS), VLK_INPUT(KeyBackslash_US), VLK_INPUT(KeyRBracket),
			VLK_INPUT(KeyCaret_JIS), VLK_INPUT(KeyApostrophe_US), VLK_INPUT(KeyUnderscore_JIS),
		};

		// Stops the build when a key is dropped or added by accident; a deliberate change to the
		// table has to change this number too.
		static_assert(std::size(KeyConstants) == 128);

		// Being constexpr, the table accepts only addresses of objects with static storage.
		constexpr InputConstant MouseConstants[] = {
			VLK_INPUT(MouseL), VLK_INPUT(MouseR), VLK_INPUT(MouseM), VLK_INPUT(MouseX1), VLK_INPUT(MouseX2),
			VLK_INPUT(MouseX3), VLK_INPUT(MouseX4), VLK_INPUT(MouseX5),
		};

#undef VLK_INPUT

		// Constructs in the storage the script engine supplies, so nothing is allocated and
		// nothing needs freeing.
		void ZeroConstruct(Input* self) { new (self) Input(); }

		/// Device type, code, player index, reserved byte: the first that differs decides.
		[[nodiscard]] int32 CompareBytes(const Input& other, const Input* self)
		{
			// Working on copies of the raw bytes brings the reserved byte into the comparison as
			// well.
			unsigned char a[sizeof(Input)];
			unsigned char b[sizeof(Input)];
			// The receiver goes into a and the argument into b. Swapping them would reverse every
			// ordering in scripts.
			std::memcpy(a, self, sizeof(Input));
			std::memcpy(b, &other, sizeof(Input));
			// Goes in memory order. With bytes 1, 65, 0, 0 against 1, 66, 0, 0 the first pair ties
			// and the second decides, giving -1.
			for (std::size_t i = 0; i < sizeof(Input); ++i)
			{
				if (a[i] != b[i])
				{
					// The unsigned type matters: as signed bytes, a code of 200 would sort below
					// 65.
					return (a[i] < b[i]) ? -1 : 1;
				}
			}
			return 0;
		}

		// Built on CompareBytes so that == in a script holds exactly when opCmp gives 0.
		[[nodiscard]] bool EqualBytes(const Input& other, const Input* self) { return (CompareBytes(other, self) == 0); }

		// The type name must be that of a registered array instance. The script receives the array
		// as a handle and takes over the reference returned with it.
		[[nodiscard]] CScriptArray* KeyboardInputs() { return ToScriptArray(Keyboard::GetAllInputs(), "Array<Input>"); }

		[[nodiscard]] CScriptArray* MouseInputs() { return ToScriptArray(Mouse::GetAllInputs(), "Array<Input>"); }

		// Walks a half-open range, so end is never read and an empty range registers nothing.
		void RegisterConstants(asIScriptEngine* engine, const InputConstant* begin, const InputConstant* end)
		{
			for (const InputConstant* constant = begin; constant != end; ++constant)
			{
				// Declared const, so the script never writes through the address.
				engine->RegisterGlobalProperty(constant->declaration, const_cast<Input*>(constant->value));
			}
		}
	}

	// Input must already be registered as a value type, and String and Duration must be known,
	// because the declarations below name them.
	void RegisterInput(asIScriptEngine* engine)
	{
		constexpr const char* T = "Input";
		engine->RegisterObjectBehaviour(T, asBEHAVE_CONSTRUCT, "void f()", asFUNCTION(ZeroConstruct),
			asCALL_CDECL_OBJLAST);
		engine->RegisterObjectBehaviour(T, asBEHAVE_CONSTRUCT, "void f(const Input &in)",
			asFUNCTION(CopyConstruct<Input>), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectMethod(T, "uint8 code() const", asMETHOD(Input, code), asCALL_THISCALL);
		engine->RegisterObjectMethod(T, "uint8 playerIndex() const", asMETHOD(Input, playerIndex), asCALL_THISCALL);
		engine->RegisterObjectMethod(T, "String name() const", asMETHOD(Input, name), asCALL_THISCALL);
		engine->RegisterObjectMethod(T, "bool down() const", asMETHOD(Input, down), asCALL_THISCALL);
		engine->RegisterObjectMethod(T, "bool pressed() const", asMETHOD(Input, pressed), asCALL_THISCALL);
		engine->RegisterObjectMethod(T, "bool up() const", asMETHOD(Input, up), asCALL_THISCALL);
		engine->RegisterObjectMethod(T, "Duration pressedDuration() const", asMETHOD(Input, pressedDuration),
			asCALL_THISCALL);
		engine->RegisterObjectMethod(T, "uint32 asUint32() const", asMETHOD(Input, asUint32), asCALL_THISCALL);
		// For a == b the script engine calls EqualBytes(b, &a): the right operand is the argument
		// and the left one is the object, passed last.
		engine->RegisterObjectMethod(T, "bool opEquals(const Input& in) const", asFUNCTION(EqualBytes),
			asCALL_CDECL_OBJLAST);
		// One method serves all four ordering operators: the script engine compares its result
		// with 0, so a < b holds when it is negative.
		engine->RegisterObjectMethod(T, "int32 opCmp(const Input& in) const", asFUNCTION(CompareBytes),
			asCALL_CDECL_OBJLAST);
	}

	void RegisterKeyboard(asIScriptEngine* engine)
	{
		// The default namespace is state of the engine and stays until it is changed, so it is set
		// back before the constants; scripts then write Keyboard::GetAllInputs() but plain KeyA.
		engine->SetDefaultNamespace("Keyboard");
		engine->RegisterGlobalFunction("Array<Input>@ GetAllInputs()", asFUNCTION(KeyboardInputs), asCALL_CDECL);
		engine->SetDefaultNamespace("");
		RegisterConstants(engine, std::begin(KeyConstants), std::end(KeyConstants));
	}

	void RegisterMouse(asIScriptEngine* engine)
	{
		// Runs before the namespace changes, so MouseL and the others land in whatever namespace
		// is current on entry, which has to be the global one.
		RegisterConstants(engine, std::begin(MouseConstants), std::end(MouseConstants));
		engine->SetDefaultNamespace("Mouse");
		engine->RegisterGlobalFunction("Array<Input>@ GetAllInputs()", asFUNCTION(MouseInputs), asCALL_CDECL);
		// The wheel functions return a plain double, so they are registered directly without a
		// wrapper.
		engine->RegisterGlobalFunction("double Wheel()", asFUNCTION(Mouse::Wheel), asCALL_CDECL);
		engine->RegisterGlobalFunction("double WheelH()", asFUNCTION(Mouse::WheelH), asCALL_CDECL);
		// Without this reset, whatever is registered next would end up inside Mouse.
		engine->SetDefaultNamespace("");
	}
}
