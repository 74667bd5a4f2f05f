/*
 * Turns Direct3D sampler, blend and depth-comparison settings into their OpenGL counterparts. A
 * sampler becomes a real GL object whose parameters are all set once, from the stored description,
 * and whose deletion goes through the layer context, since the last release may come on a thread
 * that may not use GL. Blend and comparison values have no GL object here: plain switch functions
 * translate them, each with a fallback for values it does not list.
 */
#include "engine/render/d3d11layer/GLStateObjects.hpp"
#include <GL/glew.h>
#include "engine/render/d3d11layer/LayerContext.hpp"

namespace vlk::d3d11layer
{
	namespace
	{
		// Wrap and any unlisted mode become GL_REPEAT.
		[[nodiscard]] int32 GLAddress(const D3D11_TEXTURE_ADDRESS_MODE mode) noexcept
		{
			switch (mode)
			{
			case D3D11_TEXTURE_ADDRESS_MIRROR:
				return GL_MIRRORED_REPEAT;
			case D3D11_TEXTURE_ADDRESS_CLAMP:
				return GL_CLAMP_TO_EDGE;
			case D3D11_TEXTURE_ADDRESS_BORDER:
				return GL_CLAMP_TO_BORDER;
			case D3D11_TEXTURE_ADDRESS_MIRROR_ONCE:
				return GL_MIRROR_CLAMP_TO_EDGE;
			default:
				return GL_REPEAT;
			}
		}
	}

	// Makes GL calls directly, without taking a scope, so the caller must already hold the
	// context. Call it once per object: a second call would overwrite the name that the destructor
	// deletes.
	void GLSamplerState::create()
	{
		auto& gl = detail::GL();
		gl.GenSamplers(1, &m_name);
		// The filter is read as bits: 0x10 makes minification linear, 0x04 magnification, 0x01 the
		// blend between mips, and 0x40 forces all three. For example, 0x14 gives
		// GL_LINEAR_MIPMAP_NEAREST for minification and GL_LINEAR for magnification.
		const int32 filter = m_desc.Filter;
		const bool anisotropic = (filter & 0x40) != 0;
		const bool minLinear = anisotropic || (filter & 0x10);
		const bool magLinear = anisotropic || (filter & 0x04);
		const bool mipLinear = anisotropic || (filter & 0x01);
		const int32 minFilter = minLinear ? (mipLinear ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST)
										  : (mipLinear ? GL_NEAREST_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST);
		gl.SamplerParameteri(m_name, GL_TEXTURE_MIN_FILTER, minFilter);
		gl.SamplerParameteri(m_name, GL_TEXTURE_MAG_FILTER, magLinear ? GL_LINEAR : GL_NEAREST);
		gl.SamplerParameteri(m_name, GL_TEXTURE_WRAP_S, GLAddress(m_desc.AddressU));
		gl.SamplerParameteri(m_name, GL_TEXTURE_WRAP_T, GLAddress(m_desc.AddressV));
		gl.SamplerParameteri(m_name, GL_TEXTURE_WRAP_R, GLAddress(m_desc.AddressW));
		gl.SamplerParameterfv(m_name, GL_TEXTURE_BORDER_COLOR, m_desc.BorderColor);
		gl.SamplerParameterf(m_name, GL_TEXTURE_LOD_BIAS, m_desc.MipLODBias);
		gl.SamplerParameterf(m_name, GL_TEXTURE_MIN_LOD, m_desc.MinLOD);
		gl.SamplerParameterf(m_name, GL_TEXTURE_MAX_LOD, m_desc.MaxLOD);
		// The parameter exists only with the extension; without it an anisotropic filter stays
		// plain trilinear.
		if (anisotropic && GLEW_EXT_texture_filter_anisotropic)
		{
			// GL rejects an anisotropy below 1, so 0 is raised to 1.
			gl.SamplerParameterf(m_name, GL_TEXTURE_MAX_ANISOTROPY_EXT,
				static_cast<float>(m_desc.MaxAnisotropy == 0 ? 1 : m_desc.MaxAnisotropy));
		}
	}

	GLSamplerState::~GLSamplerState()
	{
		// The name is captured by value because a queued job may run after this object is gone. It
		// is 0 when create() never ran.
		LayerContext::Get().runOrQueue([name = m_name] {
			if (name)
			{
				detail::GL().DeleteSamplers(1, &name);
				// GL unbinds a deleted sampler and may hand its name out again, so contexts must
				// not trust the bindings they remember.
				LayerContext::Get().bumpBindingEpoch();
			}
		});
	}

	uint32 GLBlendFactor(const D3D11_BLEND blend) noexcept
	{
		switch (blend)
		{
		case D3D11_BLEND_ZERO:
			return GL_ZERO;
		case D3D11_BLEND_ONE:
			return GL_ONE;
		case D3D11_BLEND_SRC_COLOR:
			return GL_SRC_COLOR;
		case D3D11_BLEND_INV_SRC_COLOR:
			return GL_ONE_MINUS_SRC_COLOR;
		case D3D11_BLEND_SRC_ALPHA:
			return GL_SRC_ALPHA;
		case D3D11_BLEND_INV_SRC_ALPHA:
			return GL_ONE_MINUS_SRC_ALPHA;
		case D3D11_BLEND_DEST_ALPHA:
			return GL_DST_ALPHA;
		case D3D11_BLEND_INV_DEST_ALPHA:
			return GL_ONE_MINUS_DST_ALPHA;
		case D3D11_BLEND_DEST_COLOR:
			return GL_DST_COLOR;
		case D3D11_BLEND_INV_DEST_COLOR:
			return GL_ONE_MINUS_DST_COLOR;
		case D3D11_BLEND_SRC_ALPHA_SAT:
			return GL_SRC_ALPHA_SATURATE;
		// The constant colour is GL blend state set separately from the factor.
		case D3D11_BLEND_BLEND_FACTOR:
			return GL_CONSTANT_COLOR;
		case D3D11_BLEND_INV_BLEND_FACTOR:
			return GL_ONE_MINUS_CONSTANT_COLOR;
		}
		return GL_ONE;
	}

	uint32 GLBlendEquation(const D3D11_BLEND_OP op) noexcept
	{
		switch (op)
		{
		case D3D11_BLEND_OP_SUBTRACT:
			return GL_FUNC_SUBTRACT;
		case D3D11_BLEND_OP_REV_SUBTRACT:
			return GL_FUNC_REVERSE_SUBTRACT;
		case D3D11_BLEND_OP_MIN:
			return GL_MIN;
		case D3D11_BLEND_OP_MAX:
			return GL_MAX;
		default:
			return GL_FUNC_ADD;
		}
	}

	uint32 GLComparison(const D3D11_COMPARISON_FUNC function) noexcept
	{
		switch (function)
		{
		case D3D11_COMPARISON_NEVER:
			return GL_NEVER;
		case D3D11_COMPARISON_LESS:
			return GL_LESS;
		case D3D11_COMPARISON_EQUAL:
			return GL_EQUAL;
		case D3D11_COMPARISON_LESS_EQUAL:
			return GL_LEQUAL;
		case D3D11_COMPARISON_GREATER:
			return GL_GREATER;
		case D3D11_COMPARISON_NOT_EQUAL:
			return GL_NOTEQUAL;
		case D3D11_COMPARISON_GREATER_EQUAL:
			return GL_GEQUAL;
		default:
			return GL_ALWAYS;
		}
	}
}
