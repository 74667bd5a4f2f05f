/*
 * Builds reproducible 2D frames by feeding literal coordinates, colours and states to a renderer
 * interface. A table pairs each scene's name with a plain function, so a test can loop over the
 * table, pass its renderer and resources to each entry, and compare what was recorded. The scenes
 * share no variables, but they do share the renderer's state, which is why a reset function goes
 * with them. Within a scene the order of calls is the content: moving, adding or dropping one
 * changes the recorded stream.
 */
#pragma once
// The fixed 2D scenes whose recorded command streams are kept as golden files (tests/data/render-commands/): each
// draws one frame through the 2D renderer interface, so that every back end runs the same calls. The resources
// come from the test, real ones on a device back end.
#include <array>
#include <memory>
#include <string_view>
#include <vector>
#include "engine/geometry2d/Circle.hpp"
#include "engine/geometry2d/LineStyle.hpp"
#include "engine/geometry2d/Mat3x2.hpp"
#include "engine/geometry2d/Rect.hpp"
#include "engine/geometry2d/RoundRect.hpp"
#include "engine/geometry2d/TriangleIndex.hpp"
#include "engine/image/Color.hpp"
#include "engine/render/2d/IVelkorRenderer2D.hpp"
#include "engine/render/shader/IConstantBufferDetail.hpp"
#include "engine/render/shader/PixelShader.hpp"
#include "engine/render/shader/VertexShader.hpp"
#include "engine/render/texture/RenderTexture.hpp"
#include "engine/render/texture/Texture.hpp"

namespace vlk::test
{
	/// A user constant buffer that takes every upload and keeps nothing.
	class DiscardingConstantBuffer : public IConstantBufferDetail
	{
	public:
		// Reports success without reading the pointer or the size, so the scenes' constant uploads
		// need no device behind them.
		bool update(const void*, std::size_t) override { return true; }
	};

	// Handed to each scene by const reference. Textured switches between the two textures, so they
	// should be different ones, or the switches would not show in the stream.
	struct CommandSceneResources
	{
		Texture texture;

		Texture texture2;

		// Targets both draws into this and samples from it.
		RenderTexture target;

		VertexShader vs;

		PixelShader ps;

		std::shared_ptr<IConstantBufferDetail> buffer = std::make_shared<DiscardingConstantBuffer>();
	};

	struct CommandScene2D
	{
		std::string_view name;

		// A plain function pointer, so a scene can capture nothing: what it needs comes in through
		// the renderer and the resources.
		void (*draw)(IVelkorRenderer2D& r, const CommandSceneResources& res);
	};

	namespace scenes
	{
		inline constexpr Float4 White{ 1, 1, 1, 1 };
		inline constexpr Float4 Red{ 1, 0, 0, 1 };
		// The only one of the four colours that is not opaque: its alpha is 0.5.
		inline constexpr Float4 Green{ 0, 1, 0, 0.5f };
		inline constexpr Float4 Blue{ 0, 0, 1, 1 };

		/// Every state back to its start value, so that a scene does not see the one before.
		inline void RestoreDefaults(IVelkorRenderer2D& r)
		{
			// A scene that starts to change a further state needs that state's reset here too, or
			// the next scene's stream would depend on the order in which the scenes run.
			r.setColorMul(White);
			r.setColorAdd(Float4{ 0, 0, 0, 0 });
			r.setBlendState(BlendState::AlphaBlend);
			r.setRasterizerState(RasterizerState::SolidCullNone);
			// Goes over each slot of both stages, not just the ones used today, so a scene may
			// pick another slot without a change here.
			for (uint32 slot = 0; slot < SamplerSlotCount; ++slot)
			{
				r.setSamplerState(ShaderStage::Pixel, slot, SamplerState::ClampLinear);
				r.setSamplerState(ShaderStage::Vertex, slot, SamplerState::ClampLinear);
				r.setPSTexture(slot, none);
				r.setVSTexture(slot, none);
			}
			r.setScissorRect(Rect{ 0, 0, 0, 0 });
			r.setViewport(none);
			r.setSDFParameters({ Float4{ 0.5f, 0.5f, 0, 0 }, Float4{ 0, 0, 0, 1 }, Float4{ 0, 0, 0, 0.5f } });
			r.setInternalPSConstants(Float4{ 0, 0, 0, 0 });
			r.setRenderTarget(none);
			r.setCustomVS(none);
			r.setCustomPS(none);
			r.setLocalTransform(Mat3x2::Identity());
			r.setCameraTransform(Mat3x2::Identity());
		}

		// One call or more for each kind of untextured shape, with no state set in between, so
		// changes in the stream come from the shapes themselves.
		inline void Shapes(IVelkorRenderer2D& r, const CommandSceneResources&)
		{
			const Float4 pair[2]{ Red, Blue };
			r.addLine(LineStyle{}, Float2{ 10, 10 }, Float2{ 200, 40 }, 3.0f, pair);
			r.addLine(LineStyle::RoundCap, Float2{ 10, 60 }, Float2{ 200, 90 }, 5.0f, pair);
			r.addLine(LineStyle::SquareDot, Float2{ 10, 110 }, Float2{ 200, 110 }, 4.0f, pair);
			r.addLine(LineStyle::RoundDot, Float2{ 10, 130 }, Float2{ 200, 130 }, 4.0f, pair);
			r.addRect(FloatRect{ 20, 150, 120, 200 }, Green);
			r.addRectFrame(FloatRect{ 140, 150, 220, 200 }, 4.0f, Red, Blue);
			r.addCircle(Float2{ 300, 100 }, 40.0f, White, Red);
			r.addCircle(Float2{ 400, 100 }, 3.5f, White, White);
			r.addCircleFrame(Float2{ 300, 220 }, 30.0f, 6.0f, Blue, Green);
			r.addCirclePie(Float2{ 420, 220 }, 35.0f, 0.5f, 2.0f, Red, Blue);
			r.addCircleArc(LineStyle{}, Float2{ 520, 220 }, 30.0f, 0.25f, 3.0f, 5.0f, White, Green);
			r.addEllipse(Float2{ 600, 100 }, 60.0f, 25.0f, Red, Green);
			// The width and height are passed beside the rectangle and have to agree with it: 180
			// - 20 = 160 and 340 - 260 = 80.
			r.addRoundRect(FloatRect{ 20, 260, 180, 340 }, 160.0f, 80.0f, 12.0f, Blue);
			// The inner shape is the outer one inset by 6 on each side: 200 + 6 = 206, 150 - 12 =
			// 138, 80 - 12 = 68, and the radius 16 - 6 = 10.
			r.addRoundRectFrame(RoundRect{ 200, 260, 150, 80, 16 }, RoundRect{ 206, 266, 138, 68, 10 }, Red);
			const std::array<Vec2, 5> points{ { { 400, 300 }, { 450, 260 }, { 500, 320 }, { 560, 270 },
				{ 620, 330 } } };
			r.addLineString(LineStyle{}, points.data(), points.size(), none, 6.0f, false, Green, false);
			r.addLineString(LineStyle{}, points.data(), points.size(), Float2{ 0, 60 }, 3.0f, true, Red, true);
			const Array<Float2> polygon{ { 0, 0 }, { 60, 0 }, { 80, 50 }, { 30, 90 }, { -20, 50 } };
			// A fan around point 0: five points give three triangles, and each index must stay
			// below the polygon's five points.
			const Array<TriangleIndex> triangles{ { 0, 1, 2 }, { 0, 2, 3 }, { 0, 3, 4 } };
			r.addPolygon(polygon, triangles, Float2{ 100, 400 }, Red);
			// The squares of 0.5 and 0.8660254 add up to 1, as those of a sine and cosine do, so
			// the pair turns the polygon without scaling it.
			r.addPolygonTransformed(polygon, triangles, 0.5f, 0.8660254f, Float2{ 250, 400 }, Blue);
			r.addPolygonFrame(polygon.data(), polygon.size(), 3.0f, White);
		}

		// Goes from one texture to an untextured rectangle, on to the second texture, back to the
		// first, and ends with the shadows, so that changes of source fall between draws.
		inline void Textured(IVelkorRenderer2D& r, const CommandSceneResources& res)
		{
			const FloatRect uv{ 0, 0, 1, 1 };
			r.addTexturedRect(res.texture, FloatRect{ 10, 10, 74, 74 }, uv, White);
			r.addTexturedRect(res.texture, FloatRect{ 80, 10, 144, 74 }, FloatRect{ 0.25f, 0, 0.75f, 0.5f }, Red);
			r.addRect(FloatRect{ 150, 10, 200, 60 }, Blue);
			r.addTexturedCircle(res.texture2, Circle{ 260, 60, 40 }, uv, White);
			r.addTexturedQuad(res.texture2,
				FloatQuad{ Float2{ 320, 10 }, Float2{ 400, 20 }, Float2{ 390, 90 }, Float2{ 310, 80 } }, uv, Green);
			r.addTexturedRoundRect(res.texture, FloatRect{ 420, 10, 520, 90 }, 100.0f, 80.0f, 10.0f, uv, White);
			r.addRectShadow(FloatRect{ 20, 120, 120, 200 }, 8.0f, Float4{ 0, 0, 0, 0.5f }, true);
			r.addCircleShadow(Circle{ 200, 160, 30 }, 6.0f, Float4{ 0, 0, 0, 0.5f });
			r.addRoundRectShadow(RoundRect{ 260, 120, 100, 80, 12 }, 10.0f, Float4{ 0, 0, 0, 0.25f }, false);
		}

		inline void Targets(IVelkorRenderer2D& r, const CommandSceneResources& res)
		{
			r.addRect(FloatRect{ 0, 0, 50, 50 }, Red);
			r.setRenderTarget(res.target);
			r.addRect(FloatRect{ 0, 0, 32, 32 }, Blue);
			r.addCircle(Float2{ 16, 16 }, 10.0f, White, Green);
			r.setRenderTarget(none);
			// Reads what was just drawn, and leaves the target as the last texture used. The next
			// switch to it as a render target depends on that.
			r.addTexturedRect(res.target, FloatRect{ 100, 100, 164, 164 }, FloatRect{ 0, 0, 1, 1 }, White);
			// Drawing from a texture into a target that is bound for reading unbinds it.
			r.setRenderTarget(res.target);
			r.addRect(FloatRect{ 2, 2, 8, 8 }, White);
			r.setRenderTarget(none);
			r.addRect(FloatRect{ 200, 200, 210, 210 }, Green);
		}

		inline void ShadersAndBuffers(IVelkorRenderer2D& r, const CommandSceneResources& res)
		{
			r.addRect(FloatRect{ 0, 0, 10, 10 }, White);
			// The last row holds a negative, a zero, a very small number and one close to the
			// largest float, which tries the dump's number text at its extremes.
			const Float4 values[3]{ { 1, 2, 3, 4 }, { 0.5f, 0.25f, 0.125f, 0.0625f }, { -1, 0, 1e-7f, 3.4e38f } };
			r.setConstantBuffer(ShaderStage::Pixel, 1, res.buffer, values, 3);
			r.setCustomPS(res.ps);
			r.addRect(FloatRect{ 20, 0, 30, 10 }, White);
			r.addCircle(Float2{ 50, 5 }, 5.0f, Red, Red);
			// Starts at the second row, so a count of 2 ends exactly at the end of the three-row
			// array.
			r.setConstantBuffer(ShaderStage::Vertex, 2, res.buffer, values + 1, 2);
			r.setCustomVS(res.vs);
			r.addTexturedRect(res.texture, FloatRect{ 60, 0, 70, 10 }, FloatRect{ 0, 0, 1, 1 }, White);
			// The pixel shader goes first, so the next rectangle has the custom vertex shader
			// alone. With the draws before and after, the scene covers pixel only, both, vertex
			// only and neither.
			r.setCustomPS(none);
			r.addRect(FloatRect{ 80, 0, 90, 10 }, Blue);
			r.setCustomVS(none);
			r.setSDFParameters({ Float4{ 0.5f, 0.5f, 0.1f, 0 }, Float4{ 1, 0, 0, 1 }, Float4{ 0, 0, 0, 0.5f } });
			r.setInternalPSConstants(Float4{ 0.25f, 0, 0, 0 });
			r.addRect(FloatRect{ 100, 0, 110, 10 }, Green);
			r.addNullVertices(3);
			r.addRect(FloatRect{ 120, 0, 130, 10 }, Green);
		}

		inline void States(IVelkorRenderer2D& r, const CommandSceneResources& res)
		{
			r.addRect(FloatRect{ 0, 0, 10, 10 }, White);
			r.setBlendState(BlendState::NoBlend);
			r.addRect(FloatRect{ 20, 0, 30, 10 }, White);
			// Set and undone before the next draw: nothing is recorded for it.
			r.setBlendState(BlendState::AlphaBlend);
			r.setBlendState(BlendState::NoBlend);
			r.setBlendState(BlendState::AlphaBlend);
			r.addRect(FloatRect{ 40, 0, 50, 10 }, White);
			// Slots 0 and 3 leave a gap, and the vertex stage uses a different slot, so a mix-up
			// of slots or stages would show.
			r.setSamplerState(ShaderStage::Pixel, 0, SamplerState::RepeatNearest);
			r.setSamplerState(ShaderStage::Pixel, 3, SamplerState::ClampAniso);
			r.setSamplerState(ShaderStage::Vertex, 1, SamplerState::MirrorLinear);
			r.addTexturedRect(res.texture, FloatRect{ 60, 0, 70, 10 }, FloatRect{ 0, 0, 2, 2 }, White);
			r.setRasterizerState(RasterizerState::SolidCullNoneScissor);
			r.setScissorRect(Rect{ 5, 6, 300, 200 });
			r.addRect(FloatRect{ 80, 0, 90, 10 }, Red);
			r.setViewport(Rect{ 10, 20, 400, 300 });
			r.addRect(FloatRect{ 100, 0, 110, 10 }, Red);
			r.setColorMul(Float4{ 0.5f, 0.5f, 0.5f, 1 });
			r.setColorAdd(Float4{ 0.1f, 0, 0, 0 });
			r.addRect(FloatRect{ 120, 0, 130, 10 }, Red);
			r.setLocalTransform(Mat3x2::Translate(5, 7));
			r.addRect(FloatRect{ 140, 0, 150, 10 }, Blue);
			// The local translation is still set here, so the next rectangle is drawn under both
			// transforms at once.
			r.setCameraTransform(Mat3x2::Scale(1.5).translated({ 100, 50 }));
			r.addRect(FloatRect{ 160, 0, 170, 10 }, Blue);
			r.setLocalTransform(Mat3x2::Identity());
			r.setCameraTransform(Mat3x2::Identity());
			r.setViewport(none);
			r.setRasterizerState(RasterizerState::SolidCullNone);
			r.setColorMul(White);
			r.setColorAdd(Float4{ 0, 0, 0, 0 });
			// Bound directly to slots rather than through a textured draw; the rectangle that
			// follows is untextured.
			r.setPSTexture(1, res.texture2);
			r.setVSTexture(0, res.texture);
			r.addRect(FloatRect{ 180, 0, 190, 10 }, Green);
			r.setPSTexture(1, none);
			r.setVSTexture(0, none);
			r.setSamplerState(ShaderStage::Pixel, 0, SamplerState::ClampLinear);
			r.setSamplerState(ShaderStage::Pixel, 3, SamplerState::ClampLinear);
			r.setSamplerState(ShaderStage::Vertex, 1, SamplerState::ClampLinear);
			// A change shows in the stream only once a draw follows it, so this last rectangle
			// brings out the unbinding and the sampler resets above.
			r.addRect(FloatRect{ 200, 0, 210, 10 }, Green);
		}

		/// Past the vertex limit of a 2D batch (65,535): rectangles of 4 vertices and 6 indices.
		inline void VertexOverflow(IVelkorRenderer2D& r, const CommandSceneResources&)
		{
			for (int i = 0; i < 16500; ++i)
			{
				// A grid of 100 per row with steps of 8 by 3, so the 4 by 2 rectangles never
				// overlap. The last one, i = 16499, sits at x = 792, y = 492.
				const float x = static_cast<float>(i % 100) * 8.0f;
				const float y = static_cast<float>(i / 100) * 3.0f;
				r.addRect(FloatRect{ x, y, x + 4, y + 2 }, ((i == 8000) ? Red : White));
				// The first 16,383 rectangles take 65,532 vertices; this one would make 65,536,
				// one past the limit. The colour change thus comes right after the rectangle that
				// overflows, and applies to the remaining 116. The indices, 16,500 * 6 = 99,000,
				// stay well below their own limit.
				if (i == 16383)
				{
					r.setColorMul(Float4{ 1, 1, 1, 0.5f });
				}
			}
		}

		/// Past the index limit of a 2D batch (262,144) with few vertices: one triangle repeated many times.
		inline void IndexOverflow(IVelkorRenderer2D& r, const CommandSceneResources&)
		{
			const Vertex2D vertices[3]{ { Float2{ 0, 0 }, Float2{ 0, 0 }, White },
				{ Float2{ 10, 0 }, Float2{ 1, 0 }, Red }, { Float2{ 0, 10 }, Float2{ 0, 1 }, Blue } };
			// Each call adds 20,000 * 3 = 60,000 indices but just 3 vertices. Four calls reach
			// 240,000, and the fifth would make 300,000, past 262,144, while the vertices number
			// only 15.
			const std::vector<TriangleIndex> triangles(20000, TriangleIndex{ 0, 1, 2 });
			for (int i = 0; i < 5; ++i)
			{
				r.addVertices(vertices, 3, triangles.data(), triangles.size());
			}
			// An ordinary shape after the overflow, to show that drawing carries on from there.
			r.addRect(FloatRect{ 0, 0, 5, 5 }, Green);
		}

		// The table is built once, on the first call, and lives until the program ends, so the
		// reference may be kept. The names are views of string literals; a name built at run time
		// would have to outlive the table.
		inline const std::vector<CommandScene2D>& All2D()
		{
			static const std::vector<CommandScene2D> all{ { "shapes", &Shapes }, { "textured", &Textured },
				{ "targets", &Targets }, { "shaders", &ShadersAndBuffers }, { "states", &States },
				{ "overflow_vertices", &VertexOverflow }, { "overflow_indices", &IndexOverflow } };
			return all;
		}
	}
}
