// velkor: internal
#pragma once
// The operations of the 2D renderer component, in slot order, written once: the interface declares them from this
// list, the renderer base overrides them from it and the test doubles are generated from it. Each entry is
// X(slot, attribute, result, name, (parameters), (arguments), qualifiers); the arguments are the parameters' names.

// clang-format off
#define VLK_RENDERER2D_INIT_OPERATION(X) \
	/* Loads the standard shaders, creates the vertex batch, the buffer request and the box-shadow texture. */ \
	X(1, , void, init, (), (), )

/// Every operation after `init`: what a back-end-neutral renderer implements for every back end.
#define VLK_RENDERER2D_FRAME_OPERATIONS(X) \
	X(2, , void, resetStat, (), (), ) \
	X(3, [[nodiscard]], const Renderer2DStat&, getStat, (), (), const) \
	X(4, , void, addLine, (const LineStyle& style, const Float2& begin, const Float2& end, float thickness, const Float4 (&colors)[2]), (style, begin, end, thickness, colors), ) \
	X(5, , void, addTriangle, (const Float2 (&points)[3], const Float4 (&colors)[3]), (points, colors), ) \
	X(6, , void, addTriangle, (const Float2 (&points)[3], const Float4& color), (points, color), ) \
	/* Colours top-left, top-right, bottom-right, bottom-left. */ \
	X(7, , void, addRect, (const FloatRect& rect, const Float4 (&colors)[4]), (rect, colors), ) \
	X(8, , void, addRect, (const FloatRect& rect, const Float4& color), (rect, color), ) \
	/* The band from the inner rectangle outwards by the thickness. */ \
	X(9, , void, addRectFrame, (const FloatRect& innerRect, float thickness, const Float4& innerColor, const Float4& outerColor), (innerRect, thickness, innerColor, outerColor), ) \
	X(10, , void, addRectFrameTB, (const FloatRect& innerRect, float thickness, const Float4& topColor, const Float4& bottomColor), (innerRect, thickness, topColor, bottomColor), ) \
	X(11, , void, addCircle, (const Float2& center, float r, const Float4& innerColor, const Float4& outerColor), (center, r, innerColor, outerColor), ) \
	X(12, , void, addCircleFrame, (const Float2& center, float rInner, float thickness, const Float4& innerColor, const Float4& outerColor), (center, rInner, thickness, innerColor, outerColor), ) \
	/* Angles clockwise from 12 o'clock, in radians. */ \
	X(13, , void, addCirclePie, (const Float2& center, float r, float startAngle, float angle, const Float4& innerColor, const Float4& outerColor), (center, r, startAngle, angle, innerColor, outerColor), ) \
	X(14, , void, addCircleArc, (const LineStyle& style, const Float2& center, float rInner, float startAngle, float angle, float thickness, const Float4& innerColor, const Float4& outerColor), (style, center, rInner, startAngle, angle, thickness, innerColor, outerColor), ) \
	X(15, , void, addCircleSegment, (const Float2& center, float r, float startAngle, float angle, const Float4& color), (center, r, startAngle, angle, color), ) \
	X(16, , void, addEllipse, (const Float2& center, float a, float b, const Float4& innerColor, const Float4& outerColor), (center, a, b, innerColor, outerColor), ) \
	X(17, , void, addEllipseFrame, (const Float2& center, float aInner, float bInner, float thickness, const Float4& innerColor, const Float4& outerColor), (center, aInner, bInner, thickness, innerColor, outerColor), ) \
	X(18, , void, addQuad, (const FloatQuad& quad, const Float4 (&colors)[4]), (quad, colors), ) \
	X(19, , void, addQuad, (const FloatQuad& quad, const Float4& color), (quad, color), ) \
	X(20, , void, addRoundRectTB, (const FloatRect& rect, float w, float h, float r, const Float4& topColor, const Float4& bottomColor), (rect, w, h, r, topColor, bottomColor), ) \
	X(21, , void, addRoundRect, (const FloatRect& rect, float w, float h, float r, const Float4& color), (rect, w, h, r, color), ) \
	X(22, , void, addRoundRectFrameTB, (const RoundRect& outer, const RoundRect& inner, const Float4& topColor, const Float4& bottomColor), (outer, inner, topColor, bottomColor), ) \
	X(23, , void, addRoundRectFrame, (const RoundRect& outer, const RoundRect& inner, const Float4& color), (outer, inner, color), ) \
	/* One colour per point. */ \
	X(24, , void, addLineStringColors, (const Vec2* points, const ColorF* colors, size_t size, const Optional<Float2>& offset, float thickness, bool keepSharpCorners, bool closed), (points, colors, size, offset, thickness, keepSharpCorners, closed), ) \
	X(25, , void, addLineString, (const LineStyle& style, const Vec2* points, size_t size, const Optional<Float2>& offset, float thickness, bool keepSharpCorners, const Float4& color, bool closed), (style, points, size, offset, thickness, keepSharpCorners, color, closed), ) \
	/* Copies ready vertices and triangles. */ \
	X(26, , void, addVertices, (const Vertex2D* vertices, size_t vertexCount, const TriangleIndex* triangles, size_t triangleCount), (vertices, vertexCount, triangles, triangleCount), ) \
	X(27, , void, addPolygon, (const Array<Float2>& vertices, const Array<TriangleIndex>& triangles, const Optional<Float2>& offset, const Float4& color), (vertices, triangles, offset, color), ) \
	/* Each vertex (x, y) drawn at (x c - y s, x s + y c) + offset. */ \
	X(28, , void, addPolygonTransformed, (const Array<Float2>& vertices, const Array<TriangleIndex>& triangles, float s, float c, const Float2& offset, const Float4& color), (vertices, triangles, s, c, offset, color), ) \
	/* The closed outline through the points. */ \
	X(29, , void, addPolygonFrame, (const Float2* points, size_t size, float thickness, const Float4& color), (points, size, thickness, color), ) \
	/* A draw of that many vertices without vertex or index buffers (the full-screen triangle). */ \
	X(30, , void, addNullVertices, (uint32 count), (count), ) \
	X(31, , void, addTexturedRect, (const Texture& texture, const FloatRect& rect, const FloatRect& uv, const Float4 (&colors)[4]), (texture, rect, uv, colors), ) \
	X(32, , void, addTexturedRect, (const Texture& texture, const FloatRect& rect, const FloatRect& uv, const Float4& color), (texture, rect, uv, color), ) \
	X(33, , void, addTexturedCircle, (const Texture& texture, const Circle& circle, const FloatRect& uv, const Float4& color), (texture, circle, uv, color), ) \
	X(34, , void, addTexturedQuad, (const Texture& texture, const FloatQuad& quad, const FloatRect& uv, const Float4& color), (texture, quad, uv, color), ) \
	X(35, , void, addTexturedRoundRect, (const Texture& texture, const FloatRect& rect, float w, float h, float r, const FloatRect& uv, const Float4& color), (texture, rect, w, h, r, uv, color), ) \
	X(36, , void, addTexturedVertices, (const Texture& texture, const Vertex2D* vertices, size_t vertexCount, const TriangleIndex* triangles, size_t triangleCount), (texture, vertices, vertexCount, triangles, triangleCount), ) \
	/* Soft shadows drawn with the box-shadow texture. */ \
	X(37, , void, addRectShadow, (const FloatRect& rect, float blur, const Float4& color, bool fill), (rect, blur, color, fill), ) \
	X(38, , void, addCircleShadow, (const Circle& circle, float blur, const Float4& color), (circle, blur, color), ) \
	X(39, , void, addRoundRectShadow, (const RoundRect& rect, float blur, const Float4& color, bool fill), (rect, blur, color, fill), ) \
	/* One textured quad per particle; both functions are taken by value and released by the call. */ \
	X(40, , void, addTexturedParticles, (const Texture& texture, const Array<Particle2D>& particles, ParticleSizeFunction sizeFunc, ParticleColorFunction colorFunc), (texture, particles, sizeFunc, colorFunc), ) \
	X(41, [[nodiscard]], Float4, getColorMul, (), (), const) \
	X(42, [[nodiscard]], Float4, getColorAdd, (), (), const) \
	X(43, , void, setColorMul, (const Float4& color), (color), ) \
	X(44, , void, setColorAdd, (const Float4& color), (color), ) \
	X(45, [[nodiscard]], BlendState, getBlendState, (), (), const) \
	X(46, [[nodiscard]], RasterizerState, getRasterizerState, (), (), const) \
	/* Slots 0-7; any other slot gives `SamplerState::ClampLinear`. */ \
	X(47, [[nodiscard]], SamplerState, getSamplerState, (ShaderStage stage, uint32 slot), (stage, slot), const) \
	X(48, , void, setBlendState, (const BlendState& state), (state), ) \
	X(49, , void, setRasterizerState, (const RasterizerState& state), (state), ) \
	/* Slots 0-7; any other slot is ignored. */ \
	X(50, , void, setSamplerState, (ShaderStage stage, uint32 slot, const SamplerState& state), (stage, slot, state), ) \
	X(51, , void, setScissorRect, (const Rect& rect), (rect), ) \
	X(52, [[nodiscard]], Rect, getScissorRect, (), (), const) \
	X(53, , void, setViewport, (const Optional<Rect>& viewport), (viewport), ) \
	X(54, [[nodiscard]], Optional<Rect>, getViewport, (), (), const) \
	/* g_sdfParam, g_sdfOutlineColor, g_sdfShadowColor. */ \
	X(55, , void, setSDFParameters, (const std::array<Float4, 3>& params), (params), ) \
	X(56, , void, setInternalPSConstants, (const Float4& value), (value), ) \
	X(57, [[nodiscard]], Optional<VertexShader>, getCustomVS, (), (), const) \
	X(58, [[nodiscard]], Optional<PixelShader>, getCustomPS, (), (), const) \
	/* A shader with ID 0, or none, clears the custom shader. */ \
	X(59, , void, setCustomVS, (const Optional<VertexShader>& vs), (vs), ) \
	X(60, , void, setCustomPS, (const Optional<PixelShader>& ps), (ps), ) \
	X(61, [[nodiscard]], const Mat3x2&, getLocalTransform, (), (), const) \
	X(62, [[nodiscard]], const Mat3x2&, getCameraTransform, (), (), const) \
	X(63, , void, setLocalTransform, (const Mat3x2& matrix), (matrix), ) \
	X(64, , void, setCameraTransform, (const Mat3x2& matrix), (matrix), ) \
	X(65, [[nodiscard]], float, getMaxScaling, (), (), const noexcept) \
	/* Slots 0-7 (others are ignored); none unbinds the slot. */ \
	X(66, , void, setVSTexture, (uint32 slot, const Optional<Texture>& texture), (slot, texture), ) \
	X(67, , void, setPSTexture, (uint32 slot, const Optional<Texture>& texture), (slot, texture), ) \
	/* Unbinds the texture from every slot that reads it, then makes it the target (none = the scene). */ \
	X(68, , void, setRenderTarget, (const Optional<RenderTexture>& rt), (rt), ) \
	X(69, [[nodiscard]], Optional<RenderTexture>, getRenderTarget, (), (), const) \
	/* Uploads count Float4 values to the buffer at draw time; every call records a new upload. */ \
	X(70, , void, setConstantBuffer, (ShaderStage stage, uint32 slot, const std::shared_ptr<IConstantBufferDetail>& buffer, const Float4* data, uint32 count), (stage, slot, buffer, data, count), ) \
	X(71, [[nodiscard]], const Texture&, getBoxShadowTexture, (), (), const) \
	/* Executes and resets the recorded frame. */ \
	X(72, , void, flush, (), (), )

#define VLK_RENDERER2D_OPERATIONS(X) VLK_RENDERER2D_INIT_OPERATION(X) VLK_RENDERER2D_FRAME_OPERATIONS(X)
// clang-format on
