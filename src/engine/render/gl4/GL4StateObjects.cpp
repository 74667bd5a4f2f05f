/*
 * Switches the scissor test off and the four colour writes on, keeping the other fields of each
 * current state and passing over a null state object.
 */
#include "engine/render/gl4/GL4StateObjects.hpp"
#include "engine/render/gl4/GL4BlendState.hpp"
#include "engine/render/gl4/GL4RasterizerState.hpp"

namespace vlk::detail
{
	void PrepareFullTargetWrite(const GL4StateObjects& states)
	{
		if (states.rasterizer)
		{
			states.rasterizer->apply(RasterizerState{ states.rasterizer->current() }.setScissorEnable(false));
		}
		if (states.blend)
		{
			states.blend->apply(
				BlendState{ states.blend->current() }.setWriteR(true).setWriteG(true).setWriteB(true).setWriteA(true));
		}
	}
}
