// CameraControl for scripts: the engine's control sets as script enum values.
#include <angelscript.h>

using namespace AngelScript;

namespace vlk::detail
{
	void RegisterCameraControl(asIScriptEngine* engine)
	{
		// The enum type must already be registered under this name, or adding values fails.
		const char* t = "CameraControl";
		engine->RegisterEnumValue(t, "None_", 0);
		engine->RegisterEnumValue(t, "WASDKeys", 1);
		engine->RegisterEnumValue(t, "UpDownKeys", 2);
		engine->RegisterEnumValue(t, "RightClick", 4);
		engine->RegisterEnumValue(t, "Wheel", 8);
		// Unions of the single bits above: 1 | 2 = 3, 4 | 8 = 12, and 3 | 12 = 15 for all four.
		engine->RegisterEnumValue(t, "Keyboard", 3);
		engine->RegisterEnumValue(t, "Mouse", 12);
		engine->RegisterEnumValue(t, "Default", 15);
	}
}
