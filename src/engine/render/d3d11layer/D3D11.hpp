// velkor: internal
#pragma once
#include "engine/render/d3d11layer/DXGI.hpp"

namespace vlk::d3d11layer
{
	/// Declares an interface that adds nothing to its base but its id.
#define VELKOR_D3D11_TAG_INTERFACE(Name, Base)                                           \
	class Name : public Base                                                             \
	{                                                                                    \
	public:                                                                              \
		[[nodiscard]] static const IID& InterfaceID() noexcept { return IID_##Name; }    \
                                                                                         \
	protected:                                                                           \
		~Name() = default;                                                               \
	};

	// Ids are looked up through each interface's InterfaceID(), which ComPtr::As passes to
	// QueryInterface, so an id and its class have to name the same interface or As would hand back
	// a pointer cast to the wrong type.
	inline constexpr IID IID_ID3D11Resource{ "ID3D11Resource" };
	inline constexpr IID IID_ID3D11Buffer{ "ID3D11Buffer" };
	inline constexpr IID IID_ID3D11View{ "ID3D11View" };
	inline constexpr IID IID_ID3D11ShaderResourceView{ "ID3D11ShaderResourceView" };
	inline constexpr IID IID_ID3D11RenderTargetView{ "ID3D11RenderTargetView" };
	inline constexpr IID IID_ID3D11DepthStencilView{ "ID3D11DepthStencilView" };
	inline constexpr IID IID_ID3D11InputLayout{ "ID3D11InputLayout" };
	inline constexpr IID IID_ID3D11VertexShader{ "ID3D11VertexShader" };
	inline constexpr IID IID_ID3D11PixelShader{ "ID3D11PixelShader" };
	inline constexpr IID IID_ID3D11BlendState{ "ID3D11BlendState" };
	inline constexpr IID IID_ID3D11RasterizerState{ "ID3D11RasterizerState" };
	inline constexpr IID IID_ID3D11DepthStencilState{ "ID3D11DepthStencilState" };
	inline constexpr IID IID_ID3D11SamplerState{ "ID3D11SamplerState" };

	// Base of the textures and buffers, so that copy and map calls can take either. GetType lets
	// such a call tell them apart without QueryInterface, whose added reference would have to be
	// released again.
	class ID3D11Resource : public IUnknown
	{
	public:
		[[nodiscard]] static const IID& InterfaceID() noexcept { return IID_ID3D11Resource; }

		/// What kind of resource this is, without a query and its reference.
		virtual void GetType(D3D11_RESOURCE_DIMENSION* dimension) = 0;

	protected:
		// Protected and non-virtual: `delete` on an interface pointer does not compile, which
		// leaves Release as the way to give an object up.
		~ID3D11Resource() = default;
	};

	// Each use makes a distinct class whose static InterfaceID hides the one of its base; without
	// that, As<ID3D11Texture2D> would ask for the id of ID3D11Resource. ID3D11View has to stand
	// before the three views that derive from it. The distinct types also let the compiler refuse,
	// say, a sampler state where a blend state is expected.
	VELKOR_D3D11_TAG_INTERFACE(ID3D11Texture2D, ID3D11Resource)
	VELKOR_D3D11_TAG_INTERFACE(ID3D11Buffer, ID3D11Resource)
	VELKOR_D3D11_TAG_INTERFACE(ID3D11View, IUnknown)
	VELKOR_D3D11_TAG_INTERFACE(ID3D11ShaderResourceView, ID3D11View)
	VELKOR_D3D11_TAG_INTERFACE(ID3D11RenderTargetView, ID3D11View)
	VELKOR_D3D11_TAG_INTERFACE(ID3D11DepthStencilView, ID3D11View)
	VELKOR_D3D11_TAG_INTERFACE(ID3D11InputLayout, IUnknown)
	VELKOR_D3D11_TAG_INTERFACE(ID3D11VertexShader, IUnknown)
	VELKOR_D3D11_TAG_INTERFACE(ID3D11PixelShader, IUnknown)
	VELKOR_D3D11_TAG_INTERFACE(ID3D11BlendState, IUnknown)
	VELKOR_D3D11_TAG_INTERFACE(ID3D11RasterizerState, IUnknown)
	VELKOR_D3D11_TAG_INTERFACE(ID3D11DepthStencilState, IUnknown)
	VELKOR_D3D11_TAG_INTERFACE(ID3D11SamplerState, IUnknown)

#undef VELKOR_D3D11_TAG_INTERFACE

	class ID3D11DeviceContext : public IUnknown
	{
	public:
		[[nodiscard]] static const IID& InterfaceID() noexcept { return IID_ID3D11DeviceContext; }

		// The `[4]` is no more than a hint to the reader: the parameter is a plain pointer, so the
		// caller has to supply four floats.
		virtual void ClearRenderTargetView(ID3D11RenderTargetView* view, const FLOAT colour[4]) = 0;

		// `flags` combines D3D11_CLEAR_DEPTH and D3D11_CLEAR_STENCIL; 0x1 | 0x2 = 0x3 names both
		// parts.
		virtual void ClearDepthStencilView(ID3D11DepthStencilView* view, UINT flags, FLOAT depth, std::uint8_t stencil) = 0;

		// `views` points to `count` pointers. For a single target, the const overload of
		// ComPtr::GetAddressOf gives such an array of one without giving up the reference.
		virtual void OMSetRenderTargets(UINT count, ID3D11RenderTargetView* const* views, ID3D11DepthStencilView* depth) = 0;

		// `blendFactor` feeds D3D11_BLEND_BLEND_FACTOR and its inverse. `sampleMask` holds one bit
		// per sample, so 0xFFFFFFFF leaves every sample writable and 0 masks them all.
		virtual void OMSetBlendState(ID3D11BlendState* state, const FLOAT blendFactor[4], UINT sampleMask) = 0;

		virtual void OMSetDepthStencilState(ID3D11DepthStencilState* state, UINT stencilRef) = 0;

		virtual void RSSetState(ID3D11RasterizerState* state) = 0;

		virtual void RSSetViewports(UINT count, const D3D11_VIEWPORT* viewports) = 0;

		virtual void RSSetScissorRects(UINT count, const D3D11_RECT* rects) = 0;

		virtual void IASetPrimitiveTopology(D3D11_PRIMITIVE_TOPOLOGY topology) = 0;

		virtual void IASetInputLayout(ID3D11InputLayout* layout) = 0;

		// The three arrays run in parallel with `count` entries apiece: with startSlot 1 and count
		// 2, entry 0 describes slot 1 and entry 1 slot 2. Strides and offsets are in bytes.
		virtual void IASetVertexBuffers(UINT startSlot, UINT count, ID3D11Buffer* const* buffers, const UINT* strides,
			const UINT* offsets) = 0;

		// `format` sets the width of an index: DXGI_FORMAT_R16_UINT takes 2 bytes,
		// DXGI_FORMAT_R32_UINT 4. `offset` is in bytes, not in indices.
		virtual void IASetIndexBuffer(ID3D11Buffer* buffer, DXGI_FORMAT format, UINT offset) = 0;

		virtual void VSSetShader(ID3D11VertexShader* shader, void* const* classInstances, UINT instanceCount) = 0;

		virtual void PSSetShader(ID3D11PixelShader* shader, void* const* classInstances, UINT instanceCount) = 0;

		// Vertex and pixel stages have separate slots, so a buffer that both shaders read has to
		// be set through both calls.
		virtual void VSSetConstantBuffers(UINT startSlot, UINT count, ID3D11Buffer* const* buffers) = 0;

		virtual void PSSetConstantBuffers(UINT startSlot, UINT count, ID3D11Buffer* const* buffers) = 0;

		virtual void VSSetShaderResources(UINT startSlot, UINT count, ID3D11ShaderResourceView* const* views) = 0;

		virtual void PSSetShaderResources(UINT startSlot, UINT count, ID3D11ShaderResourceView* const* views) = 0;

		virtual void VSSetSamplers(UINT startSlot, UINT count, ID3D11SamplerState* const* samplers) = 0;

		virtual void PSSetSamplers(UINT startSlot, UINT count, ID3D11SamplerState* const* samplers) = 0;

		virtual void Draw(UINT vertexCount, UINT startVertex) = 0;

		// `baseVertex` is added to an index after it is read: index 5 with baseVertex 100 fetches
		// vertex 105. It is signed, so it may also shift indices down.
		virtual void DrawIndexed(UINT indexCount, UINT startIndex, INT baseVertex) = 0;

		// On success `mapped` holds the address and pitches, which stay valid until Unmap of the
		// same subresource. With D3D11_MAP_FLAG_DO_NOT_WAIT a busy resource is reported as
		// DXGI_ERROR_WAS_STILL_DRAWING, a failure the caller can retry, and `mapped` is then not
		// to be used.
		virtual HRESULT Map(ID3D11Resource* resource, UINT subresource, D3D11_MAP type, UINT flags,
			D3D11_MAPPED_SUBRESOURCE* mapped) = 0;

		virtual void Unmap(ID3D11Resource* resource, UINT subresource) = 0;

		// The destination comes first, as in the other copy calls; both parameters have the same
		// type, so the compiler cannot catch a swap.
		virtual void CopyResource(ID3D11Resource* destination, ID3D11Resource* source) = 0;

		// `x`, `y` and `z` place the copy in the destination, while `box` selects the part of the
		// source. A subresource index is mip + slice * mip count: mip 1 of slice 2 in a texture
		// with 4 mips is 9.
		virtual void CopySubresourceRegion(ID3D11Resource* destination, UINT destinationSubresource, UINT x, UINT y,
			UINT z, ID3D11Resource* source, UINT sourceSubresource, const D3D11_BOX* box) = 0;

		virtual void ResolveSubresource(ID3D11Resource* destination, UINT destinationSubresource,
			ID3D11Resource* source, UINT sourceSubresource, DXGI_FORMAT format) = 0;

		// Direct3D expects the texture behind `view` to have been created with
		// D3D11_RESOURCE_MISC_GENERATE_MIPS.
		virtual void GenerateMips(ID3D11ShaderResourceView* view) = 0;

	protected:
		~ID3D11DeviceContext() = default;
	};

	// Creates the objects that the context binds. A successful Create call hands its out-parameter
	// a reference that the caller owns; ComPtr::ReleaseAndGetAddressOf suits it, since it drops a
	// previously held object that a plain GetAddressOf would let the new pointer overwrite and
	// leak.
	class ID3D11Device : public IUnknown
	{
	public:
		[[nodiscard]] static const IID& InterfaceID() noexcept { return IID_ID3D11Device; }

		// `data` is untyped, so `dataSize` has to be the size of the structure that belongs to
		// `feature`, such as D3D11_FEATURE_DATA_DOUBLES for D3D11_FEATURE_DOUBLES.
		virtual HRESULT CheckFeatureSupport(D3D11_FEATURE feature, void* data, UINT dataSize) = 0;

		/// 1 quality level for a sample count of 1 or 4 of a colour or depth format, else 0.
		virtual HRESULT CheckMultisampleQualityLevels(DXGI_FORMAT format, UINT sampleCount, UINT* levels) = 0;

		// Unlike a buffer's, `initialData` is an array with one entry per subresource, the mips of
		// slice 0 first: 2 slices of 3 mips take 6 entries.
		virtual HRESULT CreateTexture2D(const D3D11_TEXTURE2D_DESC* desc, const D3D11_SUBRESOURCE_DATA* initialData,
			ID3D11Texture2D** texture) = 0;

		virtual HRESULT CreateBuffer(const D3D11_BUFFER_DESC* desc, const D3D11_SUBRESOURCE_DATA* initialData,
			ID3D11Buffer** buffer) = 0;

		virtual HRESULT CreateShaderResourceView(ID3D11Resource* resource, const D3D11_SHADER_RESOURCE_VIEW_DESC* desc,
			ID3D11ShaderResourceView** view) = 0;

		virtual HRESULT CreateRenderTargetView(ID3D11Resource* resource, const D3D11_RENDER_TARGET_VIEW_DESC* desc,
			ID3D11RenderTargetView** view) = 0;

		virtual HRESULT CreateDepthStencilView(ID3D11Resource* resource, const D3D11_DEPTH_STENCIL_VIEW_DESC* desc,
			ID3D11DepthStencilView** view) = 0;

		/// Checks the elements against the vertex shader container's input signature.
		virtual HRESULT CreateInputLayout(const D3D11_INPUT_ELEMENT_DESC* elements, UINT count,
			const void* shaderBytecode, SIZE_T bytecodeLength, ID3D11InputLayout** layout) = 0;

		/// Takes only the engine's compiled-shader containers of the matching stage.
		virtual HRESULT CreateVertexShader(const void* bytecode, SIZE_T length, void* classLinkage,
			ID3D11VertexShader** shader) = 0;

		virtual HRESULT CreatePixelShader(const void* bytecode, SIZE_T length, void* classLinkage,
			ID3D11PixelShader** shader) = 0;

		virtual HRESULT CreateBlendState(const D3D11_BLEND_DESC* desc, ID3D11BlendState** state) = 0;

		virtual HRESULT CreateRasterizerState(const D3D11_RASTERIZER_DESC* desc, ID3D11RasterizerState** state) = 0;

		// Fails for a description with StencilEnable TRUE, so the result needs checking even when
		// the depth fields are plain.
		virtual HRESULT CreateDepthStencilState(const D3D11_DEPTH_STENCIL_DESC* desc, ID3D11DepthStencilState** state) = 0;

		virtual HRESULT CreateSamplerState(const D3D11_SAMPLER_DESC* desc, ID3D11SamplerState** state) = 0;

	protected:
		~ID3D11Device() = default;
	};

	/// Every adapter and driver type gives the one GL device. The level is the first listed one not above 11_0
	/// (E_INVALIDARG when there is none); a null `device` only answers the level.
	HRESULT D3D11CreateDevice(IDXGIAdapter* adapter, D3D_DRIVER_TYPE driverType, HMODULE software, UINT flags,
		const D3D_FEATURE_LEVEL* featureLevels, UINT featureLevelCount, UINT sdkVersion, ID3D11Device** device,
		D3D_FEATURE_LEVEL* featureLevel, ID3D11DeviceContext** context);
}
