// The Direct3D 11 shader component's work: a shader file that starts with "DXBC" is taken as bytecode, any other is
// compiled as HLSL. The compiler ("d3dcompiler_47.dll", on this platform the layer's own) is looked for on the first
// compile or reflection request, not at start-up, so a program that never asks does not open SPIRV-Cross. `setVS`
// and `setPS` run on the engine thread each time an executor sets a shader, mostly one of the same few: the last one
// set is found again without the pool until a release makes it stale.
#include "engine/render/d3d11/CShader_D3D11.hpp"
#include <algorithm>
#include <cstring>
#include "engine/core/Error.hpp"
#include "engine/core/component/EngineComponents.hpp"
#include "engine/core/log/EngineLogFormat.hpp"
#include "engine/fs/TextReader.hpp"
#include "engine/render/2d/IVelkorRenderer2D.hpp"
#include "engine/render/d3d11/CRenderer_D3D11.hpp"
#include "engine/render/d3d11/D3D11Device.hpp"
#include "engine/render/d3d11/ConstantBufferDetail_D3D11.hpp"
#include "engine/render/d3d11compiler/D3DCompiler.hpp"
#include "engine/render/d3d11layer/D3D11Modules.hpp"
#include "engine/render/shader/EngineShaderSet.hpp"
#include "engine/text/TextCodec.hpp"

using namespace vlk::d3d11layer;

namespace vlk
{
	namespace
	{
		// The result keeps the order of the engine's program list for the stage, so the index
		// given to `getEngineVS` or `getEnginePS` is the position in that list. A program that
		// fails to load still takes its place, and `AllLoaded` finds it afterwards.
		template <class Handle>
		[[nodiscard]] Array<Handle> LoadEngineShaders(const ShaderStage stage)
		{
			Array<Handle> shaders;
			for (const EngineShaderProgram& program : detail::EngineShaderProgramsOf(EngineShaderOwner::Shader, stage))
			{
				const HLSL hlsl{ detail::EngineShaderPath(EngineShaderLanguage::HLSL, program.name, stage) };
				shaders.push_back(Handle{ hlsl });
			}
			return shaders;
		}

		// ID 0 belongs to the null shader and is also what the create functions return on failure,
		// so one handle with ID 0 means a failed load. An empty list counts as loaded.
		template <class Handle>
		[[nodiscard]] bool AllLoaded(const Array<Handle>& shaders) noexcept
		{
			for (const Handle& shader : shaders)
			{
				if (shader.id() == 0)
				{
					return false;
				}
			}
			return true;
		}

		/// The compiled-shader container starts with these four bytes.
		[[nodiscard]] bool IsBytecode(const ByteBuffer& data) noexcept
		{
			// The size is tested first so that `memcmp` never reads past a shorter buffer: a
			// 3-byte file is not bytecode and goes on to the compiler as HLSL.
			return (data.size() >= 4) && (std::memcmp(data.data(), "DXBC", 4) == 0);
		}

		[[nodiscard]] ConstantBufferDetail_D3D11* DetailOf(const ConstantBufferBase& cb) noexcept
		{
			// A detail of another back end (a buffer made before the back end was known) has nothing to bind.
			return dynamic_cast<ConstantBufferDetail_D3D11*>(cb._detail().get());
		}
	}

	CShader_D3D11::CShader_D3D11() = default;

	CShader_D3D11::~CShader_D3D11()
	{
		// The engine handles carry IDs of the two pools, so they are dropped while the pools still
		// exist.
		m_enginePSs.clear();
		m_engineVSs.clear();
		m_pixelShaders.destroy();
		m_vertexShaders.destroy();
	}

	// Needs the renderer's device to be made already: without one `createVSFromBytecode` and
	// `createPSFromBytecode` return 0. The null shaders go into the pools before the engine
	// shaders are loaded, because `findVS` and `findPS` fall back to ID 0.
	void CShader_D3D11::init()
	{
		// The cast gives null when the active renderer is of another back end. The device, context
		// and bindings then stay null too, and `setVS`, `setPS` and the constant buffer setters do
		// nothing.
		m_renderer = dynamic_cast<CRenderer_D3D11*>(detail::EngineComponent<IVelkorRenderer>());
		m_device = (m_renderer ? m_renderer->getDevice() : nullptr);
		m_context = (m_renderer ? m_renderer->getContext() : nullptr);
		m_bindings = ((m_renderer && m_renderer->getDeviceHolder()) ? &m_renderer->getDeviceHolder()->bindings() : nullptr);

		auto nullVS = std::make_unique<D3D11VertexShader>();
		if (!nullVS->isInitialized())
		{
			throw EngineError{ U"Null VertexShader initialization failed" };
		}
		m_vertexShaders.insertNullObject(std::move(nullVS));
		auto nullPS = std::make_unique<D3D11PixelShader>();
		if (!nullPS->isInitialized())
		{
			throw EngineError{ U"Null PixelShader initialization failed" };
		}
		m_pixelShaders.insertNullObject(std::move(nullPS));
		m_nullVS = VertexShader{};
		m_nullPS = PixelShader{};

		m_engineVSs = LoadEngineShaders<VertexShader>(ShaderStage::Vertex);
		// One missing engine shader stops the start-up here, so after a successful `init` each
		// handle in the list has a real ID.
		if (!AllLoaded(m_engineVSs))
		{
			throw EngineError{ U"CShader_D3D11::m_engineVSs initialization failed" };
		}
		m_enginePSs = LoadEngineShaders<PixelShader>(ShaderStage::Pixel);
		if (!AllLoaded(m_enginePSs))
		{
			throw EngineError{ U"CShader_D3D11::m_enginePSs initialization failed" };
		}
	}

	// Searches once and keeps the answer, whether found or not. True means that `D3DCompile2` was
	// found; `D3DReflect` is looked up separately and may still be null, which is why
	// `vertexInputs` tests `m_reflect` itself.
	bool CShader_D3D11::hasShaderCompiler()
	{
		if (!m_compilerLookedUp)
		{
			// The layer answers for the compiler as for the two device libraries, without a search: served while
			// SPIRV-Cross can be opened, else not there.
			d3d11layer::RegisterModules();
			// Both registrations have to come before the load below, which asks for the library by
			// name.
			d3d11compiler::RegisterCompilerModule();
			m_compilerLibrary = DLL::LoadSystemLibraryNoThrow(U"d3dcompiler_47.dll");
			if (m_compilerLibrary)
			{
				WriteEngineLog(LogSeverity::Info, U"`d3dcompiler_47.dll` found");
				m_compile = DLL::GetFunctionNoThrow(m_compilerLibrary, "D3DCompile2");
				m_reflect = DLL::GetFunctionNoThrow(m_compilerLibrary, "D3DReflect");
				if (m_compile)
				{
					WriteEngineLog(LogSeverity::Info, U"HLSL compiler is available");
					m_compilerAvailable = true;
				}
				else
				{
					WriteEngineLog(LogSeverity::Warning, U"HLSL compiler is not available");
				}
			}
			else
			{
				WriteEngineLog(LogSeverity::Info, U"`d3dcompiler_47.dll` not found. HLSL compiler is not available");
			}
			// Set on the failure paths as well, so a missing compiler is searched for and logged
			// only once.
			m_compilerLookedUp = true;
		}
		return m_compilerAvailable;
	}

	// Each failure ends in an empty buffer and at least one fail line, so callers test for
	// emptiness and need no error code. `source` is expected as UTF-8, which is how both front
	// ends encode it.
	ByteBuffer CShader_D3D11::compileHLSL(const std::string& source, const StringView sourceName, const ShaderStage stage,
		const StringView entryPoint, const uint32 flags)
	{
		if (!hasShaderCompiler() || !m_compile)
		{
			WriteEngineLog(LogSeverity::Fail, U"CShader_D3D11::compileHLSL() failed: !hasShaderCompiler()");
			return {};
		}
		// Refused before the compiler sees it: no shader is that long, and the compiler's time grows with it.
		if (source.size() > d3d11compiler::MaximumSourceSize)
		{
			WriteEngineLog(LogSeverity::Fail, U"CShader_D3D11::compileHLSL() failed: the source is {} bytes (at most {})",
				source.size(), d3d11compiler::MaximumSourceSize);
			return {};
		}
		const char* target = (stage == ShaderStage::Vertex ? "vs_4_0" : (stage == ShaderStage::Pixel ? "ps_4_0" : ""));
		// The front ends fill in the default entry points; a direct call with none gets them too.
		const std::string entry = (entryPoint.isEmpty() ? std::string{ stage == ShaderStage::Vertex ? "VS" : "PS" }
														: TextCodec::EncodeUTF8(entryPoint));
		// Kept in a local, like `entry`, because the compiler gets bare `c_str()` pointers that
		// must stay valid for the whole call.
		const std::string name = TextCodec::EncodeUTF8(sourceName);
		using Compile = decltype(&d3d11compiler::D3DCompile2);
		d3d11compiler::ID3DBlob* code = nullptr;
		d3d11compiler::ID3DBlob* errors = nullptr;
		// The source goes in by pointer and length. The two nulls after the name mean that no
		// macros and no include handler are passed. `code` and `errors` come back as references
		// this function owns and must release on each path.
		const d3d11compiler::HRESULT result = reinterpret_cast<Compile>(m_compile)(source.data(), source.size(),
			name.c_str(), nullptr, nullptr, entry.c_str(), target, flags, 0, 0, nullptr, 0, &code, &errors);
		// Looked at before the result, since a message blob can come with a successful compile
		// too. It is logged and released either way.
		if (errors)
		{
			const char* text = static_cast<const char*>(errors->GetBufferPointer());
			const size_t size = errors->GetBufferSize();
			std::string message{ text, size };
			// The blob's size can count a closing zero and line ends, which would land in the log
			// line: "bad token\n\0" is cut down to "bad token".
			while (!message.empty() && (message.back() == '\0' || message.back() == '\n'))
			{
				message.pop_back();
			}
			WriteEngineLog(LogSeverity::Fail, U"CShader_D3D11::compileHLSL(): D3DCompile2(): {}",
				TextCodec::DecodeUTF8(message));
			errors->Release();
		}
		// A failed result does not rule out a code blob, so one that is there is released before
		// leaving.
		if (d3d11layer::FAILED(result) || !code)
		{
			if (code)
			{
				code->Release();
			}
			WriteEngineLog(LogSeverity::Fail, U"CShader_D3D11::compileHLSL(): D3DCompile2() failed");
			return {};
		}
		// The bytes have to be taken before `Release`, because the blob's memory can go with its
		// last reference.
		ByteBuffer bytes{ static_cast<const uint8*>(code->GetBufferPointer()), code->GetBufferSize() };
		code->Release();
		return bytes;
	}

	ByteBuffer CShader_D3D11::compileHLSLFromFile(
		const StringView path, const ShaderStage stage, const StringView entryPoint, const uint32 flags)
	{
		TextReader reader{ path };
		if (!reader.isOpen())
		{
			WriteEngineLog(
				LogSeverity::Fail, U"CShader_D3D11::compileHLSLFromFile(): failed to load source from `{}`", path);
			return {};
		}
		// The text is read through `TextReader` and encoded again as UTF-8, the form `compileHLSL`
		// takes. The path serves as the source name in the compiler's messages.
		return compileHLSL(TextCodec::EncodeUTF8(reader.readAll()), path, stage, entryPoint, flags);
	}

	ByteBuffer CShader_D3D11::compileHLSLFromSource(
		const StringView source, const ShaderStage stage, const StringView entryPoint, const uint32 flags)
	{
		if (source.isEmpty())
		{
			WriteEngineLog(LogSeverity::Fail, U"CShader_D3D11::compileHLSLFromSource(): source is empty");
			return {};
		}
		return compileHLSL(TextCodec::EncodeUTF8(source), StringView{}, stage, entryPoint, flags);
	}

	// An empty file and an unreadable one look the same here: both log `failure`, a format string
	// with one `{}` for the path, and return an empty buffer. An HLSL file is opened twice, first
	// as bytes for the "DXBC" test and then as text.
	ByteBuffer CShader_D3D11::loadShaderFile(
		const StringView path, const ShaderStage stage, const StringView entryPoint, const char32* failure)
	{
		ByteBuffer data{ path };
		if (data.isEmpty())
		{
			WriteEngineLog(LogSeverity::Fail, failure, path);
			return {};
		}
		if (!IsBytecode(data))
		{
			return compileHLSLFromFile(path, stage, entryPoint, CompileFlags);
		}
		return data;
	}

	Optional<Array<D3D11VertexInput>> CShader_D3D11::vertexInputs(const VertexShaderID id)
	{
		const D3D11VertexShader* shader = findVS(id);
		// The order matters: `hasShaderCompiler` is what fills `m_reflect`, so the pointer is
		// tested after that call. An ID the pool lacks is answered through the null shader, as
		// `findVS` returns it.
		if (!shader || shader->bytecode().isEmpty() || !hasShaderCompiler() || !m_reflect)
		{
			return none;
		}
		using Reflect = decltype(&d3d11compiler::D3DReflect);
		d3d11compiler::ID3D11ShaderReflection* reflection = nullptr;
		if (d3d11layer::FAILED(reinterpret_cast<Reflect>(m_reflect)(shader->bytecode().data(), shader->bytecode().size(),
				d3d11compiler::IID_ID3D11ShaderReflection, reinterpret_cast<void**>(&reflection)))
			|| !reflection)
		{
			return none;
		}
		d3d11compiler::D3D11_SHADER_DESC desc;
		Array<D3D11VertexInput> inputs;
		// When the description cannot be read the result is an empty array, not `none`; `none`
		// means that there was no reflection at all.
		if (d3d11layer::SUCCEEDED(reflection->GetDesc(&desc)))
		{
			for (uint32 i = 0; i < desc.InputParameters; ++i)
			{
				d3d11compiler::D3D11_SIGNATURE_PARAMETER_DESC input;
				// Inputs with a system value, such as a vertex index, are made by the pipeline and
				// not read from a vertex buffer, so they are left out.
				if (d3d11layer::SUCCEEDED(reflection->GetInputParameterDesc(i, &input))
					&& input.SystemValueType == d3d11compiler::D3D_NAME_UNDEFINED && input.SemanticName)
				{
					inputs.push_back(D3D11VertexInput{ input.SemanticName, input.SemanticIndex, input.Register });
				}
			}
		}
		// The semantic names belong to the reflection object; they have been copied into
		// `std::string` by now, so it can go.
		reflection->Release();
		std::sort(inputs.begin(), inputs.end(),
			[](const D3D11VertexInput& a, const D3D11VertexInput& b) { return a.inputRegister < b.inputRegister; });
		return inputs;
	}

	// A failed load or compile arrives here as an empty buffer, and `isInitialized` decides about
	// it as about any other bytes. Only an initialized shader enters the pool; each failure
	// returns 0, the null shader's ID.
	VertexShaderID CShader_D3D11::createVSFromBytecode(ByteBuffer&& bytecode, const StringView name)
	{
		if (!m_device)
		{
			return 0;
		}
		auto shader = std::make_unique<D3D11VertexShader>(m_device, std::move(bytecode), String{ name });
		if (!shader->isInitialized())
		{
			return 0;
		}
		return m_vertexShaders.add(std::move(shader));
	}

	PixelShaderID CShader_D3D11::createPSFromBytecode(ByteBuffer&& bytecode)
	{
		if (!m_device)
		{
			return 0;
		}
		auto shader = std::make_unique<D3D11PixelShader>(m_device, std::move(bytecode));
		if (!shader->isInitialized())
		{
			return 0;
		}
		return m_pixelShaders.add(std::move(shader));
	}

	VertexShaderID CShader_D3D11::createVSFromFile(
		const StringView path, const StringView entryPoint, const Array<ConstantBufferBinding>&)
	{
		return createVSFromBytecode(loadShaderFile(path, ShaderStage::Vertex, entryPoint,
										U"CShader_D3D11::createVSFromFile(): failed to load data from `{}`"),
			path);
	}

	VertexShaderID CShader_D3D11::createVSFromSource(
		const StringView source, const StringView entryPoint, const Array<ConstantBufferBinding>&)
	{
		// Source has no path to be named by, so the entry point names the shader, or "VS" when
		// none was given.
		return createVSFromBytecode(compileHLSLFromSource(source, ShaderStage::Vertex, entryPoint, CompileFlags),
			entryPoint.isEmpty() ? StringView{ U"VS" } : entryPoint);
	}

	PixelShaderID CShader_D3D11::createPSFromFile(
		const StringView path, const StringView entryPoint, const Array<ConstantBufferBinding>&)
	{
		return createPSFromBytecode(loadShaderFile(
			path, ShaderStage::Pixel, entryPoint, U"CShader_D3D11::createPSFromFile(): failed to load data from `{}`"));
	}

	PixelShaderID CShader_D3D11::createPSFromSource(
		const StringView source, const StringView entryPoint, const Array<ConstantBufferBinding>&)
	{
		return createPSFromBytecode(compileHLSLFromSource(source, ShaderStage::Pixel, entryPoint, CompileFlags));
	}

	void CShader_D3D11::releaseVS(const VertexShaderID id)
	{
		// Makes both `m_lastVS` and `m_lastPS` stale, since they hold bare pointers that a release
		// can leave dangling. The stages share one counter, so releasing a vertex shader also
		// costs the next `setPS` one pool lookup.
		m_releases.fetch_add(1, std::memory_order_acq_rel);
		m_vertexShaders.erase(id);
	}

	void CShader_D3D11::releasePS(const PixelShaderID id)
	{
		m_releases.fetch_add(1, std::memory_order_acq_rel);
		m_pixelShaders.erase(id);
	}

	// Null comes back only when the pool lacks ID 0 as well, as before `init` has inserted the
	// null shader; callers therefore still test the pointer.
	const D3D11VertexShader* CShader_D3D11::findVS(const VertexShaderID id) const
	{
		if (const D3D11VertexShader* shader = m_vertexShaders.get(id))
		{
			return shader;
		}
		return m_vertexShaders.get(0);
	}

	const D3D11PixelShader* CShader_D3D11::findPS(const PixelShaderID id) const
	{
		if (const D3D11PixelShader* shader = m_pixelShaders.get(id))
		{
			return shader;
		}
		return m_pixelShaders.get(0);
	}

	void CShader_D3D11::setVS(const VertexShaderID id)
	{
		if (m_bindings)
		{
			// The executors set the same few shaders again and again: the last one set is found without the pool.
			m_bindings->setVertexShader(static_cast<ID3D11VertexShader*>(m_lastVS.find(id, m_releases, [&] {
				const D3D11VertexShader* shader = findVS(id);
				return (shader ? static_cast<void*>(shader->shader()) : nullptr);
			})));
		}
	}

	void CShader_D3D11::setPS(const PixelShaderID id)
	{
		if (m_bindings)
		{
			m_bindings->setPixelShader(static_cast<ID3D11PixelShader*>(m_lastPS.find(id, m_releases, [&] {
				const D3D11PixelShader* shader = findPS(id);
				return (shader ? static_cast<void*>(shader->shader()) : nullptr);
			})));
		}
	}

	// The reference points into the pooled shader, so it must not be kept past that shader's
	// release. The static buffer gives the call something lasting to refer to when there is no
	// shader.
	const ByteBuffer& CShader_D3D11::getBytecodeVS(const VertexShaderID id) const
	{
		static const ByteBuffer Empty;
		const D3D11VertexShader* shader = findVS(id);
		return (shader ? shader->bytecode() : Empty);
	}

	const ByteBuffer& CShader_D3D11::getBytecodePS(const PixelShaderID id) const
	{
		static const ByteBuffer Empty;
		const D3D11PixelShader* shader = findPS(id);
		return (shader ? shader->bytecode() : Empty);
	}

	void CShader_D3D11::setConstantBufferVS(const uint32 slot, const ConstantBufferBase& cb)
	{
		if (ConstantBufferDetail_D3D11* buffer = DetailOf(cb); buffer && m_bindings)
		{
			// The flag picks the stage: true binds for the vertex shader, false, as in
			// `setConstantBufferPS`, for the pixel shader.
			m_bindings->setConstantBuffer(true, slot, *buffer->getBufferPtr());
		}
	}

	void CShader_D3D11::setConstantBufferPS(const uint32 slot, const ConstantBufferBase& cb)
	{
		if (ConstantBufferDetail_D3D11* buffer = DetailOf(cb); buffer && m_bindings)
		{
			m_bindings->setConstantBuffer(false, slot, *buffer->getBufferPtr());
		}
	}

	const VertexShader& CShader_D3D11::getEngineVS(const uint32 index) const
	{
		// An index past the list gives the null handle instead of reading out of range: with 3
		// engine shaders, index 3 answers with `m_nullVS`.
		return ((index < m_engineVSs.size()) ? m_engineVSs[index] : m_nullVS);
	}

	const PixelShader& CShader_D3D11::getEnginePS(const uint32 index) const
	{
		return ((index < m_enginePSs.size()) ? m_enginePSs[index] : m_nullPS);
	}

	// The pointers carry no size, so they must point to a whole `VSQuadWarp` and a whole
	// `PSQuadWarp`. The values are copied into the members first and then handed to the 2D
	// renderer for slot 1 of each stage; without a 2D renderer they are only stored.
	void CShader_D3D11::setQuadWarpCB(const void* vsConstants, const void* psConstants)
	{
		std::memcpy(&m_vsQuadWarp.get(), vsConstants, sizeof(VSQuadWarp));
		std::memcpy(&m_psQuadWarp.get(), psConstants, sizeof(PSQuadWarp));
		if (IVelkorRenderer2D* renderer2D = detail::EngineComponent<IVelkorRenderer2D>())
		{
			// The length is counted in `Float4` rows, not bytes: a struct of four rows passes 4.
			// The division drops a remainder, so both structs have to be a whole number of rows.
			renderer2D->setConstantBuffer(ShaderStage::Vertex, 1, m_vsQuadWarp.base()._detail(),
				reinterpret_cast<const Float4*>(&m_vsQuadWarp.read()), (sizeof(VSQuadWarp) / sizeof(Float4)));
			renderer2D->setConstantBuffer(ShaderStage::Pixel, 1, m_psQuadWarp.base()._detail(),
				reinterpret_cast<const Float4*>(&m_psQuadWarp.read()), (sizeof(PSQuadWarp) / sizeof(Float4)));
		}
	}
}
