#pragma once
#include <cstddef>
#include <span>
#include "engine/core/Array.hpp"
#include "engine/window/MonitorInfo.hpp"

namespace vlk
{
	namespace System
	{
		/// The active monitors, in the display order of the video driver; empty without a display.
		[[nodiscard]] Array<MonitorInfo> EnumActiveMonitors();

		/// The index of the monitor that the window overlaps most; 0 when it overlaps none.
		[[nodiscard]] std::size_t GetCurrentMonitorIndex();

		/// The entry of the monitor that holds the window. Throws Error when there is no monitor.
		[[nodiscard]] MonitorInfo GetCurrentMonitor();
	}

	namespace detail
	{
		/// The index of the rectangle that `bounds` overlaps most (the first of equals); 0 when it overlaps none.
		[[nodiscard]] std::size_t MostOverlappedIndex(std::span<const Rect> displays, const Rect& bounds) noexcept;

		/// The monitor at `index`, or Error "System::GetCurrentMonitor(): No monitor found" for an empty list and
		/// "System::GetCurrentMonitor(): Monitor index out of range" past its end.
		[[nodiscard]] MonitorInfo MonitorAt(const Array<MonitorInfo>& monitors, std::size_t index);

		/// Main thread: the monitor list, from the cache that display events refresh.
		[[nodiscard]] Array<MonitorInfo> CachedMonitors();

		/// Main thread: drops the cache, so that the next query reads the displays again.
		void RefreshMonitors();

		/// Main thread: closes the X connection the queries use (before video shuts down).
		void CloseMonitorConnection() noexcept;

		/// Main thread: DPI / 96 of the desktop: GDK_SCALE (an integer) when set, else Xft.dpi / 96 from the root
		/// window's resources, else 1.0.
		[[nodiscard]] double QueryDesktopScaling();
	}
}
