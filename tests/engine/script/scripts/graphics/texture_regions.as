// Texture regions and textured shapes as values: defaults, the fields scripts read and write, construction from a
// texture and UV numbers, copies and self-assignment, and the shapes the draws give back (no pixels here).

bool UVIs(const FloatRect& in uv, float l, float t, float r, float b)
{
	return (uv.left == l) && (uv.top == t) && (uv.right == r) && (uv.bottom == b);
}

void test_default_values_are_zero_with_the_empty_texture()
{
	TextureRegion r;
	Test::Assert(r.texture.isEmpty());
	Test::Assert(UVIs(r.uvRect, 0, 0, 0, 0));
	Test::Assert(r.size.x == 0 && r.size.y == 0);
	TexturedQuad q;
	Test::Assert(q.texture.isEmpty() && UVIs(q.uvRect, 0, 0, 0, 0));
	Test::AssertText(q.quad, Test::Format(Quad(0, 0, 0, 0, 0, 0, 0, 0)));
	Test::Assert(q.center.x == 0 && q.center.y == 0);
	TexturedCircle c;
	Test::Assert(c.texture.isEmpty() && UVIs(c.uvRect, 0, 0, 0, 0) && c.circle.r == 0 && c.circle.x == 0);
	TexturedRoundRect rr;
	Test::Assert(rr.texture.isEmpty() && UVIs(rr.uvRect, 0, 0, 0, 0) && rr.rect.w == 0 && rr.rect.r == 0);
}

void test_a_texture_converts_to_its_whole_region()
{
	Texture t;
	TextureRegion r = t;
	Test::Assert(UVIs(r.uvRect, 0, 0, 1, 1));
	Test::Assert(r.texture == t);
	// The region's own changes touch only the UV rectangle and the size.
	TextureRegion m = r.mirrored();
	Test::Assert(UVIs(m.uvRect, 1, 0, 0, 1));
	Test::Assert(UVIs(r.flipped().uvRect, 0, 1, 1, 0));
	Test::Assert(UVIs(r.mirrored(false).uvRect, 0, 0, 1, 1));
	r.size = Float2(40, 20);
	Test::AssertText(r.region(5, 6), "(5, 6, 40, 20)");
	Test::AssertText(r.region(), "(0, 0, 40, 20)");
	Test::AssertText(r.regionAt(Vec2(0, 0)), "(-20, -10, 40, 20)");
	Test::AssertText(r.scaled(0.5).region(), "(0, 0, 20, 10)");
	Test::AssertText(r.scaled(2, 3).region(), "(0, 0, 80, 60)");
	Test::AssertText(r.resized(8).region(), "(0, 0, 8, 8)");
	Test::AssertText(r.resized(Vec2(6, 4)).region(), "(0, 0, 6, 4)");
	Test::AssertText(r.fitted(20, 20).region(), "(0, 0, 20, 10)");
	Test::AssertText(r.fitted(Vec2(200, 200), AllowScaleUp::No).region(), "(0, 0, 40, 20)");
	TexturedRoundRect rounded = r.rounded(3);
	Test::AssertEq(rounded.rect.r, 3);
	Test::AssertEq(rounded.rect.w, 40);
	TexturedQuad turned = r.rotatedAt(Vec2(100, 50), 0);
	Test::AssertText(turned.quad.p0, "(0, 0)");
	Test::AssertText(r.rotatedAt(20, 10, Math::Pi).quad.p0, "(40, 20)");
	Test::AssertText(turned.center, "(100, 50)");
}

void test_textured_circle_keeps_its_uv_numbers_and_circle()
{
	Texture t;
	TexturedCircle c(t, 0.25, 0, 0.75, 1, Circle(10, 10, 5));
	Test::Assert(UVIs(c.uvRect, 0.25, 0, 0.75, 1));
	Test::AssertText(c.circle, Test::Format(Circle(10, 10, 5)));
	TexturedCircle d(t, FloatRect(0, 0.5, 1, 1), Circle(1, 2, 3));
	Test::Assert(UVIs(d.uvRect, 0, 0.5, 1, 1));
	Test::AssertEq(d.circle.r, 3);
	TexturedRoundRect r(t, 0, 0, 0.5, 0.5, RoundRect(1, 2, 30, 40, 5));
	Test::Assert(UVIs(r.uvRect, 0, 0, 0.5, 0.5));
	Test::AssertEq(r.rect.h, 40);
	TexturedRoundRect s(t, FloatRect(0.5, 0.5, 1, 1), RoundRect(0, 0, 8, 8, 2));
	Test::Assert(UVIs(s.uvRect, 0.5, 0.5, 1, 1));
}

void test_draws_give_the_shape_drawn()
{
	Texture t;
	TexturedQuad q = Quad(RectF(0, 0, 10, 20))(t);
	Test::AssertText(q.center, "(5, 10)");
	Test::AssertText(q.draw(100, 200).p0, "(100, 200)");
	Test::AssertText(q.quad.p0, "(0, 0)");
	Test::AssertText(q.drawAt(0, 0).p0, "(-5, -10)");
	Test::AssertText(q.draw().p2, "(10, 20)");
	TexturedCircle c = Circle(10, 10, 5)(t);
	Test::AssertText(c.draw(50, 60), Test::Format(Circle(50, 60, 5)));
	Test::AssertText(c.draw(Vec2(1, 2)), Test::Format(Circle(1, 2, 5)));
	Test::AssertText(c.draw(), Test::Format(Circle(10, 10, 5)));
	TexturedRoundRect r = RoundRect(10, 20, 30, 40, 5)(t);
	Test::AssertText(r.draw(1, 2), Test::Format(RoundRect(11, 22, 30, 40, 5)));
	Test::AssertText(r.drawAt(0, 0), Test::Format(RoundRect(-15, -20, 30, 40, 5)));
	Test::AssertText(r.draw(Palette::Red), Test::Format(RoundRect(10, 20, 30, 40, 5)));
}

void test_assignment_copies_every_field_and_self_assignment_keeps_the_value()
{
	Texture t;
	TexturedQuad a = Quad(RectF(0, 0, 10, 20))(t);
	TexturedQuad b;
	b = a;
	Test::AssertText(b.quad, Test::Format(a.quad));
	Test::AssertText(b.center, "(5, 10)");
	Test::Assert(b.texture == a.texture && UVIs(b.uvRect, 0, 0, 1, 1));
	b = b;
	Test::AssertText(b.center, "(5, 10)");
	TextureRegion r = t;
	r.size = Float2(3, 4);
	r = r;
	Test::Assert(r.size.x == 3 && UVIs(r.uvRect, 0, 0, 1, 1));
	TexturedCircle c(t, 0.25, 0, 0.75, 1, Circle(1, 1, 1));
	c = c;
	Test::Assert(UVIs(c.uvRect, 0.25, 0, 0.75, 1));
	TexturedRoundRect rr = RoundRect(1, 2, 3, 4, 1)(t);
	rr = rr;
	Test::AssertEq(rr.rect.w, 3);
}
