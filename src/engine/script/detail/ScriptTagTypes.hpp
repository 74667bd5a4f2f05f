// velkor: internal
#pragma once
#include "engine/core/Types.hpp"
#include "engine/geometry2d/Vector2D.hpp"

namespace vlk::detail
{
	/// The script host's own value types: the named-argument tags and values of the script namespace Arg, and the
	/// tags behind the script constants Print and Say. Tags carry no data; the script engine sizes them 1 byte.
	struct ArgTopLeftTag
	{
		uint8 unused = 0;
	};

	struct ArgTopLeftVec2
	{
		Vec2 value{ 0.0, 0.0 };
	};

	struct ArgCenterTag
	{
		uint8 unused = 0;
	};

	struct ArgCenterVec2
	{
		Vec2 value{ 0.0, 0.0 };
	};

	struct ArgSampleRateTag
	{
		uint8 unused = 0;
	};

	struct ArgSampleRateUint32
	{
		uint32 value = 0;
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
