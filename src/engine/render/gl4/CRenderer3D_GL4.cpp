// The OpenGL 3D renderer's device half: the forward and line shaders with their uniform-block bindings, the ring the
// 3D lines are uploaded through, and the executor that walks the recorded frame into the scene or a render texture.
// It applies what CRenderer3DBase recorded and decides nothing. Engine thread, with the context current.
#include "engine/render/gl4/CRenderer3D_GL4.hpp"
#include <GL/glew.h>
#include <cstdint>
#include "engine/core/log/EngineLog.hpp"
#include "engine/core/Error.hpp"
#include "engine/fs/FileSystem.hpp"
#include "engine/render/shader/ShaderSource.hpp"
#include "engine/render/gl4/CMesh_GL4.hpp"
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
			.vsSampler0 = uint32(Renderer3DCommandKind::VSSamplerState0),
			.psSampler0 = uint32(Renderer3DCommandKind::PSSamplerState0),
			.samplersEnd = uint32(Renderer3DCommandKind::ScissorRect),
			.vsTexture0 = uint32(Renderer3DCommandKind::VSTexture0),
			.psTexture0 = uint32(Renderer3DCommandKind::PSTexture0),
			.texturesEnd = (uint32(Renderer3DCommandKind::PSTexture7) + 1),
		};

		using Kind = Renderer3DCommandKind;

		[[nodiscard]] constexpr bool IsPixel(const ShaderStage stage) noexcept
		{
			return (static_cast<uint8>(stage) != 0);
		}

		template <class Handle>
		[[nodiscard]] Handle LoadShader(const char32* path, Array<ConstantBufferBinding> bindings)
		{
			return Handle{ GLSL{ Resource(path), std::move(bindings) } };
		}

		[[nodiscard]] constexpr Float4 ToFloat4(const Float3& v) noexcept
		{
			return Float4{ v.x, v.y, v.z, 0.0f };
		}

		/// The camera as uploaded: the y column negated (clip y flipped, as every target holds its picture top row
		/// first), then transposed for the column-major block.
		[[nodiscard]] constexpr Float4x4 CameraBlock(const Float4x4& m) noexcept
		{
			return (m * Float4x4::Scaling(1.0f, -1.0f, 1.0f)).transposed();
		}

		[[nodiscard]] const void* IndexByteOffset(const uint32 index) noexcept
		{
			return reinterpret_cast<const void*>(std::uintptr_t{ index } * sizeof(uint32));
		}
	}

	CRenderer3D_GL4::CRenderer3D_GL4()
		: CRenderer3DBase{ Renderer3DCommandRecorder::Order::OpenGL }
	{
		// The blocks start with their types' initial contents and dirty, so the first draw uploads all six.
	}

	CRenderer3D_GL4::~CRenderer3D_GL4() = default;

	void CRenderer3D_GL4::init()
	{
		m_pRenderer = (m_backend ? m_backend->renderer : nullptr);
		m_pShader = (m_backend ? m_backend->shader : nullptr);
		m_pTexture = (m_backend ? m_backend->texture : nullptr);
		m_pMesh = (m_backend ? m_backend->mesh : nullptr);
		if ((!m_pRenderer) || (!m_pShader) || (!m_pTexture) || (!m_pMesh))
		{
			throw EngineError{
				U"CRenderer3D_GL4::init(): the OpenGL renderer, shader, texture and mesh components are required"
			};
		}

		WriteEngineLog(LogSeverity::Info, U"📦 Loading vertex shaders for CRenderer3D_GL4:");
		m_standardVS = std::make_unique<StandardShaders<VertexShader>>();
		m_standardVS->forward3d = LoadShader<VertexShader>(U"engine/shader/glsl/forward3d.vert",
			{ { U"VSPerView", 1 }, { U"VSPerObject", 2 }, { U"VSPerMaterial", 3 } });
		m_standardVS->line3d =
			LoadShader<VertexShader>(U"engine/shader/glsl/line3d.vert", { { U"VSPerView", 1 }, { U"VSPerObject", 2 } });
		m_standardVS->forward3dID = m_standardVS->forward3d.id();
		m_standardVS->line3dID = m_standardVS->line3d.id();
		setStandardShaders({ .forward3dVS = int64(m_standardVS->forward3dID) });
		if ((m_standardVS->forward3dID == 0) || (m_standardVS->line3dID == 0))
		{
			throw EngineError{ U"CRenderer3D_GL4::m_standardVS initialization failed" };
		}

		WriteEngineLog(LogSeverity::Info, U"📦 Loading pixel shaders for CRenderer3D_GL4:");
		m_standardPS = std::make_unique<StandardShaders<PixelShader>>();
		m_standardPS->forward3d = LoadShader<PixelShader>(U"engine/shader/glsl/forward3d.frag",
			{ { U"PSPerFrame", 0 }, { U"PSPerView", 1 }, { U"PSPerMaterial", 3 } });
		m_standardPS->line3d = LoadShader<PixelShader>(U"engine/shader/glsl/line3d.frag", {});
		m_standardPS->forward3dID = m_standardPS->forward3d.id();
		m_standardPS->line3dID = m_standardPS->line3d.id();
		setStandardShaders(
			{ .forward3dVS = int64(m_standardVS->forward3dID), .forward3dPS = int64(m_standardPS->forward3dID) });
		if ((m_standardPS->forward3dID == 0) || (m_standardPS->line3dID == 0))
		{
			throw EngineError{ U"CRenderer3D_GL4::m_standardPS initialization failed" };
		}

		if (!m_lineRing.init())
		{
			throw EngineError{ U"GL4Line3DBatch::init() failed" };
		}
	}

	CRenderer3D_GL4::LineRoom CRenderer3D_GL4::requestLineRoom(const uint32 vertexCount, const uint32 indexCount)
	{
		const LineBatch3D::BufferPointer buffer = m_lineBatch.requestBuffer(vertexCount, indexCount);
		return LineRoom{ buffer.vertices, buffer.indices, buffer.indexOffset };
	}

	void CRenderer3D_GL4::endLineBatch()
	{
		m_lineBatch.reset();
	}

	void CRenderer3D_GL4::uploadDirtyBuffers()
	{
		m_vsPerView.update();
		m_vsPerObject.update();
		m_vsPerMaterial.update();
		m_psPerFrame.update();
		m_psPerView.update();
		m_psPerMaterial.update();
	}

	// The state commands fill the six uniform blocks on the CPU; a draw uploads only the blocks that changed. Mesh
	// draws use the recorded shaders. The recorder names no shader for a line draw, so the walk switches to the line
	// shaders for it and puts the recorded ones back after, and the next mesh draw finds them bound. The scene's
	// depth is prepared first, so that only a frame with 3D clears it.
	void CRenderer3D_GL4::executeCommands(const Renderer3DCommandRecorder& commands)
	{
		// Without a finished init there is nothing to draw with.
		if (!(m_standardVS && m_standardPS && m_pRenderer && m_pShader && m_pTexture && m_pMesh))
		{
			return;
		}

		auto& gl = detail::GL();
		GL4BlendState& blend = *m_pRenderer->getBlendState();
		GL4RasterizerState& rasterizer = *m_pRenderer->getRasterizerState();
		GL4DepthStencilState& depthStencil = *m_pRenderer->getDepthStencilState();
		GL4SamplerState& samplers = *m_pRenderer->getSamplerState();
		GL4BackBuffer& backBuffer = *m_pRenderer->getBackBuffer();

		backBuffer.prepareSceneDepth();
		m_pShader->bindPipeline();
		const Point sceneSize = m_pRenderer->sceneBufferSize();
		gl.Viewport(0, 0, sceneSize.x, sceneSize.y);
		m_pShader->setConstantBufferVS(1, m_vsPerView.base());
		m_pShader->setConstantBufferVS(2, m_vsPerObject.base());
		m_pShader->setConstantBufferVS(3, m_vsPerMaterial.base());
		m_pShader->setConstantBufferPS(0, m_psPerFrame.base());
		m_pShader->setConstantBufferPS(1, m_psPerView.base());
		m_pShader->setConstantBufferPS(3, m_psPerMaterial.base());

		int64 currentVS = int64(m_standardVS->forward3dID);
		int64 currentPS = int64(m_standardPS->forward3dID);
		uint32 lineStart = 0;
		uint32 lineBase = 0;
		uint32 drawNumber = 0;

		for (const Renderer3DCommand& command : commands.getCommands())
		{
			const uint32 type = static_cast<uint32>(command.type);
			const uint32 index = command.index;
			switch (command.type)
			{
			case Kind::Line3DSegment:
			{
				const GL4Line3DRing::UploadInfo upload = m_lineRing.upload(m_lineBatch.batch(index));
				lineStart = upload.startIndexLocation;
				lineBase = upload.baseVertexLocation;
				break;
			}
			case Kind::DrawMesh:
			{
				const Renderer3DDrawMesh& draw = commands.getDrawMesh(index);
				m_psPerMaterial.get() = commands.getMaterial(drawNumber);
				uploadDirtyBuffers();
				gl.DrawElementsBaseVertex(
					GL_TRIANGLES, int32(draw.indexCount), GL_UNSIGNED_INT, IndexByteOffset(draw.startIndex), 0);
				drawNumber += draw.instanceCount;
				break;
			}
			case Kind::DrawLine3D:
			{
				const uint32 count = commands.getLineDraw(index);
				m_lineRing.setBuffers();
				m_pShader->setVS(m_standardVS->line3dID);
				m_pShader->setPS(m_standardPS->line3dID);
				uploadDirtyBuffers();
				gl.DrawElementsBaseVertex(
					GL_LINES, int32(count), GL_UNSIGNED_INT, IndexByteOffset(lineStart), int32(lineBase));
				lineStart += count;
				if (currentVS != Renderer3DCommandRecorder::None)
				{
					m_pShader->setVS(uint64(currentVS));
				}
				if (currentPS != Renderer3DCommandRecorder::None)
				{
					m_pShader->setPS(uint64(currentPS));
				}
				break;
			}
			case Kind::BlendState:
				blend.apply(commands.getBlendState(index));
				break;
			case Kind::RasterizerState:
				rasterizer.apply(commands.getRasterizerState(index));
				break;
			case Kind::DepthStencilState:
				depthStencil.apply(commands.getDepthStencilState(index));
				break;
			case Kind::ScissorRect:
				detail::ApplyScissor(commands.getScissorRect(index));
				break;
			case Kind::Viewport:
				detail::ApplyViewport(commands.getViewport(index), sceneSize);
				break;
			case Kind::RenderTarget:
				detail::BindRenderTarget(backBuffer, *m_pTexture, commands.getRenderTarget(index));
				break;
			case Kind::InputLayout:
				// Each vertex array carries its own layout.
				break;
			case Kind::VertexShader:
				currentVS = commands.getVS(index);
				if (currentVS != Renderer3DCommandRecorder::None)
				{
					m_pShader->setVS(uint64(currentVS));
				}
				break;
			case Kind::PixelShader:
				currentPS = commands.getPS(index);
				if (currentPS != Renderer3DCommandRecorder::None)
				{
					m_pShader->setPS(uint64(currentPS));
				}
				break;
			case Kind::CameraTransform:
				m_vsPerView->worldToProjected = CameraBlock(commands.getCameraTransform(index));
				break;
			case Kind::EyePosition:
				m_psPerView->eyePosition = ToFloat4(commands.getEyePosition(index));
				break;
			case Kind::LocalTransform:
				m_vsPerObject->localToWorld = commands.getLocalTransform(index).transposed();
				break;
			case Kind::UVTransform:
				m_vsPerMaterial->uvTransform = commands.getUVTransform(index);
				break;
			case Kind::ConstantBuffer:
			{
				const Renderer3DConstantBufferCommand& cb = commands.getConstantBuffer(index);
				detail::BindConstantBuffer(
					IsPixel(cb.stage), cb.slot, cb.buffer.get(), commands.getConstantData(cb.offset), cb.count);
				break;
			}
			case Kind::Mesh:
				if (const int64 id = commands.getMesh(index); id != Renderer3DCommandRecorder::None)
				{
					m_pMesh->bindMeshToContext(uint64(id));
				}
				break;
			case Kind::GlobalAmbientColor:
				m_psPerFrame->globalAmbientColor = ToFloat4(commands.getGlobalAmbientColor(index));
				break;
			case Kind::SunDirection:
				m_psPerFrame->sunDirection = ToFloat4(commands.getSunDirection(index));
				break;
			case Kind::SunColor:
				m_psPerFrame->sunColor = ToFloat4(commands.getSunColor(index));
				break;
			default:
				detail::ExecuteSlotCommand(commands, type, index, SlotCommandTypes, samplers, *m_pTexture);
				// Type 0 and types past 53 carry nothing to execute.
				break;
			}
		}

		// The dynamic textures this flush sampled are busy until the device passes this point.
		m_pTexture->fenceDraws();
		// Bindings made outside the executors then cannot change a stage unit behind the unit cache.
		detail::GL4TextureUnits::selectScratch();
		gl.BindVertexArray(0);
		detail::ReportOpenGLErrors();
	}
}
