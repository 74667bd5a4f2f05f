/*
 * Holds the compact index triple that picks one triangle's corners out of a vertex list, which 16
 * bits limit to indices 0 to 65535.
 */
#pragma once
#include "engine/core/Types.hpp"

namespace vlk
{
	/// One triangle of a triangulation: three 16-bit vertex indices.
	struct TriangleIndex
	{
		uint16 i0 = 0;
		uint16 i1 = 0;
		uint16 i2 = 0;

		constexpr TriangleIndex() noexcept = default;

		constexpr TriangleIndex(const uint16 _i0, const uint16 _i1, const uint16 _i2) noexcept
			: i0{ _i0 },
			  i1{ _i1 },
			  i2{ _i2 }
		{}

		[[nodiscard]] friend constexpr bool operator==(const TriangleIndex&, const TriangleIndex&) noexcept = default;
	};

	// Three uint16 without padding, so arrays are tightly packed indices.
	static_assert(sizeof(TriangleIndex) == 6);
}
