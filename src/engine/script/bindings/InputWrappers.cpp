// Keys, mouse buttons and XInput controllers for scripts. The key and button constants are the engine's own
// read-only values, registered by address; the wrappers add only the byte-wise comparisons, the conversion of the
// frame's input lists to script arrays and the controllers' construction. The global XInput(i) gives the
// component's live record of player i; a record built by a script is a snapshot whose buttons, connection test and
// vibration still reach the component.
#include <angelscript.h>
#include <cstddef>
#include <cstring>
#include <new>
#include "engine/input/Input.hpp"
#include "engine/input/Keyboard.hpp"
#include "engine/input/Mouse.hpp"
#include "engine/input/XInput.hpp"
#include "engine/script/ScriptArray.hpp"
#include "engine/script/ScriptOptional.hpp"
#include "engine/script/detail/BindingHelpers.hpp"
#include "engine/script/detail/ValueMembers.hpp"
#include "engine/text/String.hpp"

using namespace AngelScript;

namespace vlk::detail
{
	namespace
	{
		void ZeroConstruct(Input* self) { new (self) Input(); }

		/// Device type, code, player index, reserved byte: the first that differs decides.
		[[nodiscard]] int32 CompareBytes(const Input& other, const Input* self)
		{
			unsigned char a[sizeof(Input)];
			unsigned char b[sizeof(Input)];
			std::memcpy(a, self, sizeof(Input));
			std::memcpy(b, &other, sizeof(Input));
			for (std::size_t i = 0; i < sizeof(Input); ++i)
			{
				if (a[i] != b[i])
				{
					return (a[i] < b[i]) ? -1 : 1;
				}
			}
			return 0;
		}

		[[nodiscard]] bool EqualBytes(const Input& other, const Input* self) { return (CompareBytes(other, self) == 0); }

		[[nodiscard]] CScriptArray* KeyboardInputs() { return ToScriptArray(Keyboard::GetAllInputs(), "Array<Input>"); }

		[[nodiscard]] CScriptArray* MouseInputs() { return ToScriptArray(Mouse::GetAllInputs(), "Array<Input>"); }

		void ZeroVibration(XInputVibration* self) { new (self) XInputVibration{}; }

		[[nodiscard]] const XInput_impl& Controller(const std::size_t index, const XInput_helper*)
		{
			return XInput(index);
		}

		/// The player index's low 32 bits; the engine makes 4 and above a controller that is never connected.
		void ConstructController(const std::size_t index, XInput_impl* self)
		{
			new (self) XInput_impl(static_cast<uint32>(index));
		}

		template <Optional<int32> (XInput_impl::*Direction)(double) const>
		[[nodiscard]] OptionalValueBox ThumbDirection(const double threshold, const XInput_impl* self)
		{
			return ToScriptOptional((self->*Direction)(threshold), "Optional<int32>");
		}
	}
}

#include "input.inc"
