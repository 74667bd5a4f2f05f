/*
 * Finds the renderer kind this executable was built for and rejects shader descriptions written
 * for another one.
 */
#include "engine/render/shader/ShaderSource.hpp"
#include "engine/core/Error.hpp"
#include "engine/render/BackendTraits.hpp"

namespace vlk::detail
{
	RendererKind BuildRendererKind() noexcept
	{
		return BuildBackendTraits().rendererKind;
	}

	void CheckShaderLanguage(const RendererKind rendererKind, const ShaderLanguage language)
	{
		if (rendererKind == RendererKindOf(language))
		{
			return;
		}

		// Indexed by the `ShaderLanguage` value, so the order must match that enum; a new language
		// needs its message at the same position.
		constexpr const char32* Messages[] = {
			U"HLSL must be used with EngineOption::Renderer::Direct3D11",
			U"GLSL must be used with EngineOption::Renderer::OpenGL",
			U"MSL must be used with EngineOption::Renderer::Metal",
			U"ESSL must be used with EngineOption::Renderer::WebGL2",
			U"WGSL must be used with EngineOption::Renderer::WebGPU",
		};
		throw Error{ Messages[static_cast<uint8>(language)] };
	}
}
