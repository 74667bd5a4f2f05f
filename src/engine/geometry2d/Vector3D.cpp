/*
 * Hashes both 3D vectors over their raw bytes; the size checks keep padding out of them.
 */
#include "engine/geometry2d/Vector3D.hpp"
#include "engine/text/Hash.hpp"

namespace vlk
{
	uint64 Vec3::hash() const noexcept
	{
		return Hash::FNV1a(this, sizeof(*this));
	}

	uint64 Float3::hash() const noexcept
	{
		return Hash::FNV1a(this, sizeof(*this));
	}

	static_assert(sizeof(Vec3) == 24);
	static_assert(sizeof(Float3) == 12);
}
