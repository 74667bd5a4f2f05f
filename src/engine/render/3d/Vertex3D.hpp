#pragma once
#include "engine/geometry2d/Vector2D.hpp"
#include "engine/geometry2d/Vector3D.hpp"

namespace vlk
{
	/// The mesh vertex: 32 bytes, attribute locations 0 (pos), 1 (normal) and 2 (tex).
	struct Vertex3D
	{
		Float3 pos;

		Float3 normal;

		/// v grows downwards.
		Float2 tex;

		[[nodiscard]] friend constexpr bool operator==(const Vertex3D&, const Vertex3D&) noexcept = default;
	};

	static_assert(sizeof(Vertex3D) == 32);
}
