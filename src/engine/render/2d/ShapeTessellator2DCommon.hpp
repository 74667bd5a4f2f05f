// velkor: internal
#pragma once
// Helpers shared by the tessellator's source files.
#include <cmath>
#include "engine/geometry2d/FastSinCos.hpp"
#include "engine/render/2d/ShapeTessellator2D.hpp"

namespace vlk::detail
{
	inline constexpr float Pi = 3.1415927f;

	inline constexpr float TwoPi = 6.2831855f;

	/// True when every argument is finite: x - x is 0 for finite x and NaN otherwise.
	template <class... Floats>
	[[nodiscard]] inline bool AllFinite(const Floats... values) noexcept
	{
		return (((values - values) + ...) == 0.0f);
	}

	[[nodiscard]] inline bool IsFinite(const Float2& p) noexcept
	{
		return AllFinite(p.x, p.y);
	}

	[[nodiscard]] inline bool IsFinite(const FloatRect& r) noexcept
	{
		return AllFinite(r.left, r.top, r.right, r.bottom);
	}

	[[nodiscard]] inline bool IsFinite(const FloatQuad& q) noexcept
	{
		return AllFinite(q.p0.x, q.p0.y, q.p1.x, q.p1.y, q.p2.x, q.p2.y, q.p3.x, q.p3.y);
	}

	[[nodiscard]] inline bool FitsRequest(const uint32 vertexCount, const uint32 indexCount) noexcept
	{
		return ((vertexCount <= ShapeTessellator2D::MaxRequestCount) &&
			(indexCount <= ShapeTessellator2D::MaxRequestCount));
	}

	/// Writes QuadIndices shifted by `first`, plus the request's index offset.
	inline Vertex2D::IndexType* WriteQuadIndices(
		Vertex2D::IndexType* p, const Vertex2D::IndexType base, const uint32 first) noexcept
	{
		for (const auto i : QuadIndices)
		{
			*p++ = static_cast<Vertex2D::IndexType>(base + first + i);
		}
		return p;
	}

	/// Point at angle a, clockwise from 12 o'clock: (sin a, -cos a).
	[[nodiscard]] inline Float2 ClockDirection(const float angle) noexcept
	{
		const auto [s, c] = FastSinCos(angle);
		return { s, -c };
	}

	/// Unit vector of point j of n around a full circle (3 o'clock, counter-clockwise on screen): (cos, -sin).
	[[nodiscard]] inline Float2 CircleDirection(const uint32 j, const uint32 n) noexcept
	{
		const auto [s, c] = FastSinCos(static_cast<float>(j) * (TwoPi / static_cast<float>(n)));
		return { c, -s };
	}

	/// The directions of n > 40 points, the same values CircleDirection gives, kept for the few counts drawn most
	/// recently on this thread (a frame draws the same circle sizes again and again). Null above MaxCachedCircleCount.
	/// The pointer stays valid until this thread asks for several other counts.
	inline constexpr uint32 MaxCachedCircleCount = 4096;

	[[nodiscard]] const Float2* CachedCircleDirections(uint32 n);

	/// (sin, cos) of n angles from 0 to pi/2, as the rounded rectangle's corners take them; cached the same way.
	[[nodiscard]] const Float2* CachedQuarterCircle(uint32 n);

	/// The directions of a full circle of n points: from the start-up table for n <= 40, from the thread's cache above.
	class CircleDirections
	{
	public:
		explicit CircleDirections(const uint32 n)
			: m_n{ n },
			  m_table{ (6 <= n && n <= 40) ? (UnitCircleTable().data() + UnitCircleBlockStart(n))
										   : ((40 < n) ? CachedCircleDirections(n) : nullptr) }
		{}

		[[nodiscard]] Float2 operator[](const uint32 j) const noexcept
		{
			return (m_table ? m_table[j] : CircleDirection(j, m_n));
		}

	private:
		uint32 m_n;

		const Float2* m_table;
	};

	[[nodiscard]] inline Float4 Lerp(const Float4& a, const Float4& b, const float t) noexcept
	{
		return { (a.x + (b.x - a.x) * t), (a.y + (b.y - a.y) * t), (a.z + (b.z - a.z) * t), (a.w + (b.w - a.w) * t) };
	}
}
