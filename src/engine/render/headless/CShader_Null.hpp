// velkor: internal
#pragma once
#include "engine/fs/ByteBuffer.hpp"
#include "engine/render/shader/IVelkorShader.hpp"
#include "engine/render/shader/PixelShader.hpp"
#include "engine/render/shader/VertexShader.hpp"

namespace vlk
{
	/// Headless shader component: compiles nothing (every creation gives ID 0), answers every engine-shader index
	/// with the null shader of its stage and every bytecode query with an empty byte array, binds nothing.
	class CShader_Null : public IVelkorShader
	{
	public:
		/// Creates the null vertex and pixel shaders.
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

	private:
		ByteBuffer m_emptyBytecode;

		// Built before the engine pointer exists, so without the engine check; init makes the real null handles.
		VertexShader m_nullVS{ detail::AssetIDTag{}, 0 };

		PixelShader m_nullPS{ detail::AssetIDTag{}, 0 };
	};
}
