#pragma once
#include "engine/core/Optional.hpp"
#include "engine/geometry2d/Rect.hpp"
#include "engine/text/String.hpp"

namespace vlk
{
	/// One active monitor.
	struct MonitorInfo
	{
		/// The display's name; "(Internal Display)" is appended for a built-in panel.
		String name;

		/// The XRandR output name, else the display index in decimal.
		String id;

		/// The X display the monitor belongs to, such as ":0".
		String displayDeviceName;

		/// The monitor on the virtual desktop.
		Rect displayRect{ 0, 0, 0, 0 };

		/// The part of the monitor that panels and docks leave free.
		Rect workArea{ 0, 0, 0, 0 };

		Point displaySize{ 0, 0 };

		/// Every monitor of the one X screen counts as primary.
		bool isPrimary = false;

		Optional<Point> sizeMillimeter;

		/// DPI / 96.
		Optional<double> scaling;

		/// Hertz; empty when the display does not report a rate.
		Optional<double> refreshRate;
	};
}
