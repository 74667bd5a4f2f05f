// velkor: internal
#pragma once
#include "engine/render/3d/CRenderer3DBase.hpp"

namespace vlk
{
	/// Headless 3D renderer: the renderer base without a line batch (every segment is dropped) and with an executor
	/// that does nothing, so nothing is drawn. Every getter gives the 3D start state (NoBlend, SolidCullBack,
	/// Default3D, RepeatAniso samplers, no scissor, viewport, target or custom shaders, the default lights, the
	/// eye at the origin, identity matrices) whatever was set; the statistics stay zero.
	class CRenderer3D_Null : public CRenderer3DBase
	{
	public:
		CRenderer3D_Null();

		void init() override {}

		// The start state, whatever was set.

		[[nodiscard]] BlendState getBlendState() const override;

		[[nodiscard]] RasterizerState getRasterizerState() const override;

		[[nodiscard]] DepthStencilState getDepthStencilState() const override;

		[[nodiscard]] SamplerState getSamplerState(ShaderStage stage, uint32 slot) const override;

		[[nodiscard]] Rect getScissorRect() const override;

		[[nodiscard]] Optional<Rect> getViewport() const override;

		[[nodiscard]] Float3 getGlobalAmbientColor() const override;

		[[nodiscard]] Float3 getSunDirection() const override;

		[[nodiscard]] Float3 getSunColor() const override;

		[[nodiscard]] Optional<VertexShader> getCustomVS() const override;

		[[nodiscard]] Optional<PixelShader> getCustomPS() const override;

		/// One identity matrix, made on first use.
		[[nodiscard]] const Float4x4& getCameraTransform() const override;

		[[nodiscard]] Float3 getEyePosition() const override;

		/// Another identity matrix, made on first use.
		[[nodiscard]] const Float4x4& getLocalTransform() const override;

		[[nodiscard]] Optional<RenderTexture> getRenderTarget() const override;

	protected:
		void executeCommands(const Renderer3DCommandRecorder&) override {}
	};
}
