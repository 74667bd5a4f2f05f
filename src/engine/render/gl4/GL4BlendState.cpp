#include "engine/render/gl4/GL4BlendState.hpp"
#include <GL/glew.h>
#include "engine/render/gl/GLFunctions.hpp"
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
		// The fields that differ, from the packed words: one XOR instead of a compare per field. The masks come
		// from the state's own setters, so they follow its layout.
		constexpr BlendState None = BlendState::FromValue(0);
		constexpr uint32 EnableBit = BlendState{ None }.setEnable(true).asValue();
		constexpr uint32 AlphaToCoverageBit = BlendState{ None }.setAlphaToCoverage(true).asValue();
		constexpr uint32 WriteBits =
			BlendState{ None }.setWriteR(true).setWriteG(true).setWriteB(true).setWriteA(true).asValue();
		constexpr uint32 OpBits = BlendState{ None }.setOp(BlendOp(7)).setOpAlpha(BlendOp(7)).asValue();
		constexpr uint32 FactorBits = BlendState{ None }
										  .setSrc(Blend(31))
										  .setDst(Blend(31))
										  .setSrcAlpha(Blend(31))
										  .setDstAlpha(Blend(31))
										  .asValue();
		static_assert((EnableBit | AlphaToCoverageBit | WriteBits | OpBits | FactorBits) == ~uint32{ 0 });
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
