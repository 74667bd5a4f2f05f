// velkor: internal
#pragma once
#include "engine/core/Array.hpp"
#include "engine/geometry2d/Vector2D.hpp"

namespace vlk::detail
{
	/// An outer ring and its inner rings, each open (first point not repeated) and clockwise on screen, which the
	/// y-up geometry library sees as counter-clockwise. The library reads and writes it in place (BoostModels.hpp).
	class GeometryPolygon
	{
	public:
		[[nodiscard]] Array<Vec2>& outer() noexcept { return m_outer; }

		[[nodiscard]] const Array<Vec2>& outer() const noexcept { return m_outer; }

		[[nodiscard]] Array<Array<Vec2>>& inners() noexcept { return m_inners; }

		[[nodiscard]] const Array<Array<Vec2>>& inners() const noexcept { return m_inners; }

	private:
		Array<Vec2> m_outer;

		Array<Array<Vec2>> m_inners;
	};

	using GeometryMultiPolygon = Array<GeometryPolygon>;
}
