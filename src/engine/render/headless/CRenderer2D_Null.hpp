// velkor: internal
#pragma once
#include "engine/render/2d/CRenderer2DBase.hpp"

namespace vlk
{
	/// Headless 2D renderer: the renderer base over a vertex batch that hands out no room and an executor that
	/// does nothing, so no draw is ever recorded. Every getter gives the start state (colour multiply (1, 1, 1, 1),
	/// add 0, AlphaBlend, SolidCullNone, ClampLinear samplers, no viewport or custom shaders, identity transforms,
	/// max scaling 1) whatever was set, but for the scissor rectangle and the render target, which are kept as a
	/// device renderer keeps them (code compares them with the scene's); the statistics stay zero.
	class CRenderer2D_Null : public CRenderer2DBase
	{
	public:
		CRenderer2D_Null();

		/// Creates the owned null texture that stands as the box-shadow texture.
		void init() override;

		/// Also starts the recorder's frame again: on this back end nothing flushes it.
		void resetStat() override;

		// The drawing slots whose base would still do something: an open dotted string throws there, and a draw
		// without vertices is recorded and counted.

		void addLineString(const LineStyle& style, const Vec2* points, size_t size, const Optional<Float2>& offset,
			float thickness, bool keepSharpCorners, const Float4& color, bool closed) override;

		void addNullVertices(uint32 count) override;

		// The start state, whatever was set.

		[[nodiscard]] Float4 getColorMul() const override;

		[[nodiscard]] Float4 getColorAdd() const override;

		[[nodiscard]] BlendState getBlendState() const override;

		[[nodiscard]] RasterizerState getRasterizerState() const override;

		[[nodiscard]] SamplerState getSamplerState(ShaderStage stage, uint32 slot) const override;

		[[nodiscard]] Optional<Rect> getViewport() const override;

		[[nodiscard]] Optional<VertexShader> getCustomVS() const override;

		[[nodiscard]] Optional<PixelShader> getCustomPS() const override;

		[[nodiscard]] const Mat3x2& getLocalTransform() const override;

		[[nodiscard]] const Mat3x2& getCameraTransform() const override;

		[[nodiscard]] float getMaxScaling() const noexcept override;


	protected:
		void executeCommands(const Renderer2DCommandRecorder&) override {}

	private:
		VertexBatch2D m_noRoom;
	};
}
