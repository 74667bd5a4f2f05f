#pragma once
// The renderer kinds: what a renderer component reports itself as (IVelkorRenderer::rendererKind and
// System::GetRendererType give it as one byte), and what the shader descriptions and the back-end traits are looked
// up by. Neutral code compares kinds through this enum, never through bare numbers.
#include "engine/core/Types.hpp"

namespace vlk
{
	/// The first three equal the EngineOption::Renderer values that select those back ends; the further ones are the
	/// shader languages' kinds of back ends that this platform has not.
	enum class RendererKind : uint8
	{
		Headless = 1,
		OpenGL = 2,
		Direct3D11 = 3,
		Metal = 4,
		WebGL2 = 5,
		WebGPU = 6,
	};

	/// The byte a renderer component reports for the kind.
	[[nodiscard]] constexpr uint8 RendererKindByte(const RendererKind kind) noexcept
	{
		return static_cast<uint8>(kind);
	}

	/// The kind a reported byte names; a byte past the list stays a kind that no back end and no language has.
	[[nodiscard]] constexpr RendererKind ToRendererKind(const uint8 reported) noexcept
	{
		return static_cast<RendererKind>(reported);
	}
}
