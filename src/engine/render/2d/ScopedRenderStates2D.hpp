#pragma once
#include "engine/core/Array.hpp"
#include "engine/core/Optional.hpp"
#include "engine/render/BlendState.hpp"
#include "engine/render/RasterizerState.hpp"
#include "engine/render/SamplerState.hpp"
#include "engine/render/shader/ShaderStage.hpp"

namespace vlk
{
	/// Sets 2D render states for its lifetime and restores, in the destructor, exactly the ones it saved.
	class ScopedRenderStates2D
	{
	public:
		struct SamplerStateEntry
		{
			ShaderStage stage = ShaderStage::Pixel;

			uint32 slot = 0;

			SamplerState state;
		};

		/// The blend state only.
		explicit ScopedRenderStates2D(const BlendState& blendState);

		/// Blend, rasterizer and pixel sampler 0, set in that order.
		ScopedRenderStates2D(
			const BlendState& blendState, const RasterizerState& rasterizerState, const SamplerState& samplerState);

		ScopedRenderStates2D(
			const BlendState& blendState, const SamplerState& samplerState, const RasterizerState& rasterizerState);

		ScopedRenderStates2D(const ScopedRenderStates2D&) = delete;
		ScopedRenderStates2D& operator=(const ScopedRenderStates2D&) = delete;

		/// Blend, then rasterizer, then the samplers in the order saved.
		~ScopedRenderStates2D();

	private:
		Optional<BlendState> m_oldBlendState;

		Optional<RasterizerState> m_oldRasterizerState;

		Array<SamplerStateEntry> m_oldSamplerStates;
	};
}
