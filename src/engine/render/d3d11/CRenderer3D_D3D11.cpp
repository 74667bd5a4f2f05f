// The Direct3D 11 3D renderer's device work: `init` loads forward3d and line3d and makes the mesh and line input
// layouts; `executeCommands`, which the renderer's flush runs before the 2D one, turns the recorded frame into binds
// and draws in the scene buffer or the selected render texture. The six constant buffers are uploaded at a draw, and
// only those changed since the last; every bind goes through the device holder's bind cache.
#include "engine/render/d3d11/CRenderer3D_D3D11.hpp"
#include <strings.h>
#include <algorithm>
#include "engine/core/Error.hpp"
#include "engine/core/component/EngineComponents.hpp"
#include "engine/core/log/EngineLogFormat.hpp"
#include "engine/render/3d/IVelkorMesh.hpp"
#include "engine/render/IVelkorRenderer.hpp"
#include "engine/render/d3d11/CMesh_D3D11.hpp"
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
#include "engine/text/Fmt.hpp"
#include "engine/text/TextCodec.hpp"

using namespace vlk::d3d11layer;

namespace vlk
{
	namespace
	{
		using Kind = Renderer3DCommandKind;

		constexpr detail::D3D11SlotCommandTypes SlotCommandTypes{
			.vsSampler0 = uint32(Kind::VSSamplerState0),
			.psSampler0 = uint32(Kind::PSSamplerState0),
			.samplersEnd = uint32(Kind::ScissorRect),
			.vsTexture0 = uint32(Kind::VSTexture0),
			.psTexture0 = uint32(Kind::PSTexture0),
			.texturesEnd = (uint32(Kind::PSTexture7) + 1),
		};

		template <class Handle>
		[[nodiscard]] Handle LoadStandardShader(const StringView name, const ShaderStage stage)
		{
			return Handle{ HLSL{ detail::EngineShaderPath(EngineShaderLanguage::HLSL, name, stage) } };
		}

		/// The mesh vertex as the forward3d vertex shader reads it (the position's w arrives as 1).
		constexpr D3D11_INPUT_ELEMENT_DESC MeshElements[] = {
			{ "POSITION", 0, DXGI_FORMAT_R32G32B32_FLOAT, 0, D3D11_APPEND_ALIGNED_ELEMENT, D3D11_INPUT_PER_VERTEX_DATA,
				0 },
			{ "NORMAL", 0, DXGI_FORMAT_R32G32B32_FLOAT, 0, D3D11_APPEND_ALIGNED_ELEMENT, D3D11_INPUT_PER_VERTEX_DATA, 0 },
			{ "TEXCOORD", 0, DXGI_FORMAT_R32G32_FLOAT, 0, D3D11_APPEND_ALIGNED_ELEMENT, D3D11_INPUT_PER_VERTEX_DATA, 0 },
		};

		/// The line vertex as the line3d vertex shader reads it.
		constexpr D3D11_INPUT_ELEMENT_DESC LineElements[] = {
			{ "POSITION", 0, DXGI_FORMAT_R32G32B32A32_FLOAT, 0, D3D11_APPEND_ALIGNED_ELEMENT,
				D3D11_INPUT_PER_VERTEX_DATA, 0 },
			{ "COLOR", 0, DXGI_FORMAT_R32G32B32A32_FLOAT, 0, D3D11_APPEND_ALIGNED_ELEMENT, D3D11_INPUT_PER_VERTEX_DATA,
				0 },
		};

		[[nodiscard]] constexpr Float4 ToFloat4(const Float3& v) noexcept
		{
			return Float4{ v.x, v.y, v.z, 0.0f };
		}
	}

	struct CRenderer3D_D3D11::StandardShaders
	{
		VertexShader forward3dVS{ detail::AssetIDTag{}, 0 };
		VertexShader line3dVS{ detail::AssetIDTag{}, 0 };
		PixelShader forward3dPS{ detail::AssetIDTag{}, 0 };
		PixelShader line3dPS{ detail::AssetIDTag{}, 0 };
	};

	CRenderer3D_D3D11::CRenderer3D_D3D11()
		: CRenderer3DBase{ Renderer3DCommandRecorder::Order::Direct3D11 }
	{
		// The buffers start with their types' initial contents and dirty, so the first draw uploads all six.
	}

	CRenderer3D_D3D11::~CRenderer3D_D3D11() = default;

	void CRenderer3D_D3D11::init()
	{
		m_pRenderer = dynamic_cast<CRenderer_D3D11*>(detail::EngineComponent<IVelkorRenderer>());
		m_pShader = dynamic_cast<CShader_D3D11*>(detail::EngineComponent<IVelkorShader>());
		m_pTexture = (m_pRenderer ? m_pRenderer->getTexture() : nullptr);
		m_pMesh = dynamic_cast<CMesh_D3D11*>(detail::EngineComponent<IVelkorMesh>());
		if ((!m_pRenderer) || (!m_pShader) || (!m_pTexture) || (!m_pMesh) || (!m_pRenderer->getDevice()))
		{
			throw EngineError{
				U"CRenderer3D_D3D11::init(): the Direct3D 11 renderer, shader, texture and mesh components are required"
			};
		}

		m_standard = std::make_unique<StandardShaders>();
		StandardShaders& s = *m_standard;
		WriteEngineLog(LogSeverity::Info, U"📦 Loading vertex shaders for CRenderer3D_D3D11:");
		s.forward3dVS = LoadStandardShader<VertexShader>(U"forward3d", ShaderStage::Vertex);
		s.line3dVS = LoadStandardShader<VertexShader>(U"line3d", ShaderStage::Vertex);
		if ((s.forward3dVS.id() == 0) || (s.line3dVS.id() == 0))
		{
			throw EngineError{ U"CRenderer3D_D3D11::m_standardVS initialization failed" };
		}

		WriteEngineLog(LogSeverity::Info, U"📦 Loading pixel shaders for CRenderer3D_D3D11:");
		s.forward3dPS = LoadStandardShader<PixelShader>(U"forward3d", ShaderStage::Pixel);
		s.line3dPS = LoadStandardShader<PixelShader>(U"line3d", ShaderStage::Pixel);
		if ((s.forward3dPS.id() == 0) || (s.line3dPS.id() == 0))
		{
			throw EngineError{ U"CRenderer3D_D3D11::m_standardPS initialization failed" };
		}
		setStandardShaders({ .forward3dVS = int64(s.forward3dVS.id()), .forward3dPS = int64(s.forward3dPS.id()) });

		ID3D11Device* device = m_pRenderer->getDevice();
		const ByteBuffer& meshBytecode = m_pShader->getBytecodeVS(s.forward3dVS.id());
		const ByteBuffer& lineBytecode = m_pShader->getBytecodeVS(s.line3dVS.id());
		if (FAILED(device->CreateInputLayout(MeshElements, UINT(std::size(MeshElements)), meshBytecode.data(),
				meshBytecode.size(), m_inputLayoutMesh.ReleaseAndGetAddressOf())) ||
			FAILED(device->CreateInputLayout(LineElements, UINT(std::size(LineElements)), lineBytecode.data(),
				lineBytecode.size(), m_inputLayoutLine.ReleaseAndGetAddressOf())))
		{
			throw EngineError{ U"ID3D11Device::CreateInputLayout() failed" };
		}

		if (!m_gpuLineBatch.init(device, m_pRenderer->getContext()))
		{
			throw EngineError{ U"D3D11Line3DBatch::init() failed" };
		}
	}

	CRenderer3D_D3D11::LineRoom CRenderer3D_D3D11::requestLineRoom(const uint32 vertexCount, const uint32 indexCount)
	{
		const LineBatch3D::BufferPointer buffer = m_lineBatch.requestBuffer(vertexCount, indexCount);
		return LineRoom{ buffer.vertices, buffer.indices, buffer.indexOffset };
	}

	void CRenderer3D_D3D11::endLineBatch()
	{
		m_lineBatch.reset();
	}

	void CRenderer3D_D3D11::uploadDirtyBuffers()
	{
		m_vsPerView.update();
		m_vsPerObject.update();
		m_vsPerMaterial.update();
		m_psPerFrame.update();
		m_psPerView.update();
		m_psPerMaterial.update();
	}

	// Whether a vertex shader can read the mesh input layout: every input it reads must be one that forward3d reads,
	// at the same register, compared through the compiler's reflection. The answer is kept per shader, so a mismatch
	// makes one fail line and the executor skips that shader's mesh draws; without the compiler every shader passes.
	bool CRenderer3D_D3D11::meshInputsMatch(const int64 vertexShader)
	{
		const int64 standard = int64(m_standard->forward3dVS.id());
		if (vertexShader == standard || vertexShader == Renderer3DCommandRecorder::None)
		{
			return true;
		}
		if (const auto found = m_meshInputsMatch.find(uint64(vertexShader)); found != m_meshInputsMatch.end())
		{
			return found->second;
		}
		// The mesh layout was made for forward3d's signature: a shader whose inputs sit at other registers, or that
		// reads one the layout lacks, would get the wrong attributes (Direct3D's debug layer calls it a linkage error).
		const Optional<Array<D3D11VertexInput>> fed = m_pShader->vertexInputs(VertexShaderID(standard));
		const Optional<Array<D3D11VertexInput>> read = m_pShader->vertexInputs(VertexShaderID(vertexShader));
		bool matches = true;
		if (fed && read)
		{
			for (const D3D11VertexInput& input : *read)
			{
				matches = matches && std::any_of(fed->begin(), fed->end(), [&](const D3D11VertexInput& given) {
					return given.inputRegister == input.inputRegister && given.semanticIndex == input.semanticIndex
						&& strcasecmp(given.semantic.c_str(), input.semantic.c_str()) == 0;
				});
			}
		}
		if (!matches)
		{
			const auto list = [](const Array<D3D11VertexInput>& inputs) {
				std::string text;
				for (const D3D11VertexInput& input : inputs)
				{
					text += (text.empty() ? "" : ", ") + input.semantic
						+ (input.semanticIndex != 0 ? std::to_string(input.semanticIndex) : std::string{});
				}
				return TextCodec::DecodeUTF8(text.empty() ? std::string{ "nothing" } : text);
			};
			const D3D11VertexShader* shader = m_pShader->findVS(VertexShaderID(vertexShader));
			const String name = ((shader && !shader->name().isEmpty()) ? shader->name() : Fmt(U"#{}", vertexShader));
			WriteEngineLog(LogSeverity::Fail,
				U"❌ CRenderer3D_D3D11: the vertex shader `{}` reads {} where the mesh layout feeds {}; its meshes are "
				U"not drawn",
				name, list(*read), list(*fed));
		}
		m_meshInputsMatch.emplace(uint64(vertexShader), matches);
		return matches;
	}

	// One walk over the frame's commands, in recorded order. Sampler and texture commands go through the shared slot
	// executor and states to their caches, which drop repeats. A line draw borrows the line shaders and the line
	// topology and puts back the shaders the commands set, so that the mesh draws after it need no command of their
	// own. A mesh draw is clamped to the bound mesh's indices and skipped while the vertex shader cannot read the mesh
	// layout.
	void CRenderer3D_D3D11::executeCommands(const Renderer3DCommandRecorder& commands)
	{
		if (!(m_standard && m_inputLayoutMesh && m_pRenderer && m_pRenderer->getBackBuffer()))
		{
			return;
		}
		ID3D11DeviceContext& context = *m_pRenderer->getContext();
		D3D11BlendState& blend = *m_pRenderer->getBlendState();
		D3D11RasterizerState& rasterizer = *m_pRenderer->getRasterizerState();
		D3D11DepthStencilState& depthStencil = *m_pRenderer->getDepthStencilState();
		D3D11SamplerState& samplers = *m_pRenderer->getSamplerState();
		D3D11BackBuffer& backBuffer = *m_pRenderer->getBackBuffer();
		D3D11BindCache& bindings = m_pRenderer->getDeviceHolder()->bindings();
		const auto bindTexture = [&](const bool vertexStage, const uint32 slot, const int64 id) {
			detail::BindStageTexture(bindings, *m_pTexture, vertexStage, slot, id);
		};

		m_pShader->setConstantBufferVS(1, m_vsPerView.base());
		m_pShader->setConstantBufferVS(2, m_vsPerObject.base());
		m_pShader->setConstantBufferVS(3, m_vsPerMaterial.base());
		m_pShader->setConstantBufferPS(0, m_psPerFrame.base());
		m_pShader->setConstantBufferPS(1, m_psPerView.base());
		m_pShader->setConstantBufferPS(3, m_psPerMaterial.base());
		const Point sceneSize = m_pRenderer->sceneBufferSize();
		detail::SetViewport(bindings, Rect{ 0, 0, sceneSize.x, sceneSize.y });

		const int64 line3dVS = int64(m_standard->line3dVS.id());
		const int64 line3dPS = int64(m_standard->line3dPS.id());
		int64 currentVS = int64(m_standard->forward3dVS.id());
		int64 currentPS = int64(m_standard->forward3dPS.id());
		bool meshInputs = true;
		uint32 lineStart = 0;
		uint32 lineBase = 0;
		uint32 drawNumber = 0;
		uint32 meshIndexCount = 0;

		for (const Renderer3DCommand& command : commands.getCommands())
		{
			const uint32 type = static_cast<uint32>(command.type);
			const uint32 index = command.index;
			if (detail::ExecuteSlotCommand(commands, type, index, SlotCommandTypes, samplers, bindTexture))
			{
				continue;
			}
			switch (command.type)
			{
			case Kind::Line3DSegment:
			{
				const D3D11Line3DBatch::UploadInfo upload = m_gpuLineBatch.upload(m_lineBatch.batch(index));
				lineStart = upload.startIndexLocation;
				lineBase = upload.baseVertexLocation;
				break;
			}
			case Kind::DrawMesh:
			{
				const Renderer3DDrawMesh& draw = commands.getDrawMesh(index);
				m_psPerMaterial.get() = commands.getMaterial(drawNumber);
				uploadDirtyBuffers();
				// Never past the bound mesh's indices (the null mesh's, for one the pool lost): Direct3D reads zeros
				// there, which the layer does not promise.
				const uint32 available = ((draw.startIndex < meshIndexCount) ? (meshIndexCount - draw.startIndex) : 0);
				if (const uint32 count = std::min(draw.indexCount, available); count > 0 && meshInputs)
				{
					context.DrawIndexed(count, draw.startIndex, 0);
				}
				drawNumber += draw.instanceCount;
				break;
			}
			case Kind::DrawLine3D:
			{
				const uint32 count = commands.getLineDraw(index);
				m_gpuLineBatch.setBuffers(bindings);
				m_pShader->setVS(VertexShaderID(line3dVS));
				m_pShader->setPS(PixelShaderID(line3dPS));
				bindings.setTopology(D3D11_PRIMITIVE_TOPOLOGY_LINELIST);
				uploadDirtyBuffers();
				context.DrawIndexed(count, lineStart, INT(lineBase));
				bindings.setTopology(D3D11_PRIMITIVE_TOPOLOGY_TRIANGLELIST);
				lineStart += count;
				if (currentVS != Renderer3DCommandRecorder::None)
				{
					m_pShader->setVS(VertexShaderID(currentVS));
				}
				if (currentPS != Renderer3DCommandRecorder::None)
				{
					m_pShader->setPS(PixelShaderID(currentPS));
				}
				break;
			}
			case Kind::BlendState:
				blend.set(commands.getBlendState(index));
				break;
			case Kind::RasterizerState:
				rasterizer.set(commands.getRasterizerState(index));
				break;
			case Kind::DepthStencilState:
				depthStencil.set(commands.getDepthStencilState(index));
				break;
			case Kind::ScissorRect:
				rasterizer.setScissorRect(commands.getScissorRect(index));
				break;
			case Kind::Viewport:
			{
				const Optional<Rect>& viewport = commands.getViewport(index);
				detail::SetViewport(bindings, (viewport ? *viewport : Rect{ 0, 0, sceneSize.x, sceneSize.y }));
				break;
			}
			case Kind::RenderTarget:
				detail::BindRenderTarget(backBuffer, *m_pTexture, commands.getRenderTarget(index));
				break;
			case Kind::InputLayout:
				bindings.setInputLayout((commands.getInputLayout(index) == InputLayout3D::Mesh)
						? m_inputLayoutMesh.Get()
						: m_inputLayoutLine.Get());
				break;
			case Kind::VertexShader:
				currentVS = commands.getVS(index);
				if (currentVS != Renderer3DCommandRecorder::None)
				{
					m_pShader->setVS(VertexShaderID(currentVS));
					meshInputs = meshInputsMatch(currentVS);
				}
				break;
			case Kind::PixelShader:
				currentPS = commands.getPS(index);
				if (currentPS != Renderer3DCommandRecorder::None)
				{
					m_pShader->setPS(PixelShaderID(currentPS));
				}
				break;
			case Kind::CameraTransform:
				m_vsPerView->worldToProjected = commands.getCameraTransform(index);
				break;
			case Kind::EyePosition:
				m_psPerView->eyePosition = ToFloat4(commands.getEyePosition(index));
				break;
			case Kind::LocalTransform:
				m_vsPerObject->localToWorld = commands.getLocalTransform(index);
				break;
			case Kind::UVTransform:
				m_vsPerMaterial->uvTransform = commands.getUVTransform(index);
				break;
			case Kind::ConstantBuffer:
			{
				const Renderer3DConstantBufferCommand& cb = commands.getConstantBuffer(index);
				detail::BindConstantBuffer(bindings, uint32(cb.stage), cb.slot, cb.buffer.get(),
					commands.getConstantData(cb.offset), cb.count);
				break;
			}
			case Kind::Mesh:
				if (const int64 id = commands.getMesh(index); id != Renderer3DCommandRecorder::None)
				{
					meshIndexCount = m_pMesh->bindMesh(MeshID(id));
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
				// Type 0 and types past 53 carry nothing to execute.
				break;
			}
		}
	}
}
