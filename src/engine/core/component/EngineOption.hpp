#pragma once
#include "engine/core/Types.hpp"

namespace vlk
{
	namespace EngineOption
	{
		/// Rendering back end. On this platform PlatformDefault means OpenGL.
		enum class Renderer : uint8
		{
			PlatformDefault = 0,
			Headless = 1,
			OpenGL = 2,
			Direct3D11 = 3,
		};
	}

	namespace detail
	{
		/// The renderer option of this executable. The engine library only declares it: every executable defines it
		/// once through the build function velkor_set_renderer(<target> <renderer>).
		extern const uint8 BuildRendererOption;
	}
}
