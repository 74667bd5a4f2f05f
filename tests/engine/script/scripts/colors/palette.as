// Palette and Linear::Palette: the engine's constants by name, read-only.
#include "support.inc"

void test_named_colors()
{
	Test::AssertText(Palette::Orange, "(255, 165, 0, 255)");
	Test::AssertText(Palette::Black, "(0, 0, 0, 255)");
	Test::AssertText(Palette::White, "(255, 255, 255, 255)");
	Test::AssertText(Palette::Gray, "(128, 128, 128, 255)");
	Test::AssertText(Palette::Darkgray, "(169, 169, 169, 255)");
	Test::AssertText(Palette::Lightgoldenrodyellow, "(250, 250, 210, 255)");
	Test::AssertText(Palette::DefaultLetterbox, "(1, 2, 3, 255)");
	Test::AssertText(Palette::DefaultBackground, "(11, 22, 33, 255)");
	// Darker by name, lighter by value, as in the keyword table.
	Test::Assert(Palette::Darkgray.r > Palette::Gray.r);
}

void test_spellings_of_one_color()
{
	Test::Assert(Palette::Gray == Palette::Grey);
	Test::Assert(Palette::Dimgray == Palette::Dimgrey);
	Test::Assert(Palette::Lightgray == Palette::Lightgrey);
	Test::Assert(Palette::Darkslategray == Palette::Darkslategrey);
	Test::Assert(Palette::Cyan == Palette::Aqua);
	Test::Assert(Palette::Magenta == Palette::Fuchsia);
	Test::Assert(Linear::Palette::Gray == Linear::Palette::Grey);
	Test::Assert(Linear::Palette::Cyan == Linear::Palette::Aqua);
	Test::Assert(Palette::Gray != Palette::Darkgray);
}

// The nearest doubles of the decimal texts: the engine's reader rounds correctly, the script compiler's literals
// can be one unit in the last place off.
void ExpectDecimals(const ColorF& c, const String& r, const String& g, const String& b)
{
	ExpectColorF(c, ParseDouble(r), ParseDouble(g), ParseDouble(b), 1.0);
}

void test_linear_colors()
{
	ExpectDecimals(Linear::Palette::Gray, "0.21586", "0.21586", "0.21586");
	Test::AssertBits(Linear::Palette::Gray.r, 0x3FCBA14CEC41DD1A);
	ExpectDecimals(Linear::Palette::Dimgray, "0.14126", "0.14126", "0.14126");
	ExpectDecimals(Linear::Palette::Orange, "1", "0.37626", "0");
	ExpectDecimals(Linear::Palette::Black, "0", "0", "0");
	ExpectDecimals(Linear::Palette::White, "1", "1", "1");
	ExpectDecimals(Linear::Palette::DefaultLetterbox, "0.0003", "0.00061", "0.00091");
	ExpectDecimals(Linear::Palette::DefaultBackground, "0.00335", "0.00802", "0.01521");
	// Stored rounded to five decimals: the curve does not bring Gray back to 128/255 exactly.
	const double back = Linear::Palette::Gray.applySRGBCurve().r;
	Test::Assert(back != 128.0 / 255.0);
	Test::AssertNear(back, 128.0 / 255.0, 1e-5);
	Test::AssertText(Color(Linear::Palette::Gray.applySRGBCurve()), "(128, 128, 128, 255)");
}

ColorF Taken(const ColorF& in c = Palette::White)
{
	return c;
}

void test_constants_convert_where_colorf_is_taken()
{
	ExpectColorF(Taken(), 1, 1, 1, 1);
	ExpectColorF(Taken(Palette::Orange), 1.0, 165.0 / 255.0, 0.0, 1.0);
	ExpectColorF(ColorF(Palette::Orange), 1.0, 165.0 / 255.0, 0.0, 1.0);
}
