/*
 * Tests texture regions and the textured shapes built from them: how each operation changes the UV
 * rectangle and the drawing size, and what reaches the renderer on a draw. The logging renderer
 * keeps every textured draw in a list by shape, which the tests read back. Draw calls return the
 * shape in the caller's own type, while the logged rectangles and UVs hold left, top, right and
 * bottom edges, so the same draw is checked in both forms.
 */
#include <gtest/gtest.h>
#include "engine/geometry2d/Circle.hpp"
#include "engine/geometry2d/Quad.hpp"
#include "engine/geometry2d/Rect.hpp"
#include "engine/geometry2d/RectF.hpp"
#include "engine/geometry2d/RoundRect.hpp"
#include "engine/render/texture/TexturedCircle.hpp"
#include "engine/render/texture/TexturedQuad.hpp"
#include "engine/render/texture/TexturedRoundRect.hpp"
#include "engine/render/texture/TextureRegion.hpp"
#include "support/RenderDoubles.hpp"

using namespace vlk;
using test::ExpectRect;
using test::FakeTexture;

namespace
{
	class Regions : public ::testing::Test
	{
	protected:
		test::RenderTestEngine engine;

		// Registers a texture of the given size in the fake component and wraps its ID in a
		// handle, so no image is needed.
		Texture make(const Point size) { return test::WithID<Texture>(engine.textures().add(size)); }

		test::LoggingRenderer2D& r2d() { return engine.renderer2D(); }
	};
}

TEST_F(Regions, MirroredTwiceIsTheOriginal)
{
	// Shows only the middle half of the texture across, so a mirror that used the whole width
	// would give different edges.
	const TextureRegion r{ make({ 8, 8 }), FloatRect{ 0.25f, 0, 0.75f, 1 }, Vec2{ 4, 8 } };
	// Mirroring swaps the left and right edges, here 0.25 and 0.75; the size stays positive and
	// unchanged.
	ExpectRect(r.mirrored().uvRect, { 0.75f, 0, 0.25f, 1 });
	ExpectRect(r.mirrored().mirrored().uvRect, { 0.25f, 0, 0.75f, 1 });
	ExpectRect(r.flipped().uvRect, { 0.25f, 1, 0.75f, 0 });
	ExpectRect(r.mirrored(false).uvRect, r.uvRect);
	EXPECT_EQ(r.mirrored().size, r.size);
}

TEST_F(Regions, ClippedMirroredRegionStaysMirrored)
{
	// A 10 x 10 region showing UV 0.8 .. 0.2 (mirrored); the clip keeps its left half.
	const TextureRegion r{ make({ 10, 10 }), FloatRect{ 0.8f, 0, 0.2f, 1 }, Vec2{ 10, 10 } };
	EXPECT_EQ(r.drawClipped(0, 0, RectF{ 0, 0, 5, 10 }), RectF(0, 0, 5, 10));
	ASSERT_EQ(r2d().texturedRects.size(), 1u);
	// U falls from 0.8 to 0.2 over 10 pixels, 0.06 for each. After the 5 pixels kept it has
	// reached 0.8 - 0.3 = 0.5.
	ExpectRect(r2d().texturedRects[0].uv, { 0.8f, 0, 0.5f, 1 });
	EXPECT_GT(r2d().texturedRects[0].uv.left, r2d().texturedRects[0].uv.right);

	// A miss draws nothing and gives a zero rectangle at (max(clip.x, x), max(clip.y, y)).
	EXPECT_EQ(r.drawClipped(0, 0, RectF{ 30, -5, 5, 5 }), RectF(30, 0, 0, 0));
	EXPECT_EQ(r2d().texturedRects.size(), 1u);
}

TEST_F(Regions, StretchedGrowsByTexelsOfTheTexture)
{
	const TextureRegion whole{ make({ 10, 10 }) };
	const TextureRegion s = whole.stretched(1, 1);
	// One texel is added on each side: 10 + 2 = 12, and 1 / 10 of the texture gives the UV step of
	// 0.1. UVs may leave the range 0 to 1.
	EXPECT_EQ(s.size, Float2(12, 12));
	ExpectRect(s.uvRect, { -0.1f, -0.1f, 1.1f, 1.1f });

	// The texel step comes from the texture, not from the drawing size.
	const TextureRegion big = whole.resized(100, 50).stretched(2, -1);
	// Two more on the left and right, one less at the top and bottom: 100 + 4 = 104 and 50 - 2 =
	// 48. The UV steps are 2 / 10 and -1 / 10.
	EXPECT_EQ(big.size, Float2(104, 48));
	ExpectRect(big.uvRect, { -0.2f, 0.1f, 1.2f, 0.9f });
}

TEST_F(Regions, FittedAndResized)
{
	const TextureRegion r{ make({ 64, 64 }), FloatRect{ 0, 0, 1, 1 }, Vec2{ 40, 20 } };
	// With false the region is not enlarged, so 40 x 20, which already fits, stays as it is.
	EXPECT_EQ(r.fitted(100, 100, false).size, Float2(40, 20));
	// The smaller ratio wins: 100 / 40 = 2.5 against 100 / 20 = 5, so 100 x 50. The region's
	// drawing size counts here, not the 64 x 64 texture.
	EXPECT_EQ(r.fitted(100, 100).size, Float2(100, 50));
	EXPECT_EQ(r.fitted(Vec2{ 10, 100 }).size, Float2(10, 5));

	const TextureRegion wide{ make({ 64, 64 }), FloatRect{ 0, 0, 1, 1 }, Vec2{ 100, 20 } };
	// One number sets both sides of a region, so the proportions are lost; scaled below keeps
	// them.
	EXPECT_EQ(wide.resized(50).size, Float2(50, 50));
	EXPECT_EQ(wide.scaled(0.5).size, Float2(50, 10));
}

TEST_F(Regions, DrawsHandTheirRectangleAndUV)
{
	const Texture t = make({ 64, 32 });
	// The arguments are texels: U runs from 16 / 64 to 48 / 64 and V from 8 / 32 to 24 / 32.
	const TextureRegion r = t(16, 8, 32, 16);
	EXPECT_EQ(r.draw(10, 20), RectF(10, 20, 32, 16));
	// The position is the centre here, so the corner is 100 - 16 = 84 and 100 - 8 = 92.
	EXPECT_EQ(r.drawAt(Vec2{ 100, 100 }), RectF(84, 92, 32, 16));
	ASSERT_EQ(r2d().texturedRects.size(), 2u);
	// The right and bottom edges are 10 + 32 and 20 + 16.
	ExpectRect(r2d().texturedRects[0].rect, { 10, 20, 42, 36 });
	ExpectRect(r2d().texturedRects[0].uv, { 0.25f, 0.25f, 0.75f, 0.75f });
	ExpectRect(r2d().texturedRects[1].rect, { 84, 92, 116, 108 });
	EXPECT_EQ(r2d().texturedRects[1].texture, t.id());
}

TEST_F(Regions, TexturedCircleDrawReplacesTheCentre)
{
	const TexturedCircle c = Circle{ 50, 60, 5 }(make({ 8, 8 }));
	// The given position takes the place of the circle's own centre and is not added to it.
	EXPECT_EQ(c.draw(Vec2{ 10, 10 }), Circle(10, 10, 5));
	EXPECT_EQ(c.draw(), Circle(50, 60, 5));
	ASSERT_EQ(r2d().texturedCircles.size(), 2u);
	EXPECT_EQ(r2d().texturedCircles[0].circle, Circle(10, 10, 5));
	ExpectRect(r2d().texturedCircles[0].uv, { 0, 0, 1, 1 });
}

TEST_F(Regions, TexturedRoundRectDrawMovesByThePosition)
{
	const TextureRegion region{ make({ 8, 8 }), FloatRect{ 0, 0, 0.5f, 0.5f }, Vec2{ 4, 4 } };
	const TexturedRoundRect rr = RoundRect{ 5, 6, 20, 10, 3 }(region);
	// The position is added to the rectangle's own: 5 + 10 and 6 + 10.
	EXPECT_EQ(rr.draw(Vec2{ 10, 10 }), RoundRect(15, 16, 20, 10, 3));
	// The rectangle's own position plays no part in drawAt. Its centre goes to (0, 0), so the
	// corner is at minus half the size.
	EXPECT_EQ(rr.drawAt(0, 0), RoundRect(-10, -5, 20, 10, 3));
	ASSERT_EQ(r2d().texturedRoundRects.size(), 2u);
	const auto& call = r2d().texturedRoundRects[0];
	ExpectRect(call.rect, { 15, 16, 35, 26 });
	EXPECT_EQ(call.w, 20.0f);
	EXPECT_EQ(call.h, 10.0f);
	EXPECT_EQ(call.r, 3.0f);
	ExpectRect(call.uv, { 0, 0, 0.5f, 0.5f });
}

TEST_F(Regions, TexturedQuadDrawAndDrawAt)
{
	const TexturedQuad q = RectF{ 0, 0, 10, 20 }(make({ 8, 8 }));
	// Corners run clockwise from the top left, each moved by (1, 2).
	EXPECT_EQ(q.draw(1, 2), Quad(Vec2{ 1, 2 }, Vec2{ 11, 2 }, Vec2{ 11, 22 }, Vec2{ 1, 22 }));
	// The quad's centre (5, 10) moves to the origin, which takes the first corner from (0, 0) to
	// (-5, -10).
	EXPECT_EQ(q.drawAt(0, 0).p0, Vec2(-5, -10));
	ASSERT_EQ(r2d().texturedQuads.size(), 2u);
	EXPECT_EQ(r2d().texturedQuads[0].quad, FloatQuad({ 1, 2 }, { 11, 2 }, { 11, 22 }, { 1, 22 }));
}

TEST_F(Regions, ShapeCallOperators)
{
	const Texture t = make({ 8, 8 });
	const TexturedQuad fromRectF = RectF{ 0, 0, 10, 20 }(t);
	EXPECT_EQ(fromRectF.quad.p0, Vec2(0, 0));
	EXPECT_EQ(fromRectF.quad.p1, Vec2(10, 0));
	EXPECT_EQ(fromRectF.quad.p2, Vec2(10, 20));
	EXPECT_EQ(fromRectF.quad.p3, Vec2(0, 20));
	EXPECT_EQ(fromRectF.center, Float2(5, 10));
	ExpectRect(fromRectF.uvRect, { 0, 0, 1, 1 });

	// The arguments are an origin and a size, so 0.5 with a width of 0.5 gives a right edge of 1.
	const TextureRegion part = t.uv(0.5, 0, 0.5, 1);
	const TexturedQuad fromRect = Rect{ 2, 4, 6, 8 }(part);
	EXPECT_EQ(fromRect.quad, Quad(Vec2{ 2, 4 }, Vec2{ 8, 4 }, Vec2{ 8, 12 }, Vec2{ 2, 12 }));
	EXPECT_EQ(fromRect.center, Float2(5, 8));
	ExpectRect(fromRect.uvRect, { 0.5f, 0, 1, 1 });
	EXPECT_EQ(fromRect.texture.id(), t.id());

	// A quad's centre is the mean of its corners.
	const TexturedQuad fromQuad = Quad{ Vec2{ 0, 0 }, Vec2{ 10, 0 }, Vec2{ 10, 20 }, Vec2{ 0, 20 } }(t);
	EXPECT_EQ(fromQuad.center, Float2(5, 10));
	const TexturedQuad skewed = Quad{ Vec2{ 0, 0 }, Vec2{ 12, 2 }, Vec2{ 9, 30 }, Vec2{ -1, 8 } }(part);
	// The corners add up to (20, 40), and a quarter of that is (5, 10). For this uneven quad the
	// middle of the bounding box would be somewhere else.
	EXPECT_EQ(skewed.center, Float2(5, 10));
	ExpectRect(skewed.uvRect, { 0.5f, 0, 1, 1 });

	const TexturedCircle circle = Circle(1, 2, 3)(part);
	EXPECT_EQ(circle.circle, Circle(1, 2, 3));
	ExpectRect(circle.uvRect, { 0.5f, 0, 1, 1 });
	const TexturedRoundRect roundRect = RoundRect(1, 2, 3, 4, 1)(t);
	EXPECT_EQ(roundRect.rect, RoundRect(1, 2, 3, 4, 1));
}

TEST_F(Regions, RotatedRegionTurnsAboutItsCentre)
{
	const TextureRegion r{ make({ 8, 8 }), FloatRect{ 0, 0, 1, 1 }, Vec2{ 10, 20 } };
	const TexturedQuad q = r.rotated(3.14159265358979323846);
	EXPECT_EQ(q.center, Float2(5, 10));
	// A half turn takes the top left corner to the bottom right, (10, 20). Pi is rounded in a
	// double, hence the tolerance.
	EXPECT_NEAR(q.quad.p0.x, 10, 1e-9);
	EXPECT_NEAR(q.quad.p0.y, 20, 1e-9);
	// The rounded rectangle starts at (0, 0) and takes the region's drawing size, not the
	// texture's 8 x 8.
	EXPECT_EQ(r.rounded(2).rect, RoundRect(0, 0, 10, 20, 2));
}
