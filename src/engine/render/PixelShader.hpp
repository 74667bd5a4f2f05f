#pragma once
#include "engine/render/RenderHandle.hpp"

namespace vlk
{
	using PixelShaderID = uint64;

	/// Handle of a pixel shader owned by the shader component; the default handle is the null shader (ID 0).
	class PixelShader : public detail::RenderHandle
	{
	public:
		using RenderHandle::RenderHandle;

		PixelShader() noexcept = default;

		[[nodiscard]] friend bool operator==(const PixelShader& a, const PixelShader& b) noexcept { return (a.id() == b.id()); }
	};
}
