// velkor: internal
#pragma once
#include <memory>

namespace vlk
{
	class Transformer2D;
}

namespace vlk::detail
{
	/// The script object of Transformer2D: the engine guard, or nothing (the default factory). The guard is
	/// destroyed, and the transforms it saved restored, when the last holder of it goes.
	struct ScriptTransformer2D
	{
		std::shared_ptr<Transformer2D> transformer;
	};
}
