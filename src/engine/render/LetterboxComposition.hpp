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

		/// `sceneRect` in whole pixels, rows counted from the top: the pixels whose centres it covers. Every back end
		/// copies the scene into exactly these, so that their bars lie on the same rows and columns.
		Rect viewport{ 0, 0, 0, 0 };
	};

	namespace detail
	{
		/// The scene scaled to fit the back buffer and centred, the rest left to the letterbox bars; every back end
		/// places its scene with it. An empty scene or back buffer gives scale 1 and an empty rectangle, not the
		/// infinities of a division by zero.
		[[nodiscard]] LetterboxComposition MakeLetterboxComposition(
			const Point& backBufferSize, const Point& sceneSize) noexcept;

		/// The pixels whose centres lie in `rect`: each edge goes to the nearest pixel boundary, a centre exactly on
		/// an edge counting as inside at the left and top edge and outside at the right and bottom one.
		[[nodiscard]] Rect CoveredPixels(const RectF& rect) noexcept;

		/// The composition of the last sizes asked for: asked for every frame, made again only when a size changes.
		class LetterboxCompositionCache
		{
		public:
			[[nodiscard]] const LetterboxComposition& get(const Point& backBufferSize, const Point& sceneSize) noexcept
			{
				if ((backBufferSize != m_backBufferSize) || (sceneSize != m_sceneSize))
				{
					m_composition = MakeLetterboxComposition(backBufferSize, sceneSize);
					m_backBufferSize = backBufferSize;
					m_sceneSize = sceneSize;
				}
				return m_composition;
			}

		private:
			// Empty sizes give the default composition.
			Point m_backBufferSize{ 0, 0 };

			Point m_sceneSize{ 0, 0 };

			LetterboxComposition m_composition;
		};
	}
}
