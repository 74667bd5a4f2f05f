#pragma once
#include "engine/core/Types.hpp"

namespace vlk
{
	/// User actions that can end the application (bit flags); the termination triggers pick which do.
	namespace UserAction
	{
		inline constexpr uint32 NoAction = 0;
		inline constexpr uint32 CloseButtonClicked = 0x1;
		inline constexpr uint32 EscapeKeyDown = 0x2;
		inline constexpr uint32 WindowDeactivated = 0x4;
		inline constexpr uint32 AnyKeyDown = 0x8;
		inline constexpr uint32 MouseButtonDown = 0x10;
		inline constexpr uint32 AnyKeyOrMouseDown = AnyKeyDown | MouseButtonDown;
		inline constexpr uint32 Default = CloseButtonClicked | EscapeKeyDown;
	}

	namespace detail
	{
		/// Reported by System::Exit(); ends the run whatever the triggers are.
		inline constexpr uint32 ExitRequestAction = 0x10000000;
	}
}
