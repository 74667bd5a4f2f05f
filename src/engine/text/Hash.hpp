#pragma once
#include <cstddef>
#include "engine/core/Types.hpp"

namespace vlk::Hash
{
	/// 64-bit FNV-1a over `size` bytes: offset basis 0xcbf29ce484222325, prime 0x100000001b3.
	[[nodiscard]] inline uint64 FNV1a(const void* data, const std::size_t size) noexcept
	{
		uint64 hash = 0xcbf29ce484222325ull;
		const unsigned char* bytes = static_cast<const unsigned char*>(data);
		for (std::size_t i = 0; i < size; ++i)
		{
			hash ^= bytes[i];
			hash *= 0x100000001b3ull;
		}
		return hash;
	}
}
