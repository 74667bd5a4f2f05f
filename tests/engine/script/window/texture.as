// Textures on the OpenGL renderer: loaded handles, their sharing, and the texture methods' rectangles and regions.

const String IconPath = "/scriptgraphics/icon.png";

void test_loaded_texture_size()
{
	Texture t(IconPath);
	Test::Assert(t && !t.isEmpty());
	Test::AssertText(t.size(), "(48, 32)");
	Test::AssertEq(t.width(), 48);
	Test::Assert(!t.hasMipMap());
	Test::Assert(!t.isSDF());
}

void test_copies_share_one_texture()
{
	Texture a(IconPath);
	Texture b = a;
	Test::Assert(a == b);
	a.release();
	Test::Assert(a.isEmpty() && !a);
	Test::Assert(!(a == b));
	Test::AssertEq(b.height(), 32);
	Texture empty;
	Test::Assert(a == empty);
	a.swap(b);
	Test::AssertEq(a.width(), 48);
	Test::Assert(b.isEmpty());
	b = a;
	Test::Assert(b == a);
}

void test_missing_file_is_empty()
{
	Texture t(IconPath + ".missing");
	Test::Assert(t.isEmpty());
	// Its methods address the null texture.
	Test::Assert(t.size() == Texture().size());
	Test::Assert(t == Texture());
}

void test_draw_rectangles()
{
	Texture t(IconPath);
	Test::AssertText(t.draw(10, 20), "(10, 20, 48, 32)");
	Test::AssertText(t.drawAt(Vec2(0, 0)), "(-24, -16, 48, 32)");
	Test::AssertText(t.region(), "(0, 0, 48, 32)");
	Test::AssertText(t.regionAt(100, 100), "(76, 84, 48, 32)");
}
