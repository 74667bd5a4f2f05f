/*
 * Builds a colour target with an optional depth texture around one framebuffer, clears it and
 * deletes it. Create makes the textures, attaches them and hands the object out only when the
 * framebuffer is complete; otherwise the destructor deletes the names made so far. The public
 * clears end in clearBuffers, which picks the buffers and borrows the depth state for the time of
 * a depth clear. Textures are bound on the scratch unit, and release has the unit cache forget a
 * name before OpenGL deletes it.
 */
#include "engine/render/gl4/GL4RenderTarget.hpp"
#include <GL/glew.h>
#include <optional>
#include "engine/image/Color.hpp"
#include "engine/render/DepthStencilState.hpp"
#include "engine/render/gl4/GL4DepthStencilState.hpp"
#include "engine/render/gl/GLFunctions.hpp"
#include "engine/render/gl4/GL4TextureUnits.hpp"

namespace vlk
{
	std::unique_ptr<GL4RenderTarget> GL4RenderTarget::Create(
		const Point& size, const uint32 sampleCount, const bool withDepth)
	{
		auto& gl = detail::GL();
		// The constructor is private, so make_unique could not call it. From here on an early
		// return runs the destructor, which deletes the names already made and skips those still
		// 0.
		std::unique_ptr<GL4RenderTarget> target{ new GL4RenderTarget };
		target->m_size = size;
		target->m_sampleCount = sampleCount;
		gl.GenFramebuffers(1, &target->m_framebuffer);

		// Counts 0 and 1 both give an ordinary texture; m_sampleCount keeps the number that was
		// passed.
		if (sampleCount <= 1)
		{
			gl.BindFramebuffer(GL_FRAMEBUFFER, target->m_framebuffer);
			gl.GenTextures(1, &target->m_texture);
			detail::GL4TextureUnits::bindScratch(GL_TEXTURE_2D, target->m_texture);
			gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
			// OpenGL's default minification filter wants a whole mip chain, and this texture has
			// level 0 only. These filters hold until the framebuffer has passed its check; linear
			// ones replace them below.
			gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
			gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
			gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
			gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
			gl.FramebufferTexture(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, target->m_texture, 0);
		}
		else
		{
			gl.GenTextures(1, &target->m_texture);
			detail::GL4TextureUnits::bindScratch(GL_TEXTURE_2D_MULTISAMPLE, target->m_texture);
			gl.TexImage2DMultisample(GL_TEXTURE_2D_MULTISAMPLE, int32(sampleCount), GL_RGBA8, size.x, size.y, GL_FALSE);
			gl.BindFramebuffer(GL_FRAMEBUFFER, target->m_framebuffer);
			gl.FramebufferTexture2D(
				GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D_MULTISAMPLE, target->m_texture, 0);
		}

		if (withDepth)
		{
			// The 3D tests depth; without this attachment every fragment would pass.
			gl.GenTextures(1, &target->m_depthTexture);
			if (sampleCount <= 1)
			{
				detail::GL4TextureUnits::bindScratch(GL_TEXTURE_2D, target->m_depthTexture);
				gl.TexImage2D(
					GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT32F, size.x, size.y, 0, GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
				gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
				gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, target->m_depthTexture, 0);
			}
			else
			{
				detail::GL4TextureUnits::bindScratch(GL_TEXTURE_2D_MULTISAMPLE, target->m_depthTexture);
				// Sample count and the fixed-locations flag (GL_FALSE) must equal the colour
				// texture's, or the framebuffer is incomplete.
				gl.TexImage2DMultisample(
					GL_TEXTURE_2D_MULTISAMPLE, int32(sampleCount), GL_DEPTH_COMPONENT32F, size.x, size.y, GL_FALSE);
				gl.FramebufferTexture2D(
					GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D_MULTISAMPLE, target->m_depthTexture, 0);
			}
		}

		// Checked once, after both attachments, so a refused depth texture fails the whole target
		// too.
		if (gl.CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
		{
			gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
			return nullptr;
		}

		gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
		if (sampleCount <= 1)
		{
			// The depth texture may have taken the scratch unit since, so the colour texture is
			// bound again; otherwise these parameters would land on the depth texture.
			detail::GL4TextureUnits::bindScratch(GL_TEXTURE_2D, target->m_texture);
			gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
			gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
			gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
		}
		else
		{
			detail::GL4TextureUnits::bindScratch(GL_TEXTURE_2D_MULTISAMPLE, target->m_texture);
		}
		return target;
	}

	GL4RenderTarget::~GL4RenderTarget()
	{
		release();
	}

	// Each name is set to 0 once deleted, so a second call, such as the destructor's after an
	// explicit release, does nothing.
	void GL4RenderTarget::release() noexcept
	{
		if (m_depthTexture)
		{
			// OpenGL may give a deleted name to a new texture; a cache that still held it would
			// take the new texture for one already bound.
			detail::TextureUnits().forget(m_depthTexture);
			detail::GL().DeleteTextures(1, &m_depthTexture);
			m_depthTexture = 0;
		}
		if (m_texture)
		{
			detail::TextureUnits().forget(m_texture);
			detail::GL().DeleteTextures(1, &m_texture);
			m_texture = 0;
		}
		if (m_framebuffer)
		{
			detail::GL().DeleteFramebuffers(1, &m_framebuffer);
			m_framebuffer = 0;
		}
	}

	void GL4RenderTarget::clear(const ColorF& color, GL4DepthStencilState* depthState)
	{
		clearBuffers(&color, true, depthState);
	}

	void GL4RenderTarget::clearColor(const ColorF& color)
	{
		clearBuffers(&color, false, nullptr);
	}

	void GL4RenderTarget::clearDepth(GL4DepthStencilState* depthState)
	{
		clearBuffers(nullptr, true, depthState);
	}

	void GL4RenderTarget::clearBuffers(const ColorF* color, const bool depth, GL4DepthStencilState* depthState)
	{
		// A 0 x 0 target returns before the bind, so whatever framebuffer was bound stays bound.
		if ((m_size.x == 0) && (m_size.y == 0))
		{
			return;
		}
		auto& gl = detail::GL();
		gl.BindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
		uint32 mask = 0;
		if (color)
		{
			gl.ClearColor(float(color->r), float(color->g), float(color->b), 1.0f);
			mask |= GL_COLOR_BUFFER_BIT;
		}
		// No depth to clear: the colour alone needs no depth state. With an empty mask nothing is
		// cleared, though the framebuffer has been bound.
		if ((!depth) || (!m_depthTexture))
		{
			if (mask != 0)
			{
				gl.Clear(mask);
			}
			return;
		}
		// The depth clear obeys the depth mask: writes go on through the state object, so it keeps track, and
		// the state before is put back, so a frame that changes nothing applies nothing.
		// Without one (before the renderer's state objects exist), a state object of its own, made only then:
		// making one sets the context's depth state.
		std::optional<GL4DepthStencilState> own;
		GL4DepthStencilState& state = (depthState ? *depthState : own.emplace());
		const DepthStencilState before = state.current();
		// Only the write flag changes; the depth test and its function keep their values, since a
		// clear does not run the test.
		state.apply(DepthStencilState{ (before.depthEnable() != 0), true, before.depthFunc() });
		gl.ClearDepth(0.0);
		gl.Clear(mask | GL_DEPTH_BUFFER_BIT);
		state.apply(before);
	}
}
