// velkor: internal
#pragma once
#include "engine/core/Types.hpp"
#include "engine/geometry2d/Vector2D.hpp"

namespace vlk::detail
{
	/// The script host's own value types: the named-argument tags and values of the script namespace Arg, and the
	/// tags behind the script constants Print and Say. Tags carry no data; the script engine sizes them 1 byte.
	/// A tag's opAssign and opCall make a new value holding the argument; the tag itself never changes, so
	/// "Arg::center = Vec2(1, 2)" and "Arg::center(1, 2)" are the same value.
	struct ArgTopLeftVec2
	{
		Vec2 value{ 0.0, 0.0 };
	};

	struct ArgTopLeftTag
	{
		uint8 unused = 0;

		[[nodiscard]] ArgTopLeftVec2 opAssign(const Vec2 v) const noexcept { return ArgTopLeftVec2{ v }; }

		[[nodiscard]] ArgTopLeftVec2 opCall(const double x, const double y) const noexcept { return ArgTopLeftVec2{ Vec2{ x, y } }; }

		[[nodiscard]] ArgTopLeftVec2 opCall(const Vec2 v) const noexcept { return ArgTopLeftVec2{ v }; }
	};

	struct ArgCenterVec2
	{
		Vec2 value{ 0.0, 0.0 };
	};

	struct ArgCenterTag
	{
		uint8 unused = 0;

		[[nodiscard]] ArgCenterVec2 opAssign(const Vec2 v) const noexcept { return ArgCenterVec2{ v }; }

		[[nodiscard]] ArgCenterVec2 opCall(const double x, const double y) const noexcept { return ArgCenterVec2{ Vec2{ x, y } }; }

		[[nodiscard]] ArgCenterVec2 opCall(const Vec2 v) const noexcept { return ArgCenterVec2{ v }; }
	};

	struct ArgSampleRateUint32
	{
		uint32 value = 0;
	};

	struct ArgSampleRateTag
	{
		uint8 unused = 0;

		[[nodiscard]] ArgSampleRateUint32 opAssign(const uint32 rate) const noexcept { return ArgSampleRateUint32{ rate }; }

		[[nodiscard]] ArgSampleRateUint32 opCall(const uint32 rate) const noexcept { return ArgSampleRateUint32{ rate }; }
	};

	struct PrintTag
	{
		uint8 unused = 0;
	};

	struct SayTag
	{
		uint8 unused = 0;
	};
}
