// velkor: internal
#pragma once
// One texture's Direct3D 11 objects, which `CTexture_D3D11` makes and keeps in its pool (the executors read their
// views): the texture and its views, and the staging, multisample and depth textures its kind needs. It holds no
// device: each call takes the device or immediate context it works with, and the context calls belong to the engine
// thread.
#include "engine/core/Array.hpp"
#include "engine/core/Types.hpp"
#include "engine/geometry2d/Vector2D.hpp"
#include "engine/render/d3d11layer/ComPtr.hpp"
#include "engine/render/d3d11layer/D3D11.hpp"
#include "engine/render/texture/TextureDesc.hpp"
#include "engine/render/texture/TextureFormat.hpp"

namespace vlk
{
	struct ColorF;
	struct Float2;
	struct Float4;
	struct Rect;
	class Image;
	template <class Type>
	class Grid;

	/// What a texture is for.
	enum class TextureType : int32
	{
		/// Contents fixed at creation.
		Default = 0,
		/// Contents replaceable from the CPU through a staging copy.
		Dynamic = 1,
		/// A render target.
		Render = 2,
		/// A 4x multisample render target with a single-sample texture it resolves into.
		MSRender = 3,
	};

	/// How a texture's main texture was made.
	struct D3D11TextureDesc
	{
		Point size{ 0, 0 };

		TextureFormat format;

		TextureDesc textureDesc = TextureDesc::Unmipped;

		uint32 mipLevels = 1;

		uint32 sampleCount = 1;

		uint32 sampleQuality = 0;

		uint32 usage = 0;

		uint32 bindFlags = 0;

		uint32 CPUAccessFlags = 0;

		uint32 miscFlags = 0;

		[[nodiscard]] d3d11layer::D3D11_TEXTURE2D_DESC makeTexture2DDesc() const noexcept;

		[[nodiscard]] d3d11layer::D3D11_SHADER_RESOURCE_VIEW_DESC makeSRVDesc() const noexcept;

		[[nodiscard]] d3d11layer::D3D11_RENDER_TARGET_VIEW_DESC makeRTVDesc() const noexcept;

		/// Width × the format's pixel size.
		[[nodiscard]] uint32 rowPitch() const noexcept;
	};

	/// The Direct3D 11 objects of one texture and how it was made. A constructor never throws: a failure is logged
	/// and leaves the object not initialised, and the component discards it.
	class D3D11Texture
	{
	public:
		/// From an image and its explicit mip images (levels 1..n), immutable; an sRGB desc takes the sRGB format.
		D3D11Texture(
			d3d11layer::ID3D11Device* device, const Image& image, const Array<Image>& mipmaps, TextureDesc desc);

		/// From an image; a mipped desc makes room for the chain, which `generateMips` fills.
		D3D11Texture(d3d11layer::ID3D11Device* device, const Image& image, TextureDesc desc);

		/// CPU-replaceable; `data` (may be null) holds rows of `stride` bytes.
		D3D11Texture(d3d11layer::ID3D11Device* device, const Point& size, const void* data, uint32 stride,
			const TextureFormat& format, TextureDesc desc);

		/// A render target; `multisample` makes a 4x one with its resolve texture.
		D3D11Texture(d3d11layer::ID3D11Device* device, const Point& size, const TextureFormat& format, TextureDesc desc,
			bool hasDepth, bool multisample);

		/// Render targets holding a grid's or an image's values.
		D3D11Texture(d3d11layer::ID3D11Device* device, const Grid<float>& grid, TextureDesc desc, bool hasDepth);

		D3D11Texture(d3d11layer::ID3D11Device* device, const Grid<Float2>& grid, TextureDesc desc, bool hasDepth);

		D3D11Texture(d3d11layer::ID3D11Device* device, const Grid<Float4>& grid, TextureDesc desc, bool hasDepth);

		D3D11Texture(d3d11layer::ID3D11Device* device, const Image& image, TextureDesc desc, bool hasDepth);

		D3D11Texture(const D3D11Texture&) = delete;
		D3D11Texture& operator=(const D3D11Texture&) = delete;

		~D3D11Texture();

		[[nodiscard]] bool isInitialized() const noexcept { return m_initialized; }

		[[nodiscard]] const D3D11TextureDesc& desc() const noexcept { return m_desc; }

		[[nodiscard]] const Point& size() const noexcept { return m_desc.size; }

		[[nodiscard]] TextureFormat format() const noexcept { return m_desc.format; }

		[[nodiscard]] TextureDesc textureDesc() const noexcept { return m_desc.textureDesc; }

		[[nodiscard]] TextureType type() const noexcept { return m_type; }

		[[nodiscard]] bool hasDepth() const noexcept { return m_hasDepth; }

		[[nodiscard]] bool hasMipMap() const noexcept { return m_hasMipMap; }

		/// The address of the view pointer, for a one-view VSSetShaderResources / PSSetShaderResources.
		[[nodiscard]] d3d11layer::ID3D11ShaderResourceView* const* shaderResourceView() const noexcept
		{
			return m_shaderResourceView.GetAddressOf();
		}

		[[nodiscard]] d3d11layer::ID3D11RenderTargetView* renderTargetView() const noexcept
		{
			return m_renderTargetView.Get();
		}

		[[nodiscard]] d3d11layer::ID3D11DepthStencilView* depthStencilView() const noexcept
		{
			return m_depthStencilView.Get();
		}

		/// A multisample target's 4-sample texture; null for the other kinds.
		[[nodiscard]] d3d11layer::ID3D11Texture2D* multisampledTexture() const noexcept
		{
			return m_multiSampledTexture.Get();
		}

		/// The depth buffer of a render target made with depth; null otherwise.
		[[nodiscard]] d3d11layer::ID3D11Texture2D* depthStencilTexture() const noexcept
		{
			return m_depthStencilTexture.Get();
		}

		/// The texture shaders sample (for a multisample target, the one it resolves into).
		[[nodiscard]] d3d11layer::ID3D11Texture2D* texture() const noexcept { return m_texture.Get(); }

		/// Dynamic textures only: the whole contents from the colour; `wait` false gives up while the device uses
		/// the staging copy.
		bool fill(d3d11layer::ID3D11DeviceContext* context, const ColorF& color, bool wait);

		bool fill(d3d11layer::ID3D11DeviceContext* context, const void* src, uint32 stride, bool wait);

		/// The rectangle, clamped to the texture, from the colour; always waits.
		bool fillRegion(d3d11layer::ID3D11DeviceContext* context, const ColorF& color, const Rect& rect);

		/// The rectangle, clamped, from a texture-sized image of rows of `stride` bytes.
		bool fillRegion(
			d3d11layer::ID3D11DeviceContext* context, const void* src, uint32 stride, const Rect& rect, bool wait);

		void readRT(d3d11layer::ID3D11Device* device, d3d11layer::ID3D11DeviceContext* context, Grid<float>& image);

		void readRT(d3d11layer::ID3D11Device* device, d3d11layer::ID3D11DeviceContext* context, Grid<Float2>& image);

		void readRT(d3d11layer::ID3D11Device* device, d3d11layer::ID3D11DeviceContext* context, Grid<Float4>& image);

		void readRT(d3d11layer::ID3D11Device* device, d3d11layer::ID3D11DeviceContext* context, Image& image);

		/// Render targets: the colour, and depth to 0.
		void clearRenderTarget(d3d11layer::ID3D11DeviceContext* context, const ColorF& color);

		void generateMips(d3d11layer::ID3D11DeviceContext* context);

		/// Multisample targets: into the single-sample texture.
		void resolve(d3d11layer::ID3D11DeviceContext* context);

		/// width × height pixels of the colour in the format, as the colour fills write them; zero bytes for the
		/// formats without a colour fill (the packed ones say so); empty for a side below 1 or format Unknown.
		[[nodiscard]] static Array<uint8> FilledPixels(
			const Point& size, const ColorF& color, const TextureFormat& format);

		/// Levels of the chain of a mipped texture: halves until the shorter side is 1.
		[[nodiscard]] static uint32 MipChainLength(const Point& size) noexcept;

	private:
		d3d11layer::ComPtr<d3d11layer::ID3D11Texture2D> m_texture;

		d3d11layer::ComPtr<d3d11layer::ID3D11Texture2D> m_multiSampledTexture;

		d3d11layer::ComPtr<d3d11layer::ID3D11Texture2D> m_stagingTexture;

		d3d11layer::ComPtr<d3d11layer::ID3D11Texture2D> m_depthStencilTexture;

		d3d11layer::ComPtr<d3d11layer::ID3D11RenderTargetView> m_renderTargetView;

		d3d11layer::ComPtr<d3d11layer::ID3D11ShaderResourceView> m_shaderResourceView;

		d3d11layer::ComPtr<d3d11layer::ID3D11DepthStencilView> m_depthStencilView;

		D3D11TextureDesc m_desc;

		TextureType m_type = TextureType::Default;

		bool m_hasDepth = false;

		bool m_hasMipMap = false;

		bool m_initialized = false;

		/// The common road of render targets: the texture with its views (and the resolve texture and depth).
		void makeRenderTarget(d3d11layer::ID3D11Device* device, const Point& size, const TextureFormat& format,
			TextureDesc desc, bool hasDepth, bool multisample, const void* data, uint32 elementSize);

		[[nodiscard]] bool makeShaderResourceView(d3d11layer::ID3D11Device* device);

		[[nodiscard]] bool createDepthStencil(d3d11layer::ID3D11Device* device);

		/// Maps the staging copy for writing; null (unmapped again) when refused or too narrow.
		[[nodiscard]] uint8* mapStaging(d3d11layer::ID3D11DeviceContext* context, bool wait, uint32& pitch);

		/// Unmaps the staging copy and copies it, or the box of it, into the texture.
		void commitStaging(d3d11layer::ID3D11DeviceContext* context, const d3d11layer::D3D11_BOX* box);

		template <class Element>
		void readBack(d3d11layer::ID3D11Device* device, d3d11layer::ID3D11DeviceContext* context, Element* out,
			uint32 elementSize);

		[[nodiscard]] bool prepareReadBack(d3d11layer::ID3D11Device* device);

		/// A read of a render target into `target` (a grid or an image), refused with `refusal` when the format
		/// does not fit.
		template <class Target>
		void readInto(d3d11layer::ID3D11Device* device, d3d11layer::ID3D11DeviceContext* context, Target& target,
			bool formatFits, const char32* refusal, uint32 elementSize);
	};
}
