#pragma once
#include <compare>
#include "engine/core/Duration.hpp"
#include "engine/core/FormatDuration.hpp"
#include "engine/core/Types.hpp"

namespace vlk::detail
{
	/// The unit readers shared by the measuring types. Derived provides `int64 readTicks() const`, the
	/// measured time in ticks of 1 / (TicksPerMicrosec * 1e6) seconds. Integer readers truncate; the
	/// int32 forms keep the low 32 bits of the int64 ones.
	template <class Derived, int64 TicksPerMicrosec>
	class TimeUnitReaders
	{
	public:
		[[nodiscard]] int32 d() const { return static_cast<int32>(d64()); }
		[[nodiscard]] int64 d64() const { return ticks() / (TicksPerMicrosec * 86400000000); }
		[[nodiscard]] double dF() const { return static_cast<double>(ticks()) / (TicksPerMicrosec * 86400000000.0); }

		[[nodiscard]] int32 h() const { return static_cast<int32>(h64()); }
		[[nodiscard]] int64 h64() const { return ticks() / (TicksPerMicrosec * 3600000000); }
		[[nodiscard]] double hF() const { return static_cast<double>(ticks()) / (TicksPerMicrosec * 3600000000.0); }

		[[nodiscard]] int32 min() const { return static_cast<int32>(min64()); }
		[[nodiscard]] int64 min64() const { return ticks() / (TicksPerMicrosec * 60000000); }
		[[nodiscard]] double minF() const { return static_cast<double>(ticks()) / (TicksPerMicrosec * 60000000.0); }

		[[nodiscard]] int32 s() const { return static_cast<int32>(s64()); }
		[[nodiscard]] int64 s64() const { return ticks() / (TicksPerMicrosec * 1000000); }
		[[nodiscard]] double sF() const { return seconds(); }

		[[nodiscard]] int32 ms() const { return static_cast<int32>(ms64()); }
		[[nodiscard]] int64 ms64() const { return ticks() / (TicksPerMicrosec * 1000); }
		[[nodiscard]] double msF() const { return static_cast<double>(ticks()) / (TicksPerMicrosec * 1000.0); }

		[[nodiscard]] int32 us() const { return static_cast<int32>(us64()); }
		[[nodiscard]] int64 us64() const { return ticks() / TicksPerMicrosec; }
		[[nodiscard]] double usF() const
		{
			return static_cast<double>(ticks()) / static_cast<double>(TicksPerMicrosec);
		}

		/// The measured time as text by a duration pattern (see FormatDuration).
		[[nodiscard]] String format(const StringView pattern = U"H:mm:ss.xx") const
		{
			return FormatDuration(seconds(), pattern);
		}

		/// -1 when the measured time is less than the given one, 0 when equal, 1 otherwise (also for NaN).
		[[nodiscard]] int32 compare(const Duration& time) const
		{
			const double t = seconds();
			const double d = time.count();
			if (d == t)
			{
				return 0;
			}
			return (d > t) ? -1 : 1;
		}

		[[nodiscard]] std::partial_ordering operator<=>(const Duration& time) const
		{
			return seconds() <=> time.count();
		}

		[[nodiscard]] bool operator==(const Duration& time) const { return seconds() == time.count(); }

	protected:
		/// The measured time in seconds.
		[[nodiscard]] double seconds() const { return static_cast<double>(ticks()) / (TicksPerMicrosec * 1000000.0); }

	private:
		[[nodiscard]] int64 ticks() const { return static_cast<const Derived&>(*this).readTicks(); }
	};
}
