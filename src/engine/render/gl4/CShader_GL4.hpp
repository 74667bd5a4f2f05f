// velkor: internal
#pragma once
#include "engine/core/asset/AssetPool.hpp"
#include "engine/render/shader/ConstantBuffer.hpp"
#include "engine/render/shader/IVelkorShader.hpp"
#include "engine/render/shader/PixelShader.hpp"
#include "engine/render/2d/QuadWarpConstants.hpp"
#include "engine/render/shader/VertexShader.hpp"
#include "engine/render/gl4/GL4ShaderProgram.hpp"

namespace vlk
{
	/// The OpenGL shader component: every shader is a separable program of one stage, built from GLSL 4.10 text;
	/// the renderers combine one vertex and one pixel program in the component's one program pipeline. Uniform
	/// block k of a vertex program is binding point k, of a pixel program k + 12; sampler "Texture<i>" reads texture
	/// unit i in a pixel program and 8 + i in a vertex program.
	class CShader_GL4 : public IVelkorShader
	{
	public:
		/// No OpenGL.
		CShader_GL4();

		~CShader_GL4() override;

		/// The null shaders, the engine's vertex and pixel shaders, and the pipeline. Throws EngineError.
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

		/// Makes the pipeline the draws' program source: no program in use, the pipeline bound.
		void bindPipeline();

		/// The program of a shader ID; an ID the pool lacks answers as the null shader (0).
		[[nodiscard]] uint32 getProgramVS(VertexShaderID id) const;

		[[nodiscard]] uint32 getProgramPS(PixelShaderID id) const;

		[[nodiscard]] uint32 pipeline() const noexcept { return m_pipeline; }

	private:
		AssetPool<GL4ShaderProgram> m_vertexShaders{ U"VertexShader" };

		AssetPool<GL4ShaderProgram> m_pixelShaders{ U"PixelShader" };

		Array<PixelShader> m_enginePSs;

		Array<VertexShader> m_engineVSs;

		ConstantBuffer<VSQuadWarp> m_vsQuadWarp;

		ConstantBuffer<PSQuadWarp> m_psQuadWarp;

		uint32 m_pipeline = 0;

		// Answers for indices past the engine lists; wrap ID 0 without the engine check.
		VertexShader m_nullVS{ detail::AssetIDTag{}, 0 };

		PixelShader m_nullPS{ detail::AssetIDTag{}, 0 };

		[[nodiscard]] const GL4ShaderProgram* find(const AssetPool<GL4ShaderProgram>& pool, uint64 id) const;

		/// `deferred`: compiled on the program's first use (the engine's own programs).
		[[nodiscard]] uint64 create(AssetPool<GL4ShaderProgram>& pool, ShaderStage stage, StringView source,
			const Array<ConstantBufferBinding>& bindings, bool deferred);

		void bindUniformBuffer(uint32 bindingPoint, const ConstantBufferBase& cb);
	};
}
