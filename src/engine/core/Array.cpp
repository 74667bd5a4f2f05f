/*
 * Raises the errors for a bad subscript and an excessive size.
 */
#include <stdexcept>
#include "engine/core/Array.hpp"
#include "engine/core/Grid.hpp"

namespace vlk::detail
{
	void ThrowVectorSubscript()
	{
		throw std::out_of_range{ "invalid vector subscript" };
	}

	void ThrowVectorTooLong()
	{
		throw std::length_error{ "vector too long" };
	}

	std::size_t CheckedGridSize(const std::size_t width, const std::size_t height, const std::size_t maxSize)
	{
		// Dividing keeps the test itself from overflowing: with maxSize 10 and height 3, a width
		// of 4 exceeds 10 / 3 = 3 and throws.
		if ((height != 0) && (width > maxSize / height))
		{
			ThrowVectorTooLong();
		}
		return width * height;
	}
}
