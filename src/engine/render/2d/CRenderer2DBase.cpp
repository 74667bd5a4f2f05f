// How the 2D renderer's slots become recorded commands. A drawing slot has the tessellator write its shape into the
// active vertex batch, then records the shaders, the texture and the draw of the drawing protocol; a state slot hands
// its value to the recorder, which drops a change that changes nothing. `flush` counts the frame's statistics, makes
// the draw decisions and hands the list to the back end's executor. No device call is made here; engine thread only.
#include "engine/render/2d/CRenderer2DBase.hpp"
#include <cmath>
#include "engine/geometry2d/Circle.hpp"
#include "engine/geometry2d/LineStyle.hpp"
#include "engine/geometry2d/Mat3x2.hpp"
#include "engine/geometry2d/Rect.hpp"
#include "engine/geometry2d/RoundRect.hpp"
#include "engine/geometry2d/TriangleIndex.hpp"
#include "engine/image/Color.hpp"
#include "engine/render/texture/RenderTexture.hpp"

namespace vlk
{
	namespace
	{
		// Stage 0 is the vertex stage here; any other value counts as pixel.
		bool IsPixel(const ShaderStage stage) noexcept
		{
			return (static_cast<uint8>(stage) != 0);
		}
	}

	CRenderer2DBase::CRenderer2DBase(const Renderer2DCommandRecorder::ResetOrder order)
		: m_commands{ order }
	{}

	// The common end of the untextured drawing slots. The tessellator runs first, to give the
	// count, so the vertices are already in the batch when the shaders and the draw are recorded.
	// `pixelShader` is only the default and gives way to a custom one.
	void CRenderer2DBase::finishDraw(const Vertex2D::IndexType indexCount, const int64 pixelShader)
	{
		// A count of 0 means that no indices were built, as with a non-finite transform. Returning
		// before the shader calls keeps a dropped shape from leaving state changes behind.
		if (indexCount == 0)
		{
			return;
		}
		// `setCustomVS` has already recorded the custom shader, so setting the sprite shader here
		// would replace it.
		if (not m_customVS)
		{
			m_commands.setVS(m_shaders.spriteVS);
		}
		if (not m_customPS)
		{
			m_commands.setPS(pixelShader);
		}
		m_commands.pushDraw(indexCount);
	}

	// The textured counterpart of `finishDraw`: the default pixel shader is the texture shader,
	// and the texture goes to pixel slot 0.
	void CRenderer2DBase::finishTexturedDraw(const Vertex2D::IndexType indexCount, const Texture& texture)
	{
		if (indexCount == 0)
		{
			return;
		}
		if (not m_customVS)
		{
			m_commands.setVS(m_shaders.spriteVS);
		}
		if (not m_customPS)
		{
			m_commands.setPS(m_shaders.texturePS);
		}
		// Done with a custom pixel shader too, which therefore finds the drawn texture in slot 0.
		// It replaces what `setPSTexture` bound there, and the slot is not restored after the
		// draw.
		m_commands.setPSTexture(0, texture);
		m_commands.pushDraw(indexCount);
	}

	void CRenderer2DBase::resetStat()
	{
		// `flush` only adds to these counts, so they grow over several flushes until this clears
		// them.
		m_stat = {};
	}

	const Renderer2DStat& CRenderer2DBase::getStat() const
	{
		return m_stat;
	}

	void CRenderer2DBase::addLine(const LineStyle& style, const Float2& begin, const Float2& end, const float thickness,
		const Float4 (&colors)[2])
	{
		// The scale is read from the recorder at the time of the call, so the transform has to be
		// set before the shape is drawn. The same holds for the other builders that take it.
		const auto count =
			m_tessellator.BuildLine(style, begin, end, thickness, colors, m_commands.getCurrentMaxScaling());
		// Square dots are tested before round ones; a style with neither uses the plain shape
		// shader. A custom pixel shader overrides the choice in `finishDraw`.
		const int64 ps = (style.hasSquareDot() ? m_shaders.squareDotPS
											   : (style.hasRoundDot() ? m_shaders.roundDotPS : m_shaders.shapePS));
		finishDraw(count, ps);
	}

	void CRenderer2DBase::addTriangle(const Float2 (&points)[3], const Float4 (&colors)[3])
	{
		finishDraw(m_tessellator.BuildTriangle_Colors3(points, colors), m_shaders.shapePS);
	}

	void CRenderer2DBase::addTriangle(const Float2 (&points)[3], const Float4& color)
	{
		finishDraw(m_tessellator.BuildTriangle(points, color), m_shaders.shapePS);
	}

	void CRenderer2DBase::addRect(const FloatRect& rect, const Float4 (&colors)[4])
	{
		finishDraw(m_tessellator.BuildRect_Colors4(rect, colors), m_shaders.shapePS);
	}

	void CRenderer2DBase::addRect(const FloatRect& rect, const Float4& color)
	{
		finishDraw(m_tessellator.BuildRect(rect, color), m_shaders.shapePS);
	}

	void CRenderer2DBase::addRectFrame(
		const FloatRect& innerRect, const float thickness, const Float4& innerColor, const Float4& outerColor)
	{
		finishDraw(m_tessellator.BuildRectFrame(innerRect, thickness, innerColor, outerColor), m_shaders.shapePS);
	}

	void CRenderer2DBase::addRectFrameTB(
		const FloatRect& innerRect, const float thickness, const Float4& topColor, const Float4& bottomColor)
	{
		finishDraw(m_tessellator.BuildRectFrame_VerticalGradient(innerRect, thickness, topColor, bottomColor),
			m_shaders.shapePS);
	}

	void CRenderer2DBase::addCircle(
		const Float2& center, const float r, const Float4& innerColor, const Float4& outerColor)
	{
		finishDraw(m_tessellator.BuildCircle(center, r, innerColor, outerColor, m_commands.getCurrentMaxScaling()),
			m_shaders.shapePS);
	}

	void CRenderer2DBase::addCircleFrame(const Float2& center, const float rInner, const float thickness,
		const Float4& innerColor, const Float4& outerColor)
	{
		finishDraw(m_tessellator.BuildCircleFrame(
					   center, rInner, thickness, innerColor, outerColor, m_commands.getCurrentMaxScaling()),
			m_shaders.shapePS);
	}

	void CRenderer2DBase::addCirclePie(const Float2& center, const float r, const float startAngle, const float angle,
		const Float4& innerColor, const Float4& outerColor)
	{
		finishDraw(m_tessellator.BuildCirclePie(
					   center, r, startAngle, angle, innerColor, outerColor, m_commands.getCurrentMaxScaling()),
			m_shaders.shapePS);
	}

	void CRenderer2DBase::addCircleArc(const LineStyle& style, const Float2& center, const float rInner,
		const float startAngle, const float angle, const float thickness, const Float4& innerColor,
		const Float4& outerColor)
	{
		// The style reaches the tessellator only: unlike `addLine`, the arc names the shape shader
		// for every style.
		finishDraw(m_tessellator.BuildCircleArc(style, center, rInner, startAngle, angle, thickness, innerColor,
					   outerColor, m_commands.getCurrentMaxScaling()),
			m_shaders.shapePS);
	}

	void CRenderer2DBase::addCircleSegment(
		const Float2& center, const float r, const float startAngle, const float angle, const Float4& color)
	{
		finishDraw(
			m_tessellator.BuildCircleSegment(center, r, startAngle, angle, color, m_commands.getCurrentMaxScaling()),
			m_shaders.shapePS);
	}

	void CRenderer2DBase::addEllipse(
		const Float2& center, const float a, const float b, const Float4& innerColor, const Float4& outerColor)
	{
		finishDraw(m_tessellator.BuildEllipse(center, a, b, innerColor, outerColor, m_commands.getCurrentMaxScaling()),
			m_shaders.shapePS);
	}

	void CRenderer2DBase::addEllipseFrame(const Float2& center, const float aInner, const float bInner,
		const float thickness, const Float4& innerColor, const Float4& outerColor)
	{
		finishDraw(m_tessellator.BuildEllipseFrame(
					   center, aInner, bInner, thickness, innerColor, outerColor, m_commands.getCurrentMaxScaling()),
			m_shaders.shapePS);
	}

	void CRenderer2DBase::addQuad(const FloatQuad& quad, const Float4 (&colors)[4])
	{
		finishDraw(m_tessellator.BuildQuad_Colors4(quad, colors), m_shaders.shapePS);
	}

	void CRenderer2DBase::addQuad(const FloatQuad& quad, const Float4& color)
	{
		finishDraw(m_tessellator.BuildQuad(quad, color), m_shaders.shapePS);
	}

	void CRenderer2DBase::addRoundRectTB(const FloatRect& rect, const float w, const float h, const float r,
		const Float4& topColor, const Float4& bottomColor)
	{
		// `m_buffer` is shared by the round rectangles, the styled line strings and the polygon
		// frames, which hand it to their builders in turn. Two such builds must not overlap, which
		// holds as long as the engine thread alone draws.
		finishDraw(m_tessellator.BuildRoundRect_VerticalGradient(
					   m_buffer, rect, w, h, r, topColor, bottomColor, m_commands.getCurrentMaxScaling()),
			m_shaders.shapePS);
	}

	void CRenderer2DBase::addRoundRect(
		const FloatRect& rect, const float w, const float h, const float r, const Float4& color)
	{
		finishDraw(m_tessellator.BuildRoundRect(m_buffer, rect, w, h, r, color, m_commands.getCurrentMaxScaling()),
			m_shaders.shapePS);
	}

	void CRenderer2DBase::addRoundRectFrameTB(
		const RoundRect& outer, const RoundRect& inner, const Float4& topColor, const Float4& bottomColor)
	{
		finishDraw(m_tessellator.BuildRoundRectFrame_VerticalGradient(
					   m_buffer, outer, inner, topColor, bottomColor, m_commands.getCurrentMaxScaling()),
			m_shaders.shapePS);
	}

	void CRenderer2DBase::addRoundRectFrame(const RoundRect& outer, const RoundRect& inner, const Float4& color)
	{
		finishDraw(m_tessellator.BuildRoundRectFrame(m_buffer, outer, inner, color, m_commands.getCurrentMaxScaling()),
			m_shaders.shapePS);
	}

	void CRenderer2DBase::addLineStringColors(const Vec2* points, const ColorF* colors, const size_t size,
		const Optional<Float2>& offset, const float thickness, const bool keepSharpCorners, const bool closed)
	{
		// This variant takes an array of colours beside the points and needs neither a style nor
		// `m_buffer`; `addLineString` takes one colour for the whole line.
		finishDraw(m_tessellator.BuildLineStringFromPoints(points, colors, size, offset, thickness, keepSharpCorners,
					   closed, m_commands.getCurrentMaxScaling()),
			m_shaders.shapePS);
	}

	void CRenderer2DBase::addLineString(const LineStyle& style, const Vec2* points, const size_t size,
		const Optional<Float2>& offset, const float thickness, const bool keepSharpCorners, const Float4& color,
		const bool closed)
	{
		finishDraw(m_tessellator.BuildLineString(m_buffer, style, points, size, offset, thickness, keepSharpCorners,
					   color, closed, m_commands.getCurrentMaxScaling()),
			m_shaders.shapePS);
	}

	void CRenderer2DBase::addVertices(
		const Vertex2D* vertices, const size_t vertexCount, const TriangleIndex* triangles, const size_t triangleCount)
	{
		// The geometry is the caller's own. `addTexturedVertices` uses the same builder and
		// differs only in how the draw is finished.
		finishDraw(m_tessellator.BuildVertices(vertices, vertexCount, triangles, triangleCount), m_shaders.shapePS);
	}

	void CRenderer2DBase::addPolygon(const Array<Float2>& vertices, const Array<TriangleIndex>& triangles,
		const Optional<Float2>& offset, const Float4& color)
	{
		finishDraw(m_tessellator.BuildPolygon(vertices, triangles, offset, color), m_shaders.shapePS);
	}

	void CRenderer2DBase::addPolygonTransformed(const Array<Float2>& vertices, const Array<TriangleIndex>& triangles,
		const float s, const float c, const Float2& offset, const Float4& color)
	{
		finishDraw(m_tessellator.BuildPolygonTransformed(vertices, triangles, s, c, offset, color), m_shaders.shapePS);
	}

	void CRenderer2DBase::addPolygonFrame(
		const Float2* points, const size_t size, const float thickness, const Float4& color)
	{
		finishDraw(m_tessellator.BuildPolygonFrame(
					   m_buffer, points, size, thickness, color, m_commands.getCurrentMaxScaling()),
			m_shaders.shapePS);
	}

	// Records a draw whose vertices exist only as a count: the tessellator and the batch are not
	// involved, so a non-finite transform does not drop it as it drops the shapes.
	void CRenderer2DBase::addNullVertices(const uint32 count)
	{
		if (count == 0)
		{
			return;
		}
		// No vertex shader here: the caller set the one it needs (the full-screen triangle) as custom shader.
		if (not m_customPS)
		{
			m_commands.setPS(m_shaders.shapePS);
		}
		// `count` is in vertices, and `flush` counts a third of it as triangles: 3 gives one.
		m_commands.pushNullVertices(count);
	}

	void CRenderer2DBase::addTexturedRect(
		const Texture& texture, const FloatRect& rect, const FloatRect& uv, const Float4 (&colors)[4])
	{
		finishTexturedDraw(m_tessellator.BuildTexturedRect_Colors4(rect, uv, colors), texture);
	}

	void CRenderer2DBase::addTexturedRect(
		const Texture& texture, const FloatRect& rect, const FloatRect& uv, const Float4& color)
	{
		finishTexturedDraw(m_tessellator.BuildTexturedRect(rect, uv, color), texture);
	}

	void CRenderer2DBase::addTexturedCircle(
		const Texture& texture, const Circle& circle, const FloatRect& uv, const Float4& color)
	{
		finishTexturedDraw(
			m_tessellator.BuildTexturedCircle(circle, uv, color, m_commands.getCurrentMaxScaling()), texture);
	}

	void CRenderer2DBase::addTexturedQuad(
		const Texture& texture, const FloatQuad& quad, const FloatRect& uv, const Float4& color)
	{
		finishTexturedDraw(m_tessellator.BuildTexturedQuad(quad, uv, color), texture);
	}

	void CRenderer2DBase::addTexturedRoundRect(const Texture& texture, const FloatRect& rect, const float w,
		const float h, const float r, const FloatRect& uv, const Float4& color)
	{
		finishTexturedDraw(
			m_tessellator.BuildTexturedRoundRect(m_buffer, rect, w, h, r, uv, color, m_commands.getCurrentMaxScaling()),
			texture);
	}

	void CRenderer2DBase::addTexturedVertices(const Texture& texture, const Vertex2D* vertices,
		const size_t vertexCount, const TriangleIndex* triangles, const size_t triangleCount)
	{
		finishTexturedDraw(m_tessellator.BuildVertices(vertices, vertexCount, triangles, triangleCount), texture);
	}

	void CRenderer2DBase::addRectShadow(const FloatRect& rect, const float blur, const Float4& color, const bool fill)
	{
		// Shadows are ordinary textured draws of `m_boxShadowTexture`, so they too leave that
		// texture in pixel slot 0 and run under a custom pixel shader if one is set.
		finishTexturedDraw(m_tessellator.BuildRectShadow(rect, blur, color, fill), m_boxShadowTexture);
	}

	void CRenderer2DBase::addCircleShadow(const Circle& circle, const float blur, const Float4& color)
	{
		finishTexturedDraw(m_tessellator.BuildCircleShadow(circle, blur, color, m_commands.getCurrentMaxScaling()),
			m_boxShadowTexture);
	}

	void CRenderer2DBase::addRoundRectShadow(
		const RoundRect& rect, const float blur, const Float4& color, const bool fill)
	{
		finishTexturedDraw(
			m_tessellator.BuildRoundRectShadow(rect, blur, color, m_commands.getCurrentMaxScaling(), fill),
			m_boxShadowTexture);
	}

	void CRenderer2DBase::addTexturedParticles(const Texture& texture, const Array<Particle2D>& particles,
		ParticleSizeFunction sizeFunc, ParticleColorFunction colorFunc)
	{
		// The whole array is built at once and recorded with one `pushDraw`; an array that yields
		// no indices records nothing.
		finishTexturedDraw(m_tessellator.BuildTexturedParticles(particles, sizeFunc, colorFunc), texture);
	}

	Float4 CRenderer2DBase::getColorMul() const
	{
		// The state getters that ask the recorder give its current value, not what the device has:
		// the commands are executed only in `flush`.
		return m_commands.getCurrentColorMul();
	}

	Float4 CRenderer2DBase::getColorAdd() const
	{
		return m_commands.getCurrentColorAdd();
	}

	void CRenderer2DBase::setColorMul(const Float4& color)
	{
		m_commands.setColorMul(color);
	}

	void CRenderer2DBase::setColorAdd(const Float4& color)
	{
		m_commands.setColorAdd(color);
	}

	BlendState CRenderer2DBase::getBlendState() const
	{
		return m_commands.getCurrentBlendState();
	}

	RasterizerState CRenderer2DBase::getRasterizerState() const
	{
		return m_commands.getCurrentRasterizerState();
	}

	SamplerState CRenderer2DBase::getSamplerState(const ShaderStage stage, const uint32 slot) const
	{
		// An invalid slot gets a fixed answer, because the recorder is asked only for slots below
		// `SamplerSlotCount`.
		if (SamplerSlotCount <= slot)
		{
			return SamplerState::ClampLinear;
		}
		return (IsPixel(stage) ? m_commands.getCurrentPSSamplerState(slot) : m_commands.getCurrentVSSamplerState(slot));
	}

	void CRenderer2DBase::setBlendState(const BlendState& state)
	{
		m_commands.setBlendState(state);
	}

	void CRenderer2DBase::setRasterizerState(const RasterizerState& state)
	{
		m_commands.setRasterizerState(state);
	}

	void CRenderer2DBase::setSamplerState(const ShaderStage stage, const uint32 slot, const SamplerState& state)
	{
		// Silently ignored, in step with the fallback of `getSamplerState`; the last valid slot is
		// `SamplerSlotCount` - 1.
		if (SamplerSlotCount <= slot)
		{
			return;
		}
		if (IsPixel(stage))
		{
			m_commands.setPSSamplerState(slot, state);
		}
		else
		{
			m_commands.setVSSamplerState(slot, state);
		}
	}

	void CRenderer2DBase::setScissorRect(const Rect& rect)
	{
		m_commands.setScissorRect(rect);
	}

	Rect CRenderer2DBase::getScissorRect() const
	{
		return m_commands.getCurrentScissorRect();
	}

	void CRenderer2DBase::setViewport(const Optional<Rect>& viewport)
	{
		m_commands.setViewport(viewport);
	}

	Optional<Rect> CRenderer2DBase::getViewport() const
	{
		return m_commands.getCurrentViewport();
	}

	void CRenderer2DBase::setSDFParameters(const std::array<Float4, 3>& params)
	{
		m_commands.setSDFParameters(params);
	}

	void CRenderer2DBase::setInternalPSConstants(const Float4& value)
	{
		m_commands.setInternalPSConstant(value);
	}

	Optional<VertexShader> CRenderer2DBase::getCustomVS() const
	{
		// Empty means that the drawing slots pick the shader themselves. After a `flush` it is
		// empty again.
		return m_customVS;
	}

	Optional<PixelShader> CRenderer2DBase::getCustomPS() const
	{
		return m_customPS;
	}

	// The member and the recorder work together: the command goes to the recorder at once, while
	// `m_customVS` keeps the following draws from putting the sprite shader back.
	void CRenderer2DBase::setCustomVS(const Optional<VertexShader>& vs)
	{
		// A shader with ID 0 is treated like no shader, so it ends the custom one instead of being
		// recorded.
		if (vs && (vs->id() != 0))
		{
			m_customVS = vs;
			m_commands.setCustomVS(*vs);
		}
		else
		{
			// Records nothing: the next shape sets the sprite shader in `finishDraw` or
			// `finishTexturedDraw`. `addNullVertices` sets no vertex shader, so it would go on
			// with the one last recorded.
			m_customVS.reset();
		}
	}

	void CRenderer2DBase::setCustomPS(const Optional<PixelShader>& ps)
	{
		if (ps && (ps->id() != 0))
		{
			m_customPS = ps;
			m_commands.setCustomPS(*ps);
		}
		else
		{
			// Records nothing either, but here the next draw of any kind sets its default pixel
			// shader, `addNullVertices` included.
			m_customPS.reset();
		}
	}

	const Mat3x2& CRenderer2DBase::getLocalTransform() const
	{
		return m_commands.getCurrentLocalTransform();
	}

	const Mat3x2& CRenderer2DBase::getCameraTransform() const
	{
		return m_commands.getCurrentCameraTransform();
	}

	void CRenderer2DBase::setLocalTransform(const Mat3x2& matrix)
	{
		// The recorder comes first: `updateBuilderBatch` judges the combined transform, which is
		// up to date only after this.
		m_commands.setLocalTransform(matrix);
		updateBuilderBatch();
	}

	void CRenderer2DBase::setCameraTransform(const Mat3x2& matrix)
	{
		m_commands.setCameraTransform(matrix);
		updateBuilderBatch();
	}

	void CRenderer2DBase::updateBuilderBatch() noexcept
	{
		// A non-finite transform would reach the rasteriser as undefined positions: the shapes drawn under it are
		// dropped, the frame goes on.
		const Mat3x2& m = m_commands.getCurrentCombinedTransform();
		// One NaN or infinity among the six elements is enough. Checking the combined matrix also
		// catches two finite ones that overflow when combined.
		const bool finite = (std::isfinite(m._11) && std::isfinite(m._12) && std::isfinite(m._21) &&
			std::isfinite(m._22) && std::isfinite(m._31) && std::isfinite(m._32));
		// With `m_noRoom` as their target the builders yield no indices, and the finish methods
		// then record nothing. The choice is made again at each transform change, so a finite
		// transform brings the active batch back.
		m_tessellator.setBatch(finite ? *m_activeBatch : m_noRoom);
	}

	float CRenderer2DBase::getMaxScaling() const noexcept
	{
		return m_commands.getCurrentMaxScaling();
	}

	void CRenderer2DBase::setVSTexture(const uint32 slot, const Optional<Texture>& texture)
	{
		// A slot outside 0 to `TextureSlotCount` - 1 is ignored for binding and unbinding alike.
		if (TextureSlotCount <= slot)
		{
			return;
		}
		if (texture)
		{
			m_commands.setVSTexture(slot, *texture);
		}
		else
		{
			m_commands.resetVSTexture(slot);
		}
	}

	void CRenderer2DBase::setPSTexture(const uint32 slot, const Optional<Texture>& texture)
	{
		if (TextureSlotCount <= slot)
		{
			return;
		}
		if (texture)
		{
			m_commands.setPSTexture(slot, *texture);
		}
		else
		{
			// Clears the slot until the next bind; a textured draw binds slot 0 again by itself.
			m_commands.resetPSTexture(slot);
		}
	}

	void CRenderer2DBase::setRenderTarget(const Optional<RenderTexture>& rt)
	{
		if (rt)
		{
			// The target must not stay bound for reading while it is drawn into.
			const int64 id = static_cast<int64>(rt->id());
			// Remembers whether a slot was cleared, so that the extra recorder flush below happens
			// only when needed.
			bool unbound = false;
			// There is no early exit: the same texture can be bound to several slots and to both
			// stages, which is why the vertex slots get a loop of their own.
			for (uint32 slot = 0; slot < TextureSlotCount; ++slot)
			{
				if (m_commands.getCurrentPSTextures()[slot] == id)
				{
					m_commands.resetPSTexture(slot);
					unbound = true;
				}
			}
			for (uint32 slot = 0; slot < TextureSlotCount; ++slot)
			{
				if (m_commands.getCurrentVSTextures()[slot] == id)
				{
					m_commands.resetVSTexture(slot);
					unbound = true;
				}
			}
			if (unbound)
			{
				// This is the recorder's flush, which closes its pending changes, and not the
				// method of this class, so nothing is executed yet. It puts the unbinds into the
				// list ahead of the target change recorded next; otherwise both would be pending
				// together, with their order left to the recorder.
				m_commands.flush();
			}
		}
		m_commands.setRenderTarget(rt);
	}

	Optional<RenderTexture> CRenderer2DBase::getRenderTarget() const
	{
		return m_commands.getCurrentRenderTarget();
	}

	void CRenderer2DBase::setConstantBuffer(const ShaderStage stage, const uint32 slot,
		const std::shared_ptr<IConstantBufferDetail>& buffer, const Float4* data, const uint32 count)
	{
		m_commands.setConstantBuffer(stage, slot, buffer, data, count);
	}

	const Texture& CRenderer2DBase::getBoxShadowTexture() const
	{
		return m_boxShadowTexture;
	}

	// The order matters. The recorder's pending draw and state changes are closed first, so that the statistics and
	// the decisions see the whole list; the decisions read the recorded states and the batch's vertices before the
	// executor walks them; and the reset runs from a destructor, so that a walk that throws still leaves the next
	// frame an empty recorder and no custom shader.
	void CRenderer2DBase::flush()
	{
		m_commands.flush();

		// Every Draw and DrawNull command names one element of these lists.
		for (const Array<uint32>* counts : { &m_commands.getDraws(), &m_commands.getNullDraws() })
		{
			m_stat.drawCalls += static_cast<uint32>(counts->size());
			for (const uint32 count : *counts)
			{
				// Three indices or null vertices make a triangle, so a rectangle of 6 indices adds
				// 2. The division drops a remainder.
				m_stat.triangleCount += (count / 3);
			}
		}

		// Custom shaders never outlive a flush, and the recorder and the batch are reset whatever the walk does.
		struct Finish
		{
			CRenderer2DBase& self;

			// Runs when `flush` is left, after `endBatch` on the normal path and during unwinding
			// after an exception. `m_activeBatch` is read at that moment, so if it has been
			// switched by then, the reset reaches the newly active batch.
			~Finish()
			{
				self.m_activeBatch->reset();
				self.m_commands.reset();
				// Without this the next frame's draws would skip their default shaders although
				// the recorder has just been reset.
				self.m_customVS.reset();
				self.m_customPS.reset();
			}
		} finish{ *this };

		// The shader list is matched by position, so its order has to follow the parameter's. It
		// holds the three general shaders and the two NoAdd variants; the dot shaders are not
		// handed to the decisions.
		m_decisions.decide(m_commands, *m_activeBatch,
			{ m_shaders.spriteVS, m_shaders.shapePS, m_shaders.texturePS, m_shaders.shapeNoAddPS,
				m_shaders.textureNoAddPS });
		// The back end walks the list here, with the decisions already made. If it throws,
		// `endBatch` is skipped but `finish` still runs.
		executeCommands(m_commands);
		endBatch();
	}
}
