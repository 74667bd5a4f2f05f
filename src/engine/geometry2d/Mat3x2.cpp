/*
 * Hashes the matrix's raw bytes, so 0.0f and -0.0f differ.
 */
#include "engine/geometry2d/Mat3x2.hpp"
#include "engine/text/Hash.hpp"

namespace vlk
{
	uint64 Mat3x2::hash() const noexcept
	{
		return Hash::FNV1a(this, sizeof(*this));
	}

	// Padding would feed indeterminate bytes to the hash.
	static_assert(sizeof(Mat3x2) == 24);
}
