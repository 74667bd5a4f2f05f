// How each kind of texture lies on the device. An image is immutable unless its mips are to be generated (that is
// done on the device, which needs a render-target bind); a dynamic texture keeps a CPU-writable staging copy for its
// whole life, written on the CPU and copied in whole or by the rectangle; a render target reads back through a
// CPU-readable staging copy made at its first read; a multisample target draws into a 4-sample texture and resolves
// into the single-sample one that shaders sample.
#include "engine/render/d3d11/D3D11Texture.hpp"
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>
#include "engine/core/Grid.hpp"
#include "engine/core/log/EngineLogFormat.hpp"
#include "engine/geometry2d/Rect.hpp"
#include "engine/geometry2d/Vector4D.hpp"
#include "engine/image/Color.hpp"
#include "engine/image/Image.hpp"
#include "engine/render/texture/FilledPixelData.hpp"

using namespace vlk::d3d11layer;

namespace vlk
{
	namespace
	{
		[[nodiscard]] DXGI_FORMAT DXGIFormatOf(const TextureFormat& format) noexcept
		{
			return static_cast<DXGI_FORMAT>(format.DXGIFormat());
		}

		void LogFailure(const char32* what, const HRESULT result)
		{
			WriteEngineLog(LogSeverity::Fail,
				U"❌ D3D11Texture::D3D11Texture() : Failed to create {}. Error code: {:#X}", what,
				static_cast<uint32>(result));
		}

		/// The half of a float as the texture contents take it: magnitudes above 65504 are infinite.
		[[nodiscard]] uint16 ContentHalf(const float value) noexcept
		{
			// The value 65504 is the largest finite half, so 70000 becomes 0x7C00 (+infinity) and
			// -70000 becomes 0xFC00. Infinities and NaN already in the input skip this branch and
			// go through the ordinary conversion.
			if (std::isfinite(value) && (std::fabs(value) > 65504.0f))
			{
				return static_cast<uint16>(std::signbit(value) ? 0xFC00u : 0x7C00u);
			}
			return detail::ToHalfFloat(value);
		}

		/// One pixel of the colour in the format; 0 bytes when the format takes no colour fill (the packed formats
		/// say so, R16G16_Unorm and Unknown stay silent). Halves follow the contents' own rule above 65504.
		[[nodiscard]] uint32 ColorPixel(const ColorF& color, const TextureFormat& format, uint8 (&pixel)[16])
		{
			// A 1 × 1 fill yields the bytes of a single pixel, which the callers then repeat over
			// their own area.
			const Array<uint8> one = detail::MakeFilledPixelData(Point{ 1, 1 }, color, format);
			const bool takesColour = (format == TextureFormat::R8G8B8A8_Unorm) ||
				(format == TextureFormat::R8G8B8A8_Unorm_SRGB) || (format == TextureFormat::R16G16_Float) ||
				(format == TextureFormat::R16G16B16A16_Float) || (format == TextureFormat::R32_Float) ||
				(format == TextureFormat::R32G32_Float) || (format == TextureFormat::R32G32B32A32_Float);
			// The size test also guards the copy below: `pixel` holds 16 bytes, exactly one
			// R32G32B32A32_Float pixel, the largest format in the list.
			if (!takesColour || (one.size() != format.pixelSize()))
			{
				return 0;
			}
			std::memcpy(pixel, one.data(), one.size());
			// Overwrites the halves copied above with ones made by `ContentHalf`. The loop runs
			// over pixel size / 2 channels: two for R16G16_Float, four for R16G16B16A16_Float.
			if ((format == TextureFormat::R16G16_Float) || (format == TextureFormat::R16G16B16A16_Float))
			{
				const float rgba[4] = { static_cast<float>(color.r), static_cast<float>(color.g),
					static_cast<float>(color.b), static_cast<float>(color.a) };
				for (uint32 i = 0; i < (format.pixelSize() / 2); ++i)
				{
					const uint16 half = ContentHalf(rgba[i]);
					std::memcpy(pixel + (2 * i), &half, 2);
				}
			}
			return format.pixelSize();
		}

		/// The columns and rows of `rect` inside a width × height texture.
		struct ClampedRect
		{
			// `right` and `bottom` are exclusive, so the width is `right - left` and loops run
			// while below them.
			int32 left, top, right, bottom;

			[[nodiscard]] bool isEmpty() const noexcept { return (left == right) || (top == bottom); }
		};

		// Clamps the edges, not the width and height. In a texture 10 wide, x = -5 with w = 20
		// gives columns 0 to 10, and x = 12 with w = 4 gives left = right = 10, an empty area.
		[[nodiscard]] ClampedRect Clamp(const Rect& rect, const Point& size) noexcept
		{
			// In 64 bits, so that x + w cannot wrap.
			const auto clamp = [](const int64 value, const int32 limit) {
				return static_cast<int32>(std::clamp<int64>(value, 0, limit));
			};
			return { clamp(rect.x, size.x), clamp(rect.y, size.y), clamp(int64{ rect.x } + rect.w, size.x),
				clamp(int64{ rect.y } + rect.h, size.y) };
		}

		// The gate for copying whole images in or out: these two formats store four 8-bit channels
		// per pixel, and the copies move bytes without converting them.
		[[nodiscard]] bool IsPixelFillFormat(const TextureFormat& format) noexcept
		{
			return (format == TextureFormat::R8G8B8A8_Unorm) || (format == TextureFormat::R8G8B8A8_Unorm_SRGB);
		}

		/// One entry per level, all at the same pixels, level i's pitch the element size × its width. Direct3D takes
		/// initial data for every level or for none; the levels past 0 are overwritten when the mips are generated, and
		/// level 0's pixels hold all that each smaller level reads.
		[[nodiscard]] std::vector<D3D11_SUBRESOURCE_DATA> SameSourceLevels(
			const void* data, const uint32 levels, const int32 width, const uint32 elementSize, const uint32 firstPitch)
		{
			std::vector<D3D11_SUBRESOURCE_DATA> entries(levels);
			for (uint32 i = 0; i < levels; ++i)
			{
				// The width halves per level and stops at 1. For width 8 and 4-byte elements, the
				// levels past 0 get pitches 16, 8 and 4. Level 0 takes the caller's pitch instead,
				// which may include padding.
				const uint32 pitch = elementSize * std::max(static_cast<uint32>(width) >> i, 1u);
				entries[i] = D3D11_SUBRESOURCE_DATA{ data, (i == 0 ? firstPitch : pitch), 0 };
			}
			return entries;
		}
	}

	// Each texture here except the depth buffer gets its description from this function, so a
	// variant (staging, resolve) is made by copying a `D3D11TextureDesc`, changing fields and
	// calling it again.
	D3D11_TEXTURE2D_DESC D3D11TextureDesc::makeTexture2DDesc() const noexcept
	{
		D3D11_TEXTURE2D_DESC desc;
		desc.Width = static_cast<UINT>(size.x);
		desc.Height = static_cast<UINT>(size.y);
		desc.MipLevels = mipLevels;
		desc.ArraySize = 1;
		desc.Format = DXGIFormatOf(format);
		desc.SampleDesc = DXGI_SAMPLE_DESC{ sampleCount, sampleQuality };
		desc.Usage = static_cast<D3D11_USAGE>(usage);
		desc.BindFlags = bindFlags;
		desc.CPUAccessFlags = CPUAccessFlags;
		desc.MiscFlags = miscFlags;
		return desc;
	}

	D3D11_SHADER_RESOURCE_VIEW_DESC D3D11TextureDesc::makeSRVDesc() const noexcept
	{
		D3D11_SHADER_RESOURCE_VIEW_DESC desc;
		desc.Format = DXGIFormatOf(format);
		// The view's dimension has to match the texture's sample count, or Direct3D refuses to
		// make the view. The multisample dimension has no mip fields, so the two written below
		// matter for single-sample textures only.
		desc.ViewDimension = (sampleCount == 1 ? D3D11_SRV_DIMENSION_TEXTURE2D : D3D11_SRV_DIMENSION_TEXTURE2DMS);
		desc.Texture2D.MostDetailedMip = 0;
		desc.Texture2D.MipLevels = mipLevels;
		return desc;
	}

	D3D11_RENDER_TARGET_VIEW_DESC D3D11TextureDesc::makeRTVDesc() const noexcept
	{
		D3D11_RENDER_TARGET_VIEW_DESC desc;
		desc.Format = DXGIFormatOf(format);
		desc.ViewDimension = (sampleCount == 1 ? D3D11_RTV_DIMENSION_TEXTURE2D : D3D11_RTV_DIMENSION_TEXTURE2DMS);
		// Drawing goes to level 0; smaller levels get their contents from `generateMips`.
		desc.Texture2D.MipSlice = 0;
		return desc;
	}

	// The bytes of one row without padding: 100 pixels of 4 bytes give 400. A mapped texture may
	// report a larger pitch, so code that walks mapped memory must use the mapped pitch and take
	// this value as the lower bound.
	uint32 D3D11TextureDesc::rowPitch() const noexcept
	{
		return static_cast<uint32>(size.x) * format.pixelSize();
	}

	// The result has size × pixel size bytes for any non-empty size and known pixel size. A format
	// that takes no colour fill therefore yields zeros, not an empty array.
	Array<uint8> D3D11Texture::FilledPixels(const Point& size, const ColorF& color, const TextureFormat& format)
	{
		const uint32 pixelSize = format.pixelSize();
		if ((size.x <= 0) || (size.y <= 0) || (pixelSize == 0))
		{
			return {};
		}
		// Widened before multiplying: 50,000 × 50,000 is 2,500,000,000, which no longer fits in a
		// signed 32-bit integer.
		const size_t count = static_cast<size_t>(size.x) * static_cast<size_t>(size.y);
		Array<uint8> bytes(count * pixelSize, uint8{ 0 });
		uint8 pixel[16] = {};
		if (ColorPixel(color, format, pixel) == pixelSize)
		{
			for (size_t i = 0; i < count; ++i)
			{
				std::memcpy(bytes.data() + (i * pixelSize), pixel, pixelSize);
			}
		}
		return bytes;
	}

	// Counts levels until either side reaches 1, so the chain can end before 1 × 1. A size of 8 ×
	// 4 goes to 4 × 2 and 2 × 1 and stops, giving 3 levels; 256 × 1 has just one. The same
	// function sizes the textures and their views, and the two must agree.
	uint32 D3D11Texture::MipChainLength(const Point& size) noexcept
	{
		uint32 levels = 1;
		int32 width = size.x;
		int32 height = size.y;
		while ((width > 1) && (height > 1))
		{
			width = std::max(width / 2, 1);
			height = std::max(height / 2, 1);
			++levels;
		}
		return levels;
	}

	// Builds the texture from ready-made mip images. Nothing is written after creation, so it can
	// be immutable, and all levels have to be supplied in the one creation call.
	D3D11Texture::D3D11Texture(
		ID3D11Device* device, const Image& image, const Array<Image>& mipmaps, const TextureDesc desc)
	{
		const bool srgb = detail::IsSRGB(desc);
		m_desc.size = image.size();
		m_desc.format = (srgb ? TextureFormat::R8G8B8A8_Unorm_SRGB : TextureFormat::R8G8B8A8_Unorm);
		m_desc.textureDesc = desc;
		m_desc.mipLevels = static_cast<uint32>(mipmaps.size() + 1);
		m_desc.usage = D3D11_USAGE_IMMUTABLE;
		m_desc.bindFlags = D3D11_BIND_SHADER_RESOURCE;
		m_type = TextureType::Default;
		m_hasMipMap = true;
		// Each mip image must have its level's size: a smaller one would be read past its end.
		for (size_t i = 0; i < mipmaps.size(); ++i)
		{
			// Mip image i belongs to level i + 1. For a 100 × 30 image, entry 0 must be 50 × 15
			// and entry 5 must be 1 × 1 (100 >> 6 is 1; 30 >> 6 is 0, raised to 1). The bound on
			// the shift avoids shifting a 32-bit integer by its full width, which is undefined.
			const auto shift = static_cast<uint32>(i + 1);
			const Point expected{ (shift < 31) ? std::max(image.width() >> shift, 1) : 1,
				(shift < 31) ? std::max(image.height() >> shift, 1) : 1 };
			if (mipmaps[i].size() != expected)
			{
				WriteEngineLog(LogSeverity::Fail,
					U"❌ D3D11Texture::D3D11Texture() : mip image {} is {}x{}, its level needs {}x{}", (i + 1),
					mipmaps[i].width(), mipmaps[i].height(), expected.x, expected.y);
				// Leaves before any device object is made and before `m_initialized` is assigned.
				return;
			}
		}
		std::vector<D3D11_SUBRESOURCE_DATA> levels(m_desc.mipLevels);
		levels[0] = D3D11_SUBRESOURCE_DATA{ image.data(), image.stride(), 0 };
		for (size_t i = 0; i < mipmaps.size(); ++i)
		{
			levels[i + 1] = D3D11_SUBRESOURCE_DATA{ mipmaps[i].data(), mipmaps[i].stride(), 0 };
		}
		const D3D11_TEXTURE2D_DESC textureDesc = m_desc.makeTexture2DDesc();
		// Direct3D copies the initial data during the call, so `levels` and the images need not
		// outlive the constructor.
		if (const HRESULT result = device->CreateTexture2D(&textureDesc, levels.data(), m_texture.GetAddressOf());
			FAILED(result))
		{
			LogFailure(U"Texture2D", result);
			return;
		}
		m_initialized = makeShaderResourceView(device);
	}

	// Builds the texture from one image. Without mips it is immutable with a single level. With
	// mips it must be a default-usage texture with the render-target bind and the generate-mips
	// flag, and its smaller levels hold placeholder pixels until `generateMips` runs.
	D3D11Texture::D3D11Texture(ID3D11Device* device, const Image& image, const TextureDesc desc)
	{
		const bool mipped = detail::IsMipped(desc);
		m_desc.size = image.size();
		m_desc.format = (detail::IsSRGB(desc) ? TextureFormat::R8G8B8A8_Unorm_SRGB : TextureFormat::R8G8B8A8_Unorm);
		m_desc.textureDesc = desc;
		m_desc.mipLevels = (mipped ? MipChainLength(m_desc.size) : 1);
		m_desc.usage = (mipped ? D3D11_USAGE_DEFAULT : D3D11_USAGE_IMMUTABLE);
		m_desc.bindFlags =
			(mipped ? (D3D11_BIND_SHADER_RESOURCE | D3D11_BIND_RENDER_TARGET) : D3D11_BIND_SHADER_RESOURCE);
		m_desc.miscFlags = (mipped ? D3D11_RESOURCE_MISC_GENERATE_MIPS : 0u);
		m_type = TextureType::Default;
		m_hasMipMap = mipped;
		const std::vector<D3D11_SUBRESOURCE_DATA> levels =
			SameSourceLevels(image.data(), m_desc.mipLevels, image.width(), 4, image.stride());
		const D3D11_TEXTURE2D_DESC textureDesc = m_desc.makeTexture2DDesc();
		if (const HRESULT result = device->CreateTexture2D(&textureDesc, levels.data(), m_texture.GetAddressOf());
			FAILED(result))
		{
			LogFailure(U"Texture2D", result);
			return;
		}
		m_initialized = makeShaderResourceView(device);
	}

	// Makes two textures: the one shaders sample, and a staging copy that the fill methods write.
	// `data` may be null, in which case both start without defined contents and the stride is not
	// checked.
	D3D11Texture::D3D11Texture(ID3D11Device* device, const Point& size, const void* data, const uint32 stride,
		const TextureFormat& format, const TextureDesc desc)
	{
		const bool mipped = detail::IsMipped(desc);
		m_desc.size = size;
		m_desc.format = format;
		m_desc.textureDesc = desc;
		m_desc.mipLevels = (mipped ? MipChainLength(size) : 1);
		m_desc.usage = D3D11_USAGE_DEFAULT;
		m_desc.bindFlags =
			(mipped ? (D3D11_BIND_SHADER_RESOURCE | D3D11_BIND_RENDER_TARGET) : D3D11_BIND_SHADER_RESOURCE);
		m_desc.miscFlags = (mipped ? D3D11_RESOURCE_MISC_GENERATE_MIPS : 0u);
		m_type = TextureType::Dynamic;
		m_hasMipMap = mipped;
		// A shorter stride would make the device read past the end of the last row. 100 pixels of
		// a 4-byte format need at least 400 bytes; a larger stride is accepted as padding.
		if (data && (stride < m_desc.rowPitch()))
		{
			WriteEngineLog(LogSeverity::Fail,
				U"❌ D3D11Texture::D3D11Texture() : a stride of {} bytes is below the row of {} bytes", stride,
				m_desc.rowPitch());
			return;
		}
		// Level 0 rows lie `stride` apart, whether or not that is a whole number of pixels; the other levels are
		// overwritten when mips are generated.
		const uint32 elementSize = (size.x > 0 ? stride / static_cast<uint32>(size.x) : 0);
		const std::vector<D3D11_SUBRESOURCE_DATA> levels =
			SameSourceLevels(data, m_desc.mipLevels, size.x, elementSize, stride);
		const D3D11_TEXTURE2D_DESC textureDesc = m_desc.makeTexture2DDesc();
		if (const HRESULT result =
				device->CreateTexture2D(&textureDesc, (data ? levels.data() : nullptr), m_texture.GetAddressOf());
			FAILED(result))
		{
			LogFailure(U"Texture2D (D3D11_USAGE_DEFAULT)", result);
			return;
		}
		// Starts from the main description so that size and format match, as the copies between
		// the two need. A staging texture may have no bind flags, and the generate-mips flag
		// requires binds, so both are cleared. One level is enough because fills write level 0.
		D3D11TextureDesc stagingDesc = m_desc;
		stagingDesc.mipLevels = 1;
		stagingDesc.usage = D3D11_USAGE_STAGING;
		stagingDesc.bindFlags = 0;
		stagingDesc.CPUAccessFlags = D3D11_CPU_ACCESS_WRITE;
		stagingDesc.miscFlags = 0;
		const D3D11_TEXTURE2D_DESC staging = stagingDesc.makeTexture2DDesc();
		// The staging copy gets the same initial pixels as the main texture. A colour fill of a
		// region later copies the whole staging texture back, and without this the pixels outside
		// the region would lose their initial contents.
		if (const HRESULT result =
				device->CreateTexture2D(&staging, (data ? levels.data() : nullptr), m_stagingTexture.GetAddressOf());
			FAILED(result))
		{
			LogFailure(U"Texture2D (D3D11_USAGE_STAGING)", result);
			return;
		}
		m_initialized = makeShaderResourceView(device);
	}

	// An empty render target. This is the one constructor that can ask for multisampling, and it
	// passes no pixels: Direct3D takes no initial data for multisample textures.
	D3D11Texture::D3D11Texture(ID3D11Device* device, const Point& size, const TextureFormat& format,
		const TextureDesc desc, const bool hasDepth, const bool multisample)
	{
		makeRenderTarget(device, size, format, desc, hasDepth, multisample, nullptr, 0);
	}

	// The grid constructors hand over the grid's memory as tightly packed rows of one element per
	// pixel, so the element size passed must equal the format's pixel size: 4, 8 or 16 bytes.
	D3D11Texture::D3D11Texture(
		ID3D11Device* device, const Grid<float>& grid, const TextureDesc desc, const bool hasDepth)
	{
		makeRenderTarget(device, Point{ static_cast<int32>(grid.width()), static_cast<int32>(grid.height()) },
			TextureFormat::R32_Float, desc, hasDepth, false, grid.data(), 4);
	}

	D3D11Texture::D3D11Texture(
		ID3D11Device* device, const Grid<Float2>& grid, const TextureDesc desc, const bool hasDepth)
	{
		makeRenderTarget(device, Point{ static_cast<int32>(grid.width()), static_cast<int32>(grid.height()) },
			TextureFormat::R32G32_Float, desc, hasDepth, false, grid.data(), 8);
	}

	D3D11Texture::D3D11Texture(
		ID3D11Device* device, const Grid<Float4>& grid, const TextureDesc desc, const bool hasDepth)
	{
		makeRenderTarget(device, Point{ static_cast<int32>(grid.width()), static_cast<int32>(grid.height()) },
			TextureFormat::R32G32B32A32_Float, desc, hasDepth, false, grid.data(), 16);
	}

	D3D11Texture::D3D11Texture(ID3D11Device* device, const Image& image, const TextureDesc desc, const bool hasDepth)
	{
		makeRenderTarget(device, image.size(), TextureFormat::R8G8B8A8_Unorm, desc, hasDepth, false, image.data(), 4);
	}

	// Views are released before the textures they look into. A Direct3D view holds its own
	// reference on its resource, so a texture is freed only once its views are gone as well.
	D3D11Texture::~D3D11Texture()
	{
		m_depthStencilView.Reset();
		m_shaderResourceView.Reset();
		m_renderTargetView.Reset();
		m_depthStencilTexture.Reset();
		m_stagingTexture.Reset();
		m_multiSampledTexture.Reset();
		m_texture.Reset();
	}

	// A multisample target spreads over two textures: a 4-sample texture has one level and is not sampled with a
	// filter, so the render-target view is of the 4-sample texture and the shader-resource view (with the mip chain,
	// where one is asked for) of the single-sample texture it resolves into. Every other target is one texture with
	// both views.
	void D3D11Texture::makeRenderTarget(ID3D11Device* device, const Point& size, const TextureFormat& format,
		const TextureDesc desc, const bool hasDepth, const bool multisample, const void* data, const uint32 elementSize)
	{
		// The chain length is kept apart from `m_desc.mipLevels` because, for a multisample
		// target, it applies to the resolve texture and not to the one described by `m_desc`.
		const bool mipped = detail::IsMipped(desc);
		const uint32 chain = (mipped ? MipChainLength(size) : 1);
		m_desc.size = size;
		m_desc.format = format;
		m_desc.textureDesc = desc;
		m_desc.usage = D3D11_USAGE_DEFAULT;
		m_type = (multisample ? TextureType::MSRender : TextureType::Render);
		m_hasMipMap = mipped;
		if (multisample)
		{
			m_desc.mipLevels = 1;
			m_desc.sampleCount = 4;
			m_desc.bindFlags = D3D11_BIND_RENDER_TARGET;
		}
		else
		{
			m_desc.mipLevels = chain;
			m_desc.bindFlags = (D3D11_BIND_SHADER_RESOURCE | D3D11_BIND_RENDER_TARGET);
			m_desc.miscFlags = (mipped ? D3D11_RESOURCE_MISC_GENERATE_MIPS : 0u);
		}
		const D3D11_TEXTURE2D_DESC textureDesc = m_desc.makeTexture2DDesc();
		const std::vector<D3D11_SUBRESOURCE_DATA> levels =
			SameSourceLevels(data, m_desc.mipLevels, size.x, elementSize, elementSize * static_cast<uint32>(size.x));
		// The texture that is drawn into. For a multisample target `m_texture` stays empty here
		// and is made further down as the resolve destination.
		ComPtr<ID3D11Texture2D>& drawn = (multisample ? m_multiSampledTexture : m_texture);
		if (const HRESULT result =
				device->CreateTexture2D(&textureDesc, (data ? levels.data() : nullptr), drawn.GetAddressOf());
			FAILED(result))
		{
			LogFailure(U"Texture2D", result);
			return;
		}
		const D3D11_RENDER_TARGET_VIEW_DESC rtvDesc = m_desc.makeRTVDesc();
		if (const HRESULT result =
				device->CreateRenderTargetView(drawn.Get(), &rtvDesc, m_renderTargetView.GetAddressOf());
			FAILED(result))
		{
			LogFailure(U"RenderTargetView", result);
			return;
		}
		if (multisample)
		{
			// Works on a copy: `m_desc` must go on describing the 4-sample texture, since
			// `createDepthStencil` takes its sample count from there.
			D3D11TextureDesc resolveDesc = m_desc;
			resolveDesc.mipLevels = chain;
			resolveDesc.sampleCount = 1;
			// Resolving needs no render-target bind on the destination; generating mips does, so
			// the bind is added only for a mipped target.
			resolveDesc.bindFlags =
				(mipped ? (D3D11_BIND_SHADER_RESOURCE | D3D11_BIND_RENDER_TARGET) : D3D11_BIND_SHADER_RESOURCE);
			resolveDesc.miscFlags = (mipped ? D3D11_RESOURCE_MISC_GENERATE_MIPS : 0u);
			const D3D11_TEXTURE2D_DESC resolve = resolveDesc.makeTexture2DDesc();
			if (const HRESULT result = device->CreateTexture2D(&resolve, nullptr, m_texture.GetAddressOf());
				FAILED(result))
			{
				LogFailure(U"Texture2D", result);
				return;
			}
		}
		// Must come after the resolve step, because the view is always made on `m_texture`, which
		// a multisample target has only from that point.
		if (!makeShaderResourceView(device))
		{
			return;
		}
		if (hasDepth && !createDepthStencil(device))
		{
			return;
		}
		// Reached only when each requested part exists. A target whose depth buffer could not be
		// made counts as uninitialised even though its colour texture and views are there.
		m_initialized = true;
	}

	// The common last step of the constructors. It reads `m_texture`, `m_desc`, `m_type` and
	// `m_hasMipMap`, so all four must be set before the call.
	bool D3D11Texture::makeShaderResourceView(ID3D11Device* device)
	{
		// The view of `texture`'s own description: a multisample target's resolve texture is single-sample.
		D3D11TextureDesc viewDesc = m_desc;
		if (m_type == TextureType::MSRender)
		{
			// `m_desc` says 4 samples and 1 level for such a target, so both are replaced with the
			// values the resolve texture was made with.
			viewDesc.sampleCount = 1;
			viewDesc.mipLevels = (m_hasMipMap ? MipChainLength(m_desc.size) : 1);
		}
		const D3D11_SHADER_RESOURCE_VIEW_DESC srvDesc = viewDesc.makeSRVDesc();
		if (const HRESULT result =
				device->CreateShaderResourceView(m_texture.Get(), &srvDesc, m_shaderResourceView.GetAddressOf());
			FAILED(result))
		{
			LogFailure(U"ShaderResourceView", result);
			return false;
		}
		return true;
	}

	// Takes size and sample count from `m_desc`, since a depth buffer bound together with a render
	// target must match it in both. It has one level because drawing goes to level 0 of the
	// target.
	bool D3D11Texture::createDepthStencil(ID3D11Device* device)
	{
		D3D11_TEXTURE2D_DESC desc;
		desc.Width = static_cast<UINT>(m_desc.size.x);
		desc.Height = static_cast<UINT>(m_desc.size.y);
		desc.MipLevels = 1;
		desc.ArraySize = 1;
		desc.Format = DXGI_FORMAT_D32_FLOAT;
		desc.SampleDesc = DXGI_SAMPLE_DESC{ m_desc.sampleCount, m_desc.sampleQuality };
		desc.Usage = D3D11_USAGE_DEFAULT;
		desc.BindFlags = D3D11_BIND_DEPTH_STENCIL;
		desc.CPUAccessFlags = 0;
		desc.MiscFlags = 0;
		if (FAILED(device->CreateTexture2D(&desc, nullptr, m_depthStencilTexture.GetAddressOf())))
		{
			WriteEngineLog(LogSeverity::Fail, U"ID3D11Device::CreateTexture2D() (depth - stencil) failed");
			return false;
		}
		D3D11_DEPTH_STENCIL_VIEW_DESC viewDesc;
		viewDesc.Format = DXGI_FORMAT_D32_FLOAT;
		// A single-sample depth buffer takes the single-sample dimension: Direct3D refuses the multisample one.
		viewDesc.ViewDimension =
			(m_desc.sampleCount > 1 ? D3D11_DSV_DIMENSION_TEXTURE2DMS : D3D11_DSV_DIMENSION_TEXTURE2D);
		viewDesc.Flags = 0;
		viewDesc.Texture2D.MipSlice = 0;
		if (FAILED(device->CreateDepthStencilView(
				m_depthStencilTexture.Get(), &viewDesc, m_depthStencilView.GetAddressOf())))
		{
			WriteEngineLog(LogSeverity::Fail, U"ID3D11Device::CreateDepthStencilView() failed");
			return false;
		}
		m_hasDepth = true;
		return true;
	}

	// Opens the staging copy for writing and returns its first byte, with the distance between
	// rows in `pitch`. After a non-null result the caller must call `commitStaging` on every path,
	// because the texture stays mapped until then. Null means nothing is mapped: the texture is
	// not dynamic, the map failed, or the memory was unusable.
	uint8* D3D11Texture::mapStaging(ID3D11DeviceContext* context, const bool wait, uint32& pitch)
	{
		if (m_type != TextureType::Dynamic)
		{
			return nullptr;
		}
		D3D11_MAPPED_SUBRESOURCE mapped;
		// Without `wait`, a staging copy the device is still using makes the map fail, and the
		// fill then returns false with nothing changed. Mapping for write keeps the earlier
		// contents, which the region fills rely on.
		if (FAILED(context->Map(
				m_stagingTexture.Get(), 0, D3D11_MAP_WRITE, (wait ? 0u : D3D11_MAP_FLAG_DO_NOT_WAIT), &mapped)))
		{
			return nullptr;
		}
		// With a pitch below the row size, writing one row would run into the next and the last
		// row would pass the end of the memory.
		if (!mapped.pData || (mapped.RowPitch < m_desc.rowPitch()))
		{
			context->Unmap(m_stagingTexture.Get(), 0);
			return nullptr;
		}
		pitch = mapped.RowPitch;
		return static_cast<uint8*>(mapped.pData);
	}

	// Ends the mapping and copies the staging texture to level 0 of the main one: all of it
	// without a box, else only the box, to the same position. Smaller levels keep their old pixels
	// until `generateMips` is called.
	void D3D11Texture::commitStaging(ID3D11DeviceContext* context, const D3D11_BOX* box)
	{
		// Has to come first, as the device cannot copy from a texture that is still mapped.
		context->Unmap(m_stagingTexture.Get(), 0);
		if (box)
		{
			// An empty area needs no copy, but the unmap above must still happen, which is why the
			// test sits here and not in the callers.
			if ((box->left != box->right) && (box->top != box->bottom))
			{
				context->CopySubresourceRegion(
					m_texture.Get(), 0, box->left, box->top, 0, m_stagingTexture.Get(), 0, box);
			}
			return;
		}
		// `CopyResource` needs both textures to have the same number of levels. The staging copy
		// has one, so a mipped texture copies subresource 0 by itself.
		if (m_hasMipMap)
		{
			context->CopySubresourceRegion(m_texture.Get(), 0, 0, 0, 0, m_stagingTexture.Get(), 0, nullptr);
		}
		else
		{
			context->CopyResource(m_texture.Get(), m_stagingTexture.Get());
		}
	}

	bool D3D11Texture::fill(ID3D11DeviceContext* context, const ColorF& color, const bool wait)
	{
		uint32 pitch = 0;
		uint8* mapped = mapStaging(context, wait, pitch);
		if (!mapped)
		{
			return false;
		}
		uint8 pixel[16] = {};
		// A size of 0 means the format takes no colour fill. The pixels are then left alone, but
		// the code still goes on to commit, so the texture is unmapped and the result is true.
		if (const uint32 size = ColorPixel(color, m_desc.format, pixel); size != 0)
		{
			const auto width = static_cast<size_t>(m_desc.size.x);
			const auto height = static_cast<size_t>(m_desc.size.y);
			// Without padding the whole texture is one run of width × height pixels. With padding,
			// as for a 400-byte row at a pitch of 512, each row's start is computed from the
			// pitch.
			if (pitch == m_desc.rowPitch())
			{
				for (size_t i = 0; i < (width * height); ++i)
				{
					std::memcpy(mapped + (i * size), pixel, size);
				}
			}
			else
			{
				for (size_t y = 0; y < height; ++y)
				{
					for (size_t x = 0; x < width; ++x)
					{
						std::memcpy(mapped + (y * pitch) + (x * size), pixel, size);
					}
				}
			}
		}
		commitStaging(context, nullptr);
		return true;
	}

	// Copies a whole image given as rows `stride` bytes apart. True means the staging copy was
	// mapped and committed; a format other than the two 8-bit RGBA ones is logged, leaves the
	// pixels as they were, and also returns true.
	bool D3D11Texture::fill(ID3D11DeviceContext* context, const void* src, const uint32 stride, const bool wait)
	{
		uint32 pitch = 0;
		uint8* mapped = mapStaging(context, wait, pitch);
		if (!mapped)
		{
			return false;
		}
		if (!IsPixelFillFormat(m_desc.format))
		{
			WriteEngineLog(
				LogSeverity::Fail, U"DynamicTexture image fill for {0} is not yet implemented", m_desc.format.name());
		}
		else if (pitch == stride)
		{
			// With equal pitches one copy does it. It also reads the padding after the last row,
			// so `src` must hold the full stride × height bytes.
			std::memcpy(mapped, src, static_cast<size_t>(stride) * static_cast<size_t>(m_desc.size.y));
		}
		else
		{
			// The shorter of the two limits each row, so neither side is overrun. A stride of 400
			// with a pitch of 512 copies 400 bytes per row; a stride of 600 copies 512.
			const size_t row = std::min(stride, pitch);
			for (size_t y = 0; y < static_cast<size_t>(m_desc.size.y); ++y)
			{
				std::memcpy(mapped + (y * pitch), static_cast<const uint8*>(src) + (y * stride), row);
			}
		}
		commitStaging(context, nullptr);
		return true;
	}

	// Writes the colour into the part of `rect` that lies inside the texture. It waits for the
	// staging copy if the device is busy with it, as there is no parameter to decline that.
	bool D3D11Texture::fillRegion(ID3D11DeviceContext* context, const ColorF& color, const Rect& rect)
	{
		uint32 pitch = 0;
		uint8* mapped = mapStaging(context, true, pitch);
		if (!mapped)
		{
			return false;
		}
		const ClampedRect area = Clamp(rect, m_desc.size);
		uint8 pixel[16] = {};
		if (const uint32 size = ColorPixel(color, m_desc.format, pixel); size != 0)
		{
			for (int32 y = area.top; y < area.bottom; ++y)
			{
				for (int32 x = area.left; x < area.right; ++x)
				{
					std::memcpy(
						mapped + (static_cast<size_t>(y) * pitch) + (static_cast<size_t>(x) * size), pixel, size);
				}
			}
		}
		// Copies the whole texture, not just the rectangle. The staging copy still holds the
		// earlier fills, so the pixels outside come out unchanged.
		commitStaging(context, nullptr);
		return true;
	}

	// `src` is a whole image laid out like the texture, not a cut-out of the rectangle, and only
	// the pixels under the clamped rectangle are read from it. As in the full-image fill, an
	// unsupported format is logged and still returns true.
	bool D3D11Texture::fillRegion(
		ID3D11DeviceContext* context, const void* src, const uint32 stride, const Rect& rect, const bool wait)
	{
		uint32 pitch = 0;
		uint8* mapped = mapStaging(context, wait, pitch);
		if (!mapped)
		{
			return false;
		}
		const ClampedRect area = Clamp(rect, m_desc.size);
		const uint32 pixelSize = m_desc.format.pixelSize();
		if (!IsPixelFillFormat(m_desc.format))
		{
			WriteEngineLog(
				LogSeverity::Fail, U"DynamicTexture image fill for {0} is not yet implemented", m_desc.format.name());
		}
		else
		{
			const size_t bytes = static_cast<size_t>(area.right - area.left) * pixelSize;
			const size_t left = static_cast<size_t>(area.left) * pixelSize;
			for (int32 y = area.top; y < area.bottom; ++y)
			{
				// The same column and row offsets apply to both sides, each with its own row
				// distance. For left = 8, y = 2 and a stride of 400, the read starts at byte 8 × 4
				// + 2 × 400 = 832 of `src`.
				std::memcpy(mapped + left + (static_cast<size_t>(y) * pitch),
					static_cast<const uint8*>(src) + left + (static_cast<size_t>(y) * stride), bytes);
			}
		}
		// Right, bottom and back are exclusive; depth 0 to 1 is the single slice of a 2D texture.
		const D3D11_BOX box{ static_cast<UINT>(area.left), static_cast<UINT>(area.top), 0,
			static_cast<UINT>(area.right), static_cast<UINT>(area.bottom), 1 };
		commitStaging(context, &box);
		return true;
	}

	// Makes the CPU-readable staging texture on first use and keeps it for later reads. `readInto`
	// lets only render targets through to here, so it does not meet the write-only staging copy
	// that a dynamic texture has.
	bool D3D11Texture::prepareReadBack(ID3D11Device* device)
	{
		if (!m_stagingTexture)
		{
			D3D11TextureDesc stagingDesc;
			stagingDesc.size = m_desc.size;
			stagingDesc.format = m_desc.format;
			stagingDesc.usage = D3D11_USAGE_STAGING;
			stagingDesc.CPUAccessFlags = D3D11_CPU_ACCESS_READ;
			const D3D11_TEXTURE2D_DESC desc = stagingDesc.makeTexture2DDesc();
			if (FAILED(device->CreateTexture2D(&desc, nullptr, m_stagingTexture.GetAddressOf())))
			{
				return false;
			}
		}
		return true;
	}

	// Moves the staging texture's pixels into `out` as tightly packed rows. The device copy must
	// have been issued before, and `out` must have room for width × height elements. If the map
	// fails, `out` is left as it was.
	template <class Element>
	void D3D11Texture::readBack(ID3D11Device*, ID3D11DeviceContext* context, Element* out, const uint32 elementSize)
	{
		D3D11_MAPPED_SUBRESOURCE mapped;
		// Waits until the device has finished the copy, so a read right after drawing stalls the
		// CPU.
		if (FAILED(context->Map(m_stagingTexture.Get(), 0, D3D11_MAP_READ, 0, &mapped)))
		{
			return;
		}
		if (!mapped.pData)
		{
			context->Unmap(m_stagingTexture.Get(), 0);
			return;
		}
		const size_t row = static_cast<size_t>(m_desc.size.x) * elementSize;
		const auto height = static_cast<size_t>(m_desc.size.y);
		auto* destination = reinterpret_cast<uint8*>(out);
		const auto* source = static_cast<const uint8*>(mapped.pData);
		// Equal pitches allow a single copy. Otherwise rows are taken at the mapped pitch and
		// written at the packed one, which drops the padding.
		if (mapped.RowPitch == row)
		{
			std::memcpy(destination, source, row * height);
		}
		else
		{
			for (size_t y = 0; y < height; ++y)
			{
				std::memcpy(destination + (y * row), source + (y * mapped.RowPitch), row);
			}
		}
		context->Unmap(m_stagingTexture.Get(), 0);
	}

	namespace
	{
		[[nodiscard]] bool ReadableTexture(const TextureType type) noexcept
		{
			return (type == TextureType::Render) || (type == TextureType::MSRender);
		}

		// These overloads let `readInto` treat grids and images alike: a grid takes width and
		// height separately, an image takes the point.
		template <class Element>
		void Resize(Grid<Element>& target, const Point& size)
		{
			target.resize(static_cast<size_t>(size.x), static_cast<size_t>(size.y));
		}

		void Resize(Image& target, const Point& size)
		{
			target.resize(size);
		}
	}

	// The shared body of the `readRT` overloads. It refuses in order: not a render target
	// (silently), wrong format (with `refusal` in the log), no staging texture (silently). In each
	// case `target` keeps its old size and contents.
	template <class Target>
	void D3D11Texture::readInto(ID3D11Device* device, ID3D11DeviceContext* context, Target& target,
		const bool formatFits, const char32* refusal, const uint32 elementSize)
	{
		if (!ReadableTexture(m_type))
		{
			return;
		}
		if (!formatFits)
		{
			WriteEngineLog(LogSeverity::Fail, refusal);
			return;
		}
		if (!prepareReadBack(device))
		{
			return;
		}
		// The source is `m_texture`, so a multisample target gives the pixels of its last
		// `resolve`; anything drawn since then is missing.
		context->CopyResource(m_stagingTexture.Get(), m_texture.Get());
		// Sizes the target before its data pointer is taken, since resizing may move the storage.
		Resize(target, m_desc.size);
		readBack(device, context, target.data(), elementSize);
	}

	void D3D11Texture::readRT(ID3D11Device* device, ID3D11DeviceContext* context, Grid<float>& image)
	{
		readInto(device, context, image, (m_desc.format == TextureFormat::R32_Float),
			U"D3D11Texture::readRT(): Grid<float> is not supported in this format", 4);
	}

	void D3D11Texture::readRT(ID3D11Device* device, ID3D11DeviceContext* context, Grid<Float2>& image)
	{
		readInto(device, context, image, (m_desc.format == TextureFormat::R32G32_Float),
			U"D3D11Texture::readRT(): Grid<Float2> is not supported in this format", 8);
	}

	void D3D11Texture::readRT(ID3D11Device* device, ID3D11DeviceContext* context, Grid<Float4>& image)
	{
		readInto(device, context, image, (m_desc.format == TextureFormat::R32G32B32A32_Float),
			U"D3D11Texture::readRT(): Grid<Float4> is not supported in this format", 16);
	}

	// Both 8-bit RGBA formats are accepted. For the sRGB one the image receives the encoded bytes
	// as stored, without conversion to linear.
	void D3D11Texture::readRT(ID3D11Device* device, ID3D11DeviceContext* context, Image& image)
	{
		readInto(device, context, image, IsPixelFillFormat(m_desc.format),
			U"D3D11Texture::readRT(): Image is not supported in this format", 4);
	}

	void D3D11Texture::clearRenderTarget(ID3D11DeviceContext* context, const ColorF& color)
	{
		if (!ReadableTexture(m_type))
		{
			return;
		}
		const FLOAT rgba[4] = { static_cast<FLOAT>(color.r), static_cast<FLOAT>(color.g), static_cast<FLOAT>(color.b),
			static_cast<FLOAT>(color.a) };
		// For a multisample target this view belongs to the 4-sample texture, so what shaders
		// sample changes only after the next `resolve`.
		context->ClearRenderTargetView(m_renderTargetView.Get(), rgba);
		if (m_depthStencilView)
		{
			// Depth is cleared to 0, the low end of the range, so draws need a greater-than kind
			// of comparison; a less-than test would reject them all.
			context->ClearDepthStencilView(m_depthStencilView.Get(), D3D11_CLEAR_DEPTH, 0.0f, 0);
		}
	}

	// Fills the smaller levels from level 0 of the sampled texture. It therefore has to run after
	// the drawing or fill it should reflect and, for a multisample target, after `resolve`.
	void D3D11Texture::generateMips(ID3D11DeviceContext* context)
	{
		if (m_hasMipMap)
		{
			context->GenerateMips(m_shaderResourceView.Get());
		}
	}

	// Averages the 4-sample texture into level 0 of `m_texture`. Call it after drawing and before
	// sampling, `generateMips` or `readRT`; for other kinds of texture it does nothing.
	void D3D11Texture::resolve(ID3D11DeviceContext* context)
	{
		if (m_type == TextureType::MSRender)
		{
			context->ResolveSubresource(
				m_texture.Get(), 0, m_multiSampledTexture.Get(), 0, DXGIFormatOf(m_desc.format));
		}
	}
}
