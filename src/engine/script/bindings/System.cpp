// The UserAction constants for scripts: the engine's values, copied to storage that the script reads by address.
#include <angelscript.h>
#include "engine/core/UserAction.hpp"

using namespace AngelScript;

namespace vlk::detail
{
	namespace
	{
		// Stores the UserAction values in one static array and registers each named one as a
		// read-only script global by its address. The array must outlive the script engine, which
		// reads it in place.
		alignas(8) const uint32 g_userActions[] = { UserAction::CloseButtonClicked, UserAction::EscapeKeyDown,
			UserAction::WindowDeactivated, UserAction::AnyKeyDown, UserAction::MouseButtonDown,
			UserAction::AnyKeyOrMouseDown, UserAction::Default, UserAction::NoAction, 0 };

		// Registration takes a plain void pointer, so const is cast away; the const in each
		// declaration keeps scripts from writing there.
		void* Address(const void* constant) noexcept { return const_cast<void*>(constant); }
	}

	void RegisterUserAction(asIScriptEngine* engine)
	{
		// The default namespace is engine state and applies to the registrations below until it is
		// set again.
		engine->SetDefaultNamespace("UserAction");
		engine->RegisterGlobalProperty("const uint32 CloseButtonClicked", Address(&g_userActions[0]));
		engine->RegisterGlobalProperty("const uint32 EscapeKeyDown", Address(&g_userActions[1]));
		engine->RegisterGlobalProperty("const uint32 WindowDeactivated", Address(&g_userActions[2]));
		engine->RegisterGlobalProperty("const uint32 AnyKeyDown", Address(&g_userActions[3]));
		engine->RegisterGlobalProperty("const uint32 MouseButtonDown", Address(&g_userActions[4]));
		engine->RegisterGlobalProperty("const uint32 AnyKeyOrMouseDown", Address(&g_userActions[5]));
		engine->RegisterGlobalProperty("const uint32 Default", Address(&g_userActions[6]));
		// Indices follow the array's order. The final 0 has no name.
		engine->RegisterGlobalProperty("const uint32 NoAction", Address(&g_userActions[7]));
		engine->SetDefaultNamespace("");
	}
}
