/*
 * Gives both curve types indexed access to their control points, a hash and intersection tests
 * with other shapes. Index access runs through the const p(), which hands the range check to one
 * helper; the mutable p() and point() reuse it. The intersection tests hold no geometry of their
 * own: each forwards to the ShapeMath function for its pair, with points and lines passed before
 * the curve and the other shapes after it.
 */
#include <utility>
#include "engine/geometry2d/Bezier.hpp"
#include "engine/geometry2d/ShapeMath.hpp"
#include "engine/geometry2d/detail/IndexedPoint.hpp"
#include "engine/text/Hash.hpp"

namespace vlk
{
	// Element access and hash

	Vec2& Bezier2::p(const size_t index)
	{
		// as_const selects the const overload; without it this function would call itself forever.
		// Casting const away is allowed because this overload is chosen only for a non-const
		// curve.
		return const_cast<Vec2&>(std::as_const(*this).p(index));
	}

	const Vec2& Bezier2::p(const size_t index) const
	{
		return detail::IndexedPoint<3>({ &p0, &p1, &p2 }, index, "Bezier2::point() index out of range");
	}

	Vec2 Bezier2::point(const size_t index) const
	{
		return p(index);
	}

	uint64 Bezier2::hash() const noexcept
	{
		// Bytes are hashed, not values, so a curve holding 0.0 and one holding -0.0 compare equal
		// but feed different bytes to the hash.
		return Hash::FNV1a(this, sizeof(*this));
	}

	Vec2& Bezier3::p(const size_t index)
	{
		return const_cast<Vec2&>(std::as_const(*this).p(index));
	}

	const Vec2& Bezier3::p(const size_t index) const
	{
		return detail::IndexedPoint<4>({ &p0, &p1, &p2, &p3 }, index, "Bezier3::point() index out of range");
	}

	Vec2 Bezier3::point(const size_t index) const
	{
		return p(index);
	}

	uint64 Bezier3::hash() const noexcept
	{
		return Hash::FNV1a(this, sizeof(*this));
	}

	// Shape tests: the pair kernel with the operands in the order it takes

	bool Bezier2::intersects(const Point& other) const
	{
		return ShapeMath::Intersects_Point_Bezier2(other, *this);
	}

	bool Bezier2::intersects(const Vec2& other) const
	{
		return ShapeMath::Intersects_Vec2_Bezier2(other, *this);
	}

	bool Bezier2::intersects(const Line& other) const
	{
		return ShapeMath::Intersects_Line_Bezier2(other, *this);
	}

	bool Bezier2::intersects(const Rect& other) const
	{
		return ShapeMath::Intersects_Bezier2_Rect(*this, other);
	}

	bool Bezier2::intersects(const RectF& other) const
	{
		return ShapeMath::Intersects_Bezier2_RectF(*this, other);
	}

	bool Bezier2::intersects(const Circle& other) const
	{
		return ShapeMath::Intersects_Bezier2_Circle(*this, other);
	}

	bool Bezier2::intersects(const Ellipse& other) const
	{
		return ShapeMath::Intersects_Bezier2_Ellipse(*this, other);
	}

	bool Bezier2::intersects(const Triangle& other) const
	{
		return ShapeMath::Intersects_Bezier2_Triangle(*this, other);
	}

	bool Bezier2::intersects(const Quad& other) const
	{
		return ShapeMath::Intersects_Bezier2_Quad(*this, other);
	}

	bool Bezier3::intersects(const Line& other) const
	{
		return ShapeMath::Intersects_Line_Bezier3(other, *this);
	}

	bool Bezier3::intersects(const Circle& other) const
	{
		return ShapeMath::Intersects_Bezier3_Circle(*this, other);
	}

	bool Bezier3::intersects(const Ellipse& other) const
	{
		return ShapeMath::Intersects_Bezier3_Ellipse(*this, other);
	}

	// These are six and eight doubles without padding. hash() reads the whole object, so padding
	// or an added field would enter the hash too.
	static_assert(sizeof(Bezier2) == 48);
	static_assert(sizeof(Bezier3) == 64);
}
