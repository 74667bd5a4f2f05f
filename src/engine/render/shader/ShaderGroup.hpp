#pragma once
#include "engine/core/Optional.hpp"
#include "engine/render/shader/ShaderSource.hpp"

namespace vlk
{
	class PixelShader;

	/// One description per shading language, so engine code can name a shader once for every back end.
	class ShaderGroup
	{
	public:
		ShaderGroup() = default;

		ShaderGroup(const HLSL& hlsl, const GLSL& glsl);

		/// A copy with that language's slot set (a slot already set is replaced).
		[[nodiscard]] ShaderGroup operator|(const HLSL& hlsl) const;

		[[nodiscard]] ShaderGroup operator|(const GLSL& glsl) const;

		[[nodiscard]] ShaderGroup operator|(const MSL& msl) const;

		[[nodiscard]] ShaderGroup operator|(const ESSL& essl) const;

		[[nodiscard]] ShaderGroup operator|(const WGSL& wgsl) const;

		/// The pixel shader of the running back end's language; empty on the headless back end and when the group
		/// lacks that language. HLSL gets the entry point "PS" when it has none.
		[[nodiscard]] PixelShader toPixelShader() const;

		/// As on a back end of the given renderer kind.
		[[nodiscard]] PixelShader toPixelShader(detail::RendererKindTag kind) const;

		[[nodiscard]] const Optional<HLSL>& hlsl() const noexcept { return m_hlsl; }

		[[nodiscard]] const Optional<GLSL>& glsl() const noexcept { return m_glsl; }

		[[nodiscard]] const Optional<MSL>& msl() const noexcept { return m_msl; }

		[[nodiscard]] const Optional<ESSL>& essl() const noexcept { return m_essl; }

		[[nodiscard]] const Optional<WGSL>& wgsl() const noexcept { return m_wgsl; }

	private:
		Optional<HLSL> m_hlsl;

		Optional<GLSL> m_glsl;

		Optional<MSL> m_msl;

		Optional<ESSL> m_essl;

		Optional<WGSL> m_wgsl;
	};

	/// A group holding both descriptions.
	[[nodiscard]] ShaderGroup operator|(const HLSL& hlsl, const GLSL& glsl);
}
