// velkor: internal
#pragma once
#include "engine/render/3d/IVelkorRenderer3D.hpp"
#include "engine/render/3d/Renderer3DStat.hpp"

namespace vlk
{
	/// Headless 3D renderer: draws nothing; every getter returns the 3D defaults.
	class CRenderer3D_Null : public IVelkorRenderer3D
	{
	public:
		void init() override {}

		[[nodiscard]] const Renderer3DStat& getStat() const override { return m_stat; }

		void addMesh(uint32, uint32, const Mesh&, const MeshMaterial&) override {}

		void addMeshWithRegion(uint32, uint32, const Mesh&, const TextureRegion&, const MeshMaterial&) override {}

		void addMeshWithTexture(uint32, uint32, const Mesh&, const Texture&, const MeshMaterial&) override {}

		void addLine3D(const Float3&, const Float3&, const Float4 (&)[2]) override {}

		[[nodiscard]] BlendState getBlendState() const override { return BlendState::NoBlend; }

		[[nodiscard]] RasterizerState getRasterizerState() const override { return RasterizerState::SolidCullBack; }

		[[nodiscard]] DepthStencilState getDepthStencilState() const override { return DepthStencilState::Default3D; }

		[[nodiscard]] SamplerState getSamplerState(ShaderStage, uint32) const override
		{
			return SamplerState::RepeatAniso;
		}

		void setBlendState(const BlendState&) override {}

		void setRasterizerState(const RasterizerState&) override {}

		void setDepthStencilState(const DepthStencilState&) override {}

		void setSamplerState(ShaderStage, uint32, const SamplerState&) override {}

		void setScissorRect(const Rect&) override {}

		[[nodiscard]] Rect getScissorRect() const override { return Rect{ 0, 0, 0, 0 }; }

		void setViewport(const Optional<Rect>&) override {}

		[[nodiscard]] Optional<Rect> getViewport() const override { return none; }

		void setGlobalAmbientColor(const Float3&) override {}

		[[nodiscard]] Float3 getGlobalAmbientColor() const override;

		void setSunDirection(const Float3&) override {}

		[[nodiscard]] Float3 getSunDirection() const override;

		void setSunColor(const Float3&) override {}

		[[nodiscard]] Float3 getSunColor() const override;

		[[nodiscard]] Optional<VertexShader> getCustomVS() const override;

		[[nodiscard]] Optional<PixelShader> getCustomPS() const override;

		void setCustomVS(const Optional<VertexShader>&) override {}

		void setCustomPS(const Optional<PixelShader>&) override {}

		/// One identity matrix, made on first use.
		[[nodiscard]] const Float4x4& getCameraTransform() const override;

		[[nodiscard]] Float3 getEyePosition() const override { return Float3{ 0.0f, 0.0f, 0.0f }; }

		void setCameraTransform(const Float4x4&, const Float3&) override {}

		/// Another identity matrix, made on first use.
		[[nodiscard]] const Float4x4& getLocalTransform() const override;

		void setLocalTransform(const Float4x4&) override {}

		void setVSTexture(uint32, const Optional<Texture>&) override {}

		void setPSTexture(uint32, const Optional<Texture>&) override {}

		void setRenderTarget(const Optional<RenderTexture>&) override {}

		[[nodiscard]] Optional<RenderTexture> getRenderTarget() const override;

		void setConstantBuffer(
			ShaderStage, uint32, const std::shared_ptr<IConstantBufferDetail>&, const Float4*, uint32) override
		{}

		void flush() override {}

	private:
		Renderer3DStat m_stat;
	};
}
