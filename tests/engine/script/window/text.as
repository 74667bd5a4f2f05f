// Text drawn from scripts on the OpenGL renderer and read back: ink inside the rectangle the draw returns, none
// outside it, in the colour asked for.

const String DejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

/// Pixels that differ from the frame's background; `outside` counts those beyond the box (widened by `margin`).
int32 Ink(const Image& in frame, const RectF& in box, double margin, int32& out outside)
{
	const Color background = frame[0, 0];
	const RectF near = box.stretched(margin);
	int32 count = 0;
	outside = 0;
	for (int32 y = 0; y < frame.height(); ++y)
	{
		for (int32 x = 0; x < frame.width(); ++x)
		{
			const Color c = frame[x, y];
			if (c.r != background.r || c.g != background.g || c.b != background.b)
			{
				++count;
				if (!near.intersects(Vec2(x + 0.5, y + 0.5)))
				{
					++outside;
				}
			}
		}
	}
	return count;
}

/// The frame with only what `draw` drew: the frame before is thrown away.
void StartFrame()
{
	Test::CaptureFrame();
}

void test_text_is_drawn_inside_its_rectangle()
{
	Font f(40, DejaVu);
	StartFrame();
	const RectF r = f("Hello").draw(100, 80);
	const Image frame = Test::CaptureFrame();
	Test::Assert(frame.width() >= 400 && frame.height() >= 200, "no frame");
	Test::AssertEq(r.x, 100);
	Test::AssertEq(r.y, 80);
	int32 outside;
	const int32 ink = Ink(frame, r, 1, outside);
	Test::Assert(ink > 300, "too little ink: " + Test::Format(ink));
	Test::AssertEq(outside, 0);
	// White text: its full-coverage pixels are white.
	int32 white = 0;
	for (int32 y = int32(r.y); y < int32(r.y + r.h); ++y)
	{
		for (int32 x = int32(r.x); x < int32(r.x + r.w); ++x)
		{
			const Color c = frame[x, y];
			if (c.r == 255 && c.g == 255 && c.b == 255)
			{
				++white;
			}
		}
	}
	Test::Assert(white > 100, "too few white pixels: " + Test::Format(white));
}

void test_colour_and_centre()
{
	Font f(40, DejaVu);
	StartFrame();
	const RectF r = f("Hello").drawAt(Vec2(300, 200), ColorF(1, 0, 0, 1));
	const Image frame = Test::CaptureFrame();
	Test::AssertNear(r.center().x, 300, 1e-9);
	Test::AssertNear(r.center().y, 200, 1e-9);
	int32 outside;
	Test::Assert(Ink(frame, r, 1, outside) > 300, "too little ink");
	Test::AssertEq(outside, 0);
	int32 red = 0;
	for (int32 y = int32(r.y); y < int32(r.y + r.h); ++y)
	{
		for (int32 x = int32(r.x); x < int32(r.x + r.w); ++x)
		{
			const Color c = frame[x, y];
			if (c.r > 200 && c.g < 60 && c.b < 60)
			{
				++red;
			}
		}
	}
	Test::Assert(red > 100, "too few red pixels: " + Test::Format(red));
}

void test_sizes_baselines_and_styles()
{
	Font f(FontMethod::SDF, 32, DejaVu);
	DrawableText t = f("Ag");
	const TextStyle outline = TextStyle::Outline(0.2, ColorF(0, 0, 1, 1));
	StartFrame();
	const RectF big = t.draw(outline, 64, 20, 20);
	const RectF base = t.drawBase(Vec2(20, 300), ColorF(0, 1, 0, 1));
	const RectF styled = t.drawBaseAt(outline, Vec2(500, 300));
	const Image frame = Test::CaptureFrame();
	Test::AssertNear(big.h, 2 * t.region().h, 1);
	Test::Assert(base.y < 300 && base.y + base.h > 300, "the baseline lies inside the box");
	int32 outside;
	int32 inBig = 0, inBase = 0, inStyled = 0;
	for (int32 y = 0; y < frame.height(); ++y)
	{
		for (int32 x = 0; x < frame.width(); ++x)
		{
			const Color c = frame[x, y];
			if (c == frame[0, 0])
			{
				continue;
			}
			const Vec2 p(x + 0.5, y + 0.5);
			if (big.stretched(2).intersects(p)) ++inBig;
			else if (base.stretched(2).intersects(p)) ++inBase;
			else if (styled.stretched(2).intersects(p)) ++inStyled;
		}
	}
	Test::Assert(inBig > 300 && inBase > 100 && inStyled > 100,
		"ink per draw: " + Test::Format(inBig, " ", inBase) + " " + Test::Format(inStyled));
	// Nothing beyond the three boxes.
	Test::AssertEq(Ink(frame, RectF(0, 0, 0, 0), 0, outside) - inBig - inBase - inStyled, 0);
}

void test_area_forms_fit_or_cut()
{
	Font f(24, DejaVu);
	DrawableText t = f("one two three four five six");
	StartFrame();
	const RectF wide(20, 20, 600, 100);
	Test::Assert(t.draw(wide));
	const RectF narrow(20, 200, 60, 30);
	Test::Assert(!t.draw(24, narrow, ColorF(1, 1, 0, 1)));
	const Image frame = Test::CaptureFrame();
	int32 inWide = 0, inNarrow = 0, elsewhere = 0;
	for (int32 y = 0; y < frame.height(); ++y)
	{
		for (int32 x = 0; x < frame.width(); ++x)
		{
			if (frame[x, y] == frame[0, 0])
			{
				continue;
			}
			const Vec2 p(x + 0.5, y + 0.5);
			if (wide.stretched(1).intersects(p)) ++inWide;
			else if (narrow.stretched(1).intersects(p)) ++inNarrow;
			else ++elsewhere;
		}
	}
	Test::Assert(inWide > 300, "too little ink in the wide area");
	Test::Assert(inNarrow > 20, "the cut text drew nothing");
	Test::AssertEq(elsewhere, 0);
}

void test_the_empty_font_draws_nothing()
{
	StartFrame();
	Font none;
	none("Hello").draw(100, 100);
	DrawableText empty;
	empty.drawAt(200, 200);
	const Image frame = Test::CaptureFrame();
	int32 outside;
	Test::AssertEq(Ink(frame, RectF(0, 0, 0, 0), 0, outside), 0);
}

void test_a_copy_draws_after_the_original_is_released()
{
	Font a(32, DejaVu);
	Font b = a;
	a.release();
	Test::Assert(a.isEmpty() && !(a == b));
	StartFrame();
	const RectF r = b("Still").draw(50, 50);
	a("Gone").draw(50, 300);
	const Image frame = Test::CaptureFrame();
	int32 outside;
	Test::Assert(Ink(frame, r, 1, outside) > 200, "the copy drew too little");
	Test::AssertEq(outside, 0);
}
