// Fonts from typefaces and files, the handle operations, metrics, glyphs and the call operators.

const String DejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const String NotoCJK = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";

void test_default_font_is_empty()
{
	Font a;
	Font b;
	Test::Assert(a.isEmpty());
	Test::Assert(!a);
	Test::Assert(a == b);
}

void test_typeface_font_metrics()
{
	Font f(20);
	Test::Assert(!f.isEmpty() && f);
	Test::AssertEq(f.fontSize(), 20);
	Test::Assert(f.familyName().length() > 0, "no family name");
	Test::Assert(f.ascender() > 0, "no ascender");
	Test::AssertEq(f.height(), f.ascender() + f.descender());
	Test::Assert(f.spaceWidth() > 0, "no space width");
	Test::Assert(!f.hasColor());
	Test::Assert(f.num_glyphs() > 100, "too few glyphs");
	Font bold(20, Typeface::Bold, FontStyle::Default);
	Test::Assert(!bold.isEmpty());
	Test::Assert(!(bold == f));
	Font sdf(FontMethod::SDF, 24, Typeface::Medium);
	Test::Assert(!sdf.isEmpty());
	Test::AssertEq(sdf.fontSize(), 24);
}

void test_fonts_from_files_and_faces()
{
	Font f(16, DejaVu);
	Test::AssertText(f.familyName(), "DejaVu Sans");
	Test::AssertText(f.styleName(), "Book");
	Test::AssertEq(f.fontSize(), 16);
	// The collection's second face is another family.
	Font jp(16, NotoCJK, 0);
	Font kr(16, NotoCJK, 1, FontStyle::Default);
	Test::AssertText(jp.familyName(), "Noto Sans CJK JP");
	Test::AssertText(kr.familyName(), "Noto Sans CJK KR");
	Font msdf(FontMethod::MSDF, 32, DejaVu);
	Test::AssertText(msdf.familyName(), "DejaVu Sans");
	Font msdfFace(FontMethod::MSDF, 32, NotoCJK, 2);
	Test::AssertText(msdfFace.familyName(), "Noto Sans CJK SC");
}

void test_missing_file_gives_the_empty_font()
{
	Font f(16, DejaVu + ".missing");
	Test::Assert(f.isEmpty() && !f);
	Test::Assert(f == Font());
	Font g(FontMethod::SDF, 16, "/no/such/font.ttf", 3);
	Test::Assert(g.isEmpty());
	Test::AssertEq(f(12345).text.length(), 5);
}

void test_copies_share_and_release_leaves_the_other()
{
	Font a(16, DejaVu);
	Font b = a;
	Test::Assert(a == b);
	a.release();
	Test::Assert(a.isEmpty());
	Test::Assert(!(a == b));
	Test::AssertText(b.familyName(), "DejaVu Sans");
	Test::Assert(b("x").region().w > 0, "the copy no longer measures");
	// Separate creations from the same file are separate fonts.
	Font c(16, DejaVu);
	Test::Assert(!(b == c));
	a = c;
	Test::Assert(a == c);
	a.swap(b);
	Test::Assert(b == c);
	Test::Assert(!(a == c));
}

void test_setters_chain()
{
	Font f(16, DejaVu);
	Test::Assert(f == f.setIndentSize(4));
	Test::AssertEq(f.indentSize(), 4);
	Test::AssertEq(f.setIndentSize(8).indentSize(), 8);
	// The buffer round the glyphs belongs to the distance-field caches.
	Font sdf(FontMethod::SDF, 16, DejaVu);
	Test::Assert(sdf == sdf.setBufferThickness(5));
	Test::AssertEq(sdf.getBufferThickness(), 5);
}

void test_glyph_queries()
{
	Font f(16, DejaVu);
	char32 a = 0x41;
	char32 hiragana = 0x3042;
	Test::Assert(f.hasGlyph(a));
	Test::Assert(!f.hasGlyph(hiragana));
	Test::Assert(f.hasGlyph("A"));
	Test::Assert(!f.hasGlyph("\u3042"));
	Test::Assert(f.getGlyphIndex(a) != 0, "no index for A");
	Test::AssertEq(f.getGlyphIndex("A"), f.getGlyphIndex(a));
	Test::AssertEq(f.getGlyphIndex(hiragana), 0);
	Test::Assert(f.preload("Hello"));
	// The glyph cache's texture: no device here, so the null texture.
	Test::Assert(f.getTexture().isEmpty());
	Font jp(16, NotoCJK, 0);
	Test::Assert(jp.hasGlyph(hiragana));
}

void test_fallback_supplies_missing_glyphs()
{
	Font f(16, DejaVu);
	Font jp(16, NotoCJK, 0);
	const double without = f("\u3042").region().w;
	f.addFallback(jp);
	f.addFallback(Font());
	const double with = f("\u3042").region().w;
	Test::Assert(with > without, "the fallback's glyph did not count");
}

void test_call_operators()
{
	Font f(16, DejaVu);
	Test::AssertEq(f().text.length(), 0);
	Test::AssertText(f("abc").text, "abc");
	Test::AssertText(f(1, " ", 2.5).text, "1 2.5");
	Test::AssertText(f(1, 2).text, "12");
	Test::AssertText(f(true).text, "true");
	Test::AssertText(f(Vec2(1, 2), ";", Point(3, 4)).text, "(1, 2);(3, 4)");
	Test::AssertText(f(1, 2, 3, 4, 5, 6, 7, 8, 9, 10).text, "12345678910");
	Test::AssertText(f("a", "b", "c", "d", "e", "f", "g", "h", "i").text, "abcdefghi");
	// A value the formatter does not know is written as its marker.
	Test::AssertText(f(Font()).text, "[Font value (Format not implemented)]");
	Test::Assert(f(1, 2).font == f);
}
