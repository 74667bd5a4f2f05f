// velkor: internal
#pragma once
#include <memory>
#include "engine/core/Types.hpp"
#include "engine/geometry2d/Vector2D.hpp"

namespace vlk
{
	struct ColorF;
	class GL4DepthStencilState;

	/// A colour target of the scene buffer: an RGBA8 texture, or a multisampled one, attached to a framebuffer;
	/// optionally with a 32-bit float depth texture of the same sample count.
	class GL4RenderTarget
	{
	public:
		/// The target, or none when its framebuffer is not complete (nothing is reported).
		[[nodiscard]] static std::unique_ptr<GL4RenderTarget> Create(
			const Point& size, uint32 sampleCount, bool withDepth = false);

		GL4RenderTarget(const GL4RenderTarget&) = delete;
		GL4RenderTarget& operator=(const GL4RenderTarget&) = delete;

		~GL4RenderTarget();

		/// Deletes the textures and the framebuffer.
		void release() noexcept;

		/// Clears to the colour's red, green and blue with alpha 1, and the depth to 0 (the reversed depth's
		/// farthest) with depth writes on for the clear, through the state object; the framebuffer stays bound.
		void clear(const ColorF& color, GL4DepthStencilState* depthState = nullptr);

		/// Clears the colour only, as `clear` does; the framebuffer stays bound.
		void clearColor(const ColorF& color);

		/// Clears the depth only, as `clear` does (nothing without a depth texture); the framebuffer stays bound.
		void clearDepth(GL4DepthStencilState* depthState = nullptr);

		[[nodiscard]] uint32 framebuffer() const noexcept { return m_framebuffer; }

		[[nodiscard]] uint32 texture() const noexcept { return m_texture; }

		[[nodiscard]] uint32 depthTexture() const noexcept { return m_depthTexture; }

		[[nodiscard]] const Point& size() const noexcept { return m_size; }

		[[nodiscard]] uint32 sampleCount() const noexcept { return m_sampleCount; }

	private:
		GL4RenderTarget() = default;

		/// The clear of `clear`, of the colour when given and of the depth when asked and attached.
		void clearBuffers(const ColorF* color, bool depth, GL4DepthStencilState* depthState);

		uint32 m_framebuffer = 0;

		uint32 m_texture = 0;

		uint32 m_depthTexture = 0;

		Point m_size{ 0, 0 };

		uint32 m_sampleCount = 1;
	};
}
