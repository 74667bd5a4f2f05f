/*
 * Mirrors the context's depth state so that only differing fields cost an OpenGL call. This holds
 * only while depth changes made elsewhere keep the mirror in step.
 */
#include "engine/render/gl4/GL4DepthStencilState.hpp"
#include <GL/glew.h>
#include "engine/render/gl/GLFunctions.hpp"
#include "engine/render/gl4/GL4StateTables.hpp"

namespace vlk
{
	GL4DepthStencilState::GL4DepthStencilState()
	{
		// OpenGL itself starts with depth writes on and comparison Less, so the mirror's initial
		// value must be set explicitly.
		detail::GL().Disable(GL_DEPTH_TEST);
		detail::GL().Disable(GL_STENCIL_TEST);
		detail::GL().DepthMask(GL_FALSE);
		detail::GL().DepthFunc(GL_ALWAYS);
	}

	void GL4DepthStencilState::apply(const DepthStencilState& state)
	{
		const DepthStencilState old = m_current;
		if (state == old)
		{
			return;
		}

		if (state.depthEnable() != old.depthEnable())
		{
			detail::GLSetEnabled(GL_DEPTH_TEST, (state.depthEnable() != 0));
		}

		if (state.depthWriteEnable() != old.depthWriteEnable())
		{
			detail::GL().DepthMask((state.depthWriteEnable() != 0) ? GL_TRUE : GL_FALSE);
		}

		if (state.depthFunc() != old.depthFunc())
		{
			detail::GL().DepthFunc(detail::GL4CompareFunction(uint32(state.depthFunc())));
		}

		// Stored even when only fields without an OpenGL call here differ.
		m_current = state;
	}
}
