/*
 * Saves the 2D render states it is about to change, then sets new ones; the destructor writes back
 * just those saved, so a state the constructor did not touch keeps whatever value it has by then.
 */
#include "engine/render/2d/ScopedRenderStates2D.hpp"
#include "engine/render/2d/Graphics2D.hpp"

namespace vlk
{
	// The rasterizer state and the sampler list stay empty here, so the destructor skips them.
	ScopedRenderStates2D::ScopedRenderStates2D(const BlendState& blendState)
		: m_oldBlendState{ Graphics2D::Internal::GetBlendState() }
	{
		Graphics2D::Internal::SetBlendState(blendState);
	}

	ScopedRenderStates2D::ScopedRenderStates2D(
		const BlendState& blendState, const RasterizerState& rasterizerState, const SamplerState& samplerState)
		: m_oldBlendState{ Graphics2D::Internal::GetBlendState() },
		  m_oldRasterizerState{ Graphics2D::Internal::GetRasterizerState() },
		  m_oldSamplerStates{ SamplerStateEntry{
			  ShaderStage::Pixel, 0, Graphics2D::Internal::GetSamplerState(ShaderStage::Pixel, 0) } }
	{
		Graphics2D::Internal::SetBlendState(blendState);
		Graphics2D::Internal::SetRasterizerState(rasterizerState);
		Graphics2D::Internal::SetSamplerState(ShaderStage::Pixel, 0, samplerState);
	}

	ScopedRenderStates2D::ScopedRenderStates2D(
		const BlendState& blendState, const SamplerState& samplerState, const RasterizerState& rasterizerState)
		: ScopedRenderStates2D{ blendState, rasterizerState, samplerState }
	{}

	ScopedRenderStates2D::~ScopedRenderStates2D()
	{
		if (m_oldBlendState)
		{
			Graphics2D::Internal::SetBlendState(*m_oldBlendState);
		}
		if (m_oldRasterizerState)
		{
			Graphics2D::Internal::SetRasterizerState(*m_oldRasterizerState);
		}
		// One entry, pixel slot 0, after a three-state constructor; none after the blend-only one,
		// and the loop does nothing.
		for (const auto& entry : m_oldSamplerStates)
		{
			Graphics2D::Internal::SetSamplerState(entry.stage, entry.slot, entry.state);
		}
	}
}
