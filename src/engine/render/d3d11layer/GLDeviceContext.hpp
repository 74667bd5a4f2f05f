// velkor: internal
#pragma once
// The layer's immediate context, which the back end's device holder owns and calls on the engine thread (and on the
// start-up task while the device is made). Set calls only record; a draw applies what changed to GL, and clears,
// copies and maps do their GL work inside a `ContextScope`. The members mirror what GL holds, so that a bind or state
// that GL holds already makes no call.
#include <array>
#include "engine/render/d3d11layer/ComPtr.hpp"
#include "engine/render/d3d11layer/D3D11.hpp"
#include "engine/render/d3d11layer/GLResources.hpp"
#include "engine/render/d3d11layer/GLShaders.hpp"
#include "engine/render/d3d11layer/GLStateObjects.hpp"
#include "engine/render/d3d11layer/GLViews.hpp"
#include "engine/render/d3d11layer/LayerContext.hpp"

namespace vlk::d3d11layer
{
	/// The immediate context: holds what is bound (so that a released object keeps working until it is
	/// unbound) and applies it to GL at each draw. It keeps its device alive.
	class GLDeviceContext final : public RefCounted<ID3D11DeviceContext>
	{
	public:
		explicit GLDeviceContext(ID3D11Device* device)
			: m_device{ device }
		{
			forgetBindings();
		}

		HRESULT QueryInterface(REFIID riid, void** object) override
		{
			return AnswerInterface<ID3D11DeviceContext, IUnknown>(this, riid, object);
		}

		void ClearRenderTargetView(ID3D11RenderTargetView* view, const FLOAT colour[4]) override;

		void ClearDepthStencilView(ID3D11DepthStencilView* view, UINT flags, FLOAT depth, std::uint8_t stencil) override;

		void OMSetRenderTargets(UINT count, ID3D11RenderTargetView* const* views, ID3D11DepthStencilView* depth) override;

		void OMSetBlendState(ID3D11BlendState* state, const FLOAT blendFactor[4], UINT sampleMask) override;

		void OMSetDepthStencilState(ID3D11DepthStencilState* state, UINT stencilRef) override;

		void RSSetState(ID3D11RasterizerState* state) override;

		void RSSetViewports(UINT count, const D3D11_VIEWPORT* viewports) override;

		void RSSetScissorRects(UINT count, const D3D11_RECT* rects) override;

		void IASetPrimitiveTopology(D3D11_PRIMITIVE_TOPOLOGY topology) override;

		void IASetInputLayout(ID3D11InputLayout* layout) override;

		void IASetVertexBuffers(UINT startSlot, UINT count, ID3D11Buffer* const* buffers, const UINT* strides,
			const UINT* offsets) override;

		void IASetIndexBuffer(ID3D11Buffer* buffer, DXGI_FORMAT format, UINT offset) override;

		void VSSetShader(ID3D11VertexShader* shader, void* const* classInstances, UINT instanceCount) override;

		void PSSetShader(ID3D11PixelShader* shader, void* const* classInstances, UINT instanceCount) override;

		void VSSetConstantBuffers(UINT startSlot, UINT count, ID3D11Buffer* const* buffers) override;

		void PSSetConstantBuffers(UINT startSlot, UINT count, ID3D11Buffer* const* buffers) override;

		void VSSetShaderResources(UINT startSlot, UINT count, ID3D11ShaderResourceView* const* views) override;

		void PSSetShaderResources(UINT startSlot, UINT count, ID3D11ShaderResourceView* const* views) override;

		void VSSetSamplers(UINT startSlot, UINT count, ID3D11SamplerState* const* samplers) override;

		void PSSetSamplers(UINT startSlot, UINT count, ID3D11SamplerState* const* samplers) override;

		void Draw(UINT vertexCount, UINT startVertex) override;

		void DrawIndexed(UINT indexCount, UINT startIndex, INT baseVertex) override;

		HRESULT Map(ID3D11Resource* resource, UINT subresource, D3D11_MAP type, UINT flags,
			D3D11_MAPPED_SUBRESOURCE* mapped) override;

		void Unmap(ID3D11Resource* resource, UINT subresource) override;

		void CopyResource(ID3D11Resource* destination, ID3D11Resource* source) override;

		void CopySubresourceRegion(ID3D11Resource* destination, UINT destinationSubresource, UINT x, UINT y, UINT z,
			ID3D11Resource* source, UINT sourceSubresource, const D3D11_BOX* box) override;

		void ResolveSubresource(ID3D11Resource* destination, UINT destinationSubresource, ID3D11Resource* source,
			UINT sourceSubresource, DXGI_FORMAT format) override;

		void GenerateMips(ID3D11ShaderResourceView* view) override;

	private:
		~GLDeviceContext() override;

		struct Stage
		{
			std::array<ComPtr<GLBuffer>, 14> constantBuffers;

			std::array<ComPtr<GLShaderResourceView>, SlotsPerStage> views;

			std::array<ComPtr<GLSamplerState>, SlotsPerStage> samplers;

			/// The slots set since the last draw applied them, one bit each.
			uint32 changedBuffers = ~0u;

			uint32 changedViews = ~0u;

			uint32 changedSamplers = ~0u;

			/// The view slots that hold a view.
			uint32 heldViews = 0;

			/// The program whose texture and sampler pairs the units were last bound for; `Unknown` after the
			/// bindings were lost.
			uint32 pairsProgram = Unknown;
		};

		/// What the context last bound to one GL texture unit; `Unknown` where GL may hold anything.
		struct BoundUnit
		{
			uint32 target = 0;

			uint32 texture = Unknown;

			uint32 sampler = Unknown;
		};

		static constexpr uint32 Unknown = ~0u;

		/// Texture units of both stages and block bindings of both stages.
		static constexpr size_t UnitCount = VertexTextureUnitBase + UnitsPerStage;

		static constexpr size_t BlockCount = PixelBlockBindingBase + 14;

		struct VertexBuffer
		{
			ComPtr<GLBuffer> buffer;

			UINT stride = 0;

			UINT offset = 0;
		};

		/// Makes the GL objects of the context once.
		void prepare();

		/// Forgets what GL holds of the context's bindings: the next draw binds everything afresh.
		void forgetBindings() noexcept;

		/// A copy or clear changed the framebuffer binding and switches: this context and every other apply theirs
		/// afresh; `bindings` also texture unit 0.
		void disturbedGL(bool bindings) noexcept;

		/// Applies everything a draw needs; false when the draw is to be skipped.
		[[nodiscard]] bool applyForDraw(const char32_t* call);

		/// The waiting work of every bound target and view, before a draw uses them. A target's waiting clear is
		/// taken into `m_drawClears`, for the draw's own framebuffer.
		void settleBound();

		/// Does the clears settleBound took, on the bound draw framebuffer.
		void clearOnDrawFramebuffer();

		void applyTargets();

		/// Binds the framebuffer that applyTargets chose again, with its sRGB switch.
		void rebindFramebuffer();

		/// Puts back the switches that clears and blits change (scissor test, colour and depth write masks) as the
		/// applied states have them.
		void restoreClearSwitches();

		void applyStates();

		void applyBlend(const D3D11_BLEND_DESC& blend);

		void applyRasterizer(const D3D11_RASTERIZER_DESC& raster);

		/// Binds the slots changed since the last draw, where GL does not hold them already: the constant buffers,
		/// and for each texture and sampler pair of the stage's linked `program` (0 for none) the view of its
		/// texture slot and the sampler of its sampler slot on the pair's unit.
		void applyStage(Stage& stage, bool vertex, uint32 program, const std::vector<ShaderResource>& pairs);

		void applyVertexInput(bool indexed);

		/// Copies a region between two textures, or into a staging one, with sRGB and scissor off.
		void copyRegion(GLTexture2D& destination, uint32 destinationMip, uint32 x, uint32 y, GLTexture2D& source,
			uint32 sourceMip, uint32 left, uint32 top, uint32 width, uint32 height);

		/// The set calls past their check for a slot set again: trace `method`, set, and name `call` in a fail line.
		void setStageConstantBuffers(Stage& stage, UINT startSlot, UINT count, ID3D11Buffer* const* buffers,
			const char* method);

		void setStageViews(Stage& stage, UINT startSlot, UINT count, ID3D11ShaderResourceView* const* views,
			const char* method, const char32_t* call);

		void setStageSamplers(Stage& stage, UINT startSlot, UINT count, ID3D11SamplerState* const* samplers,
			const char* method, const char32_t* call);

		ComPtr<ID3D11Device> m_device;

		bool m_prepared = false;

		uint32 m_vertexArray = 0;

		uint32 m_pipeline = 0;

		/// The bound render targets, slot by slot; null slots draw nowhere.
		std::array<ComPtr<GLRenderTargetView>, LayerContext::MaxRenderTargets> m_renderTargets;

		UINT m_renderTargetCount = 0;

		/// The colour slots whose clears wait for the draw's framebuffer, and their colours.
		uint32 m_drawClearSlots = 0;

		std::array<std::array<float, 4>, LayerContext::MaxRenderTargets> m_drawClears{};

		ComPtr<GLDepthStencilView> m_depthTarget;

		bool m_targetsDirty = true;

		/// The framebuffer the bound targets draw into, and whether it converts to sRGB.
		uint32 m_framebuffer = 0;

		bool m_framebufferSrgb = false;

		/// The targets (colour slots, then depth) `m_framebuffer` was chosen for, and the layer's framebuffer
		/// generation then.
		std::array<const void*, LayerContext::MaxRenderTargets + 1> m_framebufferTargets{};

		uint64 m_framebufferGeneration = ~uint64{ 0 };

		/// GL's framebuffer binding or sRGB switch was changed since `m_framebuffer` was bound.
		bool m_framebufferLost = true;

		/// GL's scissor test or write masks were changed since the states were applied.
		bool m_switchesLost = true;

		ComPtr<GLBlendState> m_blend;

		std::array<FLOAT, 4> m_blendFactor{ 1.0f, 1.0f, 1.0f, 1.0f };

		ComPtr<GLDepthStencilState> m_depthStencil;

		ComPtr<GLRasterizerState> m_rasterizer;

		bool m_statesDirty = true;

		/// What GL holds now, so that an unchanged state costs no GL call; invalid after a clear or blit.
		struct AppliedStates
		{
			D3D11_BLEND_DESC blend;

			std::array<FLOAT, 4> blendFactor{};

			D3D11_RASTERIZER_DESC rasterizer;

			D3D11_DEPTH_STENCIL_DESC depthStencil;
		};

		AppliedStates m_applied;

		/// How GL rasterizes lines now (GL_MULTISAMPLE, GL_LINE_SMOOTH); unknown after the states were lost.
		bool m_lineStateKnown = false;

		bool m_multisampleOn = true;

		bool m_lineSmoothOn = false;

		/// Sets the line rasterization that the rasterizer state asks for with this topology.
		void applyLineRasterization();

		bool m_appliedValid = false;

		/// The layer's state epoch when this context last applied its state.
		uint64 m_seenEpoch = 0;

		std::array<D3D11_VIEWPORT, 16> m_viewports{};

		UINT m_viewportCount = 0;

		std::array<D3D11_RECT, 16> m_scissors{};

		UINT m_scissorCount = 0;

		bool m_viewportsDirty = true;

		D3D11_PRIMITIVE_TOPOLOGY m_topology = D3D11_PRIMITIVE_TOPOLOGY_UNDEFINED;

		ComPtr<GLInputLayout> m_inputLayout;

		std::array<VertexBuffer, 16> m_vertexBuffers;

		ComPtr<GLBuffer> m_indexBuffer;

		DXGI_FORMAT m_indexFormat = DXGI_FORMAT_UNKNOWN;

		UINT m_indexOffset = 0;

		ComPtr<GLVertexShader> m_vertexShader;

		ComPtr<GLPixelShader> m_pixelShader;

		Stage m_vertexStage;

		Stage m_pixelStage;

		/// The attribute locations enabled on the vertex array.
		uint32 m_enabledAttributes = 0;

		/// The layout or a vertex buffer changed since the vertex array was last set up.
		bool m_vertexInputDirty = true;

		/// What GL holds of this context's objects, so that a draw binds only what changed.
		std::array<BoundUnit, UnitCount> m_boundUnits{};

		std::array<uint32, BlockCount> m_boundBlocks{};

		bool m_vertexArrayBound = false;

		bool m_pipelineBound = false;

		uint32 m_boundVertexProgram = Unknown;

		uint32 m_boundPixelProgram = Unknown;

		uint32 m_boundIndexBuffer = Unknown;

		/// The layer's binding epoch when this context last bound its objects.
		uint64 m_seenBindingEpoch = ~uint64{ 0 };
	};
}
