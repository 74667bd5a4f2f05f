/*
 * Writes a byte count with a binary unit, dividing by 1024 until the value is below it.
 */
#include "engine/core/engine/System.hpp"
#include "engine/text/Format.hpp"

namespace vlk
{
	String FormatBytes(const int64 bytes)
	{
		static constexpr const char32* Units[] = { U"B", U"KiB", U"MiB", U"GiB", U"TiB", U"PiB", U"EiB", U"ZiB",
			U"YiB" };

		double value = static_cast<double>(bytes);
		std::size_t unit = 0;
		while (value >= 1024.0)
		{
			value /= 1024.0;
			if (++unit == std::size(Units))
			{
				return String{};
			}
		}

		// Fewer decimals as the value grows: 1536 becomes 1.5 KiB with two, 20480 becomes 20 KiB
		// with one.
		const int32 decimals = (value < 10.0) ? 2 : (value < 100.0) ? 1 : 0;
		return ToString(value, decimals) + Units[unit];
	}
}
