#include "engine/render/gl4/GL4RasterizerState.hpp"
#include <GL/glew.h>
#include "engine/render/gl/GLFunctions.hpp"

namespace vlk
{
	GL4RasterizerState::GL4RasterizerState()
	{
		detail::GL().PolygonMode(GL_FRONT_AND_BACK, GL_FILL);
		detail::GL().Disable(GL_CULL_FACE);
		detail::GL().Disable(GL_SCISSOR_TEST);
		detail::GL().Disable(GL_POLYGON_OFFSET_LINE);
		detail::GL().Disable(GL_POLYGON_OFFSET_FILL);
	}

	void GL4RasterizerState::change(const RasterizerState& state)
	{
		const RasterizerState old = m_current;
		if (state.fillMode() != old.fillMode())
		{
			detail::GL().PolygonMode(GL_FRONT_AND_BACK, ((state.fillMode() == FillMode::Solid) ? GL_FILL : GL_LINE));
		}

		if (state.cullMode() != old.cullMode())
		{
			if (state.cullMode() == CullMode::None)
			{
				detail::GL().Disable(GL_CULL_FACE);
			}
			else
			{
				// Every OpenGL target holds its picture upside down compared with Direct3D's, which mirrors the
				// winding: the faces Direct3D calls back faces are OpenGL's clockwise front faces here.
				detail::GL().Enable(GL_CULL_FACE);
				detail::GL().FrontFace(GL_CW);
				detail::GL().CullFace((state.cullMode() == CullMode::Front) ? GL_BACK : GL_FRONT);
			}
		}

		if (state.scissorEnable() != old.scissorEnable())
		{
			detail::GLSetEnabled(GL_SCISSOR_TEST, (state.scissorEnable() != 0));
		}

		if (state.depthBias() != old.depthBias())
		{
			const bool biased = (state.depthBias() != 0);
			detail::GLSetEnabled(GL_POLYGON_OFFSET_LINE, biased);
			detail::GLSetEnabled(GL_POLYGON_OFFSET_FILL, biased);
			if (biased)
			{
				detail::GL().PolygonOffset(0.0f, static_cast<float>(state.depthBias()));
			}
		}

		// The antialiased-line bit has no OpenGL counterpart.
		m_current = state;
	}
}
