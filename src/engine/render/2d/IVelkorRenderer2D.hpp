// velkor: internal
#pragma once
#include <array>
#include <cstddef>
#include <memory>
#include "engine/core/Array.hpp"
#include "engine/core/engine/IVelkorComponent.hpp"
#include "engine/core/Optional.hpp"
#include "engine/geometry2d/FloatRect.hpp"
#include "engine/geometry2d/Vector2D.hpp"
#include "engine/geometry2d/Vector4D.hpp"
#include "engine/render/BlendState.hpp"
#include "engine/render/2d/Particle2D.hpp"
#include "engine/render/RasterizerState.hpp"
#include "engine/render/SamplerState.hpp"
#include "engine/render/shader/ShaderStage.hpp"

namespace vlk
{
	struct Circle;
	struct ColorF;
	struct LineStyle;
	struct Mat3x2;
	struct Rect;
	struct RoundRect;
	struct TriangleIndex;
	struct Vertex2D;
	struct Renderer2DStat;
	class Texture;
	class RenderTexture;
	class VertexShader;
	class PixelShader;
	class IConstantBufferDetail;

	/// The 2D renderer component (engine slot 12). Every 2D front end ends in one call here; the back ends
	/// (device renderers and the headless one) implement exactly these operations, in this order.
	class IVelkorRenderer2D : public IVelkorComponent
	{
	public:
		static constexpr std::size_t EngineSlot = 12;

		virtual ~IVelkorRenderer2D() = default;

		/// Loads the standard shaders, creates the vertex batch, the buffer request and the box-shadow texture.
		virtual void init() = 0;

		virtual void resetStat() = 0;

		[[nodiscard]] virtual const Renderer2DStat& getStat() const = 0;

		virtual void addLine(const LineStyle& style, const Float2& begin, const Float2& end, float thickness,
			const Float4 (&colors)[2]) = 0;

		virtual void addTriangle(const Float2 (&points)[3], const Float4 (&colors)[3]) = 0;

		virtual void addTriangle(const Float2 (&points)[3], const Float4& color) = 0;

		/// Colours top-left, top-right, bottom-right, bottom-left.
		virtual void addRect(const FloatRect& rect, const Float4 (&colors)[4]) = 0;

		virtual void addRect(const FloatRect& rect, const Float4& color) = 0;

		/// The band from the inner rectangle outwards by the thickness.
		virtual void addRectFrame(
			const FloatRect& innerRect, float thickness, const Float4& innerColor, const Float4& outerColor) = 0;

		virtual void addRectFrameTB(
			const FloatRect& innerRect, float thickness, const Float4& topColor, const Float4& bottomColor) = 0;

		virtual void addCircle(const Float2& center, float r, const Float4& innerColor, const Float4& outerColor) = 0;

		virtual void addCircleFrame(const Float2& center, float rInner, float thickness, const Float4& innerColor,
			const Float4& outerColor) = 0;

		/// Angles clockwise from 12 o'clock, in radians.
		virtual void addCirclePie(const Float2& center, float r, float startAngle, float angle,
			const Float4& innerColor, const Float4& outerColor) = 0;

		virtual void addCircleArc(const LineStyle& style, const Float2& center, float rInner, float startAngle,
			float angle, float thickness, const Float4& innerColor, const Float4& outerColor) = 0;

		virtual void addCircleSegment(
			const Float2& center, float r, float startAngle, float angle, const Float4& color) = 0;

		virtual void addEllipse(
			const Float2& center, float a, float b, const Float4& innerColor, const Float4& outerColor) = 0;

		virtual void addEllipseFrame(const Float2& center, float aInner, float bInner, float thickness,
			const Float4& innerColor, const Float4& outerColor) = 0;

		virtual void addQuad(const FloatQuad& quad, const Float4 (&colors)[4]) = 0;

		virtual void addQuad(const FloatQuad& quad, const Float4& color) = 0;

		virtual void addRoundRectTB(
			const FloatRect& rect, float w, float h, float r, const Float4& topColor, const Float4& bottomColor) = 0;

		virtual void addRoundRect(const FloatRect& rect, float w, float h, float r, const Float4& color) = 0;

		virtual void addRoundRectFrameTB(
			const RoundRect& outer, const RoundRect& inner, const Float4& topColor, const Float4& bottomColor) = 0;

		virtual void addRoundRectFrame(const RoundRect& outer, const RoundRect& inner, const Float4& color) = 0;

		/// One colour per point.
		virtual void addLineStringColors(const Vec2* points, const ColorF* colors, size_t size,
			const Optional<Float2>& offset, float thickness, bool keepSharpCorners, bool closed) = 0;

		virtual void addLineString(const LineStyle& style, const Vec2* points, size_t size,
			const Optional<Float2>& offset, float thickness, bool keepSharpCorners, const Float4& color,
			bool closed) = 0;

		/// Copies ready vertices and triangles.
		virtual void addVertices(
			const Vertex2D* vertices, size_t vertexCount, const TriangleIndex* triangles, size_t triangleCount) = 0;

		virtual void addPolygon(const Array<Float2>& vertices, const Array<TriangleIndex>& triangles,
			const Optional<Float2>& offset, const Float4& color) = 0;

		/// Each vertex (x, y) drawn at (x c - y s, x s + y c) + offset.
		virtual void addPolygonTransformed(const Array<Float2>& vertices, const Array<TriangleIndex>& triangles,
			float s, float c, const Float2& offset, const Float4& color) = 0;

		/// The closed outline through the points.
		virtual void addPolygonFrame(const Float2* points, size_t size, float thickness, const Float4& color) = 0;

		/// A draw of that many vertices without vertex or index buffers (the full-screen triangle).
		virtual void addNullVertices(uint32 count) = 0;

		virtual void addTexturedRect(
			const Texture& texture, const FloatRect& rect, const FloatRect& uv, const Float4 (&colors)[4]) = 0;

		virtual void addTexturedRect(
			const Texture& texture, const FloatRect& rect, const FloatRect& uv, const Float4& color) = 0;

		virtual void addTexturedCircle(
			const Texture& texture, const Circle& circle, const FloatRect& uv, const Float4& color) = 0;

		virtual void addTexturedQuad(
			const Texture& texture, const FloatQuad& quad, const FloatRect& uv, const Float4& color) = 0;

		virtual void addTexturedRoundRect(const Texture& texture, const FloatRect& rect, float w, float h, float r,
			const FloatRect& uv, const Float4& color) = 0;

		virtual void addTexturedVertices(const Texture& texture, const Vertex2D* vertices, size_t vertexCount,
			const TriangleIndex* triangles, size_t triangleCount) = 0;

		/// Soft shadows drawn with the box-shadow texture.
		virtual void addRectShadow(const FloatRect& rect, float blur, const Float4& color, bool fill) = 0;

		virtual void addCircleShadow(const Circle& circle, float blur, const Float4& color) = 0;

		virtual void addRoundRectShadow(const RoundRect& rect, float blur, const Float4& color, bool fill) = 0;

		/// One textured quad per particle; both functions are taken by value and released by the call.
		virtual void addTexturedParticles(const Texture& texture, const Array<Particle2D>& particles,
			ParticleSizeFunction sizeFunc, ParticleColorFunction colorFunc) = 0;

		[[nodiscard]] virtual Float4 getColorMul() const = 0;

		[[nodiscard]] virtual Float4 getColorAdd() const = 0;

		virtual void setColorMul(const Float4& color) = 0;

		virtual void setColorAdd(const Float4& color) = 0;

		[[nodiscard]] virtual BlendState getBlendState() const = 0;

		[[nodiscard]] virtual RasterizerState getRasterizerState() const = 0;

		/// Slots 0-7; any other slot gives `SamplerState::ClampLinear`.
		[[nodiscard]] virtual SamplerState getSamplerState(ShaderStage stage, uint32 slot) const = 0;

		virtual void setBlendState(const BlendState& state) = 0;

		virtual void setRasterizerState(const RasterizerState& state) = 0;

		/// Slots 0-7; any other slot is ignored.
		virtual void setSamplerState(ShaderStage stage, uint32 slot, const SamplerState& state) = 0;

		virtual void setScissorRect(const Rect& rect) = 0;

		[[nodiscard]] virtual Rect getScissorRect() const = 0;

		virtual void setViewport(const Optional<Rect>& viewport) = 0;

		[[nodiscard]] virtual Optional<Rect> getViewport() const = 0;

		/// g_sdfParam, g_sdfOutlineColor, g_sdfShadowColor.
		virtual void setSDFParameters(const std::array<Float4, 3>& params) = 0;

		virtual void setInternalPSConstants(const Float4& value) = 0;

		[[nodiscard]] virtual Optional<VertexShader> getCustomVS() const = 0;

		[[nodiscard]] virtual Optional<PixelShader> getCustomPS() const = 0;

		/// A shader with ID 0, or none, clears the custom shader.
		virtual void setCustomVS(const Optional<VertexShader>& vs) = 0;

		virtual void setCustomPS(const Optional<PixelShader>& ps) = 0;

		[[nodiscard]] virtual const Mat3x2& getLocalTransform() const = 0;

		[[nodiscard]] virtual const Mat3x2& getCameraTransform() const = 0;

		virtual void setLocalTransform(const Mat3x2& matrix) = 0;

		virtual void setCameraTransform(const Mat3x2& matrix) = 0;

		[[nodiscard]] virtual float getMaxScaling() const noexcept = 0;

		/// Slots 0-7 (others are ignored); none unbinds the slot.
		virtual void setVSTexture(uint32 slot, const Optional<Texture>& texture) = 0;

		virtual void setPSTexture(uint32 slot, const Optional<Texture>& texture) = 0;

		/// Unbinds the texture from every slot that reads it, then makes it the target (none = the scene).
		virtual void setRenderTarget(const Optional<RenderTexture>& rt) = 0;

		[[nodiscard]] virtual Optional<RenderTexture> getRenderTarget() const = 0;

		/// Uploads count Float4 values to the buffer at draw time; every call records a new upload.
		virtual void setConstantBuffer(ShaderStage stage, uint32 slot,
			const std::shared_ptr<IConstantBufferDetail>& buffer, const Float4* data, uint32 count) = 0;

		[[nodiscard]] virtual const Texture& getBoxShadowTexture() const = 0;

		/// Executes and resets the recorded frame.
		virtual void flush() = 0;
	};
}
