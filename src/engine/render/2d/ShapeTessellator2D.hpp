// velkor: internal
#pragma once
// The 2D shape tessellator, where every shape becomes triangles: CRenderer2DBase calls one builder per drawing slot
// on the engine thread. Its sources are split by shape family (rectangles, circles, lines, rounded rectangles,
// shadows). The builders only write vertices; the caller records the draw, and no device is touched.
#include <array>
#include "engine/core/Array.hpp"
#include "engine/core/Optional.hpp"
#include "engine/geometry2d/FloatRect.hpp"
#include "engine/geometry2d/Vector2D.hpp"
#include "engine/geometry2d/Vector4D.hpp"
#include "engine/render/2d/Particle2D.hpp"
#include "engine/render/2d/VertexBatch2D.hpp"

namespace vlk
{
	struct Circle;
	struct ColorF;
	struct LineStyle;
	struct RoundRect;
	struct TriangleIndex;

	namespace detail
	{
		/// (cos, -sin) of 2 pi j / n for every n from 6 to 40 in turn; filled once at start-up.
		inline constexpr size_t UnitCircleTableSize = 805;

		[[nodiscard]] const std::array<Float2, UnitCircleTableSize>& UnitCircleTable() noexcept;

		/// The first entry of the block for n segments (6 <= n <= 40).
		[[nodiscard]] constexpr size_t UnitCircleBlockStart(uint32 n) noexcept
		{
			return ((n - 6) * (n + 5) / 2);
		}

		inline constexpr std::array<Vertex2D::IndexType, 6> QuadIndices{ 0, 1, 2, 2, 1, 3 };

		inline constexpr std::array<Vertex2D::IndexType, 24> RectFrameIndices{ 0, 1, 2, 3, 2, 1, 0, 4, 1, 5, 1, 4, 5, 4,
			7, 6, 7, 4, 3, 7, 2, 6, 2, 7 };

		// Segment counts by on-screen size (size in world units times the maximum scaling).
		[[nodiscard]] uint32 FilledCircleSegmentCount(float size) noexcept;

		[[nodiscard]] uint32 CircleFrameSegmentCount(float size) noexcept;

		[[nodiscard]] uint32 FilledEllipseSegmentCount(float size) noexcept;
	}

	/// Turns 2D shapes into vertices and 16-bit indices in the renderer's vertex batch. Every builder makes at
	/// most one buffer request per piece, writes exactly what it requested and returns the number of indices it
	/// wrote (0: nothing to draw, or no room). Shapes whose counts would pass 65,535, and shapes with non-finite
	/// geometry, are refused before the request.
	class ShapeTessellator2D
	{
	public:
		using IndexType = Vertex2D::IndexType;

		static constexpr uint32 MaxRequestCount = 65535;

		/// Most points a line string or polygon frame accepts.
		static constexpr size_t MaxLineStringPoints = 32759;

		/// Hands out no room until a batch is set.
		ShapeTessellator2D() = default;

		explicit ShapeTessellator2D(VertexBatch2D& batch) noexcept
			: m_batch{ &batch }
		{}

		void setBatch(VertexBatch2D& batch) noexcept { m_batch = &batch; }

		[[nodiscard]] VertexBatch2D* getBatch() const noexcept { return m_batch; }

		// Rectangles, triangles and quads.

		IndexType BuildTriangle_Colors3(const Float2 (&points)[3], const Float4 (&colors)[3]) const;

		IndexType BuildTriangle(const Float2 (&points)[3], const Float4& color) const;

		/// Colours top-left, top-right, bottom-right, bottom-left.
		IndexType BuildRect_Colors4(const FloatRect& rect, const Float4 (&colors)[4]) const;

		IndexType BuildRect(const FloatRect& rect, const Float4& color) const;

		IndexType BuildRectFrame(
			const FloatRect& innerRect, float thickness, const Float4& innerColor, const Float4& outerColor) const;

		IndexType BuildRectFrame_VerticalGradient(
			const FloatRect& innerRect, float thickness, const Float4& topColor, const Float4& bottomColor) const;

		IndexType BuildQuad_Colors4(const FloatQuad& quad, const Float4 (&colors)[4]) const;

		IndexType BuildQuad(const FloatQuad& quad, const Float4& color) const;

		// Circles, arcs, pies and ellipses.

		IndexType BuildCircle(
			const Float2& center, float r, const Float4& innerColor, const Float4& outerColor, float scale) const;

		IndexType BuildCircleFrame(const Float2& center, float rInner, float thickness, const Float4& innerColor,
			const Float4& outerColor, float scale) const;

		IndexType BuildCirclePie(const Float2& center, float r, float startAngle, float angle, const Float4& innerColor,
			const Float4& outerColor, float scale) const;

		IndexType BuildCircleArc(const LineStyle& style, const Float2& center, float rInner, float startAngle,
			float angle, float thickness, const Float4& innerColor, const Float4& outerColor, float scale) const;

		IndexType BuildCircleSegment(
			const Float2& center, float r, float startAngle, float angle, const Float4& color, float scale) const;

		IndexType BuildEllipse(const Float2& center, float a, float b, const Float4& innerColor,
			const Float4& outerColor, float scale) const;

		IndexType BuildEllipseFrame(const Float2& center, float aInner, float bInner, float thickness,
			const Float4& innerColor, const Float4& outerColor, float scale) const;

		// Lines and line strings.

		IndexType BuildLine(const LineStyle& style, const Float2& begin, const Float2& end, float thickness,
			const Float4 (&colors)[2], float scale) const;

		/// Throws NotImplementedError for an open string whose style is dotted, or round or dotted without a cap.
		IndexType BuildLineString(Array<Float2>& buffer, const LineStyle& style, const Vec2* points, size_t size,
			const Optional<Float2>& offset, float thickness, bool keepSharpCorners, const Float4& color, bool closed,
			float scale) const;

		IndexType BuildLineStringFromPoints(const Vec2* points, const ColorF* colors, size_t size,
			const Optional<Float2>& offset, float thickness, bool keepSharpCorners, bool closed, float scale) const;

		// Rounded rectangles, polygons and raw vertices.

		IndexType BuildRoundRect_VerticalGradient(Array<Float2>& buffer, const FloatRect& rect, float w, float h,
			float r, const Float4& topColor, const Float4& bottomColor, float scale) const;

		IndexType BuildRoundRect(Array<Float2>& buffer, const FloatRect& rect, float w, float h, float r,
			const Float4& color, float scale) const;

		IndexType BuildRoundRectFrame_VerticalGradient(Array<Float2>& buffer, const RoundRect& outer,
			const RoundRect& inner, const Float4& topColor, const Float4& bottomColor, float scale) const;

		IndexType BuildRoundRectFrame(Array<Float2>& buffer, const RoundRect& outer, const RoundRect& inner,
			const Float4& color, float scale) const;

		IndexType BuildVertices(
			const Vertex2D* vertices, size_t vertexCount, const TriangleIndex* triangles, size_t triangleCount) const;

		IndexType BuildPolygon(const Array<Float2>& vertices, const Array<TriangleIndex>& triangles,
			const Optional<Float2>& offset, const Float4& color) const;

		IndexType BuildPolygonTransformed(const Array<Float2>& vertices, const Array<TriangleIndex>& triangles, float s,
			float c, const Float2& offset, const Float4& color) const;

		IndexType BuildPolygonFrame(Array<Float2>& buffer, const Float2* points, size_t size, float thickness,
			const Float4& color, float scale) const;

		// Shadows, textured shapes and particles.

		IndexType BuildTexturedRect_Colors4(
			const FloatRect& rect, const FloatRect& uv, const Float4 (&colors)[4]) const;

		IndexType BuildTexturedRect(const FloatRect& rect, const FloatRect& uv, const Float4& color) const;

		IndexType BuildTexturedCircle(
			const Circle& circle, const FloatRect& uv, const Float4& color, float scale) const;

		IndexType BuildTexturedQuad(const FloatQuad& quad, const FloatRect& uv, const Float4& color) const;

		IndexType BuildTexturedRoundRect(Array<Float2>& buffer, const FloatRect& rect, float w, float h, float r,
			const FloatRect& uv, const Float4& color, float scale) const;

		IndexType BuildRectShadow(const FloatRect& rect, float blur, const Float4& color, bool fill) const;

		IndexType BuildCircleShadow(const Circle& circle, float blur, const Float4& color, float scale) const;

		IndexType BuildRoundRectShadow(
			const RoundRect& rect, float blur, const Float4& color, float scale, bool fill) const;

		IndexType BuildTexturedParticles(const Array<Particle2D>& particles, const ParticleSizeFunction& sizeFunc,
			const ParticleColorFunction& colorFunc) const;

	private:
		VertexBatch2D* m_batch = nullptr;

		/// One request; a null pVertex means nothing may be written.
		[[nodiscard]] Vertex2DBufferPointer request(const uint32 vertexCount, const uint32 indexCount) const
		{
			if (!m_batch) [[unlikely]]
			{
				return {};
			}
			return m_batch->requestBuffer(static_cast<IndexType>(vertexCount), static_cast<IndexType>(indexCount));
		}

		IndexType buildArcRoundCap(const Float2& center, float r, float startAngle, const Float4& firstColor,
			const Float4& lastColor, uint32 n) const;

		struct LineStringParams
		{
			const Optional<Float2>* offset = nullptr;
			float thickness = 0.0f;
			bool keepSharpCorners = false;
			bool closed = false;
			bool squareCap = false;
			bool roundCap = false;
			/// The last point is kept by the tolerance (else unless it repeats the last kept point).
			bool toleranceForLast = false;
			float scale = 1.0f;
		};

		template <class Point>
		IndexType buildLineStringCore(Array<Float2>& buffer, Array<Float4>* colorBuffer, const Point* points,
			const ColorF* colors, size_t size, const Float4& color, const LineStringParams& params) const;

		IndexType buildRoundRectCore(Array<Float2>& buffer, const FloatRect& rect, float w, float h, float r,
			const Float4& top, const Float4& bottom, const FloatRect* uv, float scale) const;

		IndexType buildRoundRectFrameCore(Array<Float2>& buffer, const RoundRect& outer, const RoundRect& inner,
			const Float4& top, const Float4& bottom, float scale) const;
	};
}
