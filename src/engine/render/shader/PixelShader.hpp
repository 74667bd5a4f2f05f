#pragma once
#include "engine/core/asset/AssetHandle.hpp"
#include "engine/render/shader/IVelkorShader.hpp"
#include "engine/render/shader/ShaderSource.hpp"

namespace vlk
{
	class PixelShader;

	template <>
	struct AssetKindTraits<PixelShader>
	{
		static constexpr const char32* Name = U"PixelShader";

		using Component = IVelkorShader;

		static void Release(Component& owner, const uint64 id) { owner.releasePS(id); }
	};

	/// Handle of a pixel shader owned by the shader component; the default handle is the null shader (ID 0).
	/// A description must name the running back end's language: otherwise Error, before anything else happens.
	class PixelShader : public AssetHandle<PixelShader>
	{
	public:
		/// The null shader. Without an engine: error 200 and exit(1).
		PixelShader();

		/// Direct3D 11 only.
		explicit PixelShader(const HLSL& hlsl);

		/// OpenGL only.
		explicit PixelShader(const GLSL& glsl);

		/// WebGL 2 only.
		explicit PixelShader(const ESSL& essl);

		/// WebGPU only.
		explicit PixelShader(const WGSL& wgsl);

		/// Metal only.
		explicit PixelShader(const MSL& msl);

		/// Wraps an ID without the engine check (components' own members, tests).
		PixelShader(detail::AssetIDTag tag, PixelShaderID id);

		/// As if this executable ran the given renderer kind.
		PixelShader(const HLSL& hlsl, detail::RendererKindTag kind);

		PixelShader(const GLSL& glsl, detail::RendererKindTag kind);

		PixelShader(const ESSL& essl, detail::RendererKindTag kind);

		PixelShader(const WGSL& wgsl, detail::RendererKindTag kind);

		PixelShader(const MSL& msl, detail::RendererKindTag kind);

		/// The compiled program bytes.
		[[nodiscard]] const ByteBuffer& getBytecode() const;
	};
}
