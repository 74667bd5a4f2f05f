// Trails and the trail renderer, drawn through a 2D renderer double that keeps the vertices and triangles it is
// handed (and still passes them to the real batch, which refuses any draw with a non-finite vertex).
#include <gtest/gtest.h>
#include <cmath>
#include <vector>
#include "engine/core/engine/VelkorEngine.hpp"
#include "engine/geometry2d/TriangleIndex.hpp"
#include "engine/render/Trail.hpp"
#include "engine/render/texture/Texture.hpp"
#include "support/RenderDoubles.hpp"

namespace vlk
{
	namespace
	{
		// Both overrides keep a copy first and forward second, so a draw stays in draws even when
		// the batch refuses it. NonFinitePointsNeverReachTheBatch depends on this: it finds four
		// kept draws and no batched vertices.
		class KeepingRenderer2D : public test::LoggingRenderer2D
		{
		public:
			struct Draw
			{
				std::vector<Vertex2D> vertices;

				std::vector<TriangleIndex> triangles;

				/// -1 for the untextured call.
				int64 texture = -1;
			};

			std::vector<Draw> draws;

			void addVertices(const Vertex2D* vertices, const size_t vertexCount, const TriangleIndex* triangles,
				const size_t triangleCount) override
			{
				keep(vertices, vertexCount, triangles, triangleCount, -1);
				LoggingRenderer2D::addVertices(vertices, vertexCount, triangles, triangleCount);
			}

			void addTexturedVertices(const Texture& texture, const Vertex2D* vertices, const size_t vertexCount,
				const TriangleIndex* triangles, const size_t triangleCount) override
			{
				keep(vertices, vertexCount, triangles, triangleCount, static_cast<int64>(texture.id()));
				LoggingRenderer2D::addTexturedVertices(texture, vertices, vertexCount, triangles, triangleCount);
			}

		private:
			void keep(const Vertex2D* vertices, const size_t vertexCount, const TriangleIndex* triangles,
				const size_t triangleCount, const int64 texture)
			{
				// The arrays are copied, so a kept draw stays readable whatever the caller later
				// does with its buffers.
				draws.push_back({ std::vector<Vertex2D>(vertices, vertices + vertexCount),
					std::vector<TriangleIndex>(triangles, triangles + triangleCount), texture });
			}
		};

		IVelkorComponent* MakeKeepingRenderer2D()
		{
			// The pointer is converted through the interface whose slot it fills, not straight
			// from the concrete class.
			return static_cast<IVelkorRenderer2D*>(new KeepingRenderer2D);
		}

		class Trails : public ::testing::Test
		{
		protected:
			test::RenderTestEngine engine{ [](VelkorEngine::FactoryTable& table) {
				table[IVelkorRenderer2D::EngineSlot] = &MakeKeepingRenderer2D;
			} };

			// The downcast holds only because the factory table above put a KeepingRenderer2D in
			// this slot. Members initialise in declaration order, so engine must stay declared
			// before this reference.
			KeepingRenderer2D& renderer = static_cast<KeepingRenderer2D&>(engine.renderer2D());

			/// Vertices that reached the batch.
			[[nodiscard]] size_t batched() const { return renderer.batch.vertexUsed(); }
		};

		// Checks the position and the alpha, which are the values computed from directions and
		// fading; texture coordinates and the other colour channels are not looked at.
		[[nodiscard]] bool Finite(const Vertex2D& v)
		{
			return std::isfinite(v.pos.x) && std::isfinite(v.pos.y) && std::isfinite(v.color.w);
		}
	}

	TEST_F(Trails, OnePointDrawsNothing)
	{
		Trail trail;
		// Neither an empty trail nor a single point has a segment to span, so the renderer is not
		// even called; an empty draws list shows more here than a batch count of zero would.
		trail.draw();
		trail.add(Vec2{ 10, 10 }, Palette::White, 4).draw();
		EXPECT_TRUE(renderer.draws.empty());
		EXPECT_EQ(batched(), 0u);
	}

	TEST_F(Trails, TwoPointsGiveOneQuad)
	{
		Trail trail;
		trail.add(Vec2{ 10, 20 }, Palette::White, 4).add(Vec2{ 30, 20 }, Palette::White, 4).draw();
		ASSERT_EQ(renderer.draws.size(), 1u);
		const auto& draw = renderer.draws[0];
		EXPECT_EQ(draw.texture, -1);
		ASSERT_EQ(draw.vertices.size(), 4u);
		// Each point yields a pair of vertices, 0 and 1 for the first point and 2 and 3 for the
		// second, and the two triangles share the diagonal from 1 to 2.
		EXPECT_EQ(draw.triangles, (std::vector<TriangleIndex>{ { 0, 2, 1 }, { 1, 2, 3 } }));
		// Along +x the first vertex of a pair lies above (y − w), the second below.
		EXPECT_EQ(draw.vertices[0].pos, (Float2{ 10, 16 }));
		EXPECT_EQ(draw.vertices[1].pos, (Float2{ 10, 24 }));
		EXPECT_EQ(draw.vertices[2].pos, (Float2{ 30, 16 }));
		EXPECT_EQ(draw.vertices[3].pos, (Float2{ 30, 24 }));
		// U runs along the trail from 0 to 1, while v is 0 on the first side of each pair and 1 on
		// the second.
		EXPECT_EQ(draw.vertices[0].tex, (Float2{ 0, 0 }));
		EXPECT_EQ(draw.vertices[1].tex, (Float2{ 0, 1 }));
		EXPECT_EQ(draw.vertices[3].tex, (Float2{ 1, 1 }));
		EXPECT_EQ(batched(), 4u);
	}

	TEST_F(Trails, TexcoordUAlongTheTrail)
	{
		// U depends on a point's place in the list, not on distance: with three points 10 apart
		// the middle one gets 0.25, not 0.5. The first inner point takes 0.25, the last inner one
		// 0.75 when it is a different point, and one between them 0.5.
		const std::vector<std::vector<float>> expected{
			{ 0.0f, 1.0f },
			{ 0.0f, 0.25f, 1.0f },
			{ 0.0f, 0.25f, 0.75f, 1.0f },
			{ 0.0f, 0.25f, 0.5f, 0.75f, 1.0f },
		};
		for (const auto& us : expected)
		{
			Trail trail;
			for (size_t i = 0; i < us.size(); ++i)
			{
				trail.add(Vec2{ 10.0 * i, 0 }, Palette::White, 2);
			}
			// The renderer outlives each loop pass, so draws[0] is this trail's draw only after
			// clearing.
			renderer.draws.clear();
			trail.draw();
			ASSERT_EQ(renderer.draws.size(), 1u);
			const auto& draw = renderer.draws[0];
			ASSERT_EQ(draw.vertices.size(), 2 * us.size());
			// Every point after the first adds two triangles, so n points give 2n − 2; five points
			// give 8.
			EXPECT_EQ(draw.triangles.size(), (2 * us.size()) - 2);
			for (size_t i = 0; i < us.size(); ++i)
			{
				EXPECT_EQ(draw.vertices[2 * i].tex, (Float2{ us[i], 0 })) << us.size() << " points, point " << i;
				EXPECT_EQ(draw.vertices[2 * i + 1].tex, (Float2{ us[i], 1 })) << us.size() << " points, point " << i;
			}
		}
	}

	TEST_F(Trails, ThreePointsMatchWidthsAndAlphasByHand)
	{
		// Life time 2 s; the points are added 0.5 s apart, so when drawn they are 1.0, 0.5 and 0 s old.
		Trail trail{ 2.0, [](const double a) { return 1.0 - (0.5 * a); },
			[](const double a, const Vec2& pos) { return (1.0 - a) * (pos.x < 50 ? 0.5 : 1.0); } };
		const ColorF color{ 1.0, 0.5, 0.25, 0.8 };
		// An update ages only the points already held, so this one receives both half-second steps
		// and the next point only the second.
		trail.add(Vec2{ 0, 0 }, color, 10).update(0.5);
		trail.add(Vec2{ 40, 0 }, color, 20).update(0.5);
		trail.add(Vec2{ 40, 30 }, color, 6);
		ASSERT_EQ(trail.num_points(), 3u);
		trail.draw();
		ASSERT_EQ(renderer.draws.size(), 1u);
		const auto& v = renderer.draws[0].vertices;
		ASSERT_EQ(v.size(), 6u);

		// Point 0: a = 0.5, half width (1 − 0.25) × 10 = 7.5, along +x; alpha 0.8 × 0.5 × 0.5.
		EXPECT_FLOAT_EQ(v[0].pos.x, 0.0f);
		EXPECT_FLOAT_EQ(v[0].pos.y, -7.5f);
		EXPECT_FLOAT_EQ(v[1].pos.y, 7.5f);
		EXPECT_FLOAT_EQ(v[0].color.w, 0.2f);
		// Fading touches alpha alone; red, green and blue arrive as they were given.
		EXPECT_FLOAT_EQ(v[0].color.x, 1.0f);
		EXPECT_FLOAT_EQ(v[0].color.y, 0.5f);
		EXPECT_FLOAT_EQ(v[0].color.z, 0.25f);

		// Point 1: a = 0.25, half width 0.875 × 20 = 17.5; direction the normalised sum of +x and +y.
		const float h = 17.5f / std::sqrt(2.0f);
		// The first vertex of a pair is offset by the half width times (dy, −dx) and the second by
		// the opposite. For the diagonal direction both parts are h, about 12.37, which puts this
		// vertex near (52.37, −12.37).
		EXPECT_FLOAT_EQ(v[2].pos.x, 40.0f + h);
		EXPECT_FLOAT_EQ(v[2].pos.y, -h);
		EXPECT_FLOAT_EQ(v[3].pos.x, 40.0f - h);
		EXPECT_FLOAT_EQ(v[3].pos.y, h);
		EXPECT_FLOAT_EQ(v[2].color.w, 0.8f * 0.75f * 0.5f);

		// Point 2: a = 0, half width 6, along +y; alpha at x = 40 again halved.
		EXPECT_FLOAT_EQ(v[4].pos.x, 46.0f);
		EXPECT_FLOAT_EQ(v[4].pos.y, 30.0f);
		EXPECT_FLOAT_EQ(v[5].pos.x, 34.0f);
		EXPECT_FLOAT_EQ(v[5].color.w, 0.4f);
	}

	TEST_F(Trails, StandingStillOrTurningBackStaysFinite)
	{
		// Each case leaves some direction with length zero, which a plain normalisation would turn
		// into NaN: no movement at all, unit vectors +x and −x that cancel at the turn, and a
		// repeated point that makes one inner segment empty.
		const std::vector<std::vector<Vec2>> cases{
			{ Vec2{ 5, 5 }, Vec2{ 5, 5 }, Vec2{ 5, 5 } },
			{ Vec2{ 0, 0 }, Vec2{ 20, 0 }, Vec2{ 0, 0 } },
			{ Vec2{ 0, 0 }, Vec2{ 20, 0 }, Vec2{ 20, 0 }, Vec2{ 20, 10 } },
		};
		for (const auto& points : cases)
		{
			Trail trail;
			for (const Vec2& p : points)
			{
				trail.add(p, Palette::Orange, 12);
			}
			renderer.draws.clear();
			// The batch count keeps growing over the cases, so only the difference belongs to this
			// draw.
			const size_t before = batched();
			trail.draw();
			ASSERT_EQ(renderer.draws.size(), 1u);
			for (const Vertex2D& vertex : renderer.draws[0].vertices)
			{
				EXPECT_TRUE(Finite(vertex)) << vertex.pos.x << ", " << vertex.pos.y;
			}
			// The batch took the draw: it refuses the whole draw for a single NaN.
			EXPECT_EQ(batched() - before, 2 * points.size());
		}
	}

	TEST_F(Trails, NonFinitePointsNeverReachTheBatch)
	{
		const double nan = std::nan("");
		const struct
		{
			Vec2 pos;
			double size;
		} cases[] = { { Vec2{ nan, 0 }, 4 }, { Vec2{ 0, HUGE_VAL }, 4 }, { Vec2{ 3, 3 }, nan },
			{ Vec2{ 3, 3 }, -HUGE_VAL } };
		// The bad point sits between two good ones. One non-finite position or size must cost the
		// whole draw, including the vertices of its finite neighbours.
		for (const auto& c : cases)
		{
			Trail trail;
			trail.add(Vec2{ 0, 0 }, Palette::White, 4)
				.add(c.pos, Palette::White, c.size)
				.add(Vec2{ 9, 9 }, Palette::White, 4);
			trail.draw();
		}
		// The trail does not filter such points itself: all four draws reach the renderer, and the
		// batch is what turns them away.
		EXPECT_EQ(renderer.draws.size(), 4u);
		EXPECT_EQ(batched(), 0u);
	}

	TEST_F(Trails, KeepsTheNewest256Points)
	{
		Trail trail;
		// The 257th add pushes out the oldest point, x = 0, so indices 0 to 255 now hold x = 1 to
		// 256.
		for (int i = 0; i < 257; ++i)
		{
			trail.add(Vec2{ double(i), 0 }, Palette::White, 1);
		}
		EXPECT_EQ(trail.num_points(), 256u);
		EXPECT_EQ(trail.point(0).pos, (Float2{ 1, 0 }));
		EXPECT_EQ(trail.point(255).pos, (Float2{ 256, 0 }));
		trail.draw();
		ASSERT_EQ(renderer.draws.size(), 1u);
		EXPECT_EQ(renderer.draws[0].vertices.size(), 512u);
		EXPECT_EQ(renderer.draws[0].triangles.size(), 510u);
		// The last segment joins the pairs 508, 509 and 510, 511; its second triangle is { 1, 2, 3
		// } shifted by 508.
		EXPECT_EQ(renderer.draws[0].triangles.back(), (TriangleIndex{ 509, 510, 511 }));
	}

	TEST_F(Trails, UpdateDropsPointsThatReachTheLifeTime)
	{
		// All times are sums of powers of two and therefore exact in floating point, which allows
		// the equality checks and hits the limit precisely.
		Trail trail{ 0.5 };
		trail.add(Vec2{ 0, 0 }, Palette::White, 1).update(0.25);
		trail.add(Vec2{ 1, 0 }, Palette::White, 1).update(0.125);
		trail.add(Vec2{ 2, 0 }, Palette::White, 1);
		EXPECT_EQ(trail.num_points(), 3u);
		EXPECT_EQ(trail.point(0).time, 0.375f);
		// The ages become 0.5, 0.25 and 0.125 s. Reaching the life time is enough to be dropped,
		// so only the first point goes.
		trail.update(0.125);
		// The first one is exactly 0.5 s old.
		ASSERT_EQ(trail.num_points(), 2u);
		EXPECT_EQ(trail.point(0).pos, (Float2{ 1, 0 }));
		trail.update(1.0);
		EXPECT_EQ(trail.num_points(), 0u);
		trail.add(Vec2{ 0, 0 }, Palette::White, 1);
		trail.clear();
		EXPECT_EQ(trail.num_points(), 0u);
	}

	TEST_F(Trails, LifeTimeThatIsNotPositiveAndFiniteKeepsNoPoints)
	{
		for (const double lifeTime : { 0.0, -1.0, std::nan(""), HUGE_VAL })
		{
			Trail trail{ lifeTime };
			// The count is read only after update(0.0), so the test leaves open whether add or
			// update discards the points.
			trail.add(Vec2{ 0, 0 }, Palette::White, 1).add(Vec2{ 5, 0 }, Palette::White, 1).update(0.0).draw();
			EXPECT_EQ(trail.num_points(), 0u) << lifeTime;
		}
		EXPECT_TRUE(renderer.draws.empty());
	}

	TEST_F(Trails, TexturedDrawUsesTheTexture)
	{
		const Texture texture = test::WithID<Texture>(engine.textures().add(Point{ 8, 8 }));
		Trail trail;
		trail.add(Vec2{ 0, 0 }, Palette::White, 2).add(Vec2{ 0, 10 }, Palette::White, 2);
		// Drawing does not use up the points, so the same trail can be drawn again without the
		// texture and must give the same positions.
		trail.draw(texture);
		trail.draw();
		ASSERT_EQ(renderer.draws.size(), 2u);
		EXPECT_EQ(renderer.draws[0].texture, static_cast<int64>(texture.id()));
		EXPECT_EQ(renderer.draws[1].texture, -1);
		EXPECT_EQ(renderer.draws[0].vertices.size(), 4u);
		for (size_t i = 0; i < 4; ++i)
		{
			EXPECT_EQ(renderer.draws[0].vertices[i].pos, renderer.draws[1].vertices[i].pos);
		}
	}
}
