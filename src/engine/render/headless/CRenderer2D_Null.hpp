// velkor: internal
#pragma once
#include "engine/render/2d/IVelkorRenderer2D.hpp"
#include "engine/render/2d/Renderer2DStat.hpp"
#include "engine/render/texture/Texture.hpp"

namespace vlk
{
	/// Headless 2D renderer: every slot of the interface, in its order, with nothing behind it. Draws, setters and
	/// the flush do nothing; every getter gives the start state whatever was set (colour multiply (1, 1, 1, 1), add
	/// 0, AlphaBlend, SolidCullNone, ClampLinear samplers, scissor (0, 0, 0, 0), no viewport, target or custom
	/// shaders, identity transforms, max scaling 1); the statistics stay zero and the box-shadow texture is the
	/// null texture it owns. It keeps no recorder, batch or tessellator.
	class CRenderer2D_Null : public IVelkorRenderer2D
	{
	public:
		/// Creates the owned null texture that stands as the box-shadow texture.
		void init() override;

		// CRenderer_Null calls this at the end of its init and again at each beginFrame, through
		// the interface.
		void resetStat() override;

		// The reference is to m_stat itself, so it lives as long as the component, and a later
		// resetStat shows through it.
		[[nodiscard]] const Renderer2DStat& getStat() const override;

		// The line is not batched or counted, so the statistics don't move. The parameters are
		// unnamed because nothing reads them.
		void addLine(const LineStyle&, const Float2&, const Float2&, float, const Float4 (&)[2]) override {}

		// The array references fix three points and three colours at compile time, so a call with
		// the wrong number fails to build in a headless run too.
		void addTriangle(const Float2 (&)[3], const Float4 (&)[3]) override {}

		void addTriangle(const Float2 (&)[3], const Float4&) override {}

		void addRect(const FloatRect&, const Float4 (&)[4]) override {}

		void addRect(const FloatRect&, const Float4&) override {}

		void addRectFrame(const FloatRect&, float, const Float4&, const Float4&) override {}

		void addRectFrameTB(const FloatRect&, float, const Float4&, const Float4&) override {}

		void addCircle(const Float2&, float, const Float4&, const Float4&) override {}

		void addCircleFrame(const Float2&, float, float, const Float4&, const Float4&) override {}

		void addCirclePie(const Float2&, float, float, float, const Float4&, const Float4&) override {}

		void addCircleArc(
			const LineStyle&, const Float2&, float, float, float, float, const Float4&, const Float4&) override
		{}

		void addCircleSegment(const Float2&, float, float, float, const Float4&) override {}

		void addEllipse(const Float2&, float, float, const Float4&, const Float4&) override {}

		void addEllipseFrame(const Float2&, float, float, float, const Float4&, const Float4&) override {}

		void addQuad(const FloatQuad&, const Float4 (&)[4]) override {}

		void addQuad(const FloatQuad&, const Float4&) override {}

		void addRoundRectTB(const FloatRect&, float, float, float, const Float4&, const Float4&) override {}

		void addRoundRect(const FloatRect&, float, float, float, const Float4&) override {}

		void addRoundRectFrameTB(const RoundRect&, const RoundRect&, const Float4&, const Float4&) override {}

		void addRoundRectFrame(const RoundRect&, const RoundRect&, const Float4&) override {}

		// The pointers are not dereferenced and the count is not compared with anything, so an
		// empty range and a full one take the same path.
		void addLineStringColors(
			const Vec2*, const ColorF*, size_t, const Optional<Float2>&, float, bool, bool) override
		{}

		void addLineString(
			const LineStyle&, const Vec2*, size_t, const Optional<Float2>&, float, bool, const Float4&, bool) override
		{}

		// Indices are not checked against the vertex count: with 4 vertices, an index of 9 gives
		// no sign here.
		void addVertices(const Vertex2D*, size_t, const TriangleIndex*, size_t) override {}

		void addPolygon(
			const Array<Float2>&, const Array<TriangleIndex>&, const Optional<Float2>&, const Float4&) override
		{}

		void addPolygonTransformed(
			const Array<Float2>&, const Array<TriangleIndex>&, float, float, const Float2&, const Float4&) override
		{}

		void addPolygonFrame(const Float2*, size_t, float, const Float4&) override {}

		// The count is not remembered, so nothing is left over for a later flush.
		void addNullVertices(uint32) override {}

		// The texture comes by reference and is not copied, so the call doesn't prolong the life
		// of its handle.
		void addTexturedRect(const Texture&, const FloatRect&, const FloatRect&, const Float4 (&)[4]) override {}

		void addTexturedRect(const Texture&, const FloatRect&, const FloatRect&, const Float4&) override {}

		void addTexturedCircle(const Texture&, const Circle&, const FloatRect&, const Float4&) override {}

		void addTexturedQuad(const Texture&, const FloatQuad&, const FloatRect&, const Float4&) override {}

		void addTexturedRoundRect(
			const Texture&, const FloatRect&, float, float, float, const FloatRect&, const Float4&) override
		{}

		void addTexturedVertices(const Texture&, const Vertex2D*, size_t, const TriangleIndex*, size_t) override {}

		void addRectShadow(const FloatRect&, float, const Float4&, bool) override {}

		void addCircleShadow(const Circle&, float, const Float4&) override {}

		void addRoundRectShadow(const RoundRect&, float, const Float4&, bool) override {}

		/// The two functions, taken by value, go when the call returns.
		void addTexturedParticles(
			const Texture&, const Array<Particle2D>&, ParticleSizeFunction, ParticleColorFunction) override
		{}

		// After setColorMul with (0.5, 0.5, 0.5, 1) this still gives (1, 1, 1, 1), so code that
		// saves the value, changes it and restores it ends where it began.
		[[nodiscard]] Float4 getColorMul() const override;

		[[nodiscard]] Float4 getColorAdd() const override;

		// There is no member to hold the value; storing it and returning it from getColorMul would
		// break the rule that the getters don't depend on earlier calls.
		void setColorMul(const Float4&) override {}

		void setColorAdd(const Float4&) override {}

		[[nodiscard]] BlendState getBlendState() const override;

		[[nodiscard]] RasterizerState getRasterizerState() const override;

		// Stage and slot are both ignored, with no range check: slot 0 and slot 500 get the same
		// answer.
		[[nodiscard]] SamplerState getSamplerState(ShaderStage stage, uint32 slot) const override;

		void setBlendState(const BlendState&) override {}

		void setRasterizerState(const RasterizerState&) override {}

		void setSamplerState(ShaderStage, uint32, const SamplerState&) override {}

		void setScissorRect(const Rect&) override {}

		// Width and height are zero, so a caller that divides by either must handle that case
		// first.
		[[nodiscard]] Rect getScissorRect() const override;

		void setViewport(const Optional<Rect>&) override {}

		// Stays none even right after setViewport was given a rectangle, so a caller must test the
		// Optional before reading it.
		[[nodiscard]] Optional<Rect> getViewport() const override;

		void setSDFParameters(const std::array<Float4, 3>&) override {}

		void setInternalPSConstants(const Float4&) override {}

		[[nodiscard]] Optional<VertexShader> getCustomVS() const override;

		[[nodiscard]] Optional<PixelShader> getCustomPS() const override;

		void setCustomVS(const Optional<VertexShader>&) override {}

		void setCustomPS(const Optional<PixelShader>&) override {}

		// Refers to the same static matrix as getCameraTransform. A caller may keep the reference,
		// but it won't follow a later setLocalTransform.
		[[nodiscard]] const Mat3x2& getLocalTransform() const override;

		[[nodiscard]] const Mat3x2& getCameraTransform() const override;

		void setLocalTransform(const Mat3x2&) override {}

		void setCameraTransform(const Mat3x2&) override {}

		// Agrees with the identity transforms, which neither enlarge nor shrink: a thickness of 2
		// divided by this scaling stays 2 / 1 = 2.
		[[nodiscard]] float getMaxScaling() const noexcept override;

		void setVSTexture(uint32, const Optional<Texture>&) override {}

		void setPSTexture(uint32, const Optional<Texture>&) override {}

		// The target is not kept, so getRenderTarget goes on giving none and the caller's handle
		// remains its own responsibility.
		void setRenderTarget(const Optional<RenderTexture>&) override {}

		[[nodiscard]] Optional<RenderTexture> getRenderTarget() const override;

		// The shared pointer comes by const reference and is not copied, so its use count is
		// unchanged and this binding doesn't keep the detail alive. The float data is not read
		// either.
		void setConstantBuffer(
			ShaderStage, uint32, const std::shared_ptr<IConstantBufferDetail>&, const Float4*, uint32) override
		{}

		[[nodiscard]] const Texture& getBoxShadowTexture() const override;

		// No draw is held back, so there is nothing to submit; the place of this call among the
		// draws makes no difference.
		void flush() override {}

	private:
		// Built with the component, before the engine pointer exists: no engine check; init makes the real one.
		Texture m_boxShadowTexture{ detail::AssetIDTag{}, 0 };

		// Only resetStat assigns this after construction. The draws leave it alone, so the numbers
		// are the same before and after a frame.
		Renderer2DStat m_stat;
	};
}
