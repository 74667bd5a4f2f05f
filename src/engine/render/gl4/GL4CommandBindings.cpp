/*
 * Turns recorded scissor, viewport, render-target and constant-buffer commands into OpenGL calls
 * on the current context. Rectangles pass through unflipped, because the targets hold their top
 * row first.
 */
#include "engine/render/gl4/GL4CommandBindings.hpp"
#include <GL/glew.h>
#include "engine/geometry2d/Vector4D.hpp"
#include "engine/render/gl4/ConstantBufferDetail_GL4.hpp"
#include "engine/render/gl4/GL4BackBuffer.hpp"
#include "engine/render/gl/GLFunctions.hpp"
#include "engine/render/texture/RenderTexture.hpp"

namespace vlk::detail
{
	void ApplyScissor(const Rect& rect)
	{
		GL().Scissor(rect.x, rect.y, rect.w, rect.h);
	}

	Rect ApplyViewport(const Optional<Rect>& viewport, const Point& sceneSize)
	{
		const Rect r = (viewport ? *viewport : Rect{ 0, 0, sceneSize.x, sceneSize.y });
		GL().Viewport(r.x, r.y, r.w, r.h);
		return r;
	}

	void BindRenderTarget(GL4BackBuffer& backBuffer, const CTexture_GL4& textures, const Optional<RenderTexture>& rt)
	{
		if (!rt)
		{
			backBuffer.bindSceneFramebuffer();
			// The sRGB switch is context-wide, so it has to be turned off again after an sRGB
			// render texture.
			GL().Disable(GL_FRAMEBUFFER_SRGB);
			return;
		}
		backBuffer.bindFramebuffer(textures.getFramebuffer(rt->id()));
		GLSetEnabled(GL_FRAMEBUFFER_SRGB, textures.getFormat(rt->id()).isSRGB());
	}

	void BindConstantBuffer(
		const bool pixelStage, const uint32 slot, IConstantBufferDetail* buffer, const Float4* data, const uint32 count)
	{
		if ((count == 0) || (!buffer))
		{
			// An empty command leaves the slot's earlier binding in place.
			return;
		}
		auto* glBuffer = dynamic_cast<ConstantBufferDetail_GL4*>(buffer);
		// Pixel slot 2 becomes binding point 14, vertex slot 2 stays 2. A buffer of another class
		// unbinds the point, yet still gets its update below.
		GL().BindBufferBase(
			GL_UNIFORM_BUFFER, (pixelStage ? (slot + 12) : slot), (glBuffer ? glBuffer->getBuffer() : 0));
		buffer->update(data, (std::size_t{ count } * sizeof(Float4)));
	}
}
