// velkor: internal
#pragma once
#include "engine/geometry2d/Rect.hpp"
#include "engine/geometry2d/RectF.hpp"
#include "engine/geometry2d/Vector2D.hpp"

namespace vlk
{
	/// How the scene is placed in the window's back buffer: the scale and the rectangle the scaled scene covers.
	struct LetterboxComposition
	{
		float scale = 1.0f;

		RectF sceneRect{ 0, 0, 0, 0 };
	};

	namespace detail
	{
		/// The scene scaled to fit the back buffer and centred, the rest left to the letterbox bars; every back end
		/// places its scene with it. An empty scene or back buffer gives scale 1 and an empty rectangle, not the
		/// infinities of a division by zero.
		[[nodiscard]] LetterboxComposition MakeLetterboxComposition(
			const Point& backBufferSize, const Point& sceneSize) noexcept;
	}
}
