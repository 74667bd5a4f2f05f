// XInput controllers for scripts: the global XInput(i) gives the component's live record of player i; a record
// built by a script is a snapshot whose buttons, connection test and vibration still reach the component.
#include <angelscript.h>
#include <cstddef>
#include <new>
#include "engine/input/XInput.hpp"
#include "engine/script/ScriptOptional.hpp"
#include "engine/script/detail/BindingHelpers.hpp"

using namespace AngelScript;

namespace vlk::detail
{
	namespace
	{
		// The script engine hands over raw memory. The empty braces value-initialise the record,
		// so a motor field without an initialiser starts at 0 and not at leftover bytes.
		void ZeroVibration(XInputVibration* self) { new (self) XInputVibration{}; }

		// The unnamed helper parameter is the script object, which this calling convention passes
		// last; the lookup goes through the global XInput instead. The result is a reference, so
		// the script sees later updates of the record.
		[[nodiscard]] const XInput_impl& Controller(const std::size_t index, const XInput_helper*)
		{
			return XInput(index);
		}

		/// The player index's low 32 bits; the engine makes 4 and above a controller that is never connected.
		void ConstructController(const std::size_t index, XInput_impl* self)
		{
			new (self) XInput_impl(static_cast<uint32>(index));
		}

		// The direction method is a template argument, so each one yields a separate plain
		// function whose address asFUNCTION can take. An empty engine optional becomes an empty
		// script optional.
		template <Optional<int32> (XInput_impl::*Direction)(double) const>
		[[nodiscard]] OptionalValueBox ThumbDirection(const double threshold, const XInput_impl* self)
		{
			// The string must name the return type given at registration, because the box takes
			// its type from it.
			return ToScriptOptional((self->*Direction)(threshold), "Optional<int32>");
		}

		struct ControllerProperty
		{
			const char* declaration;
			std::size_t offset;
		};

// VLK_FIELD("double", leftTrigger) gives "double leftTrigger" and the offset of that same member,
// so name and offset cannot drift apart. The type is written by hand and must match the member,
// since scripts access the memory at that offset directly.
#define VLK_FIELD(type, name) ControllerProperty{ type " " #name, offsetof(XInput_impl, name) }

		const ControllerProperty ControllerProperties[] = {
			VLK_FIELD("uint32", playerIndex), VLK_FIELD("Input", buttonUp), VLK_FIELD("Input", buttonDown),
			VLK_FIELD("Input", buttonLeft), VLK_FIELD("Input", buttonRight), VLK_FIELD("Input", buttonStart),
			VLK_FIELD("Input", buttonMenu), VLK_FIELD("Input", buttonBack), VLK_FIELD("Input", buttonView),
			VLK_FIELD("Input", buttonLThumb), VLK_FIELD("Input", buttonRThumb), VLK_FIELD("Input", buttonLB),
			VLK_FIELD("Input", buttonRB), VLK_FIELD("Input", buttonA), VLK_FIELD("Input", buttonB),
			VLK_FIELD("Input", buttonX), VLK_FIELD("Input", buttonY), VLK_FIELD("double", leftTrigger),
			VLK_FIELD("double", rightTrigger), VLK_FIELD("double", leftThumbX), VLK_FIELD("double", leftThumbY),
			VLK_FIELD("double", rightThumbX), VLK_FIELD("double", rightThumbY),
		};

#undef VLK_FIELD
	}

	// Adds members only: the object types, and the Input and Optional types named in the
	// declarations, must be registered first.
	void RegisterXInput(asIScriptEngine* engine)
	{
		constexpr const char* V = "XInputVibration";
		engine->RegisterObjectProperty(V, "double leftMotor", offsetof(XInputVibration, leftMotor));
		engine->RegisterObjectProperty(V, "double rightMotor", offsetof(XInputVibration, rightMotor));
		engine->RegisterObjectBehaviour(V, asBEHAVE_CONSTRUCT, "void f()", asFUNCTION(ZeroVibration),
			asCALL_CDECL_OBJLAST);

		engine->RegisterObjectMethod("XInput_helper", "const XInput_impl& opCall(size_t) const",
			asFUNCTION(Controller), asCALL_CDECL_OBJLAST);
		// The const in the declaration keeps scripts from changing the helper, whose address the
		// script engine keeps. Its opCall is what makes XInput(0) read like a function call.
		engine->RegisterGlobalProperty("const XInput_helper XInput", const_cast<XInput_helper*>(&XInput));

		constexpr const char* T = "XInput_impl";
		for (const ControllerProperty& property : ControllerProperties)
		{
			engine->RegisterObjectProperty(T, property.declaration, static_cast<int>(property.offset));
		}
		// Explicit, so that a plain number is not silently turned into a controller snapshot.
		engine->RegisterObjectBehaviour(T, asBEHAVE_CONSTRUCT, "void f(size_t) explicit",
			asFUNCTION(ConstructController), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectMethod(T, "bool isConnected() const", asMETHOD(XInput_impl, isConnected),
			asCALL_THISCALL);
		// The same test as isConnected, so a script can write if (XInput(0)).
		engine->RegisterObjectMethod(T, "bool opImplConv() const", asMETHOD(XInput_impl, isConnected),
			asCALL_THISCALL);
		engine->RegisterObjectMethod(T, "Optional<int32> leftThumbD4(double threshold = 0.2) const",
			asFUNCTION(ThumbDirection<&XInput_impl::leftThumbD4>), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectMethod(T, "Optional<int32> leftThumbD8(double threshold = 0.2) const",
			asFUNCTION(ThumbDirection<&XInput_impl::leftThumbD8>), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectMethod(T, "Optional<int32> rightThumbD4(double threshold = 0.2) const",
			asFUNCTION(ThumbDirection<&XInput_impl::rightThumbD4>), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectMethod(T, "Optional<int32> rightThumbD8(double threshold = 0.2) const",
			asFUNCTION(ThumbDirection<&XInput_impl::rightThumbD8>), asCALL_CDECL_OBJLAST);
		// The vibration methods are const in the script as well; otherwise they could not be
		// called on the const record that XInput(i) returns.
		engine->RegisterObjectMethod(T, "void setVibration(const XInputVibration& in) const",
			asMETHOD(XInput_impl, setVibration), asCALL_THISCALL);
		engine->RegisterObjectMethod(T, "const XInputVibration& getVibration() const",
			asMETHOD(XInput_impl, getVibration), asCALL_THISCALL);
		engine->RegisterObjectMethod(T, "void stopVibration() const", asMETHOD(XInput_impl, stopVibration),
			asCALL_THISCALL);
		engine->RegisterObjectMethod(T, "void pauseVibration() const", asMETHOD(XInput_impl, pauseVibration),
			asCALL_THISCALL);
		engine->RegisterObjectMethod(T, "void resumeVibration() const", asMETHOD(XInput_impl, resumeVibration),
			asCALL_THISCALL);
	}
}
