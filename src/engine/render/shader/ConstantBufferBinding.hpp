#pragma once
#include "engine/core/Types.hpp"
#include "engine/text/String.hpp"

namespace vlk
{
	/// A uniform block of a GLSL, ESSL or WGSL program and the constant-buffer slot the engine binds to it
	/// ("VSConstants2D" at 0, "PSConstants2D" at 0).
	struct ConstantBufferBinding
	{
		String name;

		uint32 index = 0;

		[[nodiscard]] friend bool operator==(const ConstantBufferBinding&, const ConstantBufferBinding&) = default;
	};
}
