#include "engine/render/gl4/CRenderer3D_GL4.hpp"
#include <GL/glew.h>
#include <cstdint>
#include "engine/core/engine/EngineLog.hpp"
#include "engine/core/Error.hpp"
#include "engine/core/engine/VelkorEngine.hpp"
#include "engine/fs/FileSystem.hpp"
#include "engine/render/3d/MeshMaterial.hpp"
#include "engine/render/shader/ShaderSource.hpp"
#include "engine/render/texture/TextureRegion.hpp"
#include "engine/render/gl4/CMesh_GL4.hpp"
#include "engine/render/gl4/CRenderer_GL4.hpp"
#include "engine/render/gl4/CShader_GL4.hpp"
#include "engine/render/gl4/CTexture_GL4.hpp"
#include "engine/render/gl4/GL4CommandBindings.hpp"
#include "engine/render/gl4/ConstantBufferDetail_GL4.hpp"
#include "engine/render/gl4/GL4BackBuffer.hpp"
#include "engine/render/gl4/GL4BlendState.hpp"
#include "engine/render/gl4/GL4DepthStencilState.hpp"
#include "engine/render/gl4/GL4Functions.hpp"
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

		/// Holds a shader with a nonzero ID (true) or lets the held one go.
		template <class Shader>
		[[nodiscard]] bool HoldCustom(Optional<Shader>& held, const Optional<Shader>& shader)
		{
			if (shader && (shader->id() != 0))
			{
				held = shader;
				return true;
			}
			held.reset();
			return false;
		}

		[[nodiscard]] const void* IndexByteOffset(const uint32 index) noexcept
		{
			return reinterpret_cast<const void*>(std::uintptr_t{ index } * sizeof(uint32));
		}
	}

	CRenderer3D_GL4::CRenderer3D_GL4()
	{
		// The blocks start with their types' initial contents and dirty, so the first draw uploads all six.
	}

	CRenderer3D_GL4::~CRenderer3D_GL4() = default;

	void CRenderer3D_GL4::init()
	{
		const VelkorEngine* engine = detail::g_engine.load(std::memory_order_acquire);
		m_pRenderer = dynamic_cast<CRenderer_GL4*>(engine->get<IVelkorRenderer>());
		m_pShader = dynamic_cast<CShader_GL4*>(engine->get<IVelkorShader>());
		m_pTexture = dynamic_cast<CTexture_GL4*>(engine->get<IVelkorTexture>());
		m_pMesh = dynamic_cast<CMesh_GL4*>(engine->get<IVelkorMesh>());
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
		if ((m_standardPS->forward3dID == 0) || (m_standardPS->line3dID == 0))
		{
			throw EngineError{ U"CRenderer3D_GL4::m_standardPS initialization failed" };
		}

		if (!m_lineRing.init())
		{
			throw EngineError{ U"GL4Line3DBatch::init() failed" };
		}
	}

	void CRenderer3D_GL4::beginMeshDraw(const Mesh& mesh, const Float4& uvTransform)
	{
		// A held custom shader was recorded when it was set.
		if (!m_currentCustomVS)
		{
			m_commandManager.setVS(m_standardVS ? int64(m_standardVS->forward3dID) : Renderer3DCommandRecorder::None);
		}
		if (!m_currentCustomPS)
		{
			m_commandManager.setPS(m_standardPS ? int64(m_standardPS->forward3dID) : Renderer3DCommandRecorder::None);
		}
		m_commandManager.setInputLayout(InputLayout3D::Mesh);
		m_commandManager.setMesh(mesh);
		m_commandManager.setUVTransform(uvTransform);
	}

	void CRenderer3D_GL4::addMesh(
		const uint32 startIndex, const uint32 indexCount, const Mesh& mesh, const MeshMaterial& material)
	{
		beginMeshDraw(mesh, Float4{ 1.0f, 1.0f, 0.0f, 0.0f });
		m_commandManager.pushDrawMesh(startIndex, indexCount, PSPerMaterial::FromMaterial(material), 1);
	}

	void CRenderer3D_GL4::addMeshWithRegion(const uint32 startIndex, const uint32 indexCount, const Mesh& mesh,
		const TextureRegion& region, const MeshMaterial& material)
	{
		const FloatRect& uv = region.uvRect;
		beginMeshDraw(mesh, Float4{ (uv.right - uv.left), (uv.bottom - uv.top), uv.left, uv.top });
		m_commandManager.setPSTexture(0, region.texture);
		m_commandManager.pushDrawMesh(startIndex, indexCount, PSPerMaterial::FromMaterial(material), 1);
	}

	void CRenderer3D_GL4::addMeshWithTexture(const uint32 startIndex, const uint32 indexCount, const Mesh& mesh,
		const Texture& texture, const MeshMaterial& material)
	{
		beginMeshDraw(mesh, Float4{ 1.0f, 1.0f, 0.0f, 0.0f });
		m_commandManager.setPSTexture(0, texture);
		m_commandManager.pushDrawMesh(startIndex, indexCount, PSPerMaterial::FromMaterial(material), 1);
	}

	void CRenderer3D_GL4::addLine3D(const Float3& begin, const Float3& end, const Float4 (&colors)[2])
	{
		const LineBatch3D::BufferPointer buffer = m_lineBatch.requestBuffer(2, 2);
		if (!buffer.vertices)
		{
			return;
		}
		buffer.vertices[0] = Line3DVertex{ Float4{ begin.x, begin.y, begin.z, 1.0f }, colors[0] };
		buffer.vertices[1] = Line3DVertex{ Float4{ end.x, end.y, end.z, 1.0f }, colors[1] };
		buffer.indices[0] = buffer.indexOffset;
		buffer.indices[1] = (buffer.indexOffset + 1);

		m_commandManager.resetMesh();
		m_commandManager.setInputLayout(InputLayout3D::Line);
		m_commandManager.addLineIndices(2);
	}

	BlendState CRenderer3D_GL4::getBlendState() const
	{
		return m_commandManager.getCurrentBlendState();
	}

	RasterizerState CRenderer3D_GL4::getRasterizerState() const
	{
		return m_commandManager.getCurrentRasterizerState();
	}

	DepthStencilState CRenderer3D_GL4::getDepthStencilState() const
	{
		return m_commandManager.getCurrentDepthStencilState();
	}

	SamplerState CRenderer3D_GL4::getSamplerState(const ShaderStage stage, const uint32 slot) const
	{
		if (SamplerSlotCount <= slot)
		{
			return SamplerState::RepeatAniso;
		}
		return (IsPixel(stage) ? m_commandManager.getCurrentPSSamplerState(slot)
							   : m_commandManager.getCurrentVSSamplerState(slot));
	}

	void CRenderer3D_GL4::setBlendState(const BlendState& state)
	{
		m_commandManager.setBlendState(state);
	}

	void CRenderer3D_GL4::setRasterizerState(const RasterizerState& state)
	{
		m_commandManager.setRasterizerState(state);
	}

	void CRenderer3D_GL4::setDepthStencilState(const DepthStencilState& state)
	{
		m_commandManager.setDepthStencilState(state);
	}

	void CRenderer3D_GL4::setSamplerState(const ShaderStage stage, const uint32 slot, const SamplerState& state)
	{
		if (SamplerSlotCount <= slot)
		{
			return;
		}
		if (IsPixel(stage))
		{
			m_commandManager.setPSSamplerState(slot, state);
		}
		else
		{
			m_commandManager.setVSSamplerState(slot, state);
		}
	}

	void CRenderer3D_GL4::setScissorRect(const Rect& rect)
	{
		m_commandManager.setScissorRect(rect);
	}

	Rect CRenderer3D_GL4::getScissorRect() const
	{
		return m_commandManager.getCurrentScissorRect();
	}

	void CRenderer3D_GL4::setViewport(const Optional<Rect>& viewport)
	{
		m_commandManager.setViewport(viewport);
	}

	Optional<Rect> CRenderer3D_GL4::getViewport() const
	{
		return m_commandManager.getCurrentViewport();
	}

	void CRenderer3D_GL4::setGlobalAmbientColor(const Float3& color)
	{
		m_commandManager.setGlobalAmbientColor(color);
	}

	Float3 CRenderer3D_GL4::getGlobalAmbientColor() const
	{
		return m_commandManager.getCurrentGlobalAmbientColor();
	}

	void CRenderer3D_GL4::setSunDirection(const Float3& direction)
	{
		m_commandManager.setSunDirection(direction);
	}

	Float3 CRenderer3D_GL4::getSunDirection() const
	{
		return m_commandManager.getCurrentSunDirection();
	}

	void CRenderer3D_GL4::setSunColor(const Float3& color)
	{
		m_commandManager.setSunColor(color);
	}

	Float3 CRenderer3D_GL4::getSunColor() const
	{
		return m_commandManager.getCurrentSunColor();
	}

	Optional<VertexShader> CRenderer3D_GL4::getCustomVS() const
	{
		return m_currentCustomVS;
	}

	Optional<PixelShader> CRenderer3D_GL4::getCustomPS() const
	{
		return m_currentCustomPS;
	}

	void CRenderer3D_GL4::setCustomVS(const Optional<VertexShader>& vs)
	{
		if (HoldCustom(m_currentCustomVS, vs))
		{
			m_commandManager.setCustomVS(*vs);
		}
	}

	void CRenderer3D_GL4::setCustomPS(const Optional<PixelShader>& ps)
	{
		if (HoldCustom(m_currentCustomPS, ps))
		{
			m_commandManager.setCustomPS(*ps);
		}
	}

	const Float4x4& CRenderer3D_GL4::getCameraTransform() const
	{
		return m_commandManager.getCurrentCameraTransform();
	}

	Float3 CRenderer3D_GL4::getEyePosition() const
	{
		return m_commandManager.getCurrentEyePosition();
	}

	void CRenderer3D_GL4::setCameraTransform(const Float4x4& worldToProjected, const Float3& eyePosition)
	{
		m_commandManager.setCameraTransform(worldToProjected);
		m_commandManager.setEyePosition(eyePosition);
	}

	const Float4x4& CRenderer3D_GL4::getLocalTransform() const
	{
		return m_commandManager.getCurrentLocalTransform();
	}

	void CRenderer3D_GL4::setLocalTransform(const Float4x4& localToWorld)
	{
		m_commandManager.setLocalTransform(localToWorld);
	}

	void CRenderer3D_GL4::setTexture(const ShaderStage stage, const uint32 slot, const Optional<Texture>& texture)
	{
		if (TextureSlotCount <= slot)
		{
			return;
		}
		const bool pixel = IsPixel(stage);
		if (texture)
		{
			(pixel ? m_commandManager.setPSTexture(slot, *texture) : m_commandManager.setVSTexture(slot, *texture));
		}
		else
		{
			(pixel ? m_commandManager.resetPSTexture(slot) : m_commandManager.resetVSTexture(slot));
		}
	}

	void CRenderer3D_GL4::setVSTexture(const uint32 slot, const Optional<Texture>& texture)
	{
		setTexture(ShaderStage::Vertex, slot, texture);
	}

	void CRenderer3D_GL4::setPSTexture(const uint32 slot, const Optional<Texture>& texture)
	{
		setTexture(ShaderStage::Pixel, slot, texture);
	}

	void CRenderer3D_GL4::setRenderTarget(const Optional<RenderTexture>& rt)
	{
		if (rt)
		{
			// A texture cannot be read while it is drawn into.
			const int64 id = static_cast<int64>(rt->id());
			bool unbound = false;
			for (uint32 slot = 0; slot < TextureSlotCount; ++slot)
			{
				if (m_commandManager.getCurrentPSTextures()[slot] == id)
				{
					m_commandManager.resetPSTexture(slot);
					unbound = true;
				}
			}
			for (uint32 slot = 0; slot < TextureSlotCount; ++slot)
			{
				if (m_commandManager.getCurrentVSTextures()[slot] == id)
				{
					m_commandManager.resetVSTexture(slot);
					unbound = true;
				}
			}
			if (unbound)
			{
				m_commandManager.flush();
			}
		}
		m_commandManager.setRenderTarget(rt);
	}

	Optional<RenderTexture> CRenderer3D_GL4::getRenderTarget() const
	{
		return m_commandManager.getCurrentRenderTarget();
	}

	void CRenderer3D_GL4::setConstantBuffer(const ShaderStage stage, const uint32 slot,
		const std::shared_ptr<IConstantBufferDetail>& buffer, const Float4* data, const uint32 count)
	{
		m_commandManager.setConstantBuffer(stage, slot, buffer, data, count);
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

	void CRenderer3D_GL4::flush()
	{
		// The next frame starts empty however the execution ends.
		struct FrameEnd
		{
			CRenderer3D_GL4& renderer;

			~FrameEnd()
			{
				renderer.m_lineBatch.reset();
				renderer.m_commandManager.reset();
				renderer.m_currentCustomVS.reset();
				renderer.m_currentCustomPS.reset();
			}
		} frameEnd{ *this };

		m_commandManager.flush();
		// Without a finished init there is nothing to draw with.
		if (m_commandManager.hasDraw() && m_standardVS && m_standardPS && m_pRenderer && m_pShader && m_pTexture &&
			m_pMesh)
		{
			executeCommands();
		}
	}

	void CRenderer3D_GL4::executeCommands()
	{
		auto& gl = detail::GL();
		const Renderer3DCommandRecorder& commands = m_commandManager;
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

		// Bindings made outside the executors then cannot change a stage unit behind the unit cache.
		detail::GL4TextureUnits::selectScratch();
		gl.BindVertexArray(0);
		detail::ReportOpenGLErrors();
	}
}
