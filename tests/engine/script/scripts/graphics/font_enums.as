// FontStyle, Typeface and FontMethod numbers, and what scripts can do with a TextStyle.

void test_font_style_bits()
{
	Test::AssertEq(int(FontStyle::Default), 0);
	Test::AssertEq(int(FontStyle::Bold), 1);
	Test::AssertEq(int(FontStyle::BoldItalic), 3);
	Test::AssertEq(int(FontStyle::BoldItalicBitmap), 7);
	Test::AssertEq(int(FontStyle::ItalicBitmap), int(FontStyle::Italic) + int(FontStyle::Bitmap));
}

void test_typeface_names_and_aliases()
{
	Test::AssertEq(int(Typeface::CJK_Regular_JP), 0);
	Test::AssertEq(int(Typeface::ColorEmoji), 6);
	Test::AssertEq(int(Typeface::Icon_MaterialDesign), 16);
	Test::AssertEq(int(Typeface::Bold), 11);
	Test::Assert(Typeface::Bold == Typeface::Mplus_Bold);
	Test::Assert(Typeface::Regular == Typeface::Mplus_Regular);
	Test::AssertEq(int(Typeface::Thin), 7);
	Test::AssertEq(int(Typeface::Black), 13);
}

void test_font_methods()
{
	Test::AssertEq(int(FontMethod::Bitmap), 0);
	Test::AssertEq(int(FontMethod::SDF), 1);
	Test::AssertEq(int(FontMethod::MSDF), 2);
}

TextStyle Relay(const TextStyle& in style) { return style; }

void test_styles_are_built_copied_and_passed_on()
{
	TextStyle a;
	TextStyle b(TextStyle::Outline(0.25, ColorF(1, 0, 0, 1)));
	TextStyle c = Relay(TextStyle::OutlineShadow(0.5, ColorF(1), Vec2(2, 3), ColorF(0, 0.5)));
	TextStyle d = TextStyle::Shadow(Vec2(1, 1), ColorF(0.25));
	TextStyle e = TextStyle::CustomShader();
	TextStyle f = TextStyle::Outline(0.125, 0.25, ColorF(0.5));
	TextStyle g = TextStyle::OutlineShadow(0.125, 0.25, ColorF(0.5), Vec2(-1, 0), ColorF(0));
	TextStyle h = TextStyle::Default();
}
