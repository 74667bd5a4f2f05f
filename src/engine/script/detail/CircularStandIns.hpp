// velkor: internal
#pragma once
#include "engine/geometry2d/Vector2D.hpp"

namespace vlk::detail
{
	/// The layouts of the circular coordinate types until the engine has them: the type table sizes their
	/// script types from these.
	struct CircularStandIn
	{
		double r = 0.0;

		double theta = 0.0;
	};

	struct OffsetCircularStandIn
	{
		Vec2 center{ 0.0, 0.0 };

		double r = 0.0;

		double theta = 0.0;
	};
}
