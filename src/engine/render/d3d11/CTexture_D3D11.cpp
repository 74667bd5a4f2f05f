// The Direct3D 11 texture component's work: each request is checked, made into a `D3D11Texture` on the renderer's
// device and added to the pool; fills, clears, reads, mips and resolves go to the texture with the immediate context.
// Which formats take 4x MSAA is asked of the device once, at `init`. A texture made on another thread that asks for
// mips has them generated behind its creation: the layer queues both, in order, for the engine thread.
#include "engine/render/d3d11/CTexture_D3D11.hpp"
#include "engine/core/Error.hpp"
#include "engine/core/Grid.hpp"
#include "engine/core/component/EngineComponents.hpp"
#include "engine/core/log/EngineLogFormat.hpp"
#include "engine/geometry2d/Rect.hpp"
#include "engine/geometry2d/Vector4D.hpp"
#include "engine/image/Image.hpp"
#include "engine/render/d3d11/CRenderer_D3D11.hpp"

using namespace vlk::d3d11layer;

namespace vlk
{
	namespace
	{
		// Adds 2 to the unmipped value to reach its mipped partner, for plain and sRGB formats
		// alike. This holds only while each mipped value of `TextureDesc` stands two above its
		// unmipped one, so reordering that enum breaks it.
		[[nodiscard]] TextureDesc RenderDesc(const TextureFormat& format, const bool hasMipMap) noexcept
		{
			const uint8 base = (format.isSRGB() ? uint8(TextureDesc::UnmippedSRGB) : uint8(TextureDesc::Unmipped));
			return static_cast<TextureDesc>(base + (hasMipMap ? 2 : 0));
		}

		// Picks between the two non-sRGB values only, so a render target made from content is not
		// described as sRGB.
		[[nodiscard]] TextureDesc ContentDesc(const bool hasMipMap) noexcept
		{
			return (hasMipMap ? TextureDesc::Mipped : TextureDesc::Unmipped);
		}
	}

	CTexture_D3D11::~CTexture_D3D11()
	{
		// Called here, while this object is still whole, rather than left to the base destructor,
		// which runs after this class's members are gone.
		destroyTextures();
	}

	void CTexture_D3D11::init()
	{
		// The cast also gives null when the running renderer is another back end, so one test
		// covers a missing renderer and a wrong one.
		m_renderer = dynamic_cast<CRenderer_D3D11*>(detail::EngineComponent<IVelkorRenderer>());
		if (!m_renderer || !m_renderer->getDevice())
		{
			throw EngineError{ U"Null Texture initialization failed" };
		}
		// Both are plain pointers that hold no reference: the renderer must keep the device and
		// context alive as long as this component uses them.
		m_device = m_renderer->getDevice();
		m_context = m_renderer->getContext();

		String text = U"4x MSAA support:\n";
		// Starts at 1, so entry 0 keeps its initial false and `isMultisampleSupported` refuses the
		// format with index 0.
		for (uint8 i = 1; i < TextureFormat::Count; ++i)
		{
			const TextureFormat format{ i };
			UINT levels = 0;
			// The query can succeed and still report zero quality levels, which means that the
			// format cannot be used with 4 samples. Both the result and the count must therefore
			// pass.
			const bool supported = SUCCEEDED(m_device->CheckMultisampleQualityLevels(
									   static_cast<DXGI_FORMAT>(format.DXGIFormat()), 4, &levels)) &&
				(levels > 0);
			m_msaaSupported[i] = supported;
			text += Fmt(supported ? U"{} ✔\n" : U"{} ✘\n", format.name());
		}
		// Drops the last line break, which the heading or the last format line has left at the
		// end.
		text.pop_back();
		WriteEngineLog(LogSeverity::Info, text);

		const Color yellow{ 255, 255, 0, 255 };
		const Image image{ 16, 16, yellow };
		// Each halving of 16 is supplied (8, 4, 2, 1), so the chain is complete and no mips have
		// to be generated.
		const Array<Image> mipmaps{ Image{ 8, 8, yellow }, Image{ 4, 4, yellow }, Image{ 2, 2, yellow },
			Image{ 1, 1, yellow } };
		if (!insertNullTexture(std::make_unique<D3D11Texture>(m_device, image, mipmaps, TextureDesc::Mipped)))
		{
			throw EngineError{ U"Null Texture initialization failed" };
		}
	}

	TextureID CTexture_D3D11::add(std::unique_ptr<D3D11Texture>&& texture, const bool generateMips)
	{
		// Must come before the move below, which gives the object away. A texture whose creation
		// failed is skipped here and then turned into 0 by `addTexture`.
		if (generateMips && texture->isInitialized())
		{
			// From another thread the layer queues it behind the texture's creation, for the engine thread.
			texture->generateMips(m_context);
		}
		return addTexture(std::move(texture));
	}

	void CTexture_D3D11::updateAsyncTextureLoad(std::size_t)
	{}

	TextureID CTexture_D3D11::create(const Image& image, const Array<Image>& mipmaps, const TextureDesc desc)
	{
		// `m_device` is null until `init` has run, so earlier requests end here. The 0 returned is
		// also the null texture's ID, so the caller still holds an ID that `find` can answer after
		// `init`.
		if (image.isEmpty() || !m_device)
		{
			return 0;
		}
		// The caller supplies the smaller levels, so none are generated over them.
		return add(std::make_unique<D3D11Texture>(m_device, image, mipmaps, desc), false);
	}

	TextureID CTexture_D3D11::create(const Image& image, const TextureDesc desc)
	{
		if (image.isEmpty() || !m_device)
		{
			return 0;
		}
		// Only the top level has content here; with a mipped `desc` the lower levels are generated
		// from it.
		return add(std::make_unique<D3D11Texture>(m_device, image, desc), detail::IsMipped(desc));
	}

	TextureID CTexture_D3D11::createDynamic(
		const Point& size, const ColorF& color, const TextureFormat& format, const TextureDesc desc)
	{
		if (!m_device)
		{
			return 0;
		}
		// The fill is built in memory first, so that the texture starts with its colour. An empty
		// array means that there is nothing to create, and it is tested before the stride is
		// worked out from it.
		const Array<uint8> pixels = D3D11Texture::FilledPixels(size, color, format);
		if (pixels.isEmpty())
		{
			return 0;
		}
		// The stride is the total bytes divided by the rows: 8192 bytes for 32 rows give 256 bytes
		// a row.
		std::unique_ptr<D3D11Texture> texture = std::make_unique<D3D11Texture>(m_device, size, pixels.data(),
			static_cast<uint32>(pixels.size() / static_cast<size_t>(size.y)), format, desc);
		return add(std::move(texture), false);
	}

	TextureID CTexture_D3D11::createDynamic(
		const Point& size, const void* pData, const uint32 stride, const TextureFormat& format, const TextureDesc desc)
	{
		if ((size.x <= 0) || (size.y <= 0) || !m_device)
		{
			return 0;
		}
		// No mips are generated, even for a mipped `desc`; the caller asks for them through
		// `generateMips` once the content is in place.
		return add(std::make_unique<D3D11Texture>(m_device, size, pData, stride, format, desc), false);
	}

	// The four overloads that take content differ only in the pixel type handed to `D3D11Texture`.
	// `hasMipMap` is used twice in each: to describe the texture as mipped, and to have the lower
	// levels generated from the content.
	TextureID CTexture_D3D11::createRT(const Grid<Float4>& image, const bool hasDepth, const bool hasMipMap)
	{
		if (image.isEmpty() || !m_device)
		{
			return 0;
		}
		return add(std::make_unique<D3D11Texture>(m_device, image, ContentDesc(hasMipMap), hasDepth), hasMipMap);
	}

	TextureID CTexture_D3D11::createRT(const Grid<Float2>& image, const bool hasDepth, const bool hasMipMap)
	{
		if (image.isEmpty() || !m_device)
		{
			return 0;
		}
		return add(std::make_unique<D3D11Texture>(m_device, image, ContentDesc(hasMipMap), hasDepth), hasMipMap);
	}

	TextureID CTexture_D3D11::createRT(const Grid<float>& image, const bool hasDepth, const bool hasMipMap)
	{
		if (image.isEmpty() || !m_device)
		{
			return 0;
		}
		return add(std::make_unique<D3D11Texture>(m_device, image, ContentDesc(hasMipMap), hasDepth), hasMipMap);
	}

	TextureID CTexture_D3D11::createRT(const Image& image, const bool hasDepth, const bool hasMipMap)
	{
		if (image.isEmpty() || !m_device)
		{
			return 0;
		}
		return add(std::make_unique<D3D11Texture>(m_device, image, ContentDesc(hasMipMap), hasDepth), hasMipMap);
	}

	// The shared end of `createRT` and `createMSRT` for targets without content. Mips are not
	// generated, since nothing has been drawn yet; call `generateMips` after drawing.
	TextureID CTexture_D3D11::createRenderTexture(const Point& size, const TextureFormat& format, const bool hasDepth,
		const bool hasMipMap, const bool multisample)
	{
		if ((size.x <= 0) || (size.y <= 0) || !m_device)
		{
			return 0;
		}
		return add(std::make_unique<D3D11Texture>(
					   m_device, size, format, RenderDesc(format, hasMipMap), hasDepth, multisample),
			false);
	}

	TextureID CTexture_D3D11::createRT(
		const Point& size, const TextureFormat& format, const bool hasDepth, const bool hasMipMap)
	{
		return createRenderTexture(size, format, hasDepth, hasMipMap, false);
	}

	TextureID CTexture_D3D11::createMSRT(
		const Point& size, const TextureFormat& format, const bool hasDepth, const bool hasMipMap)
	{
		// Reads the table that `init` fills. Before that all entries are false, so each
		// multisample request is logged and answered with 0.
		if (!isMultisampleSupported(format))
		{
			WriteEngineLog(
				LogSeverity::Fail, U"TextureFormat {} does not support 4x MSAA on this hardware", format.name());
			return 0;
		}
		return createRenderTexture(size, format, hasDepth, hasMipMap, true);
	}

	bool CTexture_D3D11::fill(const TextureID id, const void* src, const uint32 stride, const bool wait)
	{
		D3D11Texture* texture = find(id);
		// A stride below the row pitch would make the copy read beyond each source row; a larger
		// one is allowed, for padded rows. `find` answers an unknown ID with the null texture, so
		// the null test catches only calls made before `init`.
		if (!texture || (src == nullptr) || (stride < texture->desc().rowPitch()))
		{
			return false;
		}
		return texture->fill(m_context, src, stride, wait);
	}

	bool CTexture_D3D11::fill(const TextureID id, const ColorF& color, const bool wait)
	{
		D3D11Texture* texture = find(id);
		return (texture && texture->fill(m_context, color, wait));
	}

	bool CTexture_D3D11::fillRegion(
		const TextureID id, const void* src, const uint32 stride, const Rect& rect, const bool wait)
	{
		D3D11Texture* texture = find(id);
		// The stride is measured against a full row of the texture, not the width of `rect`: with
		// a row pitch of 256, a stride of 64 is refused even if the region is only 64 bytes wide.
		if (!texture || (src == nullptr) || (stride < texture->desc().rowPitch()))
		{
			return false;
		}
		return texture->fillRegion(m_context, src, stride, rect, wait);
	}

	bool CTexture_D3D11::fillRegion(const TextureID id, const ColorF& color, const Rect& rect)
	{
		D3D11Texture* texture = find(id);
		return (texture && texture->fillRegion(m_context, color, rect));
	}

	void CTexture_D3D11::clearRT(const TextureID id, const ColorF& color)
	{
		// Before `init` there is no object to find, and the call does nothing; the mip, read and
		// resolve methods below behave alike.
		if (D3D11Texture* texture = find(id))
		{
			texture->clearRenderTarget(m_context, color);
		}
	}

	void CTexture_D3D11::generateMips(const TextureID id)
	{
		if (D3D11Texture* texture = find(id))
		{
			texture->generateMips(m_context);
		}
	}

	void CTexture_D3D11::readRT(const TextureID id, Grid<Float4>& image)
	{
		// When nothing is found `image` keeps what it held, and no result tells the caller so.
		if (D3D11Texture* texture = find(id))
		{
			texture->readRT(m_device, m_context, image);
		}
	}

	void CTexture_D3D11::readRT(const TextureID id, Grid<Float2>& image)
	{
		if (D3D11Texture* texture = find(id))
		{
			texture->readRT(m_device, m_context, image);
		}
	}

	void CTexture_D3D11::readRT(const TextureID id, Grid<float>& image)
	{
		if (D3D11Texture* texture = find(id))
		{
			texture->readRT(m_device, m_context, image);
		}
	}

	void CTexture_D3D11::readRT(const TextureID id, Image& image)
	{
		if (D3D11Texture* texture = find(id))
		{
			texture->readRT(m_device, m_context, image);
		}
	}

	void CTexture_D3D11::resolveMSRT(const TextureID id)
	{
		if (D3D11Texture* texture = find(id))
		{
			texture->resolve(m_context);
		}
	}

	ID3D11ShaderResourceView* const* CTexture_D3D11::getShaderResourceView(const TextureID id) const
	{
		// The function returns the address of a pointer, so the null view needs storage that
		// outlives the call. Binding through it empties the slot, where a null address would be
		// dereferenced.
		static ID3D11ShaderResourceView* const None = nullptr;
		const D3D11Texture* texture = find(id);
		return (texture ? texture->shaderResourceView() : &None);
	}

	ID3D11RenderTargetView* CTexture_D3D11::getRenderTargetView(const TextureID id) const
	{
		// The view still belongs to the texture: a caller that keeps it past the texture's life
		// must take its own reference.
		const D3D11Texture* texture = find(id);
		return (texture ? texture->renderTargetView() : nullptr);
	}

	ID3D11DepthStencilView* CTexture_D3D11::getDepthStencilView(const TextureID id) const
	{
		const D3D11Texture* texture = find(id);
		return (texture ? texture->depthStencilView() : nullptr);
	}
}
