/*
 * Collects up to one shader description per language and picks the one that fits a renderer kind.
 * Combining works on copies, so an existing group is never changed by `|`. The choice uses the
 * same language-to-kind mapping as the language check in the shader constructors, so the chosen
 * description passes that check.
 */
#include "engine/render/shader/ShaderGroup.hpp"
#include "engine/render/shader/PixelShader.hpp"

namespace vlk
{
	ShaderGroup::ShaderGroup(const HLSL& hlsl, const GLSL& glsl)
		: m_hlsl{ hlsl },
		  m_glsl{ glsl }
	{}

	ShaderGroup ShaderGroup::operator|(const HLSL& hlsl) const
	{
		ShaderGroup result{ *this };
		result.m_hlsl = hlsl;
		return result;
	}

	ShaderGroup ShaderGroup::operator|(const GLSL& glsl) const
	{
		ShaderGroup result{ *this };
		result.m_glsl = glsl;
		return result;
	}

	ShaderGroup ShaderGroup::operator|(const MSL& msl) const
	{
		ShaderGroup result{ *this };
		result.m_msl = msl;
		return result;
	}

	ShaderGroup ShaderGroup::operator|(const ESSL& essl) const
	{
		ShaderGroup result{ *this };
		result.m_essl = essl;
		return result;
	}

	ShaderGroup ShaderGroup::operator|(const WGSL& wgsl) const
	{
		ShaderGroup result{ *this };
		result.m_wgsl = wgsl;
		return result;
	}

	PixelShader ShaderGroup::toPixelShader() const
	{
		return toPixelShader(detail::RendererKindTag{ detail::BuildRendererKind() });
	}

	PixelShader ShaderGroup::toPixelShader(const detail::RendererKindTag kind) const
	{
		// The labels are computed at compile time; two languages mapped to one kind would be
		// duplicate cases and fail to compile.
		switch (kind.kind)
		{
		case detail::RendererKindOf(ShaderLanguage::GLSL):
			if (m_glsl)
			{
				return PixelShader{ *m_glsl, kind };
			}
			break;
		case detail::RendererKindOf(ShaderLanguage::HLSL):
			if (m_hlsl)
			{
				// Goes through the description rather than the constructor, which would pass an
				// empty entry point on unchanged.
				return m_hlsl->toPixelShader(kind);
			}
			break;
		case detail::RendererKindOf(ShaderLanguage::MSL):
			if (m_msl)
			{
				return PixelShader{ *m_msl, kind };
			}
			break;
		case detail::RendererKindOf(ShaderLanguage::ESSL):
			if (m_essl)
			{
				return PixelShader{ *m_essl, kind };
			}
			break;
		case detail::RendererKindOf(ShaderLanguage::WGSL):
			if (m_wgsl)
			{
				return PixelShader{ *m_wgsl, kind };
			}
			break;
		default:
			break;
		}
		// A missing language is not an error: the caller gets the null shader and must test for
		// it.
		return PixelShader{};
	}

	// Starts a chain: in `hlsl | glsl | msl` this makes the group and the member operator adds the
	// third.
	ShaderGroup operator|(const HLSL& hlsl, const GLSL& glsl)
	{
		return ShaderGroup{ hlsl, glsl };
	}
}
