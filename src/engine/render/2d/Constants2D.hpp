// velkor: internal
#pragma once
#include <array>
#include <cstddef>
#include "engine/core/Types.hpp"
#include "engine/geometry2d/Mat3x2.hpp"
#include "engine/geometry2d/Vector2D.hpp"
#include "engine/geometry2d/Vector4D.hpp"

namespace vlk
{
	/// The vertex-stage block of every 2D program (vertex slot 0, std140). Shader names: g_transform, g_colorMul.
	struct VSConstants2D
	{
		/// The combined matrix and the clip-space mapping of the viewport (see `detail::MakeTransform2D`).
		std::array<Float4, 2> transform{};

		Float4 colorMul{ 1.0f, 1.0f, 1.0f, 1.0f };
	};

	/// The pixel-stage block of every 2D program (pixel slot 0, std140). Shader names: g_colorAdd, g_sdfParam,
	/// g_sdfOutlineColor, g_sdfShadowColor, g_internal.
	struct PSConstants2D
	{
		Float4 colorAdd{ 0.0f, 0.0f, 0.0f, 0.0f };

		/// x text threshold, y outline threshold, zw shadow offset in texels.
		Float4 sdfParam{ 0.5f, 0.5f, 0.0f, 0.0f };

		Float4 sdfOutlineColor{ 0.0f, 0.0f, 0.0f, 1.0f };

		Float4 sdfShadowColor{ 0.0f, 0.0f, 0.0f, 0.5f };

		/// The blur programs read xy as the texel step and zw as the direction.
		Float4 internal{ 0.0f, 0.0f, 0.0f, 0.0f };
	};

	static_assert(sizeof(VSConstants2D) == 48);
	static_assert(offsetof(VSConstants2D, transform) == 0);
	static_assert(offsetof(VSConstants2D, colorMul) == 32);

	static_assert(sizeof(PSConstants2D) == 80);
	static_assert(offsetof(PSConstants2D, colorAdd) == 0);
	static_assert(offsetof(PSConstants2D, sdfParam) == 16);
	static_assert(offsetof(PSConstants2D, sdfOutlineColor) == 32);
	static_assert(offsetof(PSConstants2D, sdfShadowColor) == 48);
	static_assert(offsetof(PSConstants2D, internal) == 64);

	namespace detail
	{
		/// Where scene row 0 lands in clip space.
		enum class ClipSpaceY : uint8
		{
			/// Row 0 at clip y = +1 (Direct3D 11).
			Down,

			/// Row 0 at clip y = -1, so every OpenGL target holds its top row first.
			Up,
		};

		/// g_transform: the combined 2D matrix followed by the map of a w x h viewport onto clip space. Only the
		/// viewport's size takes part (the device places the viewport). Computed in float.
		[[nodiscard]] constexpr std::array<Float4, 2> MakeTransform2D(
			const Mat3x2& m, const float w, const float h, const ClipSpaceY convention) noexcept
		{
			const float sx = (2.0f / w);
			const float sy = ((convention == ClipSpaceY::Down) ? (-2.0f / h) : (2.0f / h));
			const float ty = ((convention == ClipSpaceY::Down) ? 1.0f : -1.0f);
			return { { { (m._11 * sx), (m._12 * sy), ((m._31 * sx) - 1.0f), ((m._32 * sy) + ty) },
				{ (m._21 * sx), (m._22 * sy), 0.0f, 1.0f } } };
		}

		/// Where the sprite program puts a scene point: the first two clip coordinates.
		[[nodiscard]] constexpr Float2 ApplyTransform2D(const std::array<Float4, 2>& t, const Float2 p) noexcept
		{
			return { (t[0].z + (p.x * t[0].x) + (p.y * t[1].x)), (t[0].w + (p.x * t[0].y) + (p.y * t[1].y)) };
		}
	}
}
