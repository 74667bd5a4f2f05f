// The OpenGL 2D renderer's device half: the standard shaders it loads, the executor that walks the recorded frame
// into the scene or a render texture, and the scene's composition into the window for GL4BackBuffer. It applies the
// neutral flush's recording and draw decisions and makes no drawing decision of its own. Engine thread, with the
// context current.
#include "engine/render/gl4/CRenderer2D_GL4.hpp"
#include <GL/glew.h>
#include <cmath>
#include "engine/core/log/EngineLog.hpp"
#include "engine/core/Error.hpp"
#include "engine/fs/FileSystem.hpp"
#include "engine/image/Image.hpp"
#include "engine/render/2d/BoxShadowTexture.hpp"
#include "engine/render/shader/EngineShaderSet.hpp"
#include "engine/render/shader/ShaderSource.hpp"
#include "engine/render/gl4/CRenderer_GL4.hpp"
#include "engine/render/gl4/CShader_GL4.hpp"
#include "engine/render/gl4/CTexture_GL4.hpp"
#include "engine/render/gl4/GL4CommandBindings.hpp"
#include "engine/render/gl4/ConstantBufferDetail_GL4.hpp"
#include "engine/render/gl4/GL4BackBuffer.hpp"
#include "engine/render/gl4/GL4Backend.hpp"
#include "engine/render/gl4/GL4BlendState.hpp"
#include "engine/render/gl4/GL4DepthStencilState.hpp"
#include "engine/render/gl/GLFunctions.hpp"
#include "engine/render/gl4/GL4RasterizerState.hpp"
#include "engine/render/gl4/GL4SamplerState.hpp"
#include "engine/render/gl4/GL4TextureUnits.hpp"

namespace vlk
{
	namespace
	{
		constexpr detail::GL4SlotCommandTypes SlotCommandTypes{
			.vsSampler0 = uint32(Renderer2DCommandType::VSSampler0),
			.psSampler0 = uint32(Renderer2DCommandType::PSSampler0),
			.samplersEnd = uint32(Renderer2DCommandType::ScissorRect),
			.vsTexture0 = uint32(Renderer2DCommandType::VSTexture0),
			.psTexture0 = uint32(Renderer2DCommandType::PSTexture0),
			.texturesEnd = (uint32(Renderer2DCommandType::PSTexture7) + 1),
		};

		/// The recorder's initial slot bits of sampler units and texture units, each given as this back end numbers
		/// them (the pixel stage's slot s is unit s, the vertex stage's unit 8 + s).
		[[nodiscard]] constexpr uint32 InitialSlotBits(const uint32 samplerUnits, const uint32 textureUnits) noexcept
		{
			const auto stages = [](const uint32 units) { return (((units & 0xFFu) << 8) | ((units >> 8) & 0xFFu)); };
			return (stages(samplerUnits) | (stages(textureUnits) << 16));
		}

		template <class Handle>
		[[nodiscard]] Handle LoadStandardShader(const StringView name, const ShaderStage stage)
		{
			const EngineShaderProgram program = detail::FindEngineShaderProgram(name, stage);
			return Handle{ GLSL{ detail::EngineShaderPath(EngineShaderLanguage::GLSL, name, stage),
				detail::EngineShaderBindings(program) } };
		}

		/// A pixel shader of this back end's own, outside the engine's shader list: no uniform blocks to bind.
		[[nodiscard]] PixelShader LoadPrivatePixelShader(const StringView name)
		{
			return PixelShader{ GLSL{
				detail::EngineShaderPath(EngineShaderLanguage::GLSL, name, ShaderStage::Pixel), {} } };
		}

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

			/// The pixel shader bound in the pipeline (-1: none set in this flush).
			int64 boundPixelShader = -1;

			/// The recorded blend state, applied at each draw.
			BlendState blend = BlendState::AlphaBlend;

			/// A viewport without area: its draws are skipped, and no projection is computed for it.
			[[nodiscard]] bool viewportEmpty() const noexcept
			{
				return ((viewportWidth <= 0.0f) || (viewportHeight <= 0.0f));
			}
		};
	}

	CRenderer2D_GL4::CRenderer2D_GL4()
		: CRenderer2DBase{ Renderer2DCommandRecorder::ResetOrder::OpenGL }
	{}

	CRenderer2D_GL4::~CRenderer2D_GL4()
	{
		if (m_emptyVertexArray)
		{
			detail::GL().DeleteVertexArrays(1, &m_emptyVertexArray);
			m_emptyVertexArray = 0;
			detail::ReportOpenGLErrors();
		}
	}

	void CRenderer2D_GL4::init()
	{
		m_pRenderer = (m_backend ? m_backend->renderer : nullptr);
		m_pShader = (m_backend ? m_backend->shader : nullptr);
		m_pTexture = (m_backend ? m_backend->texture : nullptr);
		if ((!m_pRenderer) || (!m_pShader) || (!m_pTexture))
		{
			throw EngineError{
				U"CRenderer2D_GL4::init(): the OpenGL renderer, shader and texture components are required"
			};
		}

		WriteEngineLog(LogSeverity::Info, U"📦 Loading vertex shaders for CRenderer2D_GL4:");
		m_standardVS = std::make_unique<StandardVS>();
		m_standardVS->sprite = LoadStandardShader<VertexShader>(U"sprite", ShaderStage::Vertex);
		m_standardVS->fullscreenTriangle =
			LoadStandardShader<VertexShader>(U"fullscreen_triangle", ShaderStage::Vertex);
		m_standardVS->spriteID = m_standardVS->sprite.id();
		if ((m_standardVS->spriteID == 0) || (m_standardVS->fullscreenTriangle.id() == 0))
		{
			throw EngineError{ U"CRenderer2D_GL4::m_standardVS initialization failed" };
		}

		WriteEngineLog(LogSeverity::Info, U"📦 Loading pixel shaders for CRenderer2D_GL4:");
		m_standardPS = std::make_unique<StandardPS>();
		StandardPS& ps = *m_standardPS;
		ps.shape = LoadStandardShader<PixelShader>(U"shape", ShaderStage::Pixel);
		ps.squareDot = LoadStandardShader<PixelShader>(U"square_dot", ShaderStage::Pixel);
		ps.roundDot = LoadStandardShader<PixelShader>(U"round_dot", ShaderStage::Pixel);
		ps.texture = LoadStandardShader<PixelShader>(U"texture", ShaderStage::Pixel);
		ps.fullscreenTriangle = LoadStandardShader<PixelShader>(U"fullscreen_triangle", ShaderStage::Pixel);
		ps.shapeID = ps.shape.id();
		ps.squareDotID = ps.squareDot.id();
		ps.roundDotID = ps.roundDot.id();
		ps.textureID = ps.texture.id();
		ps.shapeNoAdd = LoadPrivatePixelShader(U"shape_noadd");
		ps.textureNoAdd = LoadPrivatePixelShader(U"texture_noadd");
		if ((ps.shapeID == 0) || (ps.squareDotID == 0) || (ps.roundDotID == 0) || (ps.textureID == 0) ||
			(ps.fullscreenTriangle.id() == 0) || (ps.shapeNoAdd.id() == 0) || (ps.textureNoAdd.id() == 0))
		{
			throw EngineError{ U"CRenderer2D_GL4::m_standardPS initialization failed" };
		}

		setStandardShaders(StandardShaderIDs{
			.spriteVS = int64(m_standardVS->spriteID),
			.fullscreenTriangleVS = int64(m_standardVS->fullscreenTriangle.id()),
			.shapePS = int64(ps.shapeID),
			.squareDotPS = int64(ps.squareDotID),
			.roundDotPS = int64(ps.roundDotID),
			.texturePS = int64(ps.textureID),
			.fullscreenTrianglePS = int64(ps.fullscreenTriangle.id()),
			.shapeNoAddPS = int64(ps.shapeNoAdd.id()),
			.textureNoAddPS = int64(ps.textureNoAdd.id()),
		});

		// A context that gives no object names leaves the 2D renderer running: its draws then show nothing.
		static_cast<void>(m_ring.init());

		const Texture boxShadow = detail::LoadBoxShadowTexture();
		if (boxShadow.id() == 0)
		{
			throw EngineError{ U"Failed to create a box-shadow texture" };
		}
		setBoxShadowTexture(boxShadow);

		detail::GL().GenVertexArrays(1, &m_emptyVertexArray);
		detail::GL().BindVertexArray(m_emptyVertexArray);
		detail::ReportOpenGLErrors();
	}

	void CRenderer2D_GL4::drawFullScreenTriangle(const TextureFilter filter)
	{
		auto& gl = detail::GL();
		gl.BindFramebuffer(GL_FRAMEBUFFER, 0);

		// The composition's pixels count rows from the top, the window's framebuffer from the bottom.
		const Rect viewport = m_pRenderer->getLetterboxComposition().viewport;
		const int32 windowHeight = m_pRenderer->getBackBuffer()->windowFrameBufferSize().y;
		gl.Viewport(viewport.x, (windowHeight - (viewport.y + viewport.h)), viewport.w, viewport.h);

		applyCompositionStates(filter);

		m_pShader->setVS(m_standardVS->fullscreenTriangle.id());
		m_pShader->setPS(m_standardPS->fullscreenTriangle.id());
		m_pShader->bindPipeline();

		gl.BindVertexArray(m_emptyVertexArray);
		gl.BindBuffer(GL_ARRAY_BUFFER, 0);
		gl.DrawArrays(GL_TRIANGLES, 0, 3);
		countSceneComposition();

		gl.BindVertexArray(0);
		detail::ReportOpenGLErrors();
	}

	void CRenderer2D_GL4::applyCompositionStates(const TextureFilter filter)
	{
		m_pRenderer->getSamplerState()->applyPixelStage(
			0, ((filter == TextureFilter::Linear) ? SamplerState::ClampLinear : SamplerState::ClampNearest));
		m_pRenderer->getBlendState()->apply(BlendState::NoBlend);
		m_pRenderer->getRasterizerState()->apply(RasterizerState::SolidCullNone);
	}

	void CRenderer2D_GL4::countSceneComposition() noexcept
	{
		++stat().drawCalls;
		++stat().triangleCount;
	}

	void CRenderer2D_GL4::uploadConstants()
	{
		m_vsConstants2D.update();
		m_psConstants2D.update();
	}

	// One walk of the recorded list. State commands mostly update the executor's copies (the blend, the transform,
	// the constant blocks); each draw then applies what it needs at that moment: its decision's blend and pixel
	// shader, and the constant blocks, whose projection is rebuilt only when a viewport or transform came since. The
	// frame's first sampler and texture commands are walked only for the units that may hold something else, so a
	// frame that leaves its units as the last one did binds none of them again. The fence at the end keeps the
	// dynamic textures the frame sampled from being rewritten before the device has read them.
	void CRenderer2D_GL4::executeCommands(const Renderer2DCommandRecorder& commands)
	{
		// The base resets the batch, the recorder and the custom shaders however this walk ends.
		auto& gl = detail::GL();
		GL4BlendState& blend = *m_pRenderer->getBlendState();
		GL4RasterizerState& rasterizer = *m_pRenderer->getRasterizerState();
		GL4SamplerState& samplers = *m_pRenderer->getSamplerState();
		GL4BackBuffer& backBuffer = *m_pRenderer->getBackBuffer();

		m_pShader->bindPipeline();

		FlushState state;
		state.sceneSize = m_pRenderer->sceneBufferSize();
		gl.Viewport(0, 0, state.sceneSize.x, state.sceneSize.y);
		state.viewportWidth = float(state.sceneSize.x);
		state.viewportHeight = float(state.sceneSize.y);

		// g_transform keeps its last value until the first draw after a viewport or transform command.
		m_vsConstants2D->colorMul = Float4{ 1.0f, 1.0f, 1.0f, 1.0f };
		m_pShader->setConstantBufferVS(0, m_vsConstants2D.base());
		m_pShader->setConstantBufferPS(0, m_psConstants2D.base());
		m_pRenderer->getDepthStencilState()->apply(DepthStencilState::Default2D);
		backBuffer.bindSceneFramebuffer();

		// The projection is made at the next draw from the last viewport and transform: every frame sets both at its
		// start, and a change drawn with nothing costs nothing.
		const auto updateTransform = [&] { state.transformChanged = true; };
		const auto uploadDrawConstants = [&] {
			if (state.transformChanged)
			{
				m_vsConstants2D->transform = detail::MakeTransform2D(
					state.transform, state.viewportWidth, state.viewportHeight, detail::ClipSpaceY::Up);
				state.transformChanged = false;
			}
			uploadConstants();
		};

		// The neutral flush decided each draw's pixel shader (a standard one's twin without the additive colour
		// where that draws the same) and which draws skip blending; this only applies those decisions.
		const DrawDecisions2D& decisions = drawDecisions();
		const auto bindPixelShader = [&](const int64 id) {
			if ((id != -1) && (id != state.boundPixelShader))
			{
				m_pShader->setPS(uint64(id));
				state.boundPixelShader = id;
			}
		};

		// The frame's first sampler and texture commands are walked only for the units that may hold something
		// else than they carry: those the last flush did not leave at it, and those bound since by anyone.
		detail::GL4TextureUnits& units = detail::TextureUnits();
		const uint32 initialSlots =
			(~m_cleanInitialSlots | InitialSlotBits(samplers.changedUnits(), units.changedUnits()));
		m_cleanInitialSlots = 0;

		const auto execute = [&](const Renderer2DCommand& command) {
			const uint32 index = command.index;
			switch (command.type)
			{
			case Renderer2DCommandType::UpdateBuffers:
			{
				const GL4Vertex2DRing::UploadInfo upload = m_ring.upload(vertexBatch().batch(index));
				state.startIndex = upload.startIndexLocation;
				state.baseVertex = upload.baseVertexLocation;
				break;
			}
			case Renderer2DCommandType::Draw:
			{
				const uint32 count = commands.getDraw(index);
				if (!state.viewportEmpty())
				{
					const DrawDecisions2D::Decision& decision = decisions.draw(index);
					blend.apply(
						(decision.flags & DrawDecisions2D::Opaque) ? DrawDecisions2D::OpaqueWrite : state.blend);
					bindPixelShader(decision.pixelShader);
					uploadDrawConstants();
					gl.DrawElementsBaseVertex(GL_TRIANGLES, int32(count), GL_UNSIGNED_SHORT,
						reinterpret_cast<const void*>(std::uintptr_t{ state.startIndex } * sizeof(Vertex2D::IndexType)),
						int32(state.baseVertex));
				}
				state.startIndex += count;
				break;
			}
			case Renderer2DCommandType::DrawNull:
			{
				if (!state.viewportEmpty())
				{
					blend.apply(state.blend);
					bindPixelShader(decisions.nullDraw(index).pixelShader);
					uploadDrawConstants();
					gl.BindVertexArray(m_emptyVertexArray);
					gl.BindBuffer(GL_ARRAY_BUFFER, 0);
					gl.DrawArrays(GL_TRIANGLES, 0, int32(commands.getNullDraw(index)));
					gl.BindVertexArray(0);
					m_ring.setBuffers();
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
				rasterizer.apply(commands.getRasterizerState(index));
				break;
			case Renderer2DCommandType::ScissorRect:
				detail::ApplyScissor(commands.getScissorRect(index));
				break;
			case Renderer2DCommandType::Viewport:
			{
				const Rect r = detail::ApplyViewport(commands.getViewport(index), state.sceneSize);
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
				detail::BindRenderTarget(backBuffer, *m_pTexture, commands.getRenderTarget(index));
				break;
			case Renderer2DCommandType::SetVS:
				if (const int64 id = commands.getVS(index); id != -1)
				{
					m_pShader->setVS(uint64(id));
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
				detail::BindConstantBuffer((cb.stage != uint32(ShaderStage::Vertex)), cb.slot, cb.buffer.get(),
					commands.getConstantData(cb.offset), cb.count);
				break;
			}
			default:
				// The sampler and texture slots; types 0 and 1 carry nothing to execute.
				detail::ExecuteSlotCommand(
					commands, static_cast<uint32>(command.type), index, SlotCommandTypes, samplers, *m_pTexture);
				break;
			}
		};
		commands.forEachCommand(initialSlots, execute);

		// Every sampler unit now holds its last recorded state, which the next frame starts with, unless the cache
		// was emptied; a texture unit holds the next frame's start (none) only when it ends empty.
		m_cleanInitialSlots = ~InitialSlotBits(samplers.unsetUnits(), units.occupiedUnits());
		samplers.clearChanged();
		units.clearChanged();

		// The dynamic textures this flush sampled are busy until the device passes this point.
		m_pTexture->fenceDraws();
		// Bindings made outside the executors then cannot change a stage unit behind the unit cache.
		detail::GL4TextureUnits::selectScratch();
		gl.BindVertexArray(0);
		detail::ReportOpenGLErrors();
	}
}
