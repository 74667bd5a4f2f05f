#pragma once
#include "engine/core/Types.hpp"

namespace vlk
{
	/// The ready-made unit meshes of the primitive mesh component.
	enum class PrimitiveMeshKind : int32
	{
		SingleSidedPlane,
		Plane,
		Box,
		Sphere,
		Disc,
		Cylinder,
		Cone,
		Hemisphere,
	};

	inline constexpr int32 PrimitiveMeshKindCount = 8;
}
