#pragma once
#include "engine/geometry2d/Vector2D.hpp"

namespace vlk::Arg
{
	/// Which point of a region a position names; each wraps the position.
	struct topLeft
	{
		Vec2 value;
	};

	struct topCenter
	{
		Vec2 value;
	};

	struct topRight
	{
		Vec2 value;
	};

	struct rightCenter
	{
		Vec2 value;
	};

	struct bottomRight
	{
		Vec2 value;
	};

	struct bottomCenter
	{
		Vec2 value;
	};

	struct bottomLeft
	{
		Vec2 value;
	};

	struct leftCenter
	{
		Vec2 value;
	};

	struct center
	{
		Vec2 value;
	};
}
