#include "engine/render/gl4/GL4BlendState.hpp"
#include <GL/glew.h>
#include "engine/render/gl4/GL4Functions.hpp"
#include "engine/render/gl4/GL4StateTables.hpp"

namespace vlk
{
	namespace
	{
		void ApplyEquation(const BlendState& s)
		{
			detail::GL().BlendEquationSeparate(
				detail::GL4BlendOp(uint32(s.op())), detail::GL4BlendOp(uint32(s.opAlpha())));
		}

		void ApplyFactors(const BlendState& s)
		{
			detail::GL().BlendFuncSeparate(detail::GL4BlendFactor(uint32(s.src())),
				detail::GL4BlendFactor(uint32(s.dst())), detail::GL4BlendFactor(uint32(s.srcAlpha())),
				detail::GL4BlendFactor(uint32(s.dstAlpha())));
		}
	}

	GL4BlendState::GL4BlendState()
	{
		// The colour mask and alpha-to-coverage start as OpenGL's own defaults, which equal the state's.
		detail::GL().Enable(GL_BLEND);
		ApplyEquation(m_current);
		ApplyFactors(m_current);
	}

	void GL4BlendState::apply(const BlendState& state)
	{
		const BlendState old = m_current;
		if (state == old)
		{
			return;
		}

		if (state.enable() != old.enable())
		{
			detail::GLSetEnabled(GL_BLEND, state.enable());
		}

		if (state.alphaToCoverage() != old.alphaToCoverage())
		{
			detail::GLSetEnabled(GL_SAMPLE_ALPHA_TO_COVERAGE, state.alphaToCoverage());
		}

		if ((state.writeR() != old.writeR()) || (state.writeG() != old.writeG()) || (state.writeB() != old.writeB()) ||
			(state.writeA() != old.writeA()))
		{
			detail::GL().ColorMask(state.writeR(), state.writeG(), state.writeB(), state.writeA());
		}

		if ((state.op() != old.op()) || (state.opAlpha() != old.opAlpha()))
		{
			ApplyEquation(state);
		}

		if ((state.src() != old.src()) || (state.dst() != old.dst()) || (state.srcAlpha() != old.srcAlpha()) ||
			(state.dstAlpha() != old.dstAlpha()))
		{
			ApplyFactors(state);
		}

		m_current = state;
	}
}
