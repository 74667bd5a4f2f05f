/*
 * Holds the members of Vec2, Point and Float2 that need the full circle, rectangle, 3D vector or
 * hash declarations, which the vector header only names in advance. Clamping goes through one
 * shared helper, and the in-place forms assign the result of the copying forms.
 */
#include "engine/geometry2d/Vector2D.hpp"
#include "engine/geometry2d/Circle.hpp"
#include "engine/geometry2d/RectF.hpp"
#include "engine/geometry2d/Vector3D.hpp"
#include "engine/text/Hash.hpp"

namespace vlk
{
	namespace
	{
		/// The right (bottom) end is tested first, so a span of negative size sends values beyond it to it and all
		/// others to the start.
		template <class Type>
		[[nodiscard]] constexpr Type ClampToSpan(const Type v, const Type start, const Type end) noexcept
		{
			// For start 10 and end 4, 7 becomes 4 and 3 becomes 10. NaN fails both comparisons and
			// is returned as it is.
			if (v > end)
			{
				return end;
			}

			if (start > v)
			{
				return start;
			}

			return v;
		}
	}

	Vec2 Vec2::clamped(const RectF& rect) const noexcept
	{
		return { ClampToSpan(x, rect.x, (rect.x + rect.w)), ClampToSpan(y, rect.y, (rect.y + rect.h)) };
	}

	Vec2& Vec2::clamp(const RectF& rect) noexcept
	{
		return (*this = clamped(rect));
	}

	Circle Vec2::asCircle(const double r) const noexcept
	{
		return { x, y, r };
	}

	uint64 Vec2::hash() const noexcept
	{
		return Hash::FNV1a(this, sizeof(*this));
	}

	Vec3 Vec2::xy0() const noexcept
	{
		return { x, y, 0.0 };
	}

	double Point::getAngle() const noexcept
	{
		return Vec2{ *this }.getAngle();
	}

	// The int32 components are rounded to float first, which is exact up to 2^24 in magnitude.
	float Point::getAngle(const Float2 other) const noexcept
	{
		return Float2{ *this }.getAngle(other);
	}

	double Point::getAngle(const Vec2 other) const noexcept
	{
		return Vec2{ *this }.getAngle(other);
	}

	uint64 Point::hash() const noexcept
	{
		return Hash::FNV1a(this, sizeof(*this));
	}

	Float2 Float2::clamped(const RectF& rect) const noexcept
	{
		// The sum is rounded once, after the addition; adding two floats could give a different
		// edge.
		const float left = static_cast<float>(rect.x);
		const float right = static_cast<float>(rect.x + rect.w);
		const float top = static_cast<float>(rect.y);
		const float bottom = static_cast<float>(rect.y + rect.h);
		return { ClampToSpan(x, left, right), ClampToSpan(y, top, bottom) };
	}

	Float2& Float2::clamp(const RectF& rect) noexcept
	{
		return (*this = clamped(rect));
	}

	Circle Float2::asCircle(const double r) const noexcept
	{
		return { static_cast<double>(x), static_cast<double>(y), r };
	}

	uint64 Float2::hash() const noexcept
	{
		return Hash::FNV1a(this, sizeof(*this));
	}

	Float3 Float2::xy0() const noexcept
	{
		return { x, y, 0.0f };
	}

	// The hashes read sizeof(*this) raw bytes, so padding would let equal vectors hash
	// differently; these sizes leave room for two components only.
	static_assert(sizeof(Point) == 8);
	static_assert(sizeof(Vec2) == 16);
	static_assert(sizeof(Float2) == 8);
}
