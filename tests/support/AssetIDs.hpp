#pragma once
// Handles over a known ID without an engine: for the recorder and renderer tests that run with no engine object.
// With no engine the last copy releases nothing; with one, it releases the ID in the component as usual.
#include "engine/core/engine/AssetHandle.hpp"

namespace vlk::test
{
	template <class Handle>
	[[nodiscard]] Handle WithID(const uint64 id)
	{
		return Handle{ detail::AssetIDTag{}, id };
	}
}
