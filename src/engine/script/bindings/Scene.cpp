// The scene the script draws into: ResizeMode and Scene.
#include <angelscript.h>
#include "engine/core/engine/Scene.hpp"
#include "engine/render/ResizeMode.hpp"

using namespace AngelScript;

namespace vlk::detail
{
	namespace
	{
		// Gives scripts the namespace Scene: default values as read-only globals, and functions
		// that forward to the engine's static Scene. The globals are registered by address, so the
		// constants here have static storage and stay valid while scripts run. Small wrappers
		// stand in where the engine's signature does not suit the script side, as with the resize
		// mode, which crosses as a 32-bit integer. The ResizeMode type must be known to the script
		// engine before either function runs.
		alignas(8) const Point g_defaultSceneSize{ 800, 600 };
		// The script reads an enum as a 32-bit integer, so the mode is widened to int32 rather
		// than exposed as the engine's 8-bit value. The second element fills the storage up to
		// eight bytes.
		alignas(8) const int32 g_defaultResizeMode[2] = { static_cast<int32>(ResizeMode::Virtual), 0 };
		// Channels are scaled from 0–255 to 0–1, so 11 becomes about 0.043. The .0 matters: 11 /
		// 255 in integers would be 0.
		alignas(8) const ColorF g_defaultBackgroundColor{ 11 / 255.0, 22 / 255.0, 33 / 255.0, 1.0 };
		alignas(8) const ColorF g_defaultLetterBoxColor{ 1 / 255.0, 2 / 255.0, 3 / 255.0, 1.0 };
		alignas(8) const double g_defaultMaxDeltaTime = Scene::DefaultMaxDeltaTime;

		// Registration takes a non-const pointer; the const in each script declaration is what
		// keeps scripts from writing to these constants.
		void* Address(const void* constant) noexcept { return const_cast<void*>(constant); }

		void ResizePoint(const Point size) { Scene::Resize(size); }

		void ResizeXY(const int32 width, const int32 height) { Scene::Resize(width, height); }

		/// Values past Keep are ignored, as the engine keeps the mode in 8 bits.
		void SetResizeMode(const int32 mode)
		{
			// Both ends are checked before the cast. Without the test, 256 would be cut to 0 in 8
			// bits and select Actual; now it leaves the mode unchanged, as -1 does.
			if ((0 <= mode) && (mode <= static_cast<int32>(ResizeMode::Keep)))
			{
				Scene::SetResizeMode(static_cast<ResizeMode>(mode));
			}
		}

		int32 GetResizeMode() { return static_cast<int32>(Scene::GetResizeMode()); }

		// The script reads these through a reference: the engine returns copies, kept here until the next call.
		const ColorF& GetBackground()
		{
			// Static storage keeps the returned reference valid after the return, and each thread
			// has its own colour, so calls on two threads do not overwrite each other.
			thread_local ColorF color;
			color = Scene::GetBackground();
			return color;
		}

		const ColorF& GetLetterBox()
		{
			thread_local ColorF color;
			color = Scene::GetLetterBox();
			return color;
		}
	}

	void RegisterResizeMode(asIScriptEngine* engine)
	{
		// These numbers must equal the C++ enumerators, because the wrappers convert between the
		// two by value alone.
		engine->RegisterEnumValue("ResizeMode", "Actual", 0);
		engine->RegisterEnumValue("ResizeMode", "Virtual", 1);
		engine->RegisterEnumValue("ResizeMode", "Keep", 2);
	}

	void RegisterScene(asIScriptEngine* engine)
	{
		// Everything registered from here on lands in Scene:: until the empty namespace is set
		// again at the end; without that reset, later registrations would land there too.
		engine->SetDefaultNamespace("Scene");
		engine->RegisterGlobalProperty("const Point DefaultSceneSize", Address(&g_defaultSceneSize));
		engine->RegisterGlobalProperty("const ResizeMode DefaultResizeMode", Address(g_defaultResizeMode));
		engine->RegisterGlobalProperty("const ColorF DefaultBackgroundColor", Address(&g_defaultBackgroundColor));
		engine->RegisterGlobalProperty("const ColorF DefaultLetterBoxColor", Address(&g_defaultLetterBoxColor));
		engine->RegisterGlobalProperty("const double DefaultMaxDeltaTime", Address(&g_defaultMaxDeltaTime));
		const auto global = [engine](const char* declaration, const asSFuncPtr& function) {
			engine->RegisterGlobalFunction(declaration, function, asCALL_CDECL);
		};
		global("void Resize(Point)", asFUNCTION(ResizePoint));
		global("void Resize(int32, int32)", asFUNCTION(ResizeXY));
		global("Point Size()", asFUNCTION(Scene::Size));
		global("int32 Width()", asFUNCTION(Scene::Width));
		global("int32 Height()", asFUNCTION(Scene::Height));
		global("Point Center()", asFUNCTION(Scene::Center));
		global("Vec2 CenterF()", asFUNCTION(Scene::CenterF));
		global("Rect Rect()", asFUNCTION(Scene::Rect));
		global("void SetResizeMode(ResizeMode)", asFUNCTION(SetResizeMode));
		global("ResizeMode GetResizeMode()", asFUNCTION(GetResizeMode));
		global("void SetBackground(const ColorF& in)", asFUNCTION(Scene::SetBackground));
		global("const ColorF& GetBackground()", asFUNCTION(GetBackground));
		global("void SetLetterbox(const ColorF& in)", asFUNCTION(Scene::SetLetterbox));
		global("const ColorF& GetLetterBox()", asFUNCTION(GetLetterBox));
		global("void SetMaxDeltaTime(double)", asFUNCTION(Scene::SetMaxDeltaTime));
		global("double GetMaxDeltaTime()", asFUNCTION(Scene::GetMaxDeltaTime));
		global("double DeltaTime()", asFUNCTION(Scene::DeltaTime));
		global("double Time()", asFUNCTION(Scene::Time));
		global("int32 FrameCount()", asFUNCTION(Scene::FrameCount));
		global("Vec2 ClientToScene(Vec2)", asFUNCTION(Scene::ClientToScene));
		engine->SetDefaultNamespace("");
	}
}
