/*
 * Turns the text of two desktop settings into one scaling factor, and a factor into a whole DPI.
 * DesktopScaling tries the GDK value before the X resources; a parser returns none for input it
 * rejects, which lets the next source decide.
 */
#include "engine/window/DisplayScaling.hpp"
#include <charconv>
#include <cmath>
#include <cstring>

namespace vlk::detail
{
	namespace
	{
		[[nodiscard]] std::string_view Trim(std::string_view text) noexcept
		{
			while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
			{
				text.remove_prefix(1);
			}
			while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
			{
				text.remove_suffix(1);
			}
			return text;
		}
	}

	Optional<double> ParseXftDpi(std::string_view resources)
	{
		Optional<double> result;
		while (!resources.empty())
		{
			const std::size_t end = resources.find('\n');
			const std::string_view line = resources.substr(0, end);
			// Without a final newline `end` is npos, and npos + 1 would wrap to 0 and rescan the
			// same line forever.
			resources = (end == std::string_view::npos) ? std::string_view{} : resources.substr(end + 1);

			const std::size_t colon = line.find(':');
			if (colon == std::string_view::npos || Trim(line.substr(0, colon)) != "Xft.dpi")
			{
				continue;
			}
			const std::string_view value = Trim(line.substr(colon + 1));
			double dpi = 0.0;
			// Trailing characters reject the entry, so "144dpi" leaves an earlier valid value in
			// place.
			const auto [ptr, error] = std::from_chars(value.data(), value.data() + value.size(), dpi);
			// The last entry wins, as in the X resource manager.
			if ((error == std::errc{}) && (ptr == value.data() + value.size()) && std::isfinite(dpi) && (dpi > 0.0))
			{
				result = dpi;
			}
		}
		return result;
	}

	Optional<double> ParseGdkScale(const char* value)
	{
		if (!value || !*value)
		{
			return none;
		}
		int32 scale = 0;
		const char* end = value + std::strlen(value);
		const auto [ptr, error] = std::from_chars(value, end, scale);
		// "2" gives 2.0; "1.5" is rejected because parsing stops at the dot.
		if ((error != std::errc{}) || (ptr != end) || (scale < 1))
		{
			return none;
		}
		return static_cast<double>(scale);
	}

	double DesktopScaling(const char* gdkScale, const std::string_view resources)
	{
		if (const Optional<double> scale = ParseGdkScale(gdkScale))
		{
			return *scale;
		}
		if (const Optional<double> dpi = ParseXftDpi(resources))
		{
			return *dpi / 96.0;
		}
		return 1.0;
	}

	uint32 ScalingToDpi(const double scaling) noexcept
	{
		const double dpi = std::round(scaling * 96.0);
		// 1.25 gives 120; NaN fails both comparisons and yields 96, as do results outside the
		// range.
		return (dpi >= 1.0 && dpi < 1e6) ? static_cast<uint32>(dpi) : 96u;
	}
}
