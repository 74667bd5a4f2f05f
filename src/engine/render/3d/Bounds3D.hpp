/*
 * Plain double-precision value types for bounds, compared exactly, member by member; the size
 * assertions stop the build if a new member or padding changes their layout.
 */
#pragma once
#include "engine/geometry2d/Vector3D.hpp"

namespace vlk
{
	/// An axis-aligned box: its centre and its full extents.
	struct BoundingBox
	{
		Vec3 center;

		Vec3 size;

		[[nodiscard]] friend constexpr bool operator==(const BoundingBox&, const BoundingBox&) noexcept = default;
	};

	struct BoundingSphere
	{
		Vec3 center;

		double r = 0.0;

		[[nodiscard]] friend constexpr bool operator==(const BoundingSphere&, const BoundingSphere&) noexcept = default;
	};

	static_assert(sizeof(BoundingBox) == 48);

	static_assert(sizeof(BoundingSphere) == 32);
}
