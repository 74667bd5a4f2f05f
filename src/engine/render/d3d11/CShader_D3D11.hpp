// velkor: internal
#pragma once
#include <atomic>
#include <string>
#include "engine/core/DLL.hpp"
#include "engine/core/Optional.hpp"
#include "engine/core/asset/AssetPool.hpp"
#include "engine/render/2d/QuadWarpConstants.hpp"
#include "engine/render/d3d11/D3D11PixelShader.hpp"
#include "engine/render/d3d11/D3D11VertexShader.hpp"
#include "engine/render/shader/ConstantBuffer.hpp"
#include "engine/render/shader/IVelkorShader.hpp"
#include "engine/render/shader/PixelShader.hpp"
#include "engine/render/shader/ShaderStage.hpp"
#include "engine/render/shader/VertexShader.hpp"

namespace vlk
{
	class CRenderer_D3D11;
	class D3D11BindCache;

	/// A vertex shader input as its bytecode's signature gives it.
	struct D3D11VertexInput
	{
		std::string semantic;

		uint32 semanticIndex = 0;

		uint32 inputRegister = 0;

		[[nodiscard]] bool operator==(const D3D11VertexInput&) const = default;
	};

	/// The Direct3D 11 shader component: vertex and pixel shaders in two pools, made from compiled bytecode (a file
	/// that starts with "DXBC") or from HLSL source through the system compiler, looked for on the first compile
	/// request (on this platform the layer's compiler, there while SPIRV-Cross can be opened). Holds the engine's
	/// image-filter shaders. The bindings of the front ends are GLSL's and are ignored here. An ID the pools do not
	/// hold answers as ID 0.
	class CShader_D3D11 : public IVelkorShader
	{
	public:
		CShader_D3D11();

		~CShader_D3D11() override;

		/// The null shaders and the engine shaders; throws EngineError.
		void init() override;

		[[nodiscard]] VertexShaderID createVSFromFile(
			StringView path, StringView entryPoint, const Array<ConstantBufferBinding>& bindings) override;

		[[nodiscard]] VertexShaderID createVSFromSource(
			StringView source, StringView entryPoint, const Array<ConstantBufferBinding>& bindings) override;

		[[nodiscard]] PixelShaderID createPSFromFile(
			StringView path, StringView entryPoint, const Array<ConstantBufferBinding>& bindings) override;

		[[nodiscard]] PixelShaderID createPSFromSource(
			StringView source, StringView entryPoint, const Array<ConstantBufferBinding>& bindings) override;

		void releaseVS(VertexShaderID id) override;

		void releasePS(PixelShaderID id) override;

		void setVS(VertexShaderID id) override;

		void setPS(PixelShaderID id) override;

		[[nodiscard]] const ByteBuffer& getBytecodeVS(VertexShaderID id) const override;

		[[nodiscard]] const ByteBuffer& getBytecodePS(PixelShaderID id) const override;

		void setConstantBufferVS(uint32 slot, const ConstantBufferBase& cb) override;

		void setConstantBufferPS(uint32 slot, const ConstantBufferBase& cb) override;

		[[nodiscard]] const VertexShader& getEngineVS(uint32 index) const override;

		[[nodiscard]] const PixelShader& getEnginePS(uint32 index) const override;

		void setQuadWarpCB(const void* vsConstants, const void* psConstants) override;

		/// A shader from compiled bytes; 0 (no message) when the device refuses them. `name` is what messages call it.
		[[nodiscard]] VertexShaderID createVSFromBytecode(ByteBuffer&& bytecode, StringView name = {});

		[[nodiscard]] PixelShaderID createPSFromBytecode(ByteBuffer&& bytecode);

		/// Whether the HLSL compiler was found (looked for on the first call).
		[[nodiscard]] bool hasShaderCompiler();

		/// The inputs a vertex shader reads, in register order without system values, through the compiler's
		/// reflection; none without the compiler or for bytecode it cannot read.
		[[nodiscard]] Optional<Array<D3D11VertexInput>> vertexInputs(VertexShaderID id);

		/// Compiled bytes of HLSL source; empty (with fail lines) when it cannot be compiled.
		[[nodiscard]] ByteBuffer compileHLSL(
			const std::string& source, StringView sourceName, ShaderStage stage, StringView entryPoint, uint32 flags);

		[[nodiscard]] ByteBuffer compileHLSLFromFile(
			StringView path, ShaderStage stage, StringView entryPoint, uint32 flags);

		[[nodiscard]] ByteBuffer compileHLSLFromSource(
			StringView source, ShaderStage stage, StringView entryPoint, uint32 flags);

		/// The pooled shaders of an ID (of ID 0 for one the pool lacks).
		[[nodiscard]] const D3D11VertexShader* findVS(VertexShaderID id) const;

		[[nodiscard]] const D3D11PixelShader* findPS(PixelShaderID id) const;

		/// D3DCOMPILE_ENABLE_STRICTNESS | D3DCOMPILE_OPTIMIZATION_LEVEL3 | D3DCOMPILE_WARNINGS_ARE_ERRORS.
		static constexpr uint32 CompileFlags = 0x48800;

	private:
		CRenderer_D3D11* m_renderer = nullptr;

		d3d11layer::ID3D11Device* m_device = nullptr;

		d3d11layer::ID3D11DeviceContext* m_context = nullptr;

		D3D11BindCache* m_bindings = nullptr;

		/// The shader `setVS` or `setPS` found last (they run on the thread that draws); a release makes it stale.
		struct LastShader
		{
			uint64 id = ~uint64{ 0 };

			uint64 releases = 0;

			void* object = nullptr;

			/// The object of `id`, looked up with `lookup` unless it is the last one and nothing was released since.
			template <class Lookup>
			void* find(const uint64 shaderID, const std::atomic<uint64>& released, Lookup&& lookup)
			{
				const uint64 now = released.load(std::memory_order_acquire);
				if ((shaderID != id) || (now != releases))
				{
					*this = LastShader{ shaderID, now, lookup() };
				}
				return object;
			}
		};

		std::atomic<uint64> m_releases{ 0 };

		LastShader m_lastVS;

		LastShader m_lastPS;

		LibraryHandle m_compilerLibrary = nullptr;

		bool m_compilerAvailable = false;

		bool m_compilerLookedUp = false;

		void* m_compile = nullptr;

		void* m_reflect = nullptr;

		AssetPool<D3D11VertexShader> m_vertexShaders{ U"VertexShader" };

		AssetPool<D3D11PixelShader> m_pixelShaders{ U"PixelShader" };

		Array<PixelShader> m_enginePSs;

		Array<VertexShader> m_engineVSs;

		ConstantBuffer<VSQuadWarp> m_vsQuadWarp;

		ConstantBuffer<PSQuadWarp> m_psQuadWarp;

		// Answers for indices past the engine lists; wrap ID 0 without the engine check.
		VertexShader m_nullVS{ detail::AssetIDTag{}, 0 };

		PixelShader m_nullPS{ detail::AssetIDTag{}, 0 };

		/// The file's bytes as bytecode, or its text compiled; 0 with a fail line when it cannot be read.
		[[nodiscard]] ByteBuffer loadShaderFile(
			StringView path, ShaderStage stage, StringView entryPoint, const char32* failure);
	};
}
