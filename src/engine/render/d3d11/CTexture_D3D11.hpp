// velkor: internal
#pragma once
#include <array>
#include "engine/render/d3d11/D3D11Texture.hpp"
#include "engine/render/texture/PooledTextureComponent.hpp"

namespace vlk
{
	class CRenderer_D3D11;

	/// The Direct3D 11 texture component: every texture of the run in the pool "Texture", ID 0 the yellow null
	/// texture with five levels. Textures are made on whichever thread asks (the layer hands their device work to
	/// the engine thread); fills, clears, reads, mips and resolves use the immediate context on the engine thread.
	/// An ID the pool does not hold answers as ID 0.
	class CTexture_D3D11 : public PooledTextureComponent<D3D11Texture>
	{
	public:
		CTexture_D3D11() = default;

		/// Destroys every texture, the null texture too.
		~CTexture_D3D11() override;

		/// Nothing waits here: every texture is made on the thread that asks for it.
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

		/// Probes 4x multisampling per format (one log line) and makes the null texture; throws EngineError
		/// "Null Texture initialization failed". The renderer's second stage calls it once the device exists.
		void init() override;

		/// The address of the texture's view pointer, for a one-view Set*ShaderResources.
		[[nodiscard]] d3d11layer::ID3D11ShaderResourceView* const* getShaderResourceView(TextureID id) const;

		/// Null for textures that are no render targets.
		[[nodiscard]] d3d11layer::ID3D11RenderTargetView* getRenderTargetView(TextureID id) const;

		/// Null without depth.
		[[nodiscard]] d3d11layer::ID3D11DepthStencilView* getDepthStencilView(TextureID id) const;

		/// The object of an ID (of ID 0 for one the pool lacks); null before init.
		using PooledTextureComponent::find;

		/// The object of an ID the pool holds; null for any other.
		using PooledTextureComponent::findHeld;

		[[nodiscard]] bool isMultisampleSupported(const TextureFormat& format) const noexcept
		{
			return (format.index() < m_msaaSupported.size()) && m_msaaSupported[format.index()];
		}

	private:
		CRenderer_D3D11* m_renderer = nullptr;

		d3d11layer::ID3D11Device* m_device = nullptr;

		d3d11layer::ID3D11DeviceContext* m_context = nullptr;

		std::array<bool, TextureFormat::Count> m_msaaSupported{};

		/// Pools a made object; 0 (the object dropped) when it is not initialised or no ID is left.
		[[nodiscard]] TextureID add(std::unique_ptr<D3D11Texture>&& texture, bool generateMips);

		[[nodiscard]] TextureID createRenderTexture(
			const Point& size, const TextureFormat& format, bool hasDepth, bool hasMipMap, bool multisample);
	};
}
