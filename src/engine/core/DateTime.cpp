#include "engine/core/DateTime.hpp"
#include <ctime>

namespace vlk
{
	namespace
	{
		[[nodiscard]] DateTime FromBrokenDown(const std::tm& tm, const long nanoseconds) noexcept
		{
			return DateTime{ tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec,
				static_cast<int32>(nanoseconds / 1000000) };
		}
	}

	bool DateTime::isValid() const noexcept
	{
		// Unsigned comparisons reject negative fields as well.
		return date().isValid() && (static_cast<uint32>(hour) < 24) && (static_cast<uint32>(minute) < 60)
			&& (static_cast<uint32>(second) < 60) && (static_cast<uint32>(milliseconds) < 1000);
	}

	DateTime DateTime::Now()
	{
		timespec ts{};
		::clock_gettime(CLOCK_REALTIME, &ts);
		// localtime_r does not look at TZ again by itself; tzset does.
		::tzset();
		std::tm tm{};
		::localtime_r(&ts.tv_sec, &tm);
		return FromBrokenDown(tm, ts.tv_nsec);
	}

	DateTime DateTime::NowUTC()
	{
		timespec ts{};
		::clock_gettime(CLOCK_REALTIME, &ts);
		std::tm tm{};
		::gmtime_r(&ts.tv_sec, &tm);
		return FromBrokenDown(tm, ts.tv_nsec);
	}

	DateTime DateTime::Today()
	{
		return DateTime{ Now().date() };
	}

	DateTime DateTime::Tomorrow()
	{
		return DateTime{ Date::fromDays(Now().date().toDays() + 1) };
	}

	DateTime DateTime::Yesterday()
	{
		return DateTime{ Date::fromDays(Now().date().toDays() - 1) };
	}
}
