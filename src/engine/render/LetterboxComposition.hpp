#pragma once
#include "engine/geometry2d/Rect.hpp"
#include "engine/geometry2d/RectF.hpp"

namespace vlk
{
	/// How the scene is placed in the window's back buffer: the scale and the rectangle the scaled scene covers.
	struct LetterboxComposition
	{
		float scale = 1.0f;

		RectF sceneRect{ 0, 0, 0, 0 };
	};
}
