// Emoji and Icon values: the icon family rule, _icon and _emoji, and lookups of texts that are no emoji.

void test_icon_family_follows_the_code()
{
	const Icon material(0x10000);
	Test::AssertEq(material.type, 1);
	Test::AssertEq(material.code, 0x10000);
	const Icon awesome(0xFFFF);
	Test::AssertEq(awesome.type, 0);
	const Icon shorthand = _icon(0x10000);
	Test::AssertEq(shorthand.type, material.type);
	Test::AssertEq(shorthand.code, material.code);
	Icon copy(awesome);
	copy.type = 1;
	Test::AssertEq(copy.type, 1);
	Test::AssertEq(copy.code, 0xFFFF);
}

void test_unknown_icon_has_no_glyph()
{
	// Below the private-use area and not an icon of either awesome face.
	Test::Assert(!Icon::HasGlyph(0x41));
}

void test_emoji_values()
{
	Emoji a("😀");
	Emoji b = a;
	Emoji c;
	c = b;
	c = c;
	Emoji d = _emoji("x");
	Test::AssertText(Emoji::ImageSize, "(136, 128)");
}

void test_text_that_is_no_emoji()
{
	Test::AssertEq(Emoji::GetGlyphIndex("ab"), 0);
	Test::Assert(!Emoji::HasGlyph("ab"));
	Test::Assert(!Emoji::HasGlyph(""));
}
