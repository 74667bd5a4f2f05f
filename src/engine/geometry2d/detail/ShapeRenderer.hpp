#pragma once
#include <cstddef>

namespace vlk
{
	class IVelkorRenderer2D;
	struct ColorF;
	struct LineStyle;
	struct Vec2;

	namespace detail
	{
		/// The engine's 2D renderer (slot 12), which the shape draw calls go to; null while there is no engine or no
		/// renderer in its slot, and the draw calls then do nothing.
		[[nodiscard]] IVelkorRenderer2D* ShapeRenderer() noexcept;

		/// The renderer's thick polyline through the points, without offset; keepSharpCorners matters to closed ones.
		void DrawLineString(const LineStyle& style, const Vec2* points, size_t count, double thickness,
			bool keepSharpCorners, const ColorF& color, bool closed);
	}
}
