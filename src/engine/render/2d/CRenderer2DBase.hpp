// velkor: internal
#pragma once
#include "engine/render/2d/IVelkorRenderer2D.hpp"
#include "engine/render/shader/PixelShader.hpp"
#include "engine/render/2d/Renderer2DCommandRecorder.hpp"
#include "engine/render/2d/Renderer2DStat.hpp"
#include "engine/render/2d/ShapeTessellator2D.hpp"
#include "engine/render/texture/Texture.hpp"
#include "engine/render/shader/VertexShader.hpp"

namespace vlk
{
	/// The back-end-neutral half of a device 2D renderer: every drawing and state slot over one recorder, one
	/// tessellator and the buffer request. A back end supplies `init` (which sets the buffer request, the standard
	/// shader IDs and the box-shadow texture), the executor walk and the end of the frame's vertex batch.
	///
	/// Drawing protocol: the builder runs first; a count of 0 records nothing at all; then the sprite vertex shader
	/// unless a custom one is set, the slot's pixel shader unless a custom one is set, pixel texture slot 0 for the
	/// textured and shadow slots, and the draw.
	class CRenderer2DBase : public IVelkorRenderer2D
	{
	public:
		/// The engine shaders a back end loads, as recorder IDs.
		struct StandardShaderIDs
		{
			int64 spriteVS = -1;
			int64 fullscreenTriangleVS = -1;
			int64 shapePS = -1;
			int64 squareDotPS = -1;
			int64 roundDotPS = -1;
			int64 texturePS = -1;
			int64 fullscreenTrianglePS = -1;
		};

		explicit CRenderer2DBase(Renderer2DCommandRecorder::ResetOrder order);

		void resetStat() override;

		[[nodiscard]] const Renderer2DStat& getStat() const override;

		void addLine(const LineStyle& style, const Float2& begin, const Float2& end, float thickness,
			const Float4 (&colors)[2]) override;

		void addTriangle(const Float2 (&points)[3], const Float4 (&colors)[3]) override;

		void addTriangle(const Float2 (&points)[3], const Float4& color) override;

		void addRect(const FloatRect& rect, const Float4 (&colors)[4]) override;

		void addRect(const FloatRect& rect, const Float4& color) override;

		void addRectFrame(
			const FloatRect& innerRect, float thickness, const Float4& innerColor, const Float4& outerColor) override;

		void addRectFrameTB(
			const FloatRect& innerRect, float thickness, const Float4& topColor, const Float4& bottomColor) override;

		void addCircle(const Float2& center, float r, const Float4& innerColor, const Float4& outerColor) override;

		void addCircleFrame(const Float2& center, float rInner, float thickness, const Float4& innerColor,
			const Float4& outerColor) override;

		void addCirclePie(const Float2& center, float r, float startAngle, float angle, const Float4& innerColor,
			const Float4& outerColor) override;

		void addCircleArc(const LineStyle& style, const Float2& center, float rInner, float startAngle, float angle,
			float thickness, const Float4& innerColor, const Float4& outerColor) override;

		void addCircleSegment(
			const Float2& center, float r, float startAngle, float angle, const Float4& color) override;

		void addEllipse(
			const Float2& center, float a, float b, const Float4& innerColor, const Float4& outerColor) override;

		void addEllipseFrame(const Float2& center, float aInner, float bInner, float thickness,
			const Float4& innerColor, const Float4& outerColor) override;

		void addQuad(const FloatQuad& quad, const Float4 (&colors)[4]) override;

		void addQuad(const FloatQuad& quad, const Float4& color) override;

		void addRoundRectTB(const FloatRect& rect, float w, float h, float r, const Float4& topColor,
			const Float4& bottomColor) override;

		void addRoundRect(const FloatRect& rect, float w, float h, float r, const Float4& color) override;

		void addRoundRectFrameTB(
			const RoundRect& outer, const RoundRect& inner, const Float4& topColor, const Float4& bottomColor) override;

		void addRoundRectFrame(const RoundRect& outer, const RoundRect& inner, const Float4& color) override;

		void addLineStringColors(const Vec2* points, const ColorF* colors, size_t size, const Optional<Float2>& offset,
			float thickness, bool keepSharpCorners, bool closed) override;

		void addLineString(const LineStyle& style, const Vec2* points, size_t size, const Optional<Float2>& offset,
			float thickness, bool keepSharpCorners, const Float4& color, bool closed) override;

		void addVertices(const Vertex2D* vertices, size_t vertexCount, const TriangleIndex* triangles,
			size_t triangleCount) override;

		void addPolygon(const Array<Float2>& vertices, const Array<TriangleIndex>& triangles,
			const Optional<Float2>& offset, const Float4& color) override;

		void addPolygonTransformed(const Array<Float2>& vertices, const Array<TriangleIndex>& triangles, float s,
			float c, const Float2& offset, const Float4& color) override;

		void addPolygonFrame(const Float2* points, size_t size, float thickness, const Float4& color) override;

		void addNullVertices(uint32 count) override;

		void addTexturedRect(
			const Texture& texture, const FloatRect& rect, const FloatRect& uv, const Float4 (&colors)[4]) override;

		void addTexturedRect(
			const Texture& texture, const FloatRect& rect, const FloatRect& uv, const Float4& color) override;

		void addTexturedCircle(
			const Texture& texture, const Circle& circle, const FloatRect& uv, const Float4& color) override;

		void addTexturedQuad(
			const Texture& texture, const FloatQuad& quad, const FloatRect& uv, const Float4& color) override;

		void addTexturedRoundRect(const Texture& texture, const FloatRect& rect, float w, float h, float r,
			const FloatRect& uv, const Float4& color) override;

		void addTexturedVertices(const Texture& texture, const Vertex2D* vertices, size_t vertexCount,
			const TriangleIndex* triangles, size_t triangleCount) override;

		void addRectShadow(const FloatRect& rect, float blur, const Float4& color, bool fill) override;

		void addCircleShadow(const Circle& circle, float blur, const Float4& color) override;

		void addRoundRectShadow(const RoundRect& rect, float blur, const Float4& color, bool fill) override;

		void addTexturedParticles(const Texture& texture, const Array<Particle2D>& particles,
			ParticleSizeFunction sizeFunc, ParticleColorFunction colorFunc) override;

		[[nodiscard]] Float4 getColorMul() const override;

		[[nodiscard]] Float4 getColorAdd() const override;

		void setColorMul(const Float4& color) override;

		void setColorAdd(const Float4& color) override;

		[[nodiscard]] BlendState getBlendState() const override;

		[[nodiscard]] RasterizerState getRasterizerState() const override;

		[[nodiscard]] SamplerState getSamplerState(ShaderStage stage, uint32 slot) const override;

		void setBlendState(const BlendState& state) override;

		void setRasterizerState(const RasterizerState& state) override;

		void setSamplerState(ShaderStage stage, uint32 slot, const SamplerState& state) override;

		void setScissorRect(const Rect& rect) override;

		[[nodiscard]] Rect getScissorRect() const override;

		void setViewport(const Optional<Rect>& viewport) override;

		[[nodiscard]] Optional<Rect> getViewport() const override;

		void setSDFParameters(const std::array<Float4, 3>& params) override;

		void setInternalPSConstants(const Float4& value) override;

		[[nodiscard]] Optional<VertexShader> getCustomVS() const override;

		[[nodiscard]] Optional<PixelShader> getCustomPS() const override;

		void setCustomVS(const Optional<VertexShader>& vs) override;

		void setCustomPS(const Optional<PixelShader>& ps) override;

		[[nodiscard]] const Mat3x2& getLocalTransform() const override;

		[[nodiscard]] const Mat3x2& getCameraTransform() const override;

		void setLocalTransform(const Mat3x2& matrix) override;

		void setCameraTransform(const Mat3x2& matrix) override;

		[[nodiscard]] float getMaxScaling() const noexcept override;

		void setVSTexture(uint32 slot, const Optional<Texture>& texture) override;

		void setPSTexture(uint32 slot, const Optional<Texture>& texture) override;

		void setRenderTarget(const Optional<RenderTexture>& rt) override;

		[[nodiscard]] Optional<RenderTexture> getRenderTarget() const override;

		void setConstantBuffer(ShaderStage stage, uint32 slot, const std::shared_ptr<IConstantBufferDetail>& buffer,
			const Float4* data, uint32 count) override;

		[[nodiscard]] const Texture& getBoxShadowTexture() const override;

		void flush() override;

		[[nodiscard]] const Renderer2DCommandRecorder& getCommandRecorder() const noexcept { return m_commands; }

		[[nodiscard]] const ShapeTessellator2D& getTessellator() const noexcept { return m_tessellator; }

	protected:
		/// Walks the recorded list and issues the device calls.
		virtual void executeCommands(const Renderer2DCommandRecorder& commands) = 0;

		/// Closes the frame's vertex batch; runs after the walk.
		virtual void endBatch() {}

		/// The recorder, for the vertex batch (`beginBatch`) and the executor.
		[[nodiscard]] Renderer2DCommandRecorder& commandRecorder() noexcept { return m_commands; }

		void setBufferCreator(BufferCreatorFunc bufferCreator)
		{
			m_tessellator.setBufferCreator(std::move(bufferCreator));
		}

		void setStandardShaders(const StandardShaderIDs& ids) noexcept { m_shaders = ids; }

		[[nodiscard]] const StandardShaderIDs& standardShaders() const noexcept { return m_shaders; }

		void setBoxShadowTexture(const Texture& texture) { m_boxShadowTexture = texture; }

		/// The frame's statistics, for draws a back end makes outside the command list.
		[[nodiscard]] Renderer2DStat& stat() noexcept { return m_stat; }

	private:
		Renderer2DCommandRecorder m_commands;

		ShapeTessellator2D m_tessellator;

		/// Scratch points of rounded corners, line strings and polygon frames; keeps its capacity.
		Array<Float2> m_buffer;

		StandardShaderIDs m_shaders;

		Optional<VertexShader> m_customVS;

		Optional<PixelShader> m_customPS;

		// Built with the component, before the engine pointer exists: no engine check.
		Texture m_boxShadowTexture{ detail::AssetIDTag{}, 0 };

		Renderer2DStat m_stat;

		void finishDraw(Vertex2D::IndexType indexCount, int64 pixelShader);

		void finishTexturedDraw(Vertex2D::IndexType indexCount, const Texture& texture);
	};
}
