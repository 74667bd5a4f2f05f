// velkor: internal
#pragma once
// The OpenGL objects behind one texture and the fence that tells when the device has done reading it. CTexture_GL4
// keeps them in its pool and calls them on the engine thread with the context current; device work only.
#include <memory>
#include <utility>
#include "engine/core/Array.hpp"
#include "engine/core/Types.hpp"
#include "engine/geometry2d/Vector2D.hpp"
#include "engine/render/texture/TextureDesc.hpp"
#include "engine/render/texture/TextureFormat.hpp"

// OpenGL's sync object.
struct __GLsync;

namespace vlk
{
	struct ColorF;
	struct Float2;
	struct Float4;
	struct Rect;
	class Image;
	class GL4DepthStencilState;
	template <class Type>
	class Grid;

	/// A fence in the OpenGL command stream (a sync object), shared by the textures that the commands before it
	/// sample; deleted with the last of them.
	class GL4Fence
	{
	public:
		/// Inserts the fence after the commands issued so far.
		GL4Fence();

		GL4Fence(const GL4Fence&) = delete;
		GL4Fence& operator=(const GL4Fence&) = delete;

		~GL4Fence();

		/// The device has passed the fence (a poll that does not wait); true when no fence could be made.
		[[nodiscard]] bool signalled();

		/// Waits for the fence up to the time-out (flushing the commands first); false when it did not signal.
		bool wait(uint64 timeoutNanoseconds);

	private:
		__GLsync* m_sync = nullptr;

		bool m_signalled = false;
	};

	/// The OpenGL objects of one texture: an image texture, a dynamic texture that fills can change, a render
	/// texture with its framebuffer, or a 4x multisampled render texture with a single-sample resolve copy. Render
	/// kinds may have a depth attachment. A failed creation leaves `isInitialized` false (the component then gives
	/// ID 0 and destroys the object).
	class GL4Texture
	{
	public:
		enum class Kind : uint8
		{
			Default = 0,
			Dynamic = 1,
			Render = 2,
			MSRender = 3,
		};

		/// The data a render texture starts from; the format must be the source's own.
		enum class RenderSource : uint8
		{
			/// No data: any format but Unknown.
			None,
			GridFloat,
			GridFloat2,
			GridFloat4,
			/// R8G8B8A8_Unorm or its sRGB twin.
			Image,
		};

		/// An image texture with explicit mip levels after level 0; always counts as mipped.
		GL4Texture(const Image& image, const Array<Image>& mipmaps, TextureDesc desc);

		/// An image texture; a mipped desc generates the chain on the device.
		GL4Texture(const Image& image, TextureDesc desc);

		/// A dynamic texture from rows of `stride` bytes (null data: contents undefined).
		GL4Texture(const Point& size, const void* data, uint32 stride, const TextureFormat& format, TextureDesc desc);

		/// A render texture, from packed data of the source's kind or from nothing.
		GL4Texture(RenderSource source, const Point& size, const void* data, const TextureFormat& format,
			TextureDesc desc, bool hasDepth);

		/// A 4x multisampled render texture.
		GL4Texture(const Point& size, const TextureFormat& format, TextureDesc desc, bool hasDepth);

		GL4Texture(const GL4Texture&) = delete;
		GL4Texture& operator=(const GL4Texture&) = delete;

		~GL4Texture();

		[[nodiscard]] bool isInitialized() const noexcept { return m_initialized; }

		[[nodiscard]] uint32 texture() const noexcept { return m_texture; }

		/// The framebuffer the renderers draw into (the multisampled one for kind MSRender); 0 for other kinds.
		[[nodiscard]] uint32 framebuffer() const noexcept { return m_framebuffer; }

		[[nodiscard]] const Point& size() const noexcept { return m_size; }

		[[nodiscard]] TextureFormat format() const noexcept { return m_format; }

		[[nodiscard]] TextureDesc textureDesc() const noexcept { return m_desc; }

		[[nodiscard]] Kind kind() const noexcept { return m_kind; }

		[[nodiscard]] bool hasDepth() const noexcept { return m_hasDepth; }

		[[nodiscard]] bool isMipped() const noexcept { return m_mipped; }

		// Fills: dynamic textures only (other kinds give false). Rectangles must lie inside the texture.

		[[nodiscard]] bool fill(const ColorF& color);

		[[nodiscard]] bool fillRegion(const ColorF& color, const Rect& rect);

		/// R8G8B8A8 formats only; rows of `stride` bytes, at least width × 4.
		[[nodiscard]] bool fill(const void* src, uint32 stride);

		/// The rectangle selects the source pixels (rows of `stride` bytes) and the destination.
		[[nodiscard]] bool fillRegion(const void* src, uint32 stride, const Rect& rect);

		// Whether the device still reads the texture: the fence after the last flush that bound it for drawing.

		/// The flush that bound it is done issuing its draws; the fence follows them.
		void setDrawFence(std::shared_ptr<GL4Fence> fence) noexcept
		{
			m_drawFence = std::move(fence);
			m_awaitingFence = false;
		}

		/// A flush bound it and has not yet given its fence; false when the texture was already waiting.
		[[nodiscard]] bool markAwaitingFence() noexcept { return !std::exchange(m_awaitingFence, true); }

		/// The last drawing flush's fence has not signalled (or a test holds the texture busy).
		[[nodiscard]] bool isBusy();

		/// Until the device has finished with the texture: the fence for at most 1 s, then glFinish.
		void waitIdle();

		/// Tests: makes `isBusy` true, as a fence that never signals would, or ends that.
		void holdBusyForTest(const bool held) noexcept { m_heldBusy = held; }

		/// Render kinds: clears colour (through the sRGB curve for sRGB formats) and depth to 0. The framebuffer stays
		/// bound; depth writes are enabled through `depthState`.
		void clearRT(const ColorF& color, GL4DepthStencilState& depthState);

		void generateMips();

		void readRT(Grid<Float4>& image);

		void readRT(Grid<Float2>& image);

		void readRT(Grid<float>& image);

		void readRT(Image& image);

		void resolveMSRT();

		/// The level count rule: levels down to the first side that reaches 1 (256 x 64 has 7 levels).
		[[nodiscard]] static uint32 LevelCount(const Point& size) noexcept;

	private:
		uint32 m_texture = 0;

		uint32 m_msTexture = 0;

		uint32 m_framebuffer = 0;

		uint32 m_resolveFramebuffer = 0;

		uint32 m_depthTexture = 0;

		Point m_size{ 0, 0 };

		TextureFormat m_format;

		TextureDesc m_desc = TextureDesc::Unmipped;

		Kind m_kind = Kind::Default;

		bool m_hasDepth = false;

		bool m_mipped = false;

		bool m_initialized = false;

		bool m_awaitingFence = false;

		bool m_heldBusy = false;

		std::shared_ptr<GL4Fence> m_drawFence;

		void createLevel0(const void* pixels);

		[[nodiscard]] bool createDepthAttachment();

		[[nodiscard]] bool uploadRegion(
			const void* src, uint32 stride, const Rect& rect, uint32 format, uint32 type, uint32 pixelSize);

		[[nodiscard]] bool readableAs(RenderSource source) const noexcept;

		void readPixels(void* destination);
	};
}
