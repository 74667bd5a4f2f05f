// Textures of an emoji and an icon on the OpenGL renderer, rendered by the real font component.

void test_emoji_texture_has_the_emoji_image_size()
{
	Texture t(Emoji("😀"));
	Test::Assert(!t.isEmpty());
	Test::Assert(t.size() == Emoji::ImageSize);
	Test::Assert(t.hasMipMap());
}

void test_a_text_that_is_no_emoji_gives_the_empty_texture()
{
	Texture t(Emoji("ab"));
	Test::Assert(t.isEmpty());
}

void test_icon_texture()
{
	// An icon of Debian's material design face lies in the private-use area, so the family rule gives the
	// awesome faces; U+F015 (house) is in the solid one.
	Test::Assert(Icon::HasGlyph(0xF015));
	Texture t(Icon(0xF015), 40);
	Test::Assert(!t.isEmpty());
	Test::Assert(t.height() > 0);
	Texture none(Icon(0x41), 40);
	Test::Assert(none.isEmpty());
}
