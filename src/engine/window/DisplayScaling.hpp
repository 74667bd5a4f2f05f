// velkor: internal
#pragma once
#include <string_view>
#include "engine/core/Optional.hpp"
#include "engine/core/Types.hpp"

namespace vlk::detail
{
	/// The value of "Xft.dpi" in an X resource text ("Xft.dpi:\t144\n..."), when it is a positive number.
	[[nodiscard]] Optional<double> ParseXftDpi(std::string_view resources);

	/// GDK_SCALE's value when it is a positive integer.
	[[nodiscard]] Optional<double> ParseGdkScale(const char* value);

	/// The scaling the desktop asks for: GDK_SCALE first, then Xft.dpi / 96, else 1.0.
	[[nodiscard]] double DesktopScaling(const char* gdkScale, std::string_view resources);

	/// The window's DPI for a scaling (rounded to whole dots per inch), and the scaling that DPI gives.
	[[nodiscard]] uint32 ScalingToDpi(double scaling) noexcept;

	[[nodiscard]] inline double DpiToScaling(const uint32 dpi) noexcept
	{
		return dpi / 96.0;
	}
}
