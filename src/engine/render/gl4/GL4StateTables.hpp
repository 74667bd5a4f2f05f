// velkor: internal
#pragma once
#include "engine/core/Types.hpp"

namespace vlk::detail
{
	// The packed render states carry Direct3D 11's codes; these turn a field value into its OpenGL enumerant.
	// Values outside a table, and the table's holes, give 0.

	/// Blend factor (Zero 1 ... InvSrc1Alpha 19); 12 and 13 give GL_ZERO.
	[[nodiscard]] uint32 GL4BlendFactor(uint32 value) noexcept;

	/// Blend operation (Add 1 ... Max 5).
	[[nodiscard]] uint32 GL4BlendOp(uint32 value) noexcept;

	/// Depth comparison (Never 1 ... Always 8).
	[[nodiscard]] uint32 GL4CompareFunction(uint32 value) noexcept;

	/// Texture address mode (Repeat 0 ... BorderColor 3).
	[[nodiscard]] uint32 GL4AddressMode(uint32 value) noexcept;

	/// Minification filter with mipmaps from the min-linear and mip-linear bits.
	[[nodiscard]] uint32 GL4MinFilter(bool minLinear, bool mipLinear) noexcept;

	[[nodiscard]] uint32 GL4MagFilter(bool magLinear) noexcept;
}
