// Where the scene goes in the window, computed here for every back end; the cursor and the scene's mapping of client
// positions read the same composition back from the renderer.
#include "engine/render/LetterboxComposition.hpp"
#include <algorithm>
#include <cmath>

namespace vlk::detail
{
	// The scale is the smaller of the two ratios, so the whole scene fits: the axis it comes from spans the back
	// buffer, and the other is centred between two bars. The scene's extent on that axis is the back buffer's less
	// twice the bar, rather than the scaled scene size, so that both bars come out exactly equal.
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

		// Rounded here, once: a back end that rounded the origin and the size itself, and counted rows from the
		// bottom, would put its bars a row off another's.
		if (sy >= sx)
		{
			// The width limits: bars above and below.
			const float y = ((H - h * scale) / 2);
			const RectF rect{ 0.0, y, W, (H - 2 * y) };
			return { scale, rect, CoveredPixels(rect) };
		}

		const float x = ((W - w * scale) / 2);
		const RectF rect{ x, 0.0, (W - 2 * x), H };
		return { scale, rect, CoveredPixels(rect) };
	}

	Rect CoveredPixels(const RectF& rect) noexcept
	{
		const auto edge = [](const double at) { return static_cast<int32>(std::ceil(at - 0.5)); };
		const int32 left = edge(rect.x);
		const int32 top = edge(rect.y);
		return Rect{ left, top, (edge(rect.x + rect.w) - left), (edge(rect.y + rect.h) - top) };
	}
}
