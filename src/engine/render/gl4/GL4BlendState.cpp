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

	void GL4BlendState::change(const BlendState& state)
	{
		// The fields that differ, from the packed words: one XOR instead of a compare per field.
		constexpr uint32 EnableBit = (1u << 0);
		constexpr uint32 AlphaToCoverageBit = (1u << 16);
		constexpr uint32 WriteBits = ((1u << 1) | (1u << 2) | (1u << 17) | (1u << 18));
		constexpr uint32 OpBits = ((7u << 13) | (7u << 29));
		constexpr uint32 FactorBits = ((31u << 3) | (31u << 8) | (31u << 19) | (31u << 24));
		const BlendState next = state;
		const uint32 changed = (next.asValue() ^ m_current.asValue());
		m_current = next;

		if (changed & EnableBit)
		{
			detail::GLSetEnabled(GL_BLEND, next.enable());
		}

		if (changed & AlphaToCoverageBit)
		{
			detail::GLSetEnabled(GL_SAMPLE_ALPHA_TO_COVERAGE, next.alphaToCoverage());
		}

		if (changed & WriteBits)
		{
			detail::GL().ColorMask(next.writeR(), next.writeG(), next.writeB(), next.writeA());
		}

		if (changed & OpBits)
		{
			ApplyEquation(next);
		}

		if (changed & FactorBits)
		{
			ApplyFactors(next);
		}
	}
}
