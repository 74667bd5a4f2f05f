// The scene the script draws into: ResizeMode and Scene.
#include <angelscript.h>
#include "engine/core/engine/Scene.hpp"
#include "engine/render/ResizeMode.hpp"

using namespace AngelScript;

namespace vlk::detail
{
	namespace
	{
		alignas(8) const Point g_defaultSceneSize{ 800, 600 };
		alignas(8) const int32 g_defaultResizeMode[2] = { static_cast<int32>(ResizeMode::Virtual), 0 };
		alignas(8) const ColorF g_defaultBackgroundColor{ 11 / 255.0, 22 / 255.0, 33 / 255.0, 1.0 };
		alignas(8) const ColorF g_defaultLetterBoxColor{ 1 / 255.0, 2 / 255.0, 3 / 255.0, 1.0 };
		alignas(8) const double g_defaultMaxDeltaTime = Scene::DefaultMaxDeltaTime;

		void ResizePoint(const Point size) { Scene::Resize(size); }

		void ResizeXY(const int32 width, const int32 height) { Scene::Resize(width, height); }

		/// Values past Keep are ignored, as the engine keeps the mode in 8 bits.
		void SetResizeMode(const int32 mode)
		{
			if ((0 <= mode) && (mode <= static_cast<int32>(ResizeMode::Keep)))
			{
				Scene::SetResizeMode(static_cast<ResizeMode>(mode));
			}
		}

		int32 GetResizeMode() { return static_cast<int32>(Scene::GetResizeMode()); }

		// The script reads these through a reference: the engine returns copies, kept here until the next call.
		const ColorF& GetBackground()
		{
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
}

#include "scene.inc"
