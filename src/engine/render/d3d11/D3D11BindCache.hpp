// velkor: internal
#pragma once
#include <array>
#include "engine/core/Types.hpp"
#include "engine/render/d3d11layer/D3D11.hpp"

namespace vlk
{
	/// What the immediate context holds in the slots the back end binds every frame (shader resources, constant
	/// buffers, shaders, input layout, vertex and index buffer, topology, viewport, render targets), so that a bind
	/// of the object already there makes no call. Every bind of those slots goes through it. A bound object stays
	/// alive while bound (the context holds a reference), so its address cannot be reused by another meanwhile.
	/// A change of render target forgets the shader-resource slots that hold a render texture's view: Direct3D
	/// unbinds a resource from the inputs when it becomes a target.
	class D3D11BindCache
	{
	public:
		/// Slots 0-7 of each stage are remembered; higher ones are passed through.
		static constexpr uint32 SlotCount = 8;

		void setContext(d3d11layer::ID3D11DeviceContext* context) noexcept
		{
			m_context = context;
			forget();
		}

		[[nodiscard]] d3d11layer::ID3D11DeviceContext* context() const noexcept { return m_context; }

		/// Every slot unknown: the next bind of each makes its call. For code that bound past the cache.
		void forget() noexcept;

		/// `renderTarget`: the view's texture can become a target, which unbinds it.
		void setShaderResource(bool vertexStage, uint32 slot, d3d11layer::ID3D11ShaderResourceView* view,
			bool renderTarget)
		{
			if ((slot >= SlotCount) || (m_views[(vertexStage ? 0 : SlotCount) + slot].object != view))
			{
				bindShaderResource(vertexStage, slot, view, renderTarget);
			}
		}

		/// Bit i: vertex-stage slot i may hold a view; bit 8 + i: pixel-stage slot i.
		[[nodiscard]] uint32 viewSlotsInUse() const noexcept { return m_viewsInUse; }

		/// Slots 0 to `count` - 1 of the stage to no view, in one call when any of them may hold one.
		void unbindShaderResources(bool vertexStage, uint32 count);

		void setConstantBuffer(bool vertexStage, uint32 slot, d3d11layer::ID3D11Buffer* buffer);

		void setVertexShader(d3d11layer::ID3D11VertexShader* shader);

		void setPixelShader(d3d11layer::ID3D11PixelShader* shader);

		void setInputLayout(d3d11layer::ID3D11InputLayout* layout);

		/// Slot 0 at offset 0.
		void setVertexBuffer(d3d11layer::ID3D11Buffer* buffer, uint32 stride);

		/// A draw without buffers: lets go of them, so that the next indexed draw binds its own again.
		void unbindVertexInput();

		void setIndexBuffer(d3d11layer::ID3D11Buffer* buffer, d3d11layer::DXGI_FORMAT format);

		void setTopology(d3d11layer::D3D11_PRIMITIVE_TOPOLOGY topology);

		void setViewport(const d3d11layer::D3D11_VIEWPORT& viewport);

		/// One target (none when `view` and `depth` are null).
		void setRenderTarget(d3d11layer::ID3D11RenderTargetView* view, d3d11layer::ID3D11DepthStencilView* depth);

	private:
		struct Slot
		{
			const void* object = nullptr;

			bool renderTarget = false;
		};

		d3d11layer::ID3D11DeviceContext* m_context = nullptr;

		/// Vertex-stage slots, then pixel-stage ones.
		std::array<Slot, SlotCount * 2> m_views{};

		uint32 m_viewsInUse = 0;

		std::array<const void*, SlotCount * 2> m_constantBuffers{};

		const void* m_vertexShader = nullptr;

		const void* m_pixelShader = nullptr;

		const void* m_inputLayout = nullptr;

		const void* m_vertexBuffer = nullptr;

		uint32 m_vertexStride = 0;

		const void* m_indexBuffer = nullptr;

		d3d11layer::DXGI_FORMAT m_indexFormat{};

		int32 m_topology = -1;

		bool m_viewportKnown = false;

		d3d11layer::D3D11_VIEWPORT m_viewport{};

		const void* m_renderTarget = nullptr;

		const void* m_depthTarget = nullptr;

		void bindShaderResource(
			bool vertexStage, uint32 slot, d3d11layer::ID3D11ShaderResourceView* view, bool renderTarget);
	};
}
