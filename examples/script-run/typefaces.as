// The engine's typefaces and its General MIDI SoundFont, which example-script-run carries inside it: each typeface
// paints a sample into an image, and the script prints its family and how many pixels its glyphs lit; then the
// samples are drawn into the scene for a few frames. (Typeface::MonochromeEmoji has no font of its own on this
// system and falls back to the minimal one.)
String Digits(uint n)
{
	String s = (n == 0) ? "0" : "";
	for (; n > 0; n /= 10)
	{
		String digit;
		digit << (48 + n % 10);
		s = digit + s;
	}
	return s;
}

String Char(uint code)
{
	String s;
	s << code;
	return s;
}

uint GlyphPixels(const Font& in font, const String& in text)
{
	Image image(240, 80, Palette::Black);
	font(text).paint(image, 8, 8, Palette::White);
	uint lit = 0;
	for (int y = 0; y < image.height(); ++y)
	{
		for (int x = 0; x < image.width(); ++x)
		{
			if (image[x, y].r > 0)
			{
				++lit;
			}
		}
	}
	return lit;
}

void Main()
{
	const Array<Typeface> faces = { Typeface::Regular, Typeface::Thin, Typeface::Black, Typeface::CJK_Regular_JP,
		Typeface::CJK_Regular_KR, Typeface::ColorEmoji, Typeface::Icon_Awesome_Solid,
		Typeface::Icon_Awesome_Brand, Typeface::Icon_MaterialDesign };
	const Array<String> names = { "Regular", "Thin", "Black", "CJK_Regular_JP", "CJK_Regular_KR", "ColorEmoji",
		"Icon_Awesome_Solid", "Icon_Awesome_Brand", "Icon_MaterialDesign" };
	const Array<String> samples = { "Hovrix", "Hovrix", "Hovrix", "日本語", "한국어", Char(0x1F600),
		Char(0xF015), Char(0xF015), Char(0xF015) };
	Array<Font> fonts;
	for (uint i = 0; i < faces.size(); ++i)
	{
		fonts.push_back(Font(30, faces[i]));
		WriteLine("Typeface::" + names[i] + ": " + fonts[i].familyName() + ", "
			+ Digits(GlyphPixels(fonts[i], samples[i])) + " glyph pixels");
	}
	const Wave note(GMInstrument::Piano1, PianoKey::A4, SecondsF(0.25));
	float peak = 0;
	for (uint i = 0; i < note.samples(); ++i)
	{
		const float level = Math::Abs(note[i].left);
		if (level > peak)
		{
			peak = level;
		}
	}
	WriteLine("GMInstrument::Piano1: " + ((peak > 0.01) ? "audible" : "silent"));
	for (int frame = 0; frame < 3 && System::Update(); ++frame)
	{
		for (uint i = 0; i < fonts.size(); ++i)
		{
			fonts[i](samples[i]).draw(10, 10 + 40 * i);
		}
	}
}
