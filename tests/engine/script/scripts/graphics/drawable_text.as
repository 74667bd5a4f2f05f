// Shaped text: its font and text, copies, measuring, the headless draws and painting onto images.

const String DejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

void test_font_and_text_fields()
{
	Font f(20, DejaVu);
	DrawableText t(f, "abc");
	Test::AssertText(t.text, "abc");
	Test::Assert(t.font == f);
	DrawableText copy(t);
	Test::Assert(copy.font == t.font);
	Test::AssertText(copy.text, "abc");
	DrawableText empty;
	Test::Assert(empty.font.isEmpty());
	Test::AssertEq(empty.text.length(), 0);
	Test::AssertText(empty.region(), "(0, 0, 0, 0)");
}

void test_assignment()
{
	Font f(20, DejaVu);
	DrawableText t = f("abc");
	const RectF before = t.region();
	t = t;
	Test::AssertText(t.text, "abc");
	Test::Assert(t.region() == before);
	DrawableText other;
	other = t;
	Test::Assert(other.font == f);
	Test::Assert(other.region() == before);
}

void test_written_fields_keep_the_clusters()
{
	Font f(20, DejaVu);
	DrawableText t = f("abc");
	const RectF abc = t.region();
	t.text = "wwwwwwww";
	Test::AssertText(t.text, "wwwwwwww");
	Test::AssertEq(t.region().w, abc.w);
	// Fewer characters than clusters, or another font: measured and drawn without reading past either.
	t.text = "";
	Test::AssertEq(t.region().w, 0);
	t.text = "a";
	t.draw(10, 10);
	t.font = Font();
	t.region();
	t.draw(10, 10);
	Image img(64, 32, Color(0, 0, 0, 255));
	t.paint(img, 0, 0);
	t.overwriteAt(img, Vec2(32, 16));
}

void test_measuring_forms()
{
	Font f(20, DejaVu);
	DrawableText t = f("Hello");
	const RectF r = t.region();
	Test::AssertEq(r.x, 0);
	Test::AssertEq(r.y, 0);
	Test::Assert(r.w > 20 && r.h >= 20, "a small region");
	Test::Assert(t.region(10, 20) == RectF(10, 20, r.w, r.h));
	Test::Assert(t.region(Vec2(10, 20)) == t.region(10, 20));
	Test::Assert(t.region(20, 10, 20) == t.region(10, 20));
	Test::Assert(t.region(20, Vec2(10, 20)) == t.region(10, 20));
	Test::Assert(t.region(20) == r);
	// Twice the size, twice the box.
	const RectF big = t.region(40, 0, 0);
	Test::AssertNear(big.w, 2 * r.w, 1);
	Test::AssertNear(big.h, 2 * r.h, 1);
	Test::Assert(t.region(40, Vec2(0, 0)) == big);

	Test::Assert(t.regionAt(100, 50).center() == Vec2(100, 50));
	Test::Assert(t.regionAt(Vec2(100, 50)) == t.regionAt(100, 50));
	Test::Assert(t.regionAt(40, 100, 50).center() == Vec2(100, 50));
	Test::Assert(t.regionAt(40, Vec2(100, 50)) == t.regionAt(40, 100, 50));
	Test::AssertEq(t.regionAt(40, 100, 50).w, big.w);

	// From the baseline: the box starts one ascender above it.
	const RectF base = t.regionBase(10, 100);
	Test::AssertEq(base.x, 10);
	Test::AssertNear(base.y, 100 - f.ascender(), 1);
	Test::Assert(t.regionBase(Vec2(10, 100)) == base);
	Test::Assert(t.regionBase() == t.regionBase(0, 0));
	Test::Assert(t.regionBase(40, 10, 100) == t.regionBase(40, Vec2(10, 100)));
	Test::AssertNear(t.regionBase(40, 10, 100).y, 100 - 2 * f.ascender(), 2);

	const RectF baseAt = t.regionBaseAt(100, 100);
	Test::AssertNear(baseAt.center().x, 100, 1e-9);
	Test::AssertEq(baseAt.y, base.y);
	Test::Assert(t.regionBaseAt(Vec2(100, 100)) == baseAt);
	Test::Assert(t.regionBaseAt() == t.regionBaseAt(0, 0));
	Test::Assert(t.regionBaseAt(40, 100, 100) == t.regionBaseAt(40, Vec2(100, 100)));
}

void test_draws_return_the_regions()
{
	Font f(20, DejaVu);
	DrawableText t = f("Hello");
	const TextStyle outline = TextStyle::Outline(0.2, ColorF(0, 0, 0, 1));
	Test::Assert(t.draw(10, 20) == t.region(10, 20));
	Test::Assert(t.draw(Vec2(10, 20), ColorF(1, 0, 0, 1)) == t.region(10, 20));
	Test::Assert(t.draw() == t.region());
	Test::Assert(t.draw(40, 10, 20) == t.region(40, 10, 20));
	Test::Assert(t.draw(40, Vec2(10, 20)) == t.region(40, 10, 20));
	Test::Assert(t.draw(outline, 10, 20) == t.region(10, 20));
	Test::Assert(t.draw(outline, Vec2(10, 20)) == t.region(10, 20));
	Test::Assert(t.draw(outline, 40, 10, 20) == t.region(40, 10, 20));
	Test::Assert(t.draw(outline, 40, Vec2(10, 20)) == t.region(40, 10, 20));

	Test::Assert(t.drawBase(10, 100) == t.regionBase(10, 100));
	Test::Assert(t.drawBase(Vec2(10, 100)) == t.regionBase(10, 100));
	Test::Assert(t.drawBase(40, 10, 100) == t.regionBase(40, 10, 100));
	Test::Assert(t.drawBase(outline, 40, Vec2(10, 100)) == t.regionBase(40, 10, 100));
	Test::Assert(t.drawAt(100, 50) == t.regionAt(100, 50));
	Test::Assert(t.drawAt(Vec2(100, 50)) == t.regionAt(100, 50));
	Test::Assert(t.drawAt(outline, 40, 100, 50) == t.regionAt(40, 100, 50));
	Test::Assert(t.drawBaseAt(100, 100) == t.regionBaseAt(100, 100));
	Test::Assert(t.drawBaseAt(outline, Vec2(100, 100)) == t.regionBaseAt(100, 100));
	Test::Assert(t.drawBaseAt(40, Vec2(100, 100)) == t.regionBaseAt(40, 100, 100));
	// Without a device the area forms report that nothing fitted.
	Test::Assert(!t.draw(RectF(0, 0, 400, 100)));
	Test::Assert(!t.draw(outline, 40, RectF(0, 0, 400, 100)));
}

/// The number of pixels whose red differs from the background, and whether all of them lie inside the box.
int32 Ink(const Image& in img, const RectF& in box, bool& out inside)
{
	int32 count = 0;
	inside = true;
	for (int32 y = 0; y < img.height(); ++y)
	{
		for (int32 x = 0; x < img.width(); ++x)
		{
			if (img[x, y].r != 0)
			{
				++count;
				inside = inside && box.stretched(1).intersects(Vec2(x + 0.5, y + 0.5));
			}
		}
	}
	return count;
}

void test_paint_onto_an_image()
{
	Font f(20, DejaVu);
	DrawableText t = f("Hi");
	Image img(80, 40, Color(0, 0, 0, 255));
	t.paint(img, 10, 5);
	bool inside;
	Test::Assert(Ink(img, t.region(10, 5), inside) > 20, "too little ink");
	Test::Assert(inside, "ink outside the text's box");
	// Painting keeps the pixels' alpha; overwriting writes the glyph's coverage as alpha.
	Test::AssertEq(img[0, 0].a, 255);

	Image centred(80, 40, Color(0, 0, 0, 255));
	t.paintAt(centred, Vec2(40, 20), Color(255, 0, 0, 255));
	Test::Assert(Ink(centred, t.regionAt(40, 20), inside) > 20, "too little ink at the centre");
	Test::Assert(inside, "centred ink outside the centred box");

	Image shifted(80, 40, Color(0, 0, 0, 255));
	t.paint(shifted, Vec2(20, 5));
	Test::Assert(Ink(shifted, t.region(20, 5), inside) > 20 && inside, "the vector form");
}

void test_stamp_and_overwrite()
{
	Font f(20, DejaVu);
	DrawableText t = f("Hi");
	// Stamping onto transparent pixels copies the glyph, alpha included.
	Image clear(80, 40, Color(0, 0, 0, 0));
	t.stamp(clear, 10, 5);
	bool inside;
	Test::Assert(Ink(clear, t.region(10, 5), inside) > 20 && inside, "stamp");
	Image clearAt(80, 40, Color(0, 0, 0, 0));
	t.stampAt(clearAt, 40, 20, Color(255, 255, 255, 255));
	Test::Assert(Ink(clearAt, t.regionAt(40, 20), inside) > 20 && inside, "stampAt");
	Image clearAtV(80, 40, Color(0, 0, 0, 0));
	t.stampAt(clearAtV, Vec2(40, 20));
	Test::Assert(Ink(clearAtV, t.regionAt(40, 20), inside) > 20 && inside, "stampAt vector");
	Image clearV(80, 40, Color(0, 0, 0, 0));
	t.stamp(clearV, Vec2(10, 5));
	Test::Assert(Ink(clearV, t.region(10, 5), inside) > 20 && inside, "stamp vector");

	Image over(80, 40, Color(0, 0, 0, 255));
	t.overwrite(over, 10, 5);
	Test::Assert(Ink(over, t.region(10, 5), inside) > 20 && inside, "overwrite");
	Image overV(80, 40, Color(0, 0, 0, 255));
	t.overwrite(overV, Vec2(10, 5));
	Test::Assert(Ink(overV, t.region(10, 5), inside) > 20 && inside, "overwrite vector");
	Image overAt(80, 40, Color(0, 0, 0, 255));
	t.overwriteAt(overAt, 40, 20);
	Test::Assert(Ink(overAt, t.regionAt(40, 20), inside) > 20 && inside, "overwriteAt");
	Image overAtV(80, 40, Color(0, 0, 0, 255));
	t.overwriteAt(overAtV, Vec2(40, 20));
	Test::Assert(Ink(overAtV, t.regionAt(40, 20), inside) > 20 && inside, "overwriteAt vector");
}

void test_painting_outside_or_into_nothing()
{
	Font f(20, DejaVu);
	DrawableText t = f("Hi");
	Image img(40, 20, Color(0, 0, 0, 255));
	t.paint(img, 500, 500);
	t.overwrite(img, -500, -500);
	t.stampAt(img, Vec2(1e9, -1e9));
	bool inside;
	Test::AssertEq(Ink(img, RectF(0, 0, 0, 0), inside), 0);
	Image empty;
	t.paint(empty, 0, 0);
	t.overwriteAt(empty, 0, 0);
	Test::Assert(empty.isEmpty());
	f().paint(img, 0, 0);
	Test::AssertEq(Ink(img, RectF(0, 0, 0, 0), inside), 0);
}
