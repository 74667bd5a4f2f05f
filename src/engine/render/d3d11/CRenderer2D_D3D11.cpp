// The Direct3D 11 2D renderer's device work: `init` loads the standard HLSL shaders and makes the sprite input layout
// and the GPU batch; `executeCommands`, which the neutral flush calls with the recorded frame, turns each command into
// binds and draws. Every decision (which pixel shader a draw takes, which draws skip blending) was made by the neutral
// flush and is only applied here. Binds go through the device holder's bind cache and the state caches; it runs on
// the engine thread.
#include "engine/render/d3d11/CRenderer2D_D3D11.hpp"
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include "engine/core/Error.hpp"
#include "engine/core/component/EngineComponents.hpp"
#include "engine/core/log/EngineLog.hpp"
#include "engine/render/2d/BoxShadowTexture.hpp"
#include "engine/render/IVelkorRenderer.hpp"
#include "engine/render/d3d11/CRenderer_D3D11.hpp"
#include "engine/render/d3d11/CShader_D3D11.hpp"
#include "engine/render/d3d11/CTexture_D3D11.hpp"
#include "engine/render/d3d11/D3D11CommandBindings.hpp"
#include "engine/render/d3d11/D3D11BackBuffer.hpp"
#include "engine/render/d3d11/D3D11BindCache.hpp"
#include "engine/render/d3d11/D3D11Device.hpp"
#include "engine/render/d3d11/D3D11BlendState.hpp"
#include "engine/render/d3d11/D3D11DepthStencilState.hpp"
#include "engine/render/d3d11/D3D11RasterizerState.hpp"
#include "engine/render/d3d11/D3D11SamplerState.hpp"
#include "engine/render/shader/EngineShaderSet.hpp"
#include "engine/render/shader/ShaderSource.hpp"
#include "engine/render/texture/RenderTexture.hpp"

using namespace vlk::d3d11layer;

namespace vlk
{
	namespace
	{
		template <class Handle>
		[[nodiscard]] Handle LoadStandardShader(const StringView name, const ShaderStage stage)
		{
			return Handle{ HLSL{ detail::EngineShaderPath(EngineShaderLanguage::HLSL, name, stage) } };
		}

		constexpr detail::D3D11SlotCommandTypes SlotCommandTypes{
			.vsSampler0 = uint32(Renderer2DCommandType::VSSampler0),
			.psSampler0 = uint32(Renderer2DCommandType::PSSampler0),
			.samplersEnd = uint32(Renderer2DCommandType::ScissorRect),
			.vsTexture0 = uint32(Renderer2DCommandType::VSTexture0),
			.psTexture0 = uint32(Renderer2DCommandType::PSTexture0),
			.texturesEnd = (uint32(Renderer2DCommandType::PSTexture7) + 1),
		};

		/// The 2D vertex as the sprite vertex shader reads it.
		constexpr D3D11_INPUT_ELEMENT_DESC Vertex2DElements[] = {
			{ "POSITION", 0, DXGI_FORMAT_R32G32_FLOAT, 0, 0, D3D11_INPUT_PER_VERTEX_DATA, 0 },
			{ "TEXCOORD", 0, DXGI_FORMAT_R32G32_FLOAT, 0, 8, D3D11_INPUT_PER_VERTEX_DATA, 0 },
			{ "COLOR", 0, DXGI_FORMAT_R32G32B32A32_FLOAT, 0, 16, D3D11_INPUT_PER_VERTEX_DATA, 0 },
		};

		/// The executor's position in the GPU rings and the projection inputs of one flush.
		struct FlushState
		{
			Point sceneSize{ 0, 0 };

			float viewportWidth = 0.0f;

			float viewportHeight = 0.0f;

			Mat3x2 transform = Mat3x2::Identity();

			uint32 startIndex = 0;

			uint32 baseVertex = 0;

			/// A viewport or transform command came since the projection was last made.
			bool transformChanged = false;

			/// A draw without buffers unbinds them; the next indexed draw binds them again.
			bool buffersBound = false;

			/// The blend state the commands set; a draw may take the opaque write in its place.
			BlendState blend = BlendState::AlphaBlend;

			/// The pixel shader bound in the pipeline (-1: none set in this flush).
			int64 boundPixelShader = -1;

			[[nodiscard]] bool viewportEmpty() const noexcept
			{
				return ((viewportWidth <= 0.0f) || (viewportHeight <= 0.0f));
			}
		};
	}

	struct CRenderer2D_D3D11::StandardShaders
	{
		VertexShader sprite{ detail::AssetIDTag{}, 0 };
		VertexShader fullscreenTriangle{ detail::AssetIDTag{}, 0 };
		PixelShader shape{ detail::AssetIDTag{}, 0 };
		PixelShader squareDot{ detail::AssetIDTag{}, 0 };
		PixelShader roundDot{ detail::AssetIDTag{}, 0 };
		PixelShader texture{ detail::AssetIDTag{}, 0 };
		PixelShader fullscreenTrianglePS{ detail::AssetIDTag{}, 0 };
		PixelShader shapeNoAdd{ detail::AssetIDTag{}, 0 };
		PixelShader textureNoAdd{ detail::AssetIDTag{}, 0 };
	};

	CRenderer2D_D3D11::CRenderer2D_D3D11()
		: CRenderer2DBase{ Renderer2DCommandRecorder::ResetOrder::Direct3D11 }
	{}

	CRenderer2D_D3D11::~CRenderer2D_D3D11()
	{
		if (m_pRenderer && m_pRenderer->getBackBuffer())
		{
			m_pRenderer->getBackBuffer()->setFullscreenDraw(nullptr);
		}
	}

	void CRenderer2D_D3D11::init()
	{
		m_pRenderer = dynamic_cast<CRenderer_D3D11*>(detail::EngineComponent<IVelkorRenderer>());
		m_pShader = dynamic_cast<CShader_D3D11*>(detail::EngineComponent<IVelkorShader>());
		m_pTexture = (m_pRenderer ? m_pRenderer->getTexture() : nullptr);
		if ((!m_pRenderer) || (!m_pShader) || (!m_pTexture) || (!m_pRenderer->getDevice()))
		{
			throw EngineError{
				U"CRenderer2D_D3D11::init(): the Direct3D 11 renderer, shader and texture components are required"
			};
		}

		m_standard = std::make_unique<StandardShaders>();
		StandardShaders& s = *m_standard;
		WriteEngineLog(LogSeverity::Info, U"📦 Loading vertex shaders for CRenderer2D_D3D11:");
		s.sprite = LoadStandardShader<VertexShader>(U"sprite", ShaderStage::Vertex);
		s.fullscreenTriangle = LoadStandardShader<VertexShader>(U"fullscreen_triangle", ShaderStage::Vertex);
		if ((s.sprite.id() == 0) || (s.fullscreenTriangle.id() == 0))
		{
			throw EngineError{ U"CRenderer2D_D3D11::m_standardVS initialization failed" };
		}

		WriteEngineLog(LogSeverity::Info, U"📦 Loading pixel shaders for CRenderer2D_D3D11:");
		s.shape = LoadStandardShader<PixelShader>(U"shape", ShaderStage::Pixel);
		s.squareDot = LoadStandardShader<PixelShader>(U"square_dot", ShaderStage::Pixel);
		s.roundDot = LoadStandardShader<PixelShader>(U"round_dot", ShaderStage::Pixel);
		s.texture = LoadStandardShader<PixelShader>(U"texture", ShaderStage::Pixel);
		s.fullscreenTrianglePS = LoadStandardShader<PixelShader>(U"fullscreen_triangle", ShaderStage::Pixel);
		s.shapeNoAdd = LoadStandardShader<PixelShader>(U"shape_noadd", ShaderStage::Pixel);
		s.textureNoAdd = LoadStandardShader<PixelShader>(U"texture_noadd", ShaderStage::Pixel);
		if ((s.shape.id() == 0) || (s.squareDot.id() == 0) || (s.roundDot.id() == 0) || (s.texture.id() == 0) ||
			(s.fullscreenTrianglePS.id() == 0) || (s.shapeNoAdd.id() == 0) || (s.textureNoAdd.id() == 0))
		{
			throw EngineError{ U"CRenderer2D_D3D11::m_standardPS initialization failed" };
		}

		setStandardShaders(StandardShaderIDs{
			.spriteVS = int64(s.sprite.id()),
			.fullscreenTriangleVS = int64(s.fullscreenTriangle.id()),
			.shapePS = int64(s.shape.id()),
			.squareDotPS = int64(s.squareDot.id()),
			.roundDotPS = int64(s.roundDot.id()),
			.texturePS = int64(s.texture.id()),
			.fullscreenTrianglePS = int64(s.fullscreenTrianglePS.id()),
			.shapeNoAddPS = int64(s.shapeNoAdd.id()),
			.textureNoAddPS = int64(s.textureNoAdd.id()),
		});

		const ByteBuffer& bytecode = m_pShader->getBytecodeVS(s.sprite.id());
		if (FAILED(m_pRenderer->getDevice()->CreateInputLayout(Vertex2DElements, UINT(std::size(Vertex2DElements)),
				bytecode.data(), bytecode.size(), m_inputLayout.ReleaseAndGetAddressOf())))
		{
			throw EngineError{ U"ID3D11Device::CreateInputLayout() failed" };
		}

		if (!m_gpuBatch.init(m_pRenderer->getDevice(), m_pRenderer->getContext()))
		{
			throw EngineError{ U"D3D11Vertex2DBatch::init() failed" };
		}

		const Texture boxShadow = detail::LoadBoxShadowTexture();
		if (boxShadow.id() == 0)
		{
			throw EngineError{ U"Failed to create a box-shadow texture" };
		}
		setBoxShadowTexture(boxShadow);

		if (D3D11BackBuffer* backBuffer = m_pRenderer->getBackBuffer())
		{
			backBuffer->setFullscreenDraw([this](const bool smooth, const LetterboxComposition& composition) {
				drawFullScreenTriangle(smooth, composition);
			});
		}
	}

	void CRenderer2D_D3D11::drawFullScreenTriangle(const bool smooth, const LetterboxComposition& composition)
	{
		ID3D11DeviceContext& context = *m_pRenderer->getContext();
		D3D11BindCache& bindings = m_pRenderer->getDeviceHolder()->bindings();
		// The composition's whole pixels, which the OpenGL back end copies into too.
		detail::SetViewport(bindings, composition.viewport);
		m_pRenderer->getSamplerState()->setPS(0, (smooth ? SamplerState::ClampLinear : SamplerState::ClampNearest));
		m_pRenderer->getBlendState()->set(BlendState::NoBlend);
		m_pRenderer->getRasterizerState()->set(RasterizerState::SolidCullNone);
		m_pShader->setVS(m_standard->fullscreenTriangle.id());
		m_pShader->setPS(m_standard->fullscreenTrianglePS.id());
		bindings.unbindVertexInput();
		context.Draw(3, 0);
		++stat().drawCalls;
		++stat().triangleCount;
	}

	namespace
	{
		/// Uploads a dirty block unless its buffer already holds the same bytes (every flush writes the blocks again,
		/// mostly with what they held).
		template <class Type>
		void UploadChanged(ConstantBuffer<Type>& block, Optional<Type>& uploaded)
		{
			if (!block.isDirty() || (uploaded && (std::memcmp(&block.read(), &*uploaded, sizeof(Type)) == 0)))
			{
				return;
			}
			uploaded.reset();
			if (block.update())
			{
				uploaded = block.read();
			}
		}
	}

	void CRenderer2D_D3D11::uploadConstants()
	{
		UploadChanged(m_vsConstants2D, m_uploadedVS);
		UploadChanged(m_psConstants2D, m_uploadedPS);
	}

	// One walk over the frame's commands, in recorded order. Binds wait until a draw needs them: the texture views, the
	// pixel shader of the draw's decision and the projection are applied at the next draw, so that a state no draw
	// uses costs no call, and a view is bound again only where a change of target took it out of its slot (Direct3D
	// unbinds a target's texture from the inputs). The frame's first sampler commands are walked only for the slots
	// that may no longer hold what they carry: most frames start where the last one ended.
	void CRenderer2D_D3D11::executeCommands(const Renderer2DCommandRecorder& commands)
	{
		// The base resets the batch, the recorder and the custom shaders however this walk ends.
		ID3D11DeviceContext& context = *m_pRenderer->getContext();
		D3D11BlendState& blend = *m_pRenderer->getBlendState();
		D3D11RasterizerState& rasterizer = *m_pRenderer->getRasterizerState();
		D3D11SamplerState& samplers = *m_pRenderer->getSamplerState();
		D3D11BackBuffer& backBuffer = *m_pRenderer->getBackBuffer();
		D3D11BindCache& bindings = m_pRenderer->getDeviceHolder()->bindings();

		FlushState state;
		state.sceneSize = backBuffer.sceneSize();
		detail::SetViewport(bindings, Rect{ 0, 0, state.sceneSize.x, state.sceneSize.y });
		state.viewportWidth = float(state.sceneSize.x);
		state.viewportHeight = float(state.sceneSize.y);

		// g_transform keeps its last value until the first draw after a viewport or transform command.
		m_vsConstants2D->colorMul = Float4{ 1.0f, 1.0f, 1.0f, 1.0f };
		m_pShader->setConstantBufferVS(0, m_vsConstants2D.base());
		m_pShader->setConstantBufferPS(0, m_psConstants2D.base());
		m_pRenderer->getDepthStencilState()->set(DepthStencilState::Default2D);
		backBuffer.bindSceneBuffer();
		bindings.setTopology(D3D11_PRIMITIVE_TOPOLOGY_TRIANGLELIST);

		const auto bindBuffers = [&] {
			bindings.setInputLayout(m_inputLayout.Get());
			m_gpuBatch.setBuffers(bindings);
			state.buffersBound = true;
		};
		bindBuffers();

		// Texture commands name what a draw reads; the views are bound when a draw comes, and bound again after a
		// change of target let go of them (the recorder does not record a texture it still holds).
		// Until a command names one, every slot reads none: a slot that may still hold a view is bound at the first
		// draw.
		std::array<detail::StageTexture, (D3D11BindCache::SlotCount * 2)> textures{};
		uint32 texturesToBind = bindings.viewSlotsInUse();
		int64 targetID = -1;
		const auto bindTextures = [&] {
			for (uint32 pending = texturesToBind; pending; pending &= (pending - 1))
			{
				const uint32 i = uint32(std::countr_zero(pending));
				const detail::StageTexture& texture = textures[i];
				const bool vertexStage = (i < D3D11BindCache::SlotCount);
				// A target's own texture is not read while it is written (Direct3D binds none in its place).
				const bool isTarget = (texture.renderTarget && (texture.id == targetID));
				bindings.setShaderResource(vertexStage, (i % D3D11BindCache::SlotCount),
					(isTarget ? nullptr : texture.view), texture.renderTarget);
			}
			texturesToBind = 0;
		};
		const auto keepTexture = [&](const bool vertexStage, const uint32 slot, const int64 id) {
			const uint32 i = ((vertexStage ? 0 : D3D11BindCache::SlotCount) + slot);
			if (textures[i].id != id)
			{
				textures[i] = detail::FindStageTexture(*m_pTexture, id);
				texturesToBind |= (1u << i);
			}
		};

		// The projection is made at the next draw from the last viewport and transform: every frame sets both at its
		// start, and a change drawn with nothing costs nothing.
		const auto updateTransform = [&] { state.transformChanged = true; };
		const auto uploadDrawConstants = [&] {
			if (state.transformChanged)
			{
				m_vsConstants2D->transform = detail::MakeTransform2D(
					state.transform, state.viewportWidth, state.viewportHeight, detail::ClipSpaceY::Down);
				state.transformChanged = false;
			}
			uploadConstants();
		};

		// The neutral flush decided each draw's pixel shader (a standard one's twin without the additive colour
		// where that draws the same) and which draws skip blending (a software rasteriser's cheaper paths, the same
		// bits); this only applies those decisions.
		const DrawDecisions2D& decisions = drawDecisions();
		const auto bindPixelShader = [&](const int64 id) {
			if ((id != -1) && (id != state.boundPixelShader))
			{
				m_pShader->setPS(PixelShaderID(id));
				state.boundPixelShader = id;
			}
		};

		// The frame's first sampler commands are walked only for the slots that may hold something else than they
		// carry: those the last flush did not leave at it, and those set since by anyone. Its first texture
		// commands name none, which every slot of `textures` starts with: they are never walked.
		const uint32 initialSlots = ((~m_cleanInitialSamplers | samplers.changedSlots()) & 0xFFFFu);
		m_cleanInitialSamplers = 0;

		const auto execute = [&](const Renderer2DCommand& command) {
			const uint32 index = command.index;
			switch (command.type)
			{
			case Renderer2DCommandType::UpdateBuffers:
			{
				if (!state.buffersBound)
				{
					bindBuffers();
				}
				const D3D11Vertex2DBatch::UploadInfo upload = m_gpuBatch.upload(vertexBatch().batch(index));
				state.startIndex = upload.startIndexLocation;
				state.baseVertex = upload.baseVertexLocation;
				break;
			}
			case Renderer2DCommandType::Draw:
			{
				const uint32 count = commands.getDraw(index);
				if (!state.viewportEmpty())
				{
					if (!state.buffersBound)
					{
						bindBuffers();
					}
					const DrawDecisions2D::Decision& decision = decisions.draw(index);
					blend.set((decision.flags & DrawDecisions2D::Opaque) ? DrawDecisions2D::OpaqueWrite : state.blend);
					bindPixelShader(decision.pixelShader);
					bindTextures();
					uploadDrawConstants();
					context.DrawIndexed(count, state.startIndex, INT(state.baseVertex));
				}
				state.startIndex += count;
				break;
			}
			case Renderer2DCommandType::DrawNull:
			{
				if (!state.viewportEmpty())
				{
					blend.set(state.blend);
					bindPixelShader(decisions.nullDraw(index).pixelShader);
					bindTextures();
					uploadDrawConstants();
					bindings.unbindVertexInput();
					bindings.setIndexBuffer(nullptr, DXGI_FORMAT_R16_UINT);
					state.buffersBound = false;
					context.Draw(commands.getNullDraw(index), 0);
				}
				break;
			}
			case Renderer2DCommandType::ColorMul:
				m_vsConstants2D->colorMul = commands.getColorMul(index);
				break;
			case Renderer2DCommandType::ColorAdd:
				m_psConstants2D->colorAdd = commands.getColorAdd(index);
				break;
			case Renderer2DCommandType::BlendState:
				state.blend = commands.getBlendState(index);
				break;
			case Renderer2DCommandType::RasterizerState:
				rasterizer.set(commands.getRasterizerState(index));
				break;
			case Renderer2DCommandType::ScissorRect:
				rasterizer.setScissorRect(commands.getScissorRect(index));
				break;
			case Renderer2DCommandType::Viewport:
			{
				const Optional<Rect>& viewport = commands.getViewport(index);
				const Rect r = (viewport ? *viewport : Rect{ 0, 0, state.sceneSize.x, state.sceneSize.y });
				detail::SetViewport(bindings, r);
				state.viewportWidth = float(r.w);
				state.viewportHeight = float(r.h);
				updateTransform();
				break;
			}
			case Renderer2DCommandType::SDFParams:
			{
				const auto& params = commands.getSDFParameters(index);
				PSConstants2D& ps = m_psConstants2D.get();
				ps.sdfParam = params[0];
				ps.sdfOutlineColor = params[1];
				ps.sdfShadowColor = params[2];
				break;
			}
			case Renderer2DCommandType::InternalPSConstant:
				m_psConstants2D->internal = commands.getInternalPSConstant(index);
				break;
			case Renderer2DCommandType::SetRT:
			{
				const Optional<RenderTexture>& rt = commands.getRenderTarget(index);
				if (const int64 id = (rt ? int64(rt->id()) : -1); id != targetID)
				{
					// A target still bound as a shader input would be read while written.
					bindings.unbindShaderResources(false, 3);
					bindings.unbindShaderResources(true, 1);
					detail::BindRenderTarget(backBuffer, *m_pTexture, rt);
					targetID = id;
					// What the next draw reads is bound again, the target's own texture excepted.
					texturesToBind |= bindings.viewSlotsInUse();
					for (uint32 i = 0; i < textures.size(); ++i)
					{
						texturesToBind |= ((textures[i].view ? 1u : 0u) << i);
					}
				}
				break;
			}
			case Renderer2DCommandType::SetVS:
				if (const int64 id = commands.getVS(index); id != -1)
				{
					m_pShader->setVS(VertexShaderID(id));
				}
				break;
			case Renderer2DCommandType::SetPS:
				// Bound at the next draw: its decision names the shader, which may be a twin of this one.
				break;
			case Renderer2DCommandType::Transform:
				state.transform = commands.getCombinedTransform(index);
				updateTransform();
				break;
			case Renderer2DCommandType::SetConstantBuffer:
			{
				const Renderer2DConstantBufferCommand& cb = commands.getConstantBuffer(index);
				detail::BindConstantBuffer(
					bindings, cb.stage, cb.slot, cb.buffer.get(), commands.getConstantData(cb.offset), cb.count);
				break;
			}
			default:
				// The sampler and texture slots; types 0 and 1 carry nothing to execute.
				detail::ExecuteSlotCommand(
					commands, static_cast<uint32>(command.type), index, SlotCommandTypes, samplers, keepTexture);
				break;
			}
		};
		commands.forEachCommand(initialSlots, execute);

		// Every sampler slot now holds its last recorded state, which the next frame starts with, unless its object
		// could not be made.
		m_cleanInitialSamplers = ~samplers.unsettledSlots();
		samplers.clearChanged();
	}
}
