// How the OpenGL texture component serves its callers. All OpenGL work runs on the engine thread: an image texture
// asked for on another thread (an asset task) is queued, and its thread sleeps until `updateAsyncTextureLoad` makes
// it, a few each frame, or the component abandons it with ID 0. The dynamic textures a flush samples share one
// fence, and a fill of one the device still reads waits for it or is refused, as the caller chose.
#include "engine/render/gl4/CTexture_GL4.hpp"
#include <GL/glew.h>
#include <limits>
#include <vector>
#include "engine/core/Error.hpp"
#include "engine/core/Grid.hpp"
#include "engine/core/engine/System.hpp"
#include "engine/geometry2d/Rect.hpp"
#include "engine/geometry2d/Vector4D.hpp"
#include "engine/image/Color.hpp"
#include "engine/image/Image.hpp"
#include "engine/render/texture/FilledPixelData.hpp"
#include "engine/render/gl4/GL4DepthStencilState.hpp"
#include "engine/render/gl/GLFunctions.hpp"

namespace vlk
{
	namespace
	{
		// Builds the enumerator from two bits, sRGB worth 1 and mipmaps worth 2: a linear mipped
		// target gives 2, an sRGB mipped one 3. Renumbering TextureDesc would break this cast.
		[[nodiscard]] TextureDesc RenderDesc(const bool srgb, const bool hasMipMap) noexcept
		{
			return static_cast<TextureDesc>((srgb ? 1 : 0) + (hasMipMap ? 2 : 0));
		}

		// Point holds signed values, so zero and negative sizes are both refused here, before any
		// of them is converted to an unsigned width.
		[[nodiscard]] bool HasPositiveSize(const Point& size) noexcept
		{
			return ((size.x > 0) && (size.y > 0));
		}
	}

	CTexture_GL4::~CTexture_GL4()
	{
		// No worker may wait forever for a component that is gone.
		abandonRequests();
		destroyTextures();
	}

	void CTexture_GL4::init()
	{
		const Color yellow{ 255, 255, 0, 255 };
		const Image image{ 16, 16, yellow };
		// The four images complete the chain 16, 8, 4, 2, 1. By default OpenGL treats a texture
		// with a missing level as incomplete when it is sampled with mipmaps.
		const Array<Image> mipmaps{ Image{ 8, 8, yellow }, Image{ 4, 4, yellow }, Image{ 2, 2, yellow },
			Image{ 1, 1, yellow } };
		if (!insertNullTexture(std::make_unique<GL4Texture>(image, mipmaps, TextureDesc::Mipped)))
		{
			throw EngineError{ U"Null Texture initialization failed" };
		}
	}

	void CTexture_GL4::updateAsyncTextureLoad(const std::size_t maxUpdate)
	{
		// Only the owner thread may make textures, so a call from another thread does nothing and
		// leaves the queue as it was.
		if (!onOwnerThread())
		{
			return;
		}

		// The largest value is not a count but an order to give up: every queued request is
		// released with ID 0 and none is made.
		if (maxUpdate == std::numeric_limits<std::size_t>::max())
		{
			abandonRequests();
			return;
		}

		// Read without the lock to keep idle frames cheap. A request that arrives just after this
		// test is served by a later call.
		if (m_queuedRequests.load(std::memory_order_acquire) == 0)
		{
			return;
		}

		// Requests are moved out under the lock and made after it is released, so other threads
		// can go on queuing during the uploads. The oldest go first: with five queued and
		// maxUpdate 2, two are taken and the counter becomes 3.
		std::vector<Request> taken;
		{
			std::lock_guard lock{ m_requestMutex };
			const std::size_t count = std::min(maxUpdate, m_requests.size());
			taken.assign(m_requests.begin(), (m_requests.begin() + std::ptrdiff_t(count)));
			m_requests.erase(m_requests.begin(), (m_requests.begin() + std::ptrdiff_t(count)));
			m_queuedRequests.store(m_requests.size(), std::memory_order_release);
		}

		// The waiters keep their image and result alive until their pending flag clears.
		for (const Request& request : taken)
		{
			*request.result = (request.mipmaps ? create(*request.image, *request.mipmaps, request.desc)
											   : create(*request.image, request.desc));
			// The result must be written before this store. The release pairs with the acquire in
			// createOnOwnerThread, so the waiter sees the ID once it sees 0. After the store the
			// request's pointers may dangle, because the waiter is free to return.
			request.pending->store(0, std::memory_order_release);
		}
	}

	void CTexture_GL4::abandonRequests()
	{
		std::lock_guard lock{ m_requestMutex };
		// The results are left alone and keep their initial 0, which the waiters return as a
		// failure. Only requests still in the queue are affected, not those an update has already
		// taken.
		for (const Request& request : m_requests)
		{
			request.pending->store(0, std::memory_order_release);
		}
		m_requests.clear();
		m_queuedRequests.store(0, std::memory_order_release);
	}

	TextureID CTexture_GL4::createOnOwnerThread(const Image& image, const Array<Image>* mipmaps, const TextureDesc desc)
	{
		// The request points at these two locals and at the caller's images, so this function must
		// not return before pending is cleared.
		TextureID result = 0;
		std::atomic<uint8> pending{ 1 };
		{
			std::lock_guard lock{ m_requestMutex };
			m_requests.push_back(Request{ &image, mipmaps, desc, &result, &pending });
			m_queuedRequests.store(m_requests.size(), std::memory_order_release);
		}
		// The lock is no longer held here, since the owner needs it to take the request. The owner
		// thread itself must not come this way: it would wait for work that only it can do, which
		// is why both create overloads test the thread first.
		while (pending.load(std::memory_order_acquire))
		{
			System::Sleep(3);
		}
		return result;
	}

	TextureID CTexture_GL4::create(const Image& image, const Array<Image>& mipmaps, const TextureDesc desc)
	{
		// Tested before the thread, so an empty image fails at once and never waits in the queue.
		if (image.isEmpty())
		{
			return 0;
		}
		if (!onOwnerThread())
		{
			return createOnOwnerThread(image, &mipmaps, desc);
		}
		return addTexture(std::make_unique<GL4Texture>(image, mipmaps, desc));
	}

	TextureID CTexture_GL4::create(const Image& image, const TextureDesc desc)
	{
		if (image.isEmpty())
		{
			return 0;
		}
		if (!onOwnerThread())
		{
			// The null mipmaps pointer tells updateAsyncTextureLoad to call this overload again,
			// this time on the owner thread.
			return createOnOwnerThread(image, nullptr, desc);
		}
		return addTexture(std::make_unique<GL4Texture>(image, desc));
	}

	TextureID CTexture_GL4::createDynamic(
		const Point& size, const ColorF& color, const TextureFormat& format, const TextureDesc desc)
	{
		// The colour is expanded into a full block of pixels in memory and then takes the path of
		// caller-supplied data. An empty block means that no pixels could be made for this size
		// and format.
		const Array<uint8> data = detail::MakeFilledPixelData(size, color, format);
		if (data.isEmpty())
		{
			return 0;
		}
		// The rows are packed, so the stride is exactly width times pixel size: 100 pixels of 4
		// bytes give 400.
		return createDynamic(size, data.data(), (uint32(size.x) * format.pixelSize()), format, desc);
	}

	TextureID CTexture_GL4::createDynamic(
		const Point& size, const void* pData, const uint32 stride, const TextureFormat& format, const TextureDesc desc)
	{
		// The size is checked before the stride test below, whose unsigned product would be
		// meaningless for a negative width.
		if ((!HasPositiveSize(size)) || (format == TextureFormat::Unknown))
		{
			return 0;
		}
		// Rows shorter than a packed row would make the upload read past the caller's data.
		if (pData && (stride < (uint32(size.x) * format.pixelSize())))
		{
			// For 100 pixels of 4 bytes a stride of 399 is refused, while 400 and a padded 512
			// pass. Null data skips the test, as there is nothing to read.
			return 0;
		}
		// Unlike the image overloads, this one does not queue, so it has to be called on the owner
		// thread.
		return addTexture(std::make_unique<GL4Texture>(size, pData, stride, format, desc));
	}

	TextureID CTexture_GL4::createRenderTexture(const GL4Texture::RenderSource source, const Point& size,
		const void* data, const TextureFormat& format, const bool hasDepth, const bool hasMipMap)
	{
		// The sRGB bit comes from the format and not from the caller, so the description cannot
		// disagree with the pixels.
		return addTexture(
			std::make_unique<GL4Texture>(source, size, data, format, RenderDesc(format.isSRGB(), hasMipMap), hasDepth));
	}

	TextureID CTexture_GL4::createRT(const Grid<Float4>& image, const bool hasDepth, const bool hasMipMap)
	{
		if (image.isEmpty())
		{
			return 0;
		}
		// The cell type of the grid fixes the format, four floats per pixel here, and the source
		// tag tells the texture which kind of data the untyped pointer leads to.
		return createRenderTexture(GL4Texture::RenderSource::GridFloat4,
			Point{ int32(image.width()), int32(image.height()) }, image.data(), TextureFormat::R32G32B32A32_Float,
			hasDepth, hasMipMap);
	}

	TextureID CTexture_GL4::createRT(const Grid<Float2>& image, const bool hasDepth, const bool hasMipMap)
	{
		if (image.isEmpty())
		{
			return 0;
		}
		return createRenderTexture(GL4Texture::RenderSource::GridFloat2,
			Point{ int32(image.width()), int32(image.height()) }, image.data(), TextureFormat::R32G32_Float, hasDepth,
			hasMipMap);
	}

	TextureID CTexture_GL4::createRT(const Grid<float>& image, const bool hasDepth, const bool hasMipMap)
	{
		if (image.isEmpty())
		{
			return 0;
		}
		return createRenderTexture(GL4Texture::RenderSource::GridFloat,
			Point{ int32(image.width()), int32(image.height()) }, image.data(), TextureFormat::R32_Float, hasDepth,
			hasMipMap);
	}

	TextureID CTexture_GL4::createRT(const Image& image, const bool hasDepth, const bool hasMipMap)
	{
		if (image.isEmpty())
		{
			return 0;
		}
		// The format is fixed to plain Unorm, so a target made from an image is not marked sRGB.
		return createRenderTexture(GL4Texture::RenderSource::Image, image.size(), image.data(),
			TextureFormat::R8G8B8A8_Unorm, hasDepth, hasMipMap);
	}

	TextureID CTexture_GL4::createRT(
		const Point& size, const TextureFormat& format, const bool hasDepth, const bool hasMipMap)
	{
		if (!HasPositiveSize(size))
		{
			return 0;
		}
		// Without a source image there is no data to upload: the pointer is null and the source
		// tag is None.
		return createRenderTexture(GL4Texture::RenderSource::None, size, nullptr, format, hasDepth, hasMipMap);
	}

	TextureID CTexture_GL4::createMSRT(
		const Point& size, const TextureFormat& format, const bool hasDepth, const bool hasMipMap)
	{
		if (!HasPositiveSize(size))
		{
			return 0;
		}
		return addTexture(std::make_unique<GL4Texture>(size, format, RenderDesc(format.isSRGB(), hasMipMap), hasDepth));
	}

	GL4Texture* CTexture_GL4::fillTarget(const TextureID id, const bool wait)
	{
		GL4Texture* texture = find(id);
		// The kind test keeps fills away from image and render textures, including whatever
		// texture an unknown ID falls back to.
		if ((!texture) || (texture->kind() != GL4Texture::Kind::Dynamic))
		{
			return nullptr;
		}
		// The two modes differ only while the device still reads the texture: with wait the call
		// blocks until that ends, without it the caller gets null at once and the old contents
		// stay.
		if (wait)
		{
			texture->waitIdle();
		}
		else if (texture->isBusy())
		{
			return nullptr;
		}
		return texture;
	}

	bool CTexture_GL4::fill(const TextureID id, const void* src, const uint32 stride, const bool wait)
	{
		GL4Texture* texture = fillTarget(id, wait);
		// False covers both a target that was not available and an upload the texture itself
		// refused.
		return (texture && texture->fill(src, stride));
	}

	bool CTexture_GL4::fill(const TextureID id, const ColorF& color, const bool wait)
	{
		GL4Texture* texture = fillTarget(id, wait);
		return (texture && texture->fill(color));
	}

	bool CTexture_GL4::fillRegion(
		const TextureID id, const void* src, const uint32 stride, const Rect& rect, const bool wait)
	{
		GL4Texture* texture = fillTarget(id, wait);
		return (texture && texture->fillRegion(src, stride, rect));
	}

	bool CTexture_GL4::fillRegion(const TextureID id, const ColorF& color, const Rect& rect)
	{
		// This overload offers no choice and always waits, so a busy texture delays the caller
		// instead of failing the fill.
		GL4Texture* texture = fillTarget(id, true);
		return (texture && texture->fillRegion(color, rect));
	}

	void CTexture_GL4::clearRT(const TextureID id, const ColorF& color)
	{
		GL4Texture* texture = find(id);
		if (!texture)
		{
			return;
		}
		// OpenGL clears obey the scissor rectangle and the write masks, so the state left by
		// earlier draws has to be prepared before the clear.
		detail::PrepareFullTargetWrite(m_states);
		if (m_states.depthStencil)
		{
			texture->clearRT(color, *m_states.depthStencil);
		}
		else
		{
			// Without a renderer (component tests) a state object of its own sets the same depth state.
			GL4DepthStencilState own;
			texture->clearRT(color, own);
		}
	}

	void CTexture_GL4::generateMips(const TextureID id)
	{
		if (GL4Texture* texture = find(id))
		{
			texture->generateMips();
		}
	}

	void CTexture_GL4::readRT(const TextureID id, Grid<Float4>& image)
	{
		// When no texture is found, the caller's image is left unchanged.
		if (GL4Texture* texture = find(id))
		{
			texture->readRT(image);
		}
	}

	void CTexture_GL4::readRT(const TextureID id, Grid<Float2>& image)
	{
		if (GL4Texture* texture = find(id))
		{
			texture->readRT(image);
		}
	}

	void CTexture_GL4::readRT(const TextureID id, Grid<float>& image)
	{
		if (GL4Texture* texture = find(id))
		{
			texture->readRT(image);
		}
	}

	void CTexture_GL4::readRT(const TextureID id, Image& image)
	{
		if (GL4Texture* texture = find(id))
		{
			texture->readRT(image);
		}
	}

	void CTexture_GL4::resolveMSRT(const TextureID id)
	{
		if (GL4Texture* texture = find(id))
		{
			texture->resolveMSRT();
		}
	}

	uint32 CTexture_GL4::getTexture(const TextureID id) const
	{
		const GL4Texture* texture = find(id);
		return (texture ? texture->texture() : 0);
	}

	uint32 CTexture_GL4::getFramebuffer(const TextureID id) const
	{
		const GL4Texture* texture = find(id);
		return (texture ? texture->framebuffer() : 0);
	}

	// One fence per flush rather than one per texture: each dynamic texture the executors bind is noted once however
	// often it is bound, and `fenceDraws`, after the flush's last draw, gives them all the same fence. A newer fence
	// replaces an older one, so a fill waits only for the last flush that read its texture.
	uint32 CTexture_GL4::bindForDraw(const TextureID id)
	{
		GL4Texture* texture = find(id);
		if (!texture)
		{
			return 0;
		}
		if ((texture->kind() == GL4Texture::Kind::Dynamic) && texture->markAwaitingFence())
		{
			// The ID is stored rather than the pointer, because the texture may be released before
			// fenceDraws runs.
			m_awaitingFence.push_back(id);
		}
		return texture->texture();
	}

	void CTexture_GL4::fenceDraws()
	{
		if (m_awaitingFence.empty())
		{
			return;
		}
		// A fence signals once the commands issued before it are done, so it has to be made after
		// the flush's last draw. The shared pointer keeps it alive for as long as some texture
		// still refers to it.
		const auto fence = std::make_shared<GL4Fence>();
		for (const TextureID id : m_awaitingFence)
		{
			// A texture released during the flush is gone from the pool.
			if (GL4Texture* texture = findHeld(id))
			{
				texture->setDrawFence(fence);
			}
		}
		m_awaitingFence.clear();
	}

	bool CTexture_GL4::isBusy(const TextureID id)
	{
		GL4Texture* texture = find(id);
		// Only dynamic textures are tracked by fences, so other kinds always answer false.
		return (texture && (texture->kind() == GL4Texture::Kind::Dynamic) && texture->isBusy());
	}

	void CTexture_GL4::holdBusyForTest(const TextureID id, const bool held)
	{
		// Looked up with findHeld, so that an unknown ID does not fall back to the null texture
		// and mark that one busy.
		if (GL4Texture* texture = findHeld(id))
		{
			texture->holdBusyForTest(held);
		}
	}
}
