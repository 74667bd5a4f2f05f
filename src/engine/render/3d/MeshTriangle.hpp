#pragma once
#include "engine/core/Types.hpp"

namespace vlk
{
	/// Three 32-bit vertex indices; front faces wind clockwise seen from the side the normal points to.
	struct MeshTriangle
	{
		uint32 i0 = 0;

		uint32 i1 = 0;

		uint32 i2 = 0;

		[[nodiscard]] friend constexpr bool operator==(const MeshTriangle&, const MeshTriangle&) noexcept = default;
	};

	static_assert(sizeof(MeshTriangle) == 12);
}
