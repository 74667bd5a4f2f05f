// velkor: internal
#pragma once

namespace vlk
{
	class GL4BlendState;
	class GL4RasterizerState;
	class GL4DepthStencilState;
	class GL4SamplerState;

	/// The renderer's four state objects, lent to the parts of the back end that change those states.
	struct GL4StateObjects
	{
		GL4BlendState* blend = nullptr;

		GL4RasterizerState* rasterizer = nullptr;

		GL4DepthStencilState* depthStencil = nullptr;

		GL4SamplerState* sampler = nullptr;
	};

	namespace detail
	{
		/// OpenGL's clears and blits obey the scissor test and the colour mask: turns both off through the state
		/// objects (which the next flush sets back from its own commands), so a clear covers the whole target.
		void PrepareFullTargetWrite(const GL4StateObjects& states);
	}
}
