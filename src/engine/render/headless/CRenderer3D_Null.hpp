// velkor: internal
#pragma once
#include "engine/render/3d/IVelkorRenderer3D.hpp"
#include "engine/render/3d/Renderer3DStat.hpp"

namespace vlk
{
	/// Headless 3D renderer: every slot of the interface, in its order, with nothing behind it. Draws, setters,
	/// init and the flush do nothing; every getter gives the 3D start state whatever was set (NoBlend,
	/// SolidCullBack, Default3D, RepeatAniso samplers, scissor (0, 0, 0, 0), no viewport, target or custom shaders,
	/// the default lights, the eye at the origin, identity matrices); the statistics stay zero.
	class CRenderer3D_Null : public IVelkorRenderer3D
	{
	public:
		void init() override {}

		[[nodiscard]] const Renderer3DStat& getStat() const override;

		void addMesh(uint32, uint32, const Mesh&, const MeshMaterial&) override {}

		void addMeshWithRegion(uint32, uint32, const Mesh&, const TextureRegion&, const MeshMaterial&) override {}

		void addMeshWithTexture(uint32, uint32, const Mesh&, const Texture&, const MeshMaterial&) override {}

		void addLine3D(const Float3&, const Float3&, const Float4 (&)[2]) override {}

		[[nodiscard]] BlendState getBlendState() const override;

		[[nodiscard]] RasterizerState getRasterizerState() const override;

		[[nodiscard]] DepthStencilState getDepthStencilState() const override;

		[[nodiscard]] SamplerState getSamplerState(ShaderStage stage, uint32 slot) const override;

		void setBlendState(const BlendState&) override {}

		void setRasterizerState(const RasterizerState&) override {}

		void setDepthStencilState(const DepthStencilState&) override {}

		void setSamplerState(ShaderStage, uint32, const SamplerState&) override {}

		void setScissorRect(const Rect&) override {}

		[[nodiscard]] Rect getScissorRect() const override;

		void setViewport(const Optional<Rect>&) override {}

		[[nodiscard]] Optional<Rect> getViewport() const override;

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

		[[nodiscard]] Float3 getEyePosition() const override;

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
