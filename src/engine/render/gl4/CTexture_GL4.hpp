// velkor: internal
#pragma once
#include <atomic>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>
#include "engine/render/texture/PooledTextureComponent.hpp"
#include "engine/render/gl4/GL4StateObjects.hpp"
#include "engine/render/gl4/GL4Texture.hpp"

namespace vlk
{
	/// The OpenGL texture component: every texture of the run in the pool "Texture", ID 0 the yellow mipmapped null
	/// texture. All OpenGL work happens on the thread that built the component (the engine thread); image textures
	/// asked for on another thread are queued, and that thread waits until `updateAsyncTextureLoad` serves them.
	class CTexture_GL4 : public PooledTextureComponent<GL4Texture>
	{
	public:
		/// Records the calling thread as the owner thread; no OpenGL.
		CTexture_GL4() = default;

		/// Abandons queued requests (their waiters get ID 0), then destroys every texture, the null texture too.
		~CTexture_GL4() override;

		void updateAsyncTextureLoad(std::size_t maxUpdate) override;

		[[nodiscard]] TextureID create(const Image& image, const Array<Image>& mipmaps, TextureDesc desc) override;

		[[nodiscard]] TextureID create(const Image& image, TextureDesc desc) override;

		[[nodiscard]] TextureID createDynamic(
			const Point& size, const ColorF& color, const TextureFormat& format, TextureDesc desc) override;

		[[nodiscard]] TextureID createDynamic(const Point& size, const void* pData, uint32 stride,
			const TextureFormat& format, TextureDesc desc) override;

		[[nodiscard]] TextureID createRT(const Grid<Float4>& image, bool hasDepth, bool hasMipMap) override;

		[[nodiscard]] TextureID createRT(const Grid<Float2>& image, bool hasDepth, bool hasMipMap) override;

		[[nodiscard]] TextureID createRT(const Grid<float>& image, bool hasDepth, bool hasMipMap) override;

		[[nodiscard]] TextureID createRT(const Image& image, bool hasDepth, bool hasMipMap) override;

		[[nodiscard]] TextureID createRT(
			const Point& size, const TextureFormat& format, bool hasDepth, bool hasMipMap) override;

		[[nodiscard]] TextureID createMSRT(
			const Point& size, const TextureFormat& format, bool hasDepth, bool hasMipMap) override;

		bool fill(TextureID id, const void* src, uint32 stride, bool wait) override;

		bool fill(TextureID id, const ColorF& color, bool wait) override;

		bool fillRegion(TextureID id, const void* src, uint32 stride, const Rect& rect, bool wait) override;

		bool fillRegion(TextureID id, const ColorF& color, const Rect& rect) override;

		void clearRT(TextureID id, const ColorF& color) override;

		void generateMips(TextureID id) override;

		void readRT(TextureID id, Grid<Float4>& image) override;

		void readRT(TextureID id, Grid<Float2>& image) override;

		void readRT(TextureID id, Grid<float>& image) override;

		void readRT(TextureID id, Image& image) override;

		void resolveMSRT(TextureID id) override;

		/// Creates the null texture (16 x 16 yellow with four explicit mip levels); throws EngineError "Null Texture
		/// initialization failed". The renderer calls it once the context is current.
		void init() override;

		/// The renderer's state objects, through which `clearRT` makes its clear cover the whole target and enables
		/// depth writes.
		void setStateObjects(const GL4StateObjects& states) noexcept { m_states = states; }

		/// The OpenGL texture of an ID; an ID the pool lacks answers as ID 0.
		[[nodiscard]] uint32 getTexture(TextureID id) const;

		/// The framebuffer a render texture draws into; 0 for other kinds. An ID the pool lacks answers as ID 0.
		[[nodiscard]] uint32 getFramebuffer(TextureID id) const;

		/// `getTexture` for a binding that the flush's draws sample: a dynamic texture is remembered for the fence
		/// that `fenceDraws` puts after them.
		[[nodiscard]] uint32 bindForDraw(TextureID id);

		/// After a flush's draws: one fence, which every dynamic texture the flush bound keeps as its busy test.
		void fenceDraws();

		/// The device may still read the texture: the fence after its last drawing flush has not signalled. The
		/// fills that do not wait give up then.
		[[nodiscard]] bool isBusy(TextureID id);

		/// Tests: the texture answers busy, as with a fence that never signals, until released.
		void holdBusyForTest(TextureID id, bool held);

	private:
		struct Request
		{
			const Image* image = nullptr;

			/// Null for a generated chain.
			const Array<Image>* mipmaps = nullptr;

			TextureDesc desc = TextureDesc::Unmipped;

			TextureID* result = nullptr;

			std::atomic<uint8>* pending = nullptr;
		};

		std::mutex m_requestMutex;

		std::deque<Request> m_requests;

		/// The size of m_requests, set under its lock: a frame without a request takes no lock.
		std::atomic<std::size_t> m_queuedRequests{ 0 };

		GL4StateObjects m_states;

		/// The dynamic textures bound since the last fence.
		std::vector<TextureID> m_awaitingFence;

		/// The dynamic texture of an ID ready for an upload: null for other kinds, and (without `wait`) while the
		/// device still reads it; with `wait`, once the device has finished with it.
		[[nodiscard]] GL4Texture* fillTarget(TextureID id, bool wait);

		/// Queues the request and waits for the owner thread.
		[[nodiscard]] TextureID createOnOwnerThread(const Image& image, const Array<Image>* mipmaps, TextureDesc desc);

		[[nodiscard]] TextureID createRenderTexture(GL4Texture::RenderSource source, const Point& size,
			const void* data, const TextureFormat& format, bool hasDepth, bool hasMipMap);

		void abandonRequests();
	};
}
