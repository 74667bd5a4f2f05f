#include "engine/render/shader/ShaderSource.hpp"
#include "engine/core/component/EngineOption.hpp"
#include "engine/core/Error.hpp"

namespace vlk::detail
{
	uint8 BuildRendererKind() noexcept
	{
		switch (static_cast<EngineOption::Renderer>(BuildRendererOption))
		{
		case EngineOption::Renderer::Headless:
			return 1;
		case EngineOption::Renderer::Direct3D11:
			return 3;
		default:
			return 2;
		}
	}

	void CheckShaderLanguage(const uint8 rendererKind, const ShaderLanguage language)
	{
		if (rendererKind == RendererKindOf(language))
		{
			return;
		}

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
