#pragma once
#include "engine/core/Types.hpp"

namespace vlk
{
	enum class DeadZoneType : uint8
	{
		/// Values pass unchanged.
		None = 0,

		/// Each axis on its own.
		Independent = 1,

		/// By the stick's distance from the centre.
		Radial = 2,
	};

	/// Values within `size` of the centre read 0; the rest is rescaled so that `maximum` reads 1.
	struct DeadZone
	{
		double size = 0.0;

		double maximum = 1.0;

		DeadZoneType type = DeadZoneType::None;
	};

	namespace detail
	{
		/// The dead-zone rule on one value: 0 inside [-size, size]; outside, moved toward 0 by size, divided by
		/// (maximum - size) and clamped to [-1, 1]. A maximum not above the size reads every outside value as ±1.
		[[nodiscard]] double ApplyDeadZone(double value, double size, double maximum) noexcept;

		/// A trigger value (0 to 1) through its dead zone.
		[[nodiscard]] double ApplyTriggerDeadZone(double value, const DeadZone& deadZone) noexcept;

		/// A stick (x, y) through its dead zone, in place.
		void ApplyStickDeadZone(double& x, double& y, const DeadZone& deadZone) noexcept;
	}
}
