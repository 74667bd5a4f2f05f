#include "engine/render/LetterboxComposition.hpp"
#include <algorithm>

namespace vlk::detail
{
	LetterboxComposition MakeLetterboxComposition(const Point& backBufferSize, const Point& sceneSize) noexcept
	{
		if ((backBufferSize.x <= 0) || (backBufferSize.y <= 0) || (sceneSize.x <= 0) || (sceneSize.y <= 0))
		{
			return {};
		}

		const float W = static_cast<float>(backBufferSize.x), H = static_cast<float>(backBufferSize.y);
		const float w = static_cast<float>(sceneSize.x), h = static_cast<float>(sceneSize.y);
		const float sx = (W / w), sy = (H / h);
		const float scale = std::min(sx, sy);

		if (sy >= sx)
		{
			// The width limits: bars above and below.
			const float y = ((H - h * scale) / 2);
			return { scale, RectF{ 0.0, y, W, (H - 2 * y) } };
		}

		const float x = ((W - w * scale) / 2);
		return { scale, RectF{ x, 0.0, (W - 2 * x), H } };
	}
}
