// The immediate context's calls. A set call keeps the object (a reference, so that a released object works until it is
// unbound) and marks its slot changed; GL sees nothing of it until a draw. A draw applies only what changed since the
// last one, and what GL may have lost meanwhile. A clear waits in its texture until the texture is next used, and
// copies are blits between the layer's two scratch framebuffers or go through a staging texture's pixel-buffer
// object (GL 4.1 has no glCopyImageSubData).
#include "engine/render/d3d11layer/GLDeviceContext.hpp"
#include <GL/glew.h>
#include <algorithm>
#include <bit>
#include <cstring>
#include "engine/core/log/EngineLogFormat.hpp"
#include "engine/render/d3d11layer/FormatMap.hpp"
#include "engine/render/d3d11layer/LayerContext.hpp"
#include "engine/render/d3d11layer/LayerDiagnostics.hpp"

namespace vlk::d3d11layer
{
	namespace
	{
		[[nodiscard]] uint32 GLTopology(const D3D11_PRIMITIVE_TOPOLOGY topology) noexcept
		{
			switch (topology)
			{
			case D3D11_PRIMITIVE_TOPOLOGY_POINTLIST:
				return GL_POINTS;
			case D3D11_PRIMITIVE_TOPOLOGY_LINELIST:
				return GL_LINES;
			case D3D11_PRIMITIVE_TOPOLOGY_LINESTRIP:
				return GL_LINE_STRIP;
			case D3D11_PRIMITIVE_TOPOLOGY_TRIANGLESTRIP:
				return GL_TRIANGLE_STRIP;
			default:
				return GL_TRIANGLES;
			}
		}

		/// Attaches `texture`'s mip to the bound `framebufferTarget` as colour or depth.
		void Attach(const uint32 framebufferTarget, const GLTexture2D& texture, const uint32 mip)
		{
			auto& gl = detail::GL();
			const uint32 attachment = (texture.format().depth ? GL_DEPTH_ATTACHMENT : GL_COLOR_ATTACHMENT0);
			const uint32 other = (texture.format().depth ? GL_COLOR_ATTACHMENT0 : GL_DEPTH_ATTACHMENT);
			gl.FramebufferTexture2D(framebufferTarget, other, GL_TEXTURE_2D, 0, 0);
			gl.FramebufferTexture2D(framebufferTarget, attachment, texture.target(), texture.name(),
				static_cast<int32>(mip));
		}

		/// Out of line, so that the set calls pay nothing for the line they rarely write.
		[[gnu::cold, gnu::noinline]] void ReportSlotAbove(const char32_t* call, const UINT slot, const char32_t* kind)
		{
			WriteEngineLog(LogSeverity::Fail, U"❌ {}: slot {} is above the 8 {} slots", call, slot, kind);
		}

		template <class Object, class Interface>
		[[nodiscard]] Object* Implementation(Interface* object) noexcept
		{
			return static_cast<Object*>(object);
		}

		/// One slot set to what it holds: the common case, checked before anything else is set up.
		template <class Object, size_t Size, class Interface>
		[[nodiscard, gnu::always_inline]] inline bool IsBoundAgain(const UINT count, const UINT startSlot,
			const std::array<ComPtr<Object>, Size>& slots, Interface* const* objects) noexcept
		{
			return count == 1 && startSlot < Size
				&& (objects ? Implementation<Object>(objects[0]) : nullptr) == slots[startSlot].Get();
		}
	}

	GLDeviceContext::~GLDeviceContext()
	{
		// A context made later at this address must not take this one's state as its own.
		if (LayerContext::Get().lastApplier() == this)
		{
			LayerContext::Get().setLastApplier(nullptr);
		}
		if (m_prepared)
		{
			LayerContext::Get().runOrQueue([vertexArray = m_vertexArray, pipeline = m_pipeline] {
				detail::GL().DeleteVertexArrays(1, &vertexArray);
				detail::GL().DeleteProgramPipelines(1, &pipeline);
			});
		}
	}

	void GLDeviceContext::prepare()
	{
		if (m_prepared)
		{
			return;
		}
		auto& gl = detail::GL();
		gl.GenVertexArrays(1, &m_vertexArray);
		gl.GenProgramPipelines(1, &m_pipeline);
		m_prepared = true;
	}

	void GLDeviceContext::ClearRenderTargetView(ID3D11RenderTargetView* view, const FLOAT colour[4])
	{
		if (Tracing()) [[unlikely]]
		{
			TraceCall("ClearRenderTargetView");
		}
		ContextScope scope{ U"ID3D11DeviceContext::ClearRenderTargetView()" };
		if (!scope.ok() || !view || !colour)
		{
			return;
		}
		// Done when the target is next used; a target overwritten whole first is not cleared at all. Whatever GL
		// work that takes changes the layer's state epoch.
		Implementation<GLRenderTargetView>(view)->texture()->deferClear({ colour[0], colour[1], colour[2], colour[3] });
	}

	void GLDeviceContext::ClearDepthStencilView(ID3D11DepthStencilView* view, const UINT flags, const FLOAT depth,
		std::uint8_t)
	{
		if (Tracing()) [[unlikely]]
		{
			TraceCall("ClearDepthStencilView");
		}
		ContextScope scope{ U"ID3D11DeviceContext::ClearDepthStencilView()" };
		if (!scope.ok() || !view || !(flags & D3D11_CLEAR_DEPTH))
		{
			return;
		}
		prepare();
		auto* dsv = Implementation<GLDepthStencilView>(view);
		GLTexture2D* texture = dsv->texture();
		texture->prepareWrite(true);
		auto& gl = detail::GL();
		gl.BindFramebuffer(GL_FRAMEBUFFER,
			LayerContext::Get().framebuffer(
				nullptr, 0, LayerContext::Attachment{ dsv, texture->name(), texture->target() }));
		gl.Disable(GL_SCISSOR_TEST);
		gl.DepthMask(GL_TRUE);
		gl.ClearBufferfv(GL_DEPTH, 0, &depth);
		disturbedGL(false);
	}

	void GLDeviceContext::OMSetRenderTargets(const UINT count, ID3D11RenderTargetView* const* views,
		ID3D11DepthStencilView* depth)
	{
		if (Tracing()) [[unlikely]]
		{
			TraceNumbers("OMSetRenderTargets", count);
		}
		if (count > LayerContext::MaxRenderTargets)
		{
			WriteEngineLog(
				LogSeverity::Fail, U"❌ ID3D11DeviceContext::OMSetRenderTargets(): {} render targets, above 8", count);
			return;
		}
		const UINT bound = (views ? count : 0);
		if (bound == m_renderTargetCount && Implementation<GLDepthStencilView>(depth) == m_depthTarget.Get())
		{
			// The bound targets again (they were checked when bound): nothing changes.
			bool same = true;
			for (UINT i = 0; same && i < bound; ++i)
			{
				same = (Implementation<GLRenderTargetView>(views[i]) == m_renderTargets[i].Get());
			}
			if (same)
			{
				return;
			}
		}
		// Direct3D draws into targets of one sample count only.
		UINT samples = 0;
		const auto sameSamples = [&samples](const GLTexture2D* texture) {
			const UINT count = texture->desc().SampleDesc.Count;
			if (samples != 0 && count != samples)
			{
				return false;
			}
			samples = count;
			return true;
		};
		bool fits = (!depth || sameSamples(Implementation<GLDepthStencilView>(depth)->texture()));
		for (UINT i = 0; fits && i < bound; ++i)
		{
			fits = (!views[i] || sameSamples(Implementation<GLRenderTargetView>(views[i])->texture()));
		}
		if (!fits)
		{
			WriteEngineLog(LogSeverity::Fail,
				U"❌ ID3D11DeviceContext::OMSetRenderTargets(): the targets differ in their sample counts");
			return;
		}
		// Slots past the bound count are empty already.
		for (UINT i = 0, end = std::max(bound, m_renderTargetCount); i < end; ++i)
		{
			GLRenderTargetView* next = (i < bound ? Implementation<GLRenderTargetView>(views[i]) : nullptr);
			if (next != m_renderTargets[i].Get())
			{
				m_renderTargets[i] = next;
			}
		}
		m_renderTargetCount = bound;
		m_depthTarget = Implementation<GLDepthStencilView>(depth);
		m_targetsDirty = true;
	}

	void GLDeviceContext::OMSetBlendState(ID3D11BlendState* state, const FLOAT blendFactor[4], UINT)
	{
		if (Tracing()) [[unlikely]]
		{
			TraceCall("OMSetBlendState");
		}
		m_blend = Implementation<GLBlendState>(state);
		if (blendFactor)
		{
			std::copy_n(blendFactor, 4, m_blendFactor.begin());
		}
		else
		{
			m_blendFactor = { 1.0f, 1.0f, 1.0f, 1.0f };
		}
		m_statesDirty = true;
	}

	void GLDeviceContext::OMSetDepthStencilState(ID3D11DepthStencilState* state, UINT)
	{
		if (Tracing()) [[unlikely]]
		{
			TraceCall("OMSetDepthStencilState");
		}
		m_depthStencil = Implementation<GLDepthStencilState>(state);
		m_statesDirty = true;
	}

	void GLDeviceContext::RSSetState(ID3D11RasterizerState* state)
	{
		if (Tracing()) [[unlikely]]
		{
			TraceCall("RSSetState");
		}
		m_rasterizer = Implementation<GLRasterizerState>(state);
		m_statesDirty = true;
	}

	void GLDeviceContext::RSSetViewports(const UINT count, const D3D11_VIEWPORT* viewports)
	{
		m_viewportCount = (viewports ? std::min<UINT>(count, static_cast<UINT>(m_viewports.size())) : 0);
		std::copy_n(viewports, m_viewportCount, m_viewports.begin());
		m_viewportsDirty = true;
	}

	void GLDeviceContext::RSSetScissorRects(const UINT count, const D3D11_RECT* rects)
	{
		if (Tracing()) [[unlikely]]
		{
			TraceNumbers("RSSetScissorRects", count);
		}
		m_scissorCount = (rects ? std::min<UINT>(count, static_cast<UINT>(m_scissors.size())) : 0);
		std::copy_n(rects, m_scissorCount, m_scissors.begin());
		m_viewportsDirty = true;
	}

	void GLDeviceContext::IASetPrimitiveTopology(const D3D11_PRIMITIVE_TOPOLOGY topology)
	{
		if (Tracing()) [[unlikely]]
		{
			TraceNumbers("IASetPrimitiveTopology", topology);
		}
		m_topology = topology;
	}

	void GLDeviceContext::IASetInputLayout(ID3D11InputLayout* layout)
	{
		GLInputLayout* next = Implementation<GLInputLayout>(layout);
		if (next != m_inputLayout.Get())
		{
			m_inputLayout = next;
			m_vertexInputDirty = true;
		}
	}

	void GLDeviceContext::IASetVertexBuffers(const UINT startSlot, const UINT count, ID3D11Buffer* const* buffers,
		const UINT* strides, const UINT* offsets)
	{
		if (Tracing()) [[unlikely]]
		{
			TraceNumbers("IASetVertexBuffers", startSlot, count, strides ? strides[0] : 0);
		}
		for (UINT i = 0; i < count && startSlot + i < m_vertexBuffers.size(); ++i)
		{
			VertexBuffer& slot = m_vertexBuffers[startSlot + i];
			GLBuffer* buffer = (buffers ? Implementation<GLBuffer>(buffers[i]) : nullptr);
			const UINT stride = (strides ? strides[i] : 0);
			const UINT offset = (offsets ? offsets[i] : 0);
			if (buffer != slot.buffer.Get() || stride != slot.stride || offset != slot.offset)
			{
				slot.buffer = buffer;
				slot.stride = stride;
				slot.offset = offset;
				m_vertexInputDirty = true;
			}
		}
	}

	void GLDeviceContext::IASetIndexBuffer(ID3D11Buffer* buffer, const DXGI_FORMAT format, const UINT offset)
	{
		if (Tracing()) [[unlikely]]
		{
			TraceNumbers("IASetIndexBuffer", format);
		}
		m_indexBuffer = Implementation<GLBuffer>(buffer);
		m_indexFormat = format;
		m_indexOffset = offset;
	}

	void GLDeviceContext::VSSetShader(ID3D11VertexShader* shader, void* const*, UINT)
	{
		if (Tracing()) [[unlikely]]
		{
			TraceCall("VSSetShader");
		}
		m_vertexShader = Implementation<GLVertexShader>(shader);
	}

	void GLDeviceContext::PSSetShader(ID3D11PixelShader* shader, void* const*, UINT)
	{
		if (Tracing()) [[unlikely]]
		{
			TraceCall("PSSetShader");
		}
		m_pixelShader = Implementation<GLPixelShader>(shader);
	}

	void GLDeviceContext::setStageConstantBuffers(Stage& stage, const UINT startSlot, const UINT count,
		ID3D11Buffer* const* buffers, const char* method)
	{
		if (Tracing()) [[unlikely]]
		{
			TraceNumbers(method, startSlot);
		}
		for (UINT i = 0; i < count && startSlot + i < stage.constantBuffers.size(); ++i)
		{
			GLBuffer* buffer = (buffers ? Implementation<GLBuffer>(buffers[i]) : nullptr);
			ComPtr<GLBuffer>& bound = stage.constantBuffers[startSlot + i];
			if (buffer != bound.Get())
			{
				bound = buffer;
				stage.changedBuffers |= (1u << (startSlot + i));
			}
		}
	}

	void GLDeviceContext::setStageViews(Stage& stage, const UINT startSlot, const UINT count,
		ID3D11ShaderResourceView* const* views, const char* method, const char32_t* call)
	{
		if (Tracing()) [[unlikely]]
		{
			TraceNumbers(method, startSlot, count);
		}
		for (UINT i = 0; i < count; ++i)
		{
			ID3D11ShaderResourceView* view = (views ? views[i] : nullptr);
			const UINT slot = startSlot + i;
			if (slot >= SlotsPerStage)
			{
				// Unbinding above the layer's slots is harmless; binding there is not served.
				if (view)
				{
					ReportSlotAbove(call, slot, U"texture");
				}
				continue;
			}
			GLShaderResourceView* next = Implementation<GLShaderResourceView>(view);
			if (next != stage.views[slot].Get())
			{
				stage.views[slot] = next;
				stage.changedViews |= (1u << slot);
				stage.heldViews = (next ? stage.heldViews | (1u << slot) : stage.heldViews & ~(1u << slot));
			}
		}
	}

	void GLDeviceContext::setStageSamplers(Stage& stage, const UINT startSlot, const UINT count,
		ID3D11SamplerState* const* samplers, const char* method, const char32_t* call)
	{
		if (Tracing()) [[unlikely]]
		{
			TraceNumbers(method, startSlot);
		}
		for (UINT i = 0; i < count; ++i)
		{
			ID3D11SamplerState* sampler = (samplers ? samplers[i] : nullptr);
			const UINT slot = startSlot + i;
			if (slot >= SlotsPerStage)
			{
				if (sampler)
				{
					ReportSlotAbove(call, slot, U"sampler");
				}
				continue;
			}
			GLSamplerState* next = Implementation<GLSamplerState>(sampler);
			if (next != stage.samplers[slot].Get())
			{
				stage.samplers[slot] = next;
				stage.changedSamplers |= (1u << slot);
			}
		}
	}

	void GLDeviceContext::VSSetConstantBuffers(const UINT startSlot, const UINT count, ID3D11Buffer* const* buffers)
	{
		// Checked here, so that a slot set to what it holds returns before any register is saved.
		if (!Tracing() && IsBoundAgain(count, startSlot, m_vertexStage.constantBuffers, buffers))
		{
			return;
		}
		setStageConstantBuffers(m_vertexStage, startSlot, count, buffers, "VSSetConstantBuffers");
	}

	void GLDeviceContext::PSSetConstantBuffers(const UINT startSlot, const UINT count, ID3D11Buffer* const* buffers)
	{
		// Checked here, so that a slot set to what it holds returns before any register is saved.
		if (!Tracing() && IsBoundAgain(count, startSlot, m_pixelStage.constantBuffers, buffers))
		{
			return;
		}
		setStageConstantBuffers(m_pixelStage, startSlot, count, buffers, "PSSetConstantBuffers");
	}

	void GLDeviceContext::VSSetShaderResources(const UINT startSlot, const UINT count, ID3D11ShaderResourceView* const* views)
	{
		// Checked here, so that a slot set to what it holds returns before any register is saved.
		if (!Tracing() && IsBoundAgain(count, startSlot, m_vertexStage.views, views))
		{
			return;
		}
		setStageViews(m_vertexStage, startSlot, count, views, "VSSetShaderResources", U"VSSetShaderResources()");
	}

	void GLDeviceContext::PSSetShaderResources(const UINT startSlot, const UINT count, ID3D11ShaderResourceView* const* views)
	{
		// Checked here, so that a slot set to what it holds returns before any register is saved.
		if (!Tracing() && IsBoundAgain(count, startSlot, m_pixelStage.views, views))
		{
			return;
		}
		setStageViews(m_pixelStage, startSlot, count, views, "PSSetShaderResources", U"PSSetShaderResources()");
	}

	void GLDeviceContext::VSSetSamplers(const UINT startSlot, const UINT count, ID3D11SamplerState* const* samplers)
	{
		// Checked here, so that a slot set to what it holds returns before any register is saved.
		if (!Tracing() && IsBoundAgain(count, startSlot, m_vertexStage.samplers, samplers))
		{
			return;
		}
		setStageSamplers(m_vertexStage, startSlot, count, samplers, "VSSetSamplers", U"VSSetSamplers()");
	}

	void GLDeviceContext::PSSetSamplers(const UINT startSlot, const UINT count, ID3D11SamplerState* const* samplers)
	{
		// Checked here, so that a slot set to what it holds returns before any register is saved.
		if (!Tracing() && IsBoundAgain(count, startSlot, m_pixelStage.samplers, samplers))
		{
			return;
		}
		setStageSamplers(m_pixelStage, startSlot, count, samplers, "PSSetSamplers", U"PSSetSamplers()");
	}

	void GLDeviceContext::settleBound()
	{
		for (UINT i = 0; i < m_renderTargetCount; ++i)
		{
			if (m_renderTargets[i])
			{
				if (const auto colour = m_renderTargets[i]->texture()->takeClearForDraw())
				{
					m_drawClears[i] = *colour;
					m_drawClearSlots |= (1u << i);
				}
			}
		}
		if (m_depthTarget)
		{
			m_depthTarget->texture()->prepareWrite(false);
		}
		for (const Stage* stage : { &m_vertexStage, &m_pixelStage })
		{
			for (uint32 held = stage->heldViews; held != 0; held &= held - 1)
			{
				stage->views[static_cast<size_t>(std::countr_zero(held))]->texture()->settle();
			}
		}
	}

	void GLDeviceContext::clearOnDrawFramebuffer()
	{
		auto& gl = detail::GL();
		gl.Disable(GL_SCISSOR_TEST);
		gl.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
		// The framebuffer's sRGB switch is on when any target is sRGB, and GL converts only into those.
		for (uint32 slots = m_drawClearSlots; slots != 0; slots &= slots - 1)
		{
			const auto slot = static_cast<uint32>(std::countr_zero(slots));
			gl.ClearBufferfv(GL_COLOR, static_cast<int32>(slot), m_drawClears[slot].data());
		}
		m_drawClearSlots = 0;
		m_switchesLost = true;
	}

	void GLDeviceContext::applyTargets()
	{
		LayerContext& layer = LayerContext::Get();
		// Set back to the targets the framebuffer was chosen for: no framebuffer of theirs has gone since (a view
		// at the same address would be a new one, whose old one dropped its framebuffers).
		std::array<const void*, LayerContext::MaxRenderTargets + 1> chosen{};
		for (UINT i = 0; i < m_renderTargetCount; ++i)
		{
			chosen[i] = m_renderTargets[i].Get();
		}
		chosen[LayerContext::MaxRenderTargets] = m_depthTarget.Get();
		if (chosen == m_framebufferTargets && layer.framebufferGeneration() == m_framebufferGeneration)
		{
			m_targetsDirty = false;
			if (m_framebufferLost)
			{
				rebindFramebuffer();
			}
			return;
		}
		m_framebufferTargets = chosen;
		m_framebufferGeneration = layer.framebufferGeneration();
		std::array<LayerContext::Attachment, LayerContext::MaxRenderTargets> colours{};
		bool any = false;
		bool srgb = false;
		for (UINT i = 0; i < m_renderTargetCount; ++i)
		{
			if (GLRenderTargetView* view = m_renderTargets[i].Get())
			{
				GLTexture2D* texture = view->texture();
				colours[i] = LayerContext::Attachment{ view, texture->name(), texture->target() };
				srgb = (srgb || texture->format().srgb);
				any = true;
			}
		}
		GLTexture2D* depth = (m_depthTarget ? m_depthTarget->texture() : nullptr);
		m_framebuffer = 0;
		if (any || depth)
		{
			const LayerContext::Attachment depthAttachment{ m_depthTarget.Get(), depth ? depth->name() : 0,
				depth ? depth->target() : 0 };
			m_framebuffer = layer.framebuffer(colours.data(), m_renderTargetCount, depthAttachment);
		}
		// GL converts only into the sRGB attachments, as Direct3D does through their views.
		m_framebufferSrgb = srgb;
		m_targetsDirty = false;
		rebindFramebuffer();
	}

	void GLDeviceContext::rebindFramebuffer()
	{
		detail::GL().BindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
		detail::GLSetEnabled(GL_FRAMEBUFFER_SRGB, m_framebufferSrgb);
		m_framebufferLost = false;
	}

	void GLDeviceContext::applyStates()
	{
		auto& gl = detail::GL();
		const D3D11_BLEND_DESC blend = (m_blend ? m_blend->desc() : D3D11_BLEND_DESC{});
		const D3D11_RASTERIZER_DESC raster = (m_rasterizer ? m_rasterizer->desc() : D3D11_RASTERIZER_DESC{});
		const D3D11_DEPTH_STENCIL_DESC depth = (m_depthStencil ? m_depthStencil->desc() : D3D11_DEPTH_STENCIL_DESC{});
		m_statesDirty = false;
		const bool valid = m_appliedValid;
		const bool blendChanged = !valid || !(blend == m_applied.blend) || m_blendFactor != m_applied.blendFactor;
		const bool rasterChanged = !valid || !(raster == m_applied.rasterizer);
		const bool depthChanged = !valid || !(depth == m_applied.depthStencil);
		m_applied = AppliedStates{ blend, m_blendFactor, raster, depth };
		m_appliedValid = true;
		if (!valid)
		{
			m_lineStateKnown = false;
		}
		if (blendChanged)
		{
			applyBlend(blend);
		}
		if (rasterChanged)
		{
			applyRasterizer(raster);
		}
		if (depthChanged)
		{
			detail::GLSetEnabled(GL_DEPTH_TEST, depth.DepthEnable != FALSE);
			gl.DepthFunc(GLComparison(depth.DepthFunc));
			gl.DepthMask(depth.DepthWriteMask == D3D11_DEPTH_WRITE_MASK_ALL ? GL_TRUE : GL_FALSE);
		}
	}

	void GLDeviceContext::applyBlend(const D3D11_BLEND_DESC& blend)
	{
		auto& gl = detail::GL();
		const D3D11_RENDER_TARGET_BLEND_DESC& target = blend.RenderTarget[0];
		detail::GLSetEnabled(GL_BLEND, target.BlendEnable != FALSE);
		detail::GLSetEnabled(GL_SAMPLE_ALPHA_TO_COVERAGE, blend.AlphaToCoverageEnable != FALSE);
		gl.BlendFuncSeparate(GLBlendFactor(target.SrcBlend), GLBlendFactor(target.DestBlend),
			GLBlendFactor(target.SrcBlendAlpha), GLBlendFactor(target.DestBlendAlpha));
		gl.BlendEquationSeparate(GLBlendEquation(target.BlendOp), GLBlendEquation(target.BlendOpAlpha));
		gl.BlendColor(m_blendFactor[0], m_blendFactor[1], m_blendFactor[2], m_blendFactor[3]);
		const uint8 mask = target.RenderTargetWriteMask;
		gl.ColorMask((mask & 1) ? GL_TRUE : GL_FALSE, (mask & 2) ? GL_TRUE : GL_FALSE, (mask & 4) ? GL_TRUE : GL_FALSE,
			(mask & 8) ? GL_TRUE : GL_FALSE);
	}

	void GLDeviceContext::applyRasterizer(const D3D11_RASTERIZER_DESC& raster)
	{
		auto& gl = detail::GL();
		gl.PolygonMode(GL_FRONT_AND_BACK, raster.FillMode == D3D11_FILL_WIREFRAME ? GL_LINE : GL_FILL);
		detail::GLSetEnabled(GL_CULL_FACE, raster.CullMode != D3D11_CULL_NONE);
		gl.CullFace(raster.CullMode == D3D11_CULL_FRONT ? GL_FRONT : GL_BACK);
		// Rows run the other way in GL's window space, which turns every winding round.
		gl.FrontFace(raster.FrontCounterClockwise ? GL_CW : GL_CCW);
		detail::GLSetEnabled(GL_POLYGON_OFFSET_FILL, raster.DepthBias != 0);
		gl.PolygonOffset(0.0f, static_cast<float>(raster.DepthBias));
		detail::GLSetEnabled(GL_DEPTH_CLAMP, raster.DepthClipEnable == FALSE);
		detail::GLSetEnabled(GL_SCISSOR_TEST, raster.ScissorEnable != FALSE);
	}

	void GLDeviceContext::restoreClearSwitches()
	{
		auto& gl = detail::GL();
		detail::GLSetEnabled(GL_SCISSOR_TEST, m_applied.rasterizer.ScissorEnable != FALSE);
		const uint8 mask = m_applied.blend.RenderTarget[0].RenderTargetWriteMask;
		gl.ColorMask((mask & 1) ? GL_TRUE : GL_FALSE, (mask & 2) ? GL_TRUE : GL_FALSE, (mask & 4) ? GL_TRUE : GL_FALSE,
			(mask & 8) ? GL_TRUE : GL_FALSE);
		gl.DepthMask(m_applied.depthStencil.DepthWriteMask == D3D11_DEPTH_WRITE_MASK_ALL ? GL_TRUE : GL_FALSE);
	}

	void GLDeviceContext::applyLineRasterization()
	{
		const bool lines =
			(m_topology == D3D11_PRIMITIVE_TOPOLOGY_LINELIST || m_topology == D3D11_PRIMITIVE_TOPOLOGY_LINESTRIP);
		const D3D11_RASTERIZER_DESC& raster = m_applied.rasterizer;
		// From level 10_1 on, the two switches choose only how lines reach a multisample target: quadrilaterals
		// (multisampled), alpha-antialiased or aliased. Triangles are always multisampled there.
		const bool multisample = (!lines || raster.MultisampleEnable != FALSE);
		const bool smooth = (lines && !multisample && raster.AntialiasedLineEnable != FALSE);
		if (!m_lineStateKnown || multisample != m_multisampleOn)
		{
			detail::GLSetEnabled(GL_MULTISAMPLE, multisample);
			m_multisampleOn = multisample;
		}
		if (!m_lineStateKnown || smooth != m_lineSmoothOn)
		{
			detail::GLSetEnabled(GL_LINE_SMOOTH, smooth);
			m_lineSmoothOn = smooth;
		}
		m_lineStateKnown = true;
	}

	void GLDeviceContext::forgetBindings() noexcept
	{
		for (Stage* stage : { &m_vertexStage, &m_pixelStage })
		{
			stage->changedBuffers = stage->changedViews = stage->changedSamplers = ~0u;
			stage->pairsProgram = Unknown;
		}
		m_boundUnits.fill(BoundUnit{});
		m_boundBlocks.fill(Unknown);
		m_vertexArrayBound = m_pipelineBound = false;
		m_boundVertexProgram = m_boundPixelProgram = m_boundIndexBuffer = Unknown;
		m_vertexInputDirty = true;
	}

	void GLDeviceContext::disturbedGL(const bool bindings) noexcept
	{
		LayerContext& layer = LayerContext::Get();
		layer.bumpStateEpoch();
		if (bindings)
		{
			layer.bumpBindingEpoch();
		}
	}

	void GLDeviceContext::applyStage(
		Stage& stage, const bool vertex, const uint32 program, const std::vector<ShaderResource>& pairs)
	{
		auto& gl = detail::GL();
		// The vertex stage's blocks from 12 on share GL bindings with the pixel stage's, which are bound after
		// them: only the pixel stage's reach GL there.
		const uint32 blockSlots = (vertex ? PixelBlockBindingBase : static_cast<uint32>(stage.constantBuffers.size()));
		for (uint32 changed = stage.changedBuffers & ((1u << blockSlots) - 1); changed != 0; changed &= changed - 1)
		{
			const auto slot = static_cast<uint32>(std::countr_zero(changed));
			const uint32 binding = slot + (vertex ? 0 : PixelBlockBindingBase);
			const GLBuffer* buffer = stage.constantBuffers[slot].Get();
			const uint32 name = (buffer ? buffer->name() : 0);
			if (m_boundBlocks[binding] != name)
			{
				gl.BindBufferBase(GL_UNIFORM_BUFFER, binding, name);
				m_boundBlocks[binding] = name;
			}
		}
		stage.changedBuffers = 0;
		// Direct3D pairs a texture slot with any sampler slot in the shader; GL samples a unit's texture with the
		// unit's sampler, so each pair the shader samples with has a unit of its own. A new program binds all its
		// pairs; otherwise only those whose view or sampler changed.
		const bool newPairs = (stage.pairsProgram != program);
		bool unitChanged = false;
		if (newPairs || ((stage.changedViews | stage.changedSamplers) != 0))
		{
			for (const ShaderResource& pair : pairs)
			{
				const bool sampled = (pair.sampler < SlotsPerStage);
				if (!newPairs && (stage.changedViews & (1u << pair.slot)) == 0
					&& (!sampled || (stage.changedSamplers & (1u << pair.sampler)) == 0))
				{
					continue;
				}
				const uint32 unit = pair.unit + (vertex ? VertexTextureUnitBase : 0);
				BoundUnit& bound = m_boundUnits[unit];
				const GLShaderResourceView* view = stage.views[pair.slot].Get();
				const uint32 target = (view ? view->texture()->target() : GL_TEXTURE_2D);
				const uint32 texture = (view ? view->texture()->name() : 0);
				if (bound.texture != texture || bound.target != target)
				{
					gl.ActiveTexture(GL_TEXTURE0 + unit);
					gl.BindTexture(target, texture);
					bound.target = target;
					bound.texture = texture;
					unitChanged = true;
				}
				// A texture read without a sampler (texelFetch, textureSize) ignores the unit's sampler.
				const GLSamplerState* sampler = (sampled ? stage.samplers[pair.sampler].Get() : nullptr);
				const uint32 samplerName = (sampler ? sampler->name() : 0);
				if (bound.sampler != samplerName)
				{
					gl.BindSampler(unit, samplerName);
					bound.sampler = samplerName;
				}
			}
			stage.pairsProgram = program;
		}
		stage.changedViews = stage.changedSamplers = 0;
		if (unitChanged)
		{
			// The layer's other texture work binds on the active unit and leaves it unbound there.
			gl.ActiveTexture(GL_TEXTURE0);
		}
	}

	void GLDeviceContext::applyVertexInput(const bool indexed)
	{
		auto& gl = detail::GL();
		if (!m_vertexArrayBound)
		{
			gl.BindVertexArray(m_vertexArray);
			m_vertexArrayBound = true;
		}
		if (m_vertexInputDirty)
		{
			uint32 enabled = 0;
			if (m_inputLayout)
			{
				for (const GLInputElement& element : m_inputLayout->elements())
				{
					const VertexBuffer& source = m_vertexBuffers[element.slot];
					if (!source.buffer)
					{
						continue;
					}
					gl.BindBuffer(GL_ARRAY_BUFFER, source.buffer->name());
					const auto* at =
						reinterpret_cast<const void*>(static_cast<std::uintptr_t>(source.offset + element.offset));
					if (element.type == GL_FLOAT)
					{
						gl.VertexAttribPointer(element.location, static_cast<int32>(element.components), GL_FLOAT,
							GL_FALSE, static_cast<int32>(source.stride), at);
					}
					else
					{
						gl.VertexAttribIPointer(element.location, static_cast<int32>(element.components), element.type,
							static_cast<int32>(source.stride), at);
					}
					gl.EnableVertexAttribArray(element.location);
					enabled |= (1u << element.location);
				}
				gl.BindBuffer(GL_ARRAY_BUFFER, 0);
			}
			for (uint32 location = 0; location < 16; ++location)
			{
				if ((m_enabledAttributes & (1u << location)) && !(enabled & (1u << location)))
				{
					gl.DisableVertexAttribArray(location);
				}
			}
			m_enabledAttributes = enabled;
			m_vertexInputDirty = false;
		}
		const uint32 indexBuffer = ((indexed && m_indexBuffer) ? m_indexBuffer->name() : 0);
		if (indexBuffer != m_boundIndexBuffer)
		{
			gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
			m_boundIndexBuffer = indexBuffer;
		}
	}

	// Brings GL to what the draw needs. What this context applied is trusted only while it is the last context that
	// applied any: after another one's draw it applies everything again. A new state epoch (a present, copy, clear or
	// settled resolve) loses only the framebuffer binding and the switches that blits and clears set; a new binding
	// epoch (textures, buffers or programs made, deleted or bound outside a draw) loses the bindings. Clears waiting
	// in the targets are done on the draw's own framebuffer once it is bound, and the states after them.
	bool GLDeviceContext::applyForDraw(const char32_t* call)
	{
		// As on Direct3D, a draw without a topology draws nothing.
		if (m_topology == D3D11_PRIMITIVE_TOPOLOGY_UNDEFINED)
		{
			return false;
		}
		if (!m_vertexShader)
		{
			WriteEngineLog(LogSeverity::Fail, U"❌ {}: no vertex shader is set; the draw is skipped", call);
			return false;
		}
		prepare();
		settleBound();
		auto& gl = detail::GL();
		LayerContext& layer = LayerContext::Get();
		if (layer.lastApplier() != this)
		{
			// Another context drew since (or the context is new): none of what this one applied may still hold.
			layer.setLastApplier(this);
			m_seenEpoch = layer.stateEpoch();
			m_seenBindingEpoch = layer.bindingEpoch() - 1;
			m_targetsDirty = m_statesDirty = m_viewportsDirty = true;
			m_appliedValid = false;
			m_framebufferLost = true;
			m_framebufferGeneration = layer.framebufferGeneration() - 1;
		}
		if (const uint64 epoch = layer.stateEpoch(); epoch != m_seenEpoch)
		{
			// A present, copy, clear or waiting clear or resolve changed only the framebuffer binding and the
			// switches that blits and clears obey.
			m_seenEpoch = epoch;
			m_framebufferLost = m_switchesLost = true;
		}
		if (const uint64 epoch = layer.bindingEpoch(); epoch != m_seenBindingEpoch)
		{
			m_seenBindingEpoch = epoch;
			forgetBindings();
		}
		if (m_targetsDirty)
		{
			applyTargets();
		}
		else if (m_framebufferLost)
		{
			rebindFramebuffer();
		}
		if (m_drawClearSlots != 0)
		{
			clearOnDrawFramebuffer();
		}
		// What applyStates finds unchanged it leaves alone, so the switches are put back after it.
		const bool restoreSwitches = (m_switchesLost && m_appliedValid);
		if (m_statesDirty)
		{
			applyStates();
		}
		if (restoreSwitches)
		{
			restoreClearSwitches();
		}
		m_switchesLost = false;
		applyLineRasterization();
		if (m_viewportsDirty)
		{
			// Direct3D's top-left numbers stand as they are: rows are stored top row first.
			for (UINT i = 0; i < m_viewportCount; ++i)
			{
				const D3D11_VIEWPORT& viewport = m_viewports[i];
				gl.ViewportIndexedf(i, viewport.TopLeftX, viewport.TopLeftY, viewport.Width, viewport.Height);
				gl.DepthRangeIndexed(i, viewport.MinDepth, viewport.MaxDepth);
			}
			for (UINT i = 0; i < m_scissorCount; ++i)
			{
				const D3D11_RECT& rect = m_scissors[i];
				gl.Scissor(rect.left, rect.top, std::max(0, rect.right - rect.left), std::max(0, rect.bottom - rect.top));
			}
			m_viewportsDirty = false;
		}
		if (!m_pipelineBound)
		{
			gl.BindProgramPipeline(m_pipeline);
			m_pipelineBound = true;
		}
		if (const uint32 program = m_vertexShader->program(); program != m_boundVertexProgram)
		{
			gl.UseProgramStages(m_pipeline, GL_VERTEX_SHADER_BIT, program);
			m_boundVertexProgram = program;
		}
		if (const uint32 program = (m_pixelShader ? m_pixelShader->program() : 0); program != m_boundPixelProgram)
		{
			gl.UseProgramStages(m_pipeline, GL_FRAGMENT_SHADER_BIT, program);
			m_boundPixelProgram = program;
		}
		static const std::vector<ShaderResource> NoPairs;
		const uint32 vertexProgram = m_vertexShader->program();
		applyStage(m_vertexStage, true, vertexProgram, vertexProgram ? m_vertexShader->container().resources : NoPairs);
		const uint32 pixelProgram = (m_pixelShader ? m_pixelShader->program() : 0);
		applyStage(m_pixelStage, false, pixelProgram, pixelProgram ? m_pixelShader->container().resources : NoPairs);
		return true;
	}

	void GLDeviceContext::Draw(const UINT vertexCount, const UINT startVertex)
	{
		if (Tracing()) [[unlikely]]
		{
			TraceNumbers("Draw", vertexCount, startVertex);
		}
		ContextScope scope{ U"ID3D11DeviceContext::Draw()" };
		if (!scope.ok() || !applyForDraw(U"ID3D11DeviceContext::Draw()"))
		{
			return;
		}
		applyVertexInput(false);
		detail::GL().DrawArrays(GLTopology(m_topology), static_cast<int32>(startVertex), static_cast<int32>(vertexCount));
	}

	void GLDeviceContext::DrawIndexed(const UINT indexCount, const UINT startIndex, const INT baseVertex)
	{
		if (Tracing()) [[unlikely]]
		{
			TraceNumbers("DrawIndexed", indexCount, startIndex, baseVertex);
		}
		ContextScope scope{ U"ID3D11DeviceContext::DrawIndexed()" };
		const uint32 indexSize = IndexFormatSize(m_indexFormat);
		if (!scope.ok() || !m_indexBuffer || indexSize == 0 || !applyForDraw(U"ID3D11DeviceContext::DrawIndexed()"))
		{
			return;
		}
		applyVertexInput(true);
		const std::uintptr_t first = m_indexOffset + static_cast<std::uintptr_t>(startIndex) * indexSize;
		detail::GL().DrawElementsBaseVertex(GLTopology(m_topology), static_cast<int32>(indexCount),
			indexSize == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT, reinterpret_cast<const void*>(first), baseVertex);
	}

	// A buffer maps through GL's own mapping: WRITE_DISCARD orphans its store, NO_OVERWRITE maps it unsynchronised. A
	// dynamic texture hands out its CPU copy, which Unmap uploads. A staging texture hands out its CPU copy too, filled
	// from its pixel-buffer object once the fence of the last copy into it has passed; with DO_NOT_WAIT a copy still on
	// its way answers DXGI_ERROR_WAS_STILL_DRAWING, as on Direct3D.
	HRESULT GLDeviceContext::Map(ID3D11Resource* resource, const UINT subresource, const D3D11_MAP type,
		const UINT flags, D3D11_MAPPED_SUBRESOURCE* mapped)
	{
		if (Tracing()) [[unlikely]]
		{
			TraceNumbers("Map", subresource, type, flags);
		}
		if (!mapped)
		{
			return E_INVALIDARG;
		}
		*mapped = D3D11_MAPPED_SUBRESOURCE{};
		if (Diagnostics().failMap)
		{
			return E_OUTOFMEMORY;
		}
		ContextScope scope{ U"ID3D11DeviceContext::Map()" };
		if (!scope.ok())
		{
			return E_OUTOFMEMORY;
		}
		auto& gl = detail::GL();
		if (GLBuffer* buffer = AsBuffer(resource))
		{
			if (buffer->mapped)
			{
				WriteEngineLog(LogSeverity::Fail, U"❌ ID3D11DeviceContext::Map(): the buffer is mapped already");
				return E_INVALIDARG;
			}
			if (buffer->desc().Usage != D3D11_USAGE_DYNAMIC || subresource != 0
				|| (type != D3D11_MAP_WRITE_DISCARD && type != D3D11_MAP_WRITE_NO_OVERWRITE))
			{
				return E_INVALIDARG;
			}
			const std::ptrdiff_t size = buffer->desc().ByteWidth;
			LayerContext::Get().bindCopyWriteBuffer(buffer->name());
			uint32 access = GL_MAP_WRITE_BIT;
			if (type == D3D11_MAP_WRITE_DISCARD)
			{
				// Orphaning: draws still reading the old store keep it.
				gl.BufferData(GL_COPY_WRITE_BUFFER, size, nullptr, GL_DYNAMIC_DRAW);
				access |= GL_MAP_INVALIDATE_BUFFER_BIT;
			}
			else
			{
				access |= GL_MAP_UNSYNCHRONIZED_BIT;
			}
			void* data = gl.MapBufferRange(GL_COPY_WRITE_BUFFER, 0, size, access);
			if (!data)
			{
				return E_OUTOFMEMORY;
			}
			buffer->mapped = true;
			mapped->pData = data;
			mapped->RowPitch = buffer->desc().ByteWidth;
			mapped->DepthPitch = buffer->desc().ByteWidth;
			return S_OK;
		}
		GLTexture2D* texture = AsTexture(resource);
		if (!texture || subresource != 0 || !(texture->staging() || texture->dynamic()))
		{
			return E_INVALIDARG;
		}
		if (texture->mapped)
		{
			WriteEngineLog(LogSeverity::Fail, U"❌ ID3D11DeviceContext::Map(): the texture is mapped already");
			return E_INVALIDARG;
		}
		if (texture->dynamic())
		{
			if (type != D3D11_MAP_WRITE_DISCARD)
			{
				return E_INVALIDARG;
			}
			texture->mapped = true;
			texture->mapType = type;
			mapped->pData = texture->cpuCopy().data();
			mapped->RowPitch = texture->desc().Width * texture->format().pixelSize;
			mapped->DepthPitch = mapped->RowPitch * texture->desc().Height;
			return S_OK;
		}
		const bool busy = Diagnostics().busyStaging
			|| (texture->fence()
				&& gl.ClientWaitSync(texture->fence(), GL_SYNC_FLUSH_COMMANDS_BIT, 0) == GL_TIMEOUT_EXPIRED);
		if (busy && (flags & D3D11_MAP_FLAG_DO_NOT_WAIT))
		{
			return DXGI_ERROR_WAS_STILL_DRAWING;
		}
		if (texture->fence())
		{
			// One second at a time, until the copy has landed.
			while (gl.ClientWaitSync(texture->fence(), GL_SYNC_FLUSH_COMMANDS_BIT, 1'000'000'000) == GL_TIMEOUT_EXPIRED)
			{
			}
			std::vector<uint8>& copy = texture->cpuCopy();
			gl.BindBuffer(GL_PIXEL_PACK_BUFFER, texture->pixelBuffer());
			if (const void* pixels = gl.MapBufferRange(GL_PIXEL_PACK_BUFFER, 0,
					static_cast<std::ptrdiff_t>(copy.size()), GL_MAP_READ_BIT))
			{
				std::memcpy(copy.data(), pixels, copy.size());
				gl.UnmapBuffer(GL_PIXEL_PACK_BUFFER);
			}
			gl.BindBuffer(GL_PIXEL_PACK_BUFFER, 0);
			texture->setFence(nullptr);
		}
		texture->mapped = true;
		texture->mapType = type;
		mapped->pData = texture->cpuCopy().data();
		mapped->RowPitch = texture->desc().Width * texture->format().pixelSize;
		mapped->DepthPitch = mapped->RowPitch * texture->desc().Height;
		return S_OK;
	}

	void GLDeviceContext::Unmap(ID3D11Resource* resource, const UINT subresource)
	{
		if (Tracing()) [[unlikely]]
		{
			TraceNumbers("Unmap", subresource);
		}
		ContextScope scope{ U"ID3D11DeviceContext::Unmap()" };
		if (!scope.ok())
		{
			return;
		}
		auto& gl = detail::GL();
		if (GLBuffer* buffer = AsBuffer(resource))
		{
			if (!buffer->mapped)
			{
				WriteEngineLog(LogSeverity::Fail, U"❌ ID3D11DeviceContext::Unmap(): the buffer is not mapped");
				return;
			}
			LayerContext::Get().bindCopyWriteBuffer(buffer->name());
			gl.UnmapBuffer(GL_COPY_WRITE_BUFFER);
			buffer->mapped = false;
			return;
		}
		GLTexture2D* texture = AsTexture(resource);
		if (!texture || !texture->mapped)
		{
			WriteEngineLog(LogSeverity::Fail, U"❌ ID3D11DeviceContext::Unmap(): the resource is not mapped");
			return;
		}
		texture->mapped = false;
		if (texture->dynamic())
		{
			texture->prepareWrite(true);
			texture->uploadCPUCopy();
			return;
		}
		if (texture->mapType != D3D11_MAP_READ)
		{
			// What was written is what a copy out of the staging texture reads.
			std::vector<uint8>& copy = texture->cpuCopy();
			gl.BindBuffer(GL_PIXEL_PACK_BUFFER, texture->pixelBuffer());
			gl.BufferSubData(GL_PIXEL_PACK_BUFFER, 0, static_cast<std::ptrdiff_t>(copy.size()), copy.data());
			gl.BindBuffer(GL_PIXEL_PACK_BUFFER, 0);
		}
	}

	namespace
	{
		/// Direct3D copies between equal formats and between a format and its sRGB twin (the same bytes).
		[[nodiscard]] bool CopyCompatible(const GLTexture2D& a, const GLTexture2D& b) noexcept
		{
			const LayerTextureFormat& x = a.format();
			const LayerTextureFormat& y = b.format();
			return x.format == y.format
				|| (x.glFormat == y.glFormat && x.glType == y.glType && x.pixelSize == y.pixelSize && x.depth == y.depth
					&& x.srgb != y.srgb);
		}
	}

	// Three roads, as the two textures lie on GL. Out of a staging texture: an upload from its pixel-buffer object,
	// which its last Unmap filled. Into a staging texture: a ReadPixels into its pixel-buffer object with a fence,
	// which Map waits on, so that the copy does not stall here. Between two textures: a blit between the scratch
	// framebuffers. The source's waiting work is done first; a copy over the whole destination drops what waits there.
	void GLDeviceContext::copyRegion(GLTexture2D& destination, const uint32 destinationMip, const uint32 x,
		const uint32 y, GLTexture2D& source, const uint32 sourceMip, const uint32 left, const uint32 top,
		const uint32 width, const uint32 height)
	{
		auto& gl = detail::GL();
		LayerContext& layer = LayerContext::Get();
		prepare();
		// Waiting work first, before the scratch framebuffers are set up for the copy.
		source.settle();
		destination.prepareWrite(destinationMip == 0 && x == 0 && y == 0 && width == destination.desc().Width &&
			height == destination.desc().Height);
		gl.Disable(GL_FRAMEBUFFER_SRGB);
		gl.Disable(GL_SCISSOR_TEST);
		const bool depth = source.format().depth;
		if (source.staging())
		{
			if (destination.staging() || destination.target() != GL_TEXTURE_2D || destination.format().depth)
			{
				WriteEngineLog(LogSeverity::Fail,
					U"❌ ID3D11DeviceContext::CopyResource(): a staging texture copies only into a 1-sample colour texture");
				// The switches above are off now.
				disturbedGL(false);
				return;
			}
			// Uploaded from the staging texture's buffer object, which its last Unmap filled.
			const uint32 rowPixels = source.desc().Width;
			const std::uintptr_t at = (static_cast<std::uintptr_t>(top) * rowPixels + left) * source.format().pixelSize;
			gl.BindBuffer(GL_PIXEL_UNPACK_BUFFER, source.pixelBuffer());
			gl.PixelStorei(GL_UNPACK_ROW_LENGTH, static_cast<int32>(rowPixels));
			gl.BindTexture(GL_TEXTURE_2D, destination.name());
			gl.TexSubImage2D(GL_TEXTURE_2D, static_cast<int32>(destinationMip), static_cast<int32>(x),
				static_cast<int32>(y), static_cast<int32>(width), static_cast<int32>(height),
				static_cast<uint32>(destination.format().glFormat), static_cast<uint32>(destination.format().glType),
				reinterpret_cast<const void*>(at));
			gl.BindTexture(GL_TEXTURE_2D, 0);
			gl.PixelStorei(GL_UNPACK_ROW_LENGTH, 0);
			gl.BindBuffer(GL_PIXEL_UNPACK_BUFFER, 0);
			source.setFence(gl.FenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0));
			disturbedGL(true);
			return;
		}
		gl.BindFramebuffer(GL_READ_FRAMEBUFFER, layer.readScratch());
		Attach(GL_READ_FRAMEBUFFER, source, sourceMip);
		if (destination.staging())
		{
			const uint32 rowPixels = destination.desc().Width;
			gl.BindBuffer(GL_PIXEL_PACK_BUFFER, destination.pixelBuffer());
			gl.PixelStorei(GL_PACK_ROW_LENGTH, static_cast<int32>(rowPixels));
			const std::uintptr_t at = (static_cast<std::uintptr_t>(y) * rowPixels + x) * destination.format().pixelSize;
			gl.ReadPixels(static_cast<int32>(left), static_cast<int32>(top), static_cast<int32>(width),
				static_cast<int32>(height), static_cast<uint32>(destination.format().glFormat),
				static_cast<uint32>(destination.format().glType), reinterpret_cast<void*>(at));
			gl.PixelStorei(GL_PACK_ROW_LENGTH, 0);
			gl.BindBuffer(GL_PIXEL_PACK_BUFFER, 0);
			destination.setFence(gl.FenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0));
		}
		else
		{
			gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, layer.drawScratch());
			Attach(GL_DRAW_FRAMEBUFFER, destination, destinationMip);
			const auto l = static_cast<int32>(left);
			const auto t = static_cast<int32>(top);
			gl.BlitFramebuffer(l, t, l + static_cast<int32>(width), t + static_cast<int32>(height),
				static_cast<int32>(x), static_cast<int32>(y), static_cast<int32>(x + width),
				static_cast<int32>(y + height), depth ? GL_DEPTH_BUFFER_BIT : GL_COLOR_BUFFER_BIT, GL_NEAREST);
		}
		gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
		disturbedGL(false);
	}

	void GLDeviceContext::CopyResource(ID3D11Resource* destination, ID3D11Resource* source)
	{
		if (Tracing()) [[unlikely]]
		{
			TraceCall("CopyResource");
		}
		ContextScope scope{ U"ID3D11DeviceContext::CopyResource()" };
		GLTexture2D* to = AsTexture(destination);
		GLTexture2D* from = AsTexture(source);
		if (!scope.ok())
		{
			return;
		}
		if (!to || !from || to == from || to->desc().Width != from->desc().Width
			|| to->desc().Height != from->desc().Height || to->desc().SampleDesc.Count != from->desc().SampleDesc.Count
			|| !CopyCompatible(*to, *from))
		{
			WriteEngineLog(LogSeverity::Fail,
				U"❌ ID3D11DeviceContext::CopyResource(): the two textures differ in size, samples or format");
			return;
		}
		copyRegion(*to, 0, 0, 0, *from, 0, 0, 0, from->desc().Width, from->desc().Height);
	}

	void GLDeviceContext::CopySubresourceRegion(ID3D11Resource* destination, const UINT destinationSubresource,
		const UINT x, const UINT y, UINT, ID3D11Resource* source, const UINT sourceSubresource, const D3D11_BOX* box)
	{
		if (Tracing()) [[unlikely]]
		{
			TraceCall("CopySubresourceRegion " + std::to_string(x) + " " + std::to_string(y) + (box ? " box" : ""));
		}
		ContextScope scope{ U"ID3D11DeviceContext::CopySubresourceRegion()" };
		GLTexture2D* to = AsTexture(destination);
		GLTexture2D* from = AsTexture(source);
		if (!scope.ok())
		{
			return;
		}
		if (!to || !from || destinationSubresource >= to->desc().MipLevels
			|| sourceSubresource >= from->desc().MipLevels || !CopyCompatible(*to, *from)
			|| to->desc().SampleDesc.Count != from->desc().SampleDesc.Count)
		{
			WriteEngineLog(LogSeverity::Fail,
				U"❌ ID3D11DeviceContext::CopySubresourceRegion(): no such subresource, or the formats or samples differ");
			return;
		}
		const uint32 sourceWidth = from->mipWidth(sourceSubresource);
		const uint32 sourceHeight = from->mipHeight(sourceSubresource);
		const D3D11_BOX region = box ? *box : D3D11_BOX{ 0, 0, 0, sourceWidth, sourceHeight, 1 };
		// Direct3D drops a copy that does not fit, rather than clipping it.
		if (region.left >= region.right || region.top >= region.bottom || region.right > sourceWidth
			|| region.bottom > sourceHeight || region.front != 0 || region.back != 1)
		{
			WriteEngineLog(LogSeverity::Fail, U"❌ ID3D11DeviceContext::CopySubresourceRegion(): the box is outside the source");
			return;
		}
		const uint32 width = region.right - region.left;
		const uint32 height = region.bottom - region.top;
		if (x > to->mipWidth(destinationSubresource) || width > to->mipWidth(destinationSubresource) - x
			|| y > to->mipHeight(destinationSubresource) || height > to->mipHeight(destinationSubresource) - y)
		{
			WriteEngineLog(LogSeverity::Fail,
				U"❌ ID3D11DeviceContext::CopySubresourceRegion(): the region does not fit in the destination");
			return;
		}
		copyRegion(*to, destinationSubresource, x, y, *from, sourceSubresource, region.left, region.top, width, height);
	}

	void GLDeviceContext::ResolveSubresource(ID3D11Resource* destination, UINT, ID3D11Resource* source, UINT,
		DXGI_FORMAT)
	{
		if (Tracing()) [[unlikely]]
		{
			TraceCall("ResolveSubresource");
		}
		ContextScope scope{ U"ID3D11DeviceContext::ResolveSubresource()" };
		GLTexture2D* to = AsTexture(destination);
		GLTexture2D* from = AsTexture(source);
		if (!scope.ok())
		{
			return;
		}
		if (!to || !from || from->desc().SampleDesc.Count < 2 || to->desc().SampleDesc.Count != 1
			|| to->desc().Width != from->desc().Width || to->desc().Height != from->desc().Height || to->staging()
			|| !CopyCompatible(*to, *from))
		{
			WriteEngineLog(LogSeverity::Fail,
				U"❌ ID3D11DeviceContext::ResolveSubresource(): needs a multisample source and a 1-sample destination of "
				U"its size and format");
			return;
		}
		if (to->presentable() && to->desc().MipLevels == 1)
		{
			// A swap chain's buffer: shown straight from the multisample texture unless used before the present.
			to->deferResolve(*from);
			return;
		}
		copyRegion(*to, 0, 0, 0, *from, 0, 0, 0, from->desc().Width, from->desc().Height);
	}

	void GLDeviceContext::GenerateMips(ID3D11ShaderResourceView* view)
	{
		if (Tracing()) [[unlikely]]
		{
			TraceCall("GenerateMips");
		}
		if (!view)
		{
			return;
		}
		// Behind a creation still queued it joins that creation's queue, in order.
		ComPtr<GLTexture2D> texture{ Implementation<GLShaderResourceView>(view)->texture() };
		if (!(texture->desc().MiscFlags & D3D11_RESOURCE_MISC_GENERATE_MIPS))
		{
			WriteEngineLog(LogSeverity::Fail,
				U"❌ ID3D11DeviceContext::GenerateMips(): the texture was not made with "
				U"D3D11_RESOURCE_MISC_GENERATE_MIPS");
			return;
		}
		LayerContext::Get().runOrQueue([texture] {
			if (texture->target() != GL_TEXTURE_2D)
			{
				return;
			}
			texture->prepareWrite(false);
			auto& gl = detail::GL();
			gl.BindTexture(GL_TEXTURE_2D, texture->name());
			gl.GenerateMipmap(GL_TEXTURE_2D);
			gl.BindTexture(GL_TEXTURE_2D, 0);
			LayerContext::Get().bumpBindingEpoch();
		});
	}
}
