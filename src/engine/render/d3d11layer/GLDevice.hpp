// velkor: internal
#pragma once
#include <atomic>
#include "engine/render/d3d11layer/D3D11.hpp"

namespace vlk::d3d11layer
{
	/// The GL device; every device made shares the process's one GL context.
	class GLDevice final : public ID3D11Device, public IDXGIDevice2
	{
	public:
		explicit GLDevice(D3D_FEATURE_LEVEL level) noexcept
			: m_level{ level }
		{}

		GLDevice(const GLDevice&) = delete;
		GLDevice& operator=(const GLDevice&) = delete;

		// One count serves both base interfaces, as this override stands in for each. The first
		// call returns 2.
		UINT AddRef() override { return ++m_count; }

		UINT Release() override;

		HRESULT QueryInterface(REFIID riid, void** object) override;

		HRESULT CheckFeatureSupport(D3D11_FEATURE feature, void* data, UINT dataSize) override;

		HRESULT CheckMultisampleQualityLevels(DXGI_FORMAT format, UINT sampleCount, UINT* levels) override;

		// The usage asked for here decides what GLDeviceContext::Map() takes later: only dynamic
		// and staging textures map, a dynamic one only with WRITE_DISCARD.
		HRESULT CreateTexture2D(const D3D11_TEXTURE2D_DESC* desc, const D3D11_SUBRESOURCE_DATA* initialData,
			ID3D11Texture2D** texture) override;

		HRESULT CreateBuffer(const D3D11_BUFFER_DESC* desc, const D3D11_SUBRESOURCE_DATA* initialData,
			ID3D11Buffer** buffer) override;

		HRESULT CreateShaderResourceView(ID3D11Resource* resource, const D3D11_SHADER_RESOURCE_VIEW_DESC* desc,
			ID3D11ShaderResourceView** view) override;

		// GLDeviceContext casts the views it is given to the layer's own classes without a check,
		// so a view from another Direct3D implementation must not reach it.
		HRESULT CreateRenderTargetView(ID3D11Resource* resource, const D3D11_RENDER_TARGET_VIEW_DESC* desc,
			ID3D11RenderTargetView** view) override;

		HRESULT CreateDepthStencilView(ID3D11Resource* resource, const D3D11_DEPTH_STENCIL_VIEW_DESC* desc,
			ID3D11DepthStencilView** view) override;

		// GLDeviceContext::applyVertexInput() indexes its vertex buffers by an element's slot
		// unchecked and tracks attribute locations 0 to 15 as bits, so a layout's elements must
		// stay within both.
		HRESULT CreateInputLayout(const D3D11_INPUT_ELEMENT_DESC* elements, UINT count, const void* shaderBytecode,
			SIZE_T bytecodeLength, ID3D11InputLayout** layout) override;

		HRESULT CreateVertexShader(const void* bytecode, SIZE_T length, void* classLinkage,
			ID3D11VertexShader** shader) override;

		HRESULT CreatePixelShader(const void* bytecode, SIZE_T length, void* classLinkage,
			ID3D11PixelShader** shader) override;

		HRESULT CreateBlendState(const D3D11_BLEND_DESC* desc, ID3D11BlendState** state) override;

		HRESULT CreateRasterizerState(const D3D11_RASTERIZER_DESC* desc, ID3D11RasterizerState** state) override;

		HRESULT CreateDepthStencilState(const D3D11_DEPTH_STENCIL_DESC* desc, ID3D11DepthStencilState** state) override;

		HRESULT CreateSamplerState(const D3D11_SAMPLER_DESC* desc, ID3D11SamplerState** state) override;

		HRESULT SetMaximumFrameLatency(UINT maxLatency) override;

		[[nodiscard]] UINT maximumFrameLatency() const noexcept { return m_maximumFrameLatency; }

		[[nodiscard]] D3D_FEATURE_LEVEL featureLevel() const noexcept { return m_level; }

	private:
		// Private, so outside code can neither delete a device nor put one on the stack; owners
		// give it up through Release().
		~GLDevice() = default;

		// Starts at 1 for whoever made the device, who needs no AddRef() of their own.
		std::atomic<UINT> m_count{ 1 };

		D3D_FEATURE_LEVEL m_level;

		/// DXGI's default.
		UINT m_maximumFrameLatency = 3;
	};
}
