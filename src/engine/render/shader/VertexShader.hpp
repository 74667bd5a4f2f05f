#pragma once
#include "engine/core/asset/AssetHandle.hpp"
#include "engine/render/shader/IVelkorShader.hpp"
#include "engine/render/shader/ShaderSource.hpp"

namespace vlk
{
	class VertexShader;

	template <>
	struct AssetKindTraits<VertexShader>
	{
		static constexpr const char32* Name = U"VertexShader";

		using Component = IVelkorShader;

		static void Release(Component& owner, const uint64 id) { owner.releaseVS(id); }
	};

	/// Handle of a vertex shader owned by the shader component; the default handle is the null shader (ID 0).
	/// A description must name the running back end's language: otherwise Error, before anything else happens.
	class VertexShader : public AssetHandle<VertexShader>
	{
	public:
		/// The null shader. Without an engine: error 200 and exit(1).
		VertexShader();

		/// Direct3D 11 only.
		explicit VertexShader(const HLSL& hlsl);

		/// OpenGL only.
		explicit VertexShader(const GLSL& glsl);

		/// Wraps an ID without the engine check (components' own members, tests).
		VertexShader(detail::AssetIDTag tag, VertexShaderID id);

		/// The compiled program bytes.
		[[nodiscard]] const ByteBuffer& getBytecode() const;

		/// As if this executable ran the given renderer kind.
		VertexShader(const HLSL& hlsl, detail::RendererKindTag kind);

		VertexShader(const GLSL& glsl, detail::RendererKindTag kind);
	};
}
