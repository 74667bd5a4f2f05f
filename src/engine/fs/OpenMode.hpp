#pragma once
#include "engine/core/Types.hpp"

namespace vlk
{
	/// How a writer opens its file: `Trunc` creates it or empties it, `Append` keeps its contents and writes at
	/// its end.
	enum class OpenMode : uint8
	{
		Trunc = 2,
		Append = 4,
	};
}
