// The OpenGL shader component's programs, made and bound on the engine thread with the context current. A shader
// from a file or a text becomes a separable program of one stage; the engine's own program files compile on their
// first use, since a program draws with few of them. The renderers' executors put one program of each stage into
// the single pipeline; an unknown or released ID binds the null program, program 0.
#include "engine/render/gl4/CShader_GL4.hpp"
#include <GL/glew.h>
#include <cstring>
#include "engine/core/Error.hpp"
#include "engine/core/component/EngineComponents.hpp"
#include "engine/fs/FileSystem.hpp"
#include "engine/fs/TextReader.hpp"
#include "engine/render/shader/EngineShaderSet.hpp"
#include "engine/render/2d/IVelkorRenderer2D.hpp"
#include "engine/render/shader/ShaderSource.hpp"
#include "engine/render/gl4/ConstantBufferDetail_GL4.hpp"
#include "engine/render/gl/GLFunctions.hpp"

namespace vlk
{
	namespace
	{
		// A file that cannot be opened gives none, which both FromFile methods turn into ID 0
		// without building a program.
		[[nodiscard]] Optional<String> ReadSource(const StringView path)
		{
			TextReader reader{ path };
			if (!reader.isOpen())
			{
				return none;
			}
			return reader.readAll();
		}

		// A handle is appended whether or not its shader loaded, so positions follow the engine's
		// program table exactly. getEngineVS and getEnginePS index these lists by that position,
		// and a failed entry is left for AllLoaded to find.
		template <class Handle>
		[[nodiscard]] Array<Handle> LoadEngineShaders(const ShaderStage stage)
		{
			Array<Handle> shaders;
			for (const EngineShaderProgram& program : detail::EngineShaderProgramsOf(EngineShaderOwner::Shader, stage))
			{
				const GLSL glsl{ detail::EngineShaderPath(EngineShaderLanguage::GLSL, program.name, stage),
					detail::EngineShaderBindings(program) };
				shaders.push_back(Handle{ glsl });
			}
			return shaders;
		}

		/// The engine's own programs, of which a program draws with a few: they compile on their first use.
		[[nodiscard]] bool IsEngineProgramFile(const StringView path)
		{
			// The folder is resolved once, on the first call. The test compares text only, so the
			// same file under another spelling of its path counts as a user shader and compiles at
			// once.
			static const String folder = Resource(U"engine/shader/glsl/");
			return path.starts_with(folder);
		}

		template <class Handle>
		[[nodiscard]] bool AllLoaded(const Array<Handle>& shaders) noexcept
		{
			for (const Handle& shader : shaders)
			{
				// ID 0 is what create() answers on failure, so one such handle means the list is
				// incomplete. An empty list passes.
				if (shader.id() == 0)
				{
					return false;
				}
			}
			return true;
		}
	}

	CShader_GL4::CShader_GL4() = default;

	CShader_GL4::~CShader_GL4()
	{
		// The name is still 0 when init() never ran or threw before making the pipeline.
		if (m_pipeline)
		{
			detail::GL().DeleteProgramPipelines(1, &m_pipeline);
			m_pipeline = 0;
		}
		// The handles name entries of the two pools, so they are dropped while those pools still
		// exist.
		m_enginePSs.clear();
		m_engineVSs.clear();
		m_vertexShaders.destroy();
		m_pixelShaders.destroy();
	}

	void CShader_GL4::init()
	{
		// The null programs go in before any other shader, because find() falls back to entry 0 of
		// each pool.
		m_vertexShaders.insertNullObject(std::make_unique<GL4ShaderProgram>());
		m_pixelShaders.insertNullObject(std::make_unique<GL4ShaderProgram>());
		m_nullVS = VertexShader{};
		m_nullPS = PixelShader{};

		m_engineVSs = LoadEngineShaders<VertexShader>(ShaderStage::Vertex);
		// A missing engine shader stops the start here with an error, instead of showing later as
		// draws with the null program.
		if (!AllLoaded(m_engineVSs))
		{
			throw EngineError{ U"CShader_GL4::m_engineVSs initialization failed" };
		}

		m_enginePSs = LoadEngineShaders<PixelShader>(ShaderStage::Pixel);
		if (!AllLoaded(m_enginePSs))
		{
			throw EngineError{ U"CShader_GL4::m_enginePSs initialization failed" };
		}

		// The name starts at 0 and a failed call leaves it so, which makes the zero test below a
		// valid failure check.
		detail::GL().GenProgramPipelines(1, &m_pipeline);
		if (m_pipeline == 0)
		{
			throw EngineError{ U"glGenProgramPipelines() failed" };
		}
	}

	const GL4ShaderProgram* CShader_GL4::find(const AssetPool<GL4ShaderProgram>& pool, const uint64 id) const
	{
		// Callers still test the result for null, since entry 0 is there only once init() has
		// inserted it.
		if (const GL4ShaderProgram* program = pool.get(id))
		{
			return program;
		}
		return pool.get(0);
	}

	uint64 CShader_GL4::create(AssetPool<GL4ShaderProgram>& pool, const ShaderStage stage, const StringView source,
		const Array<ConstantBufferBinding>& bindings, const bool deferred)
	{
		// A program that fails its check is destroyed with the unique_ptr and takes no place in
		// the pool. With deferred set the check comes before the compile, so a non-zero ID says
		// nothing yet about whether the GLSL is valid.
		auto program = std::make_unique<GL4ShaderProgram>(stage, source, bindings, deferred);
		if (!program->isInitialized())
		{
			return 0;
		}
		return pool.add(std::move(program));
	}

	VertexShaderID CShader_GL4::createVSFromFile(
		const StringView path, const StringView entryPoint, const Array<ConstantBufferBinding>& bindings)
	{
		const Optional<String> source = ReadSource(path);
		// The text of an engine program is read now and only its compile waits, so a missing file
		// still gives ID 0 here. A user's file compiles at once, and its errors reach the caller
		// as ID 0.
		if (source && IsEngineProgramFile(path))
		{
			return create(m_vertexShaders, ShaderStage::Vertex, *source, bindings, true);
		}
		return (source ? createVSFromSource(*source, entryPoint, bindings) : 0);
	}

	// The entry point is ignored because a GLSL stage starts at main.
	VertexShaderID CShader_GL4::createVSFromSource(
		const StringView source, StringView, const Array<ConstantBufferBinding>& bindings)
	{
		return create(m_vertexShaders, ShaderStage::Vertex, source, bindings, false);
	}

	PixelShaderID CShader_GL4::createPSFromFile(
		const StringView path, const StringView entryPoint, const Array<ConstantBufferBinding>& bindings)
	{
		const Optional<String> source = ReadSource(path);
		// The same split as in createVSFromFile: engine files are deferred, user files compile
		// before the call returns.
		if (source && IsEngineProgramFile(path))
		{
			return create(m_pixelShaders, ShaderStage::Pixel, *source, bindings, true);
		}
		return (source ? createPSFromSource(*source, entryPoint, bindings) : 0);
	}

	PixelShaderID CShader_GL4::createPSFromSource(
		const StringView source, StringView, const Array<ConstantBufferBinding>& bindings)
	{
		return create(m_pixelShaders, ShaderStage::Pixel, source, bindings, false);
	}

	void CShader_GL4::releaseVS(const VertexShaderID id)
	{
		m_vertexShaders.erase(id);
	}

	void CShader_GL4::releasePS(const PixelShaderID id)
	{
		m_pixelShaders.erase(id);
	}

	void CShader_GL4::setVS(const VertexShaderID id)
	{
		const GL4ShaderProgram* program = find(m_vertexShaders, id);
		// This replaces the vertex stage alone; the pipeline keeps whatever pixel program it had.
		// Program 0 empties the stage.
		detail::GL().UseProgramStages(m_pipeline, GL_VERTEX_SHADER_BIT, (program ? program->program() : 0));
	}

	void CShader_GL4::setPS(const PixelShaderID id)
	{
		const GL4ShaderProgram* program = find(m_pixelShaders, id);
		detail::GL().UseProgramStages(m_pipeline, GL_FRAGMENT_SHADER_BIT, (program ? program->program() : 0));
	}

	uint32 CShader_GL4::getProgramVS(const VertexShaderID id) const
	{
		// The lookup is the one setVS uses, so a query and a bind of the same ID agree on the
		// program, fallback included.
		const GL4ShaderProgram* program = find(m_vertexShaders, id);
		return (program ? program->program() : 0);
	}

	uint32 CShader_GL4::getProgramPS(const PixelShaderID id) const
	{
		const GL4ShaderProgram* program = find(m_pixelShaders, id);
		return (program ? program->program() : 0);
	}

	const ByteBuffer& CShader_GL4::getBytecodeVS(const VertexShaderID id) const
	{
		const GL4ShaderProgram* program = find(m_vertexShaders, id);
		// The result is a reference, so the fallback must outlive the call, as a static does.
		static const ByteBuffer Empty;
		return (program ? program->bytecode() : Empty);
	}

	const ByteBuffer& CShader_GL4::getBytecodePS(const PixelShaderID id) const
	{
		const GL4ShaderProgram* program = find(m_pixelShaders, id);
		static const ByteBuffer Empty;
		return (program ? program->bytecode() : Empty);
	}

	void CShader_GL4::bindUniformBuffer(const uint32 bindingPoint, const ConstantBufferBase& cb)
	{
		// A detail of another back end (an executable built for another renderer) has no buffer to bind.
		if (auto* buffer = dynamic_cast<ConstantBufferDetail_GL4*>(cb._detail().get()))
		{
			// getBuffer() makes the buffer on first need, so a constant buffer that was never
			// uploaded can still be bound.
			detail::GL().BindBufferBase(GL_UNIFORM_BUFFER, bindingPoint, buffer->getBuffer());
		}
	}

	void CShader_GL4::setConstantBufferVS(const uint32 slot, const ConstantBufferBase& cb)
	{
		bindUniformBuffer(slot, cb);
	}

	void CShader_GL4::setConstantBufferPS(const uint32 slot, const ConstantBufferBase& cb)
	{
		// OpenGL has one set of uniform binding points for all stages, so pixel slots are shifted
		// past the vertex ones: pixel slot 1 is point 13, while vertex slot 1 is point 1. Vertex
		// slots must stay below 12, or they would replace pixel blocks.
		bindUniformBuffer((slot + 12), cb);
	}

	const VertexShader& CShader_GL4::getEngineVS(const uint32 index) const
	{
		// An index past the list gives a member rather than a temporary, so the returned reference
		// stays valid.
		return ((index < m_engineVSs.size()) ? m_engineVSs[index] : m_nullVS);
	}

	const PixelShader& CShader_GL4::getEnginePS(const uint32 index) const
	{
		return ((index < m_enginePSs.size()) ? m_enginePSs[index] : m_nullPS);
	}

	void CShader_GL4::setQuadWarpCB(const void* vsConstants, const void* psConstants)
	{
		// Both pointers must lead to a complete block, as the full struct size is copied. The
		// caller's memory is not needed after the call.
		std::memcpy(&m_vsQuadWarp.get(), vsConstants, sizeof(VSQuadWarp));
		std::memcpy(&m_psQuadWarp.get(), psConstants, sizeof(PSQuadWarp));
		// The blocks go to slot 1 of each stage through the 2D renderer, not through
		// bindUniformBuffer. Without a renderer the values are only stored.
		if (IVelkorRenderer2D* renderer2D = detail::EngineComponent<IVelkorRenderer2D>())
		{
			// The blocks are whole rows of Float4: 3 for the vertex block, 4 for the pixel block.
			renderer2D->setConstantBuffer(ShaderStage::Vertex, 1, m_vsQuadWarp.base()._detail(),
				reinterpret_cast<const Float4*>(&m_vsQuadWarp.read()), (sizeof(VSQuadWarp) / sizeof(Float4)));
			renderer2D->setConstantBuffer(ShaderStage::Pixel, 1, m_psQuadWarp.base()._detail(),
				reinterpret_cast<const Float4*>(&m_psQuadWarp.read()), (sizeof(PSQuadWarp) / sizeof(Float4)));
		}
	}

	void CShader_GL4::bindPipeline()
	{
		// A program set with glUseProgram takes precedence over a bound pipeline, so it must be
		// cleared or the pipeline would have no effect on draws.
		detail::GL().UseProgram(0);
		detail::GL().BindProgramPipeline(m_pipeline);
	}
}
