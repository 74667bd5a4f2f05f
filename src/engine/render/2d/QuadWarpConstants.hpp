// velkor: internal
#pragma once
#include <array>
#include <cstddef>
#include "engine/geometry2d/Vector4D.hpp"

namespace vlk
{
	/// The quad-warp vertex block (vertex slot 1, std140): mat3x3 g_homography as three column rows. Both blocks
	/// start as the identity warp.
	struct VSQuadWarp
	{
		std::array<Float4, 3> homography{ { { 1.0f, 0.0f, 0.0f, 0.0f }, { 0.0f, 1.0f, 0.0f, 0.0f },
			{ 0.0f, 0.0f, 1.0f, 0.0f } } };
	};

	/// The quad-warp pixel block (pixel slot 1, std140): mat3x3 g_invHomography, then vec4 g_uvTransform.
	struct PSQuadWarp
	{
		std::array<Float4, 3> invHomography{ { { 1.0f, 0.0f, 0.0f, 0.0f }, { 0.0f, 1.0f, 0.0f, 0.0f },
			{ 0.0f, 0.0f, 1.0f, 0.0f } } };

		/// uv = warped uv * xy + zw.
		Float4 uvTransform{ 1.0f, 1.0f, 0.0f, 0.0f };
	};

	static_assert(sizeof(VSQuadWarp) == 48);
	static_assert(sizeof(PSQuadWarp) == 64);
	static_assert(offsetof(PSQuadWarp, uvTransform) == 48);
}
