#pragma once
#include "engine/render/RenderHandle.hpp"

namespace vlk
{
	using VertexShaderID = uint64;

	/// Handle of a vertex shader owned by the shader component; the default handle is the null shader (ID 0).
	class VertexShader : public detail::RenderHandle
	{
	public:
		using RenderHandle::RenderHandle;

		VertexShader() noexcept = default;

		[[nodiscard]] friend bool operator==(const VertexShader& a, const VertexShader& b) noexcept { return (a.id() == b.id()); }
	};
}
