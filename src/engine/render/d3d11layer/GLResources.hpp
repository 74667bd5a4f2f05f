// velkor: internal
#pragma once
// How the layer's two resource kinds lie on GL: a texture on a GL texture (a staging one on a pixel-buffer object
// and a CPU copy), a buffer on a GL buffer object. The device makes them and the immediate context reads and writes
// them; their GL work needs the context held, and a destructor queues its GL deletion where it cannot run at once.
#include <array>
#include <optional>
#include <vector>
#include "engine/core/Types.hpp"
#include "engine/render/d3d11layer/ComPtr.hpp"
#include "engine/render/d3d11layer/D3D11.hpp"
#include "engine/render/d3d11layer/FormatMap.hpp"

struct __GLsync;

namespace vlk::d3d11layer
{
	/// A 2D texture, top row first. Default and immutable ones are GL textures; a staging one is a pixel-buffer
	/// object with a CPU copy, which copies read into.
	class GLTexture2D final : public RefCounted<ID3D11Texture2D>
	{
	public:
		GLTexture2D(const D3D11_TEXTURE2D_DESC& desc, const LayerTextureFormat& format);

		/// Makes the GL objects and uploads the initial data (one entry per mip).
		[[nodiscard]] HRESULT create(const D3D11_SUBRESOURCE_DATA* initialData);

		HRESULT QueryInterface(REFIID riid, void** object) override
		{
			return AnswerInterface<ID3D11Texture2D, ID3D11Resource, IUnknown>(this, riid, object);
		}

		void GetType(D3D11_RESOURCE_DIMENSION* dimension) override
		{
			*dimension = D3D11_RESOURCE_DIMENSION_TEXTURE2D;
		}

		[[nodiscard]] const D3D11_TEXTURE2D_DESC& desc() const noexcept { return m_desc; }

		[[nodiscard]] const LayerTextureFormat& format() const noexcept { return m_format; }

		[[nodiscard]] uint32 name() const noexcept { return m_name; }

		/// GL_TEXTURE_2D or GL_TEXTURE_2D_MULTISAMPLE.
		[[nodiscard]] uint32 target() const noexcept { return m_target; }

		[[nodiscard]] bool staging() const noexcept { return (m_desc.Usage == D3D11_USAGE_STAGING); }

		[[nodiscard]] bool dynamic() const noexcept { return (m_desc.Usage == D3D11_USAGE_DYNAMIC); }

		/// Dynamic only: uploads the CPU copy into mip 0.
		void uploadCPUCopy();

		[[nodiscard]] uint32 mipWidth(uint32 mip) const noexcept;

		[[nodiscard]] uint32 mipHeight(uint32 mip) const noexcept;

		/// Staging only: the buffer object that copies read into, and the fence of the last copy.
		[[nodiscard]] uint32 pixelBuffer() const noexcept { return m_pixelBuffer; }

		void setFence(__GLsync* fence) noexcept;

		[[nodiscard]] __GLsync* fence() const noexcept { return m_fence; }

		/// Staging and dynamic: the CPU copy of the whole texture (mip 0), width × pixel size per row.
		[[nodiscard]] std::vector<uint8>& cpuCopy() noexcept { return m_cpuCopy; }

		bool mapped = false;

		D3D11_MAP mapType = D3D11_MAP_READ;

		// A clear or a resolve into the texture waits until the texture is next read or partly written, so that a
		// target wholly overwritten first (a swap chain's buffer: cleared, then resolved into whole) is written
		// once, and a resolve into a buffer can be shown straight from its multisample source. The caller holds
		// the context.

		/// Mip 0 to `colour`, whatever scissor and write mask say; drops any work waiting before.
		void deferClear(const std::array<float, 4>& colour);

		/// The resolve of `source` (multisample, of this size and format) into mip 0.
		void deferResolve(GLTexture2D& source);

		/// Does the waiting work now.
		void settle()
		{
			if (m_pendingClear || m_pendingResolve)
			{
				settleWaiting();
			}
		}

		/// Before the texture is written: what waits to resolve from it takes its contents first; `whole` (every
		/// texel of mip 0 is written) drops its own waiting work, any other write does it first.
		void prepareWrite(bool whole);

		/// Before the texture is drawn into: as prepareWrite(false), except that a clear waiting alone is handed to
		/// the caller, to be done on the framebuffer the draw uses. A clear on a framebuffer of its own ends a
		/// software rasteriser's scene there, so the clear and the draws would be two passes over the target.
		[[nodiscard]] std::optional<std::array<float, 4>> takeClearForDraw();

		/// The multisample texture whose resolve waits here; null when none does.
		[[nodiscard]] GLTexture2D* deferredResolveSource() const noexcept { return m_pendingResolve.Get(); }

		/// The colour a clear waiting here clears to.
		[[nodiscard]] const std::optional<std::array<float, 4>>& deferredClear() const noexcept
		{
			return m_pendingClear;
		}

		/// Forgets the waiting work: the contents become undefined, as a swap chain's buffer's after a present.
		void discardDeferred() noexcept;

		/// A swap chain's buffer: its resolves wait for the present.
		void markPresentable() noexcept { m_presentable = true; }

		[[nodiscard]] bool presentable() const noexcept { return m_presentable; }

	private:
		~GLTexture2D() override;

		void settleWaiting();

		std::optional<std::array<float, 4>> m_pendingClear;

		ComPtr<GLTexture2D> m_pendingResolve;

		/// The texture whose resolve from this one waits (it holds this texture).
		GLTexture2D* m_resolveDependent = nullptr;

		bool m_presentable = false;

		D3D11_TEXTURE2D_DESC m_desc;

		LayerTextureFormat m_format;

		uint32 m_name = 0;

		uint32 m_target = 0;

		uint32 m_pixelBuffer = 0;

		__GLsync* m_fence = nullptr;

		std::vector<uint8> m_cpuCopy;
	};

	/// A buffer object: vertices, indices or constants.
	class GLBuffer final : public RefCounted<ID3D11Buffer>
	{
	public:
		explicit GLBuffer(const D3D11_BUFFER_DESC& desc) noexcept
			: m_desc{ desc }
		{}

		[[nodiscard]] HRESULT create(const D3D11_SUBRESOURCE_DATA* initialData);

		HRESULT QueryInterface(REFIID riid, void** object) override
		{
			return AnswerInterface<ID3D11Buffer, ID3D11Resource, IUnknown>(this, riid, object);
		}

		void GetType(D3D11_RESOURCE_DIMENSION* dimension) override
		{
			*dimension = D3D11_RESOURCE_DIMENSION_BUFFER;
		}

		[[nodiscard]] const D3D11_BUFFER_DESC& desc() const noexcept { return m_desc; }

		[[nodiscard]] uint32 name() const noexcept { return m_name; }

		bool mapped = false;

	private:
		~GLBuffer() override;

		D3D11_BUFFER_DESC m_desc;

		uint32 m_name = 0;
	};

	/// The texture behind a resource pointer, or null for a buffer or null.
	[[nodiscard]] inline GLTexture2D* AsTexture(ID3D11Resource* resource) noexcept
	{
		D3D11_RESOURCE_DIMENSION dimension = D3D11_RESOURCE_DIMENSION_UNKNOWN;
		if (resource)
		{
			resource->GetType(&dimension);
		}
		// Every resource of the layer is one of its own two kinds.
		return (dimension == D3D11_RESOURCE_DIMENSION_TEXTURE2D
				? static_cast<GLTexture2D*>(static_cast<ID3D11Texture2D*>(resource))
				: nullptr);
	}

	[[nodiscard]] inline GLBuffer* AsBuffer(ID3D11Resource* resource) noexcept
	{
		D3D11_RESOURCE_DIMENSION dimension = D3D11_RESOURCE_DIMENSION_UNKNOWN;
		if (resource)
		{
			resource->GetType(&dimension);
		}
		return (dimension == D3D11_RESOURCE_DIMENSION_BUFFER ? static_cast<GLBuffer*>(static_cast<ID3D11Buffer*>(resource))
															 : nullptr);
	}
}
