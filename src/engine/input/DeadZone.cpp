/*
 * Rescales raw trigger and stick values so that small movements read 0 and the rest still covers
 * the full range; the trigger and stick functions both rely on the single-value rule.
 */
#include "engine/input/DeadZone.hpp"
#include <algorithm>
#include <cmath>

namespace vlk::detail
{
	double ApplyDeadZone(const double value, const double size, const double maximum) noexcept
	{
		// Written as a negated comparison so that NaN also reads 0.
		if (!(std::abs(value) > size))
		{
			return 0.0;
		}
		const double outside = (value > 0.0) ? (value - size) : (value + size);
		const double range = (maximum - size);
		if (!(range > 0.0))
		{
			return (value > 0.0) ? 1.0 : -1.0;
		}
		// With size 0.2 and maximum 0.9, 0.55 gives 0.35 / 0.7 = 0.5.
		return std::clamp((outside / range), -1.0, 1.0);
	}

	double ApplyTriggerDeadZone(const double value, const DeadZone& deadZone) noexcept
	{
		if (deadZone.type == DeadZoneType::None)
		{
			return value;
		}
		return ApplyDeadZone(value, deadZone.size, deadZone.maximum);
	}

	void ApplyStickDeadZone(double& x, double& y, const DeadZone& deadZone) noexcept
	{
		switch (deadZone.type)
		{
		case DeadZoneType::Independent:
			x = ApplyDeadZone(x, deadZone.size, deadZone.maximum);
			y = ApplyDeadZone(y, deadZone.size, deadZone.maximum);
			break;
		case DeadZoneType::Radial:
		{
			const double distance = std::sqrt((x * x) + (y * y));
			const double scaled = ApplyDeadZone(distance, deadZone.size, deadZone.maximum);
			// Only a positive distance gets here, so the division is defined. Scaling both axes by
			// one factor keeps the stick's direction.
			if (scaled > 0.0)
			{
				const double factor = (scaled / distance);
				x = std::clamp((x * factor), -1.0, 1.0);
				y = std::clamp((y * factor), -1.0, 1.0);
			}
			else
			{
				x = 0.0;
				y = 0.0;
			}
			break;
		}
		default:
			break;
		}
	}
}
