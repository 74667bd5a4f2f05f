// Line strings drawn from a script on the OpenGL renderer, read back from the scene: the open chain leaves out the
// closing side that drawClosed adds, thickness, colour and caps arrive, a dotted style outlines a closed ring and is
// refused on an open chain, and a single point draws nothing.

const LineString Ring = { Vec2(100, 100), Vec2(300, 100), Vec2(200, 260) };

Image Frame()
{
	return Test::CaptureFrame();
}

bool IsColour(const Color& in c, int r, int g, int b)
{
	return (Math::Abs(int(c.r) - r) <= 8) && (Math::Abs(int(c.g) - g) <= 8) && (Math::Abs(int(c.b) - b) <= 8);
}

void ExpectColour(const Image& in image, uint32 x, uint32 y, int r, int g, int b)
{
	const Color c = image[x, y];
	Test::Assert(IsColour(c, r, g, b), Test::Format(Point(x, y)) + " is " + Test::Format(c));
}

void setup()
{
	Scene::SetBackground(ColorF(0, 0, 0));
	Frame();
}

void test_open_and_closed_chains()
{
	setup();
	Ring.draw(6, ColorF(1, 0, 0));
	Image open = Frame();
	Test::Assert(!open.isEmpty(), "no capture");
	ExpectColour(open, 200, 100, 255, 0, 0);
	ExpectColour(open, 250, 180, 255, 0, 0);
	// The side from the last point back to the first is not drawn, nor is anything far from the chain.
	ExpectColour(open, 150, 180, 0, 0, 0);
	ExpectColour(open, 200, 150, 0, 0, 0);
	ExpectColour(open, 200, 108, 0, 0, 0);

	Ring.drawClosed(6, ColorF(0, 1, 0));
	Image closed = Frame();
	ExpectColour(closed, 200, 100, 0, 255, 0);
	ExpectColour(closed, 150, 180, 0, 255, 0);
	ExpectColour(closed, 200, 150, 0, 0, 0);
}

void test_default_thickness_and_colour()
{
	setup();
	const LineString h = { Vec2(100, 400.5), Vec2(300, 400.5) };
	h.draw();
	h.movedBy(0, 20).draw(ColorF(0, 0, 1));
	Image image = Frame();
	ExpectColour(image, 200, 400, 255, 255, 255);
	ExpectColour(image, 200, 420, 0, 0, 255);
	// One pixel thick: the rows beside it keep the background.
	ExpectColour(image, 200, 398, 0, 0, 0);
	ExpectColour(image, 200, 402, 0, 0, 0);
	ExpectColour(image, 200, 418, 0, 0, 0);
}

void test_the_styles_cap_the_ends()
{
	setup();
	const LineString h = { Vec2(100, 300.5), Vec2(300, 300.5) };
	h.draw(LineStyle::SquareCap, 10, ColorF(1, 1, 0));
	h.movedBy(0, 50).draw(LineStyle::RoundCap, 10, ColorF(1, 1, 0));
	h.movedBy(0, 100).draw(LineStyle::Uncapped, 10, ColorF(1, 1, 0));
	Image image = Frame();
	// Square: half the thickness past the end, corners included.
	ExpectColour(image, 97, 300, 255, 255, 0);
	ExpectColour(image, 96, 304, 255, 255, 0);
	ExpectColour(image, 93, 300, 0, 0, 0);
	// Round: a half disc of radius 5 past the end.
	ExpectColour(image, 97, 350, 255, 255, 0);
	ExpectColour(image, 96, 354, 0, 0, 0);
	// None: the chain stops at its end point.
	ExpectColour(image, 102, 400, 255, 255, 0);
	ExpectColour(image, 97, 400, 0, 0, 0);
}

void test_dotted_styles_outline_a_closed_ring_and_are_refused_on_an_open_chain()
{
	setup();
	Ring.drawClosed(LineStyle::SquareDot, 6, ColorF(0, 0, 1));
	try
	{
		Ring.movedBy(300, 0).draw(LineStyle::RoundDot, 6, ColorF(1, 1, 1));
		Test::Assert(false, "not raised");
	}
	catch
	{
		Test::Assert(Test::LastException() == "Caught an exception from the application", Test::LastException());
	}
	Image image = Frame();
	// The closed ring is drawn whole, as a solid outline.
	for (uint32 x = 110; x < 290; x += 10)
	{
		ExpectColour(image, x, 100, 0, 0, 255);
	}
	ExpectColour(image, 150, 180, 0, 0, 255);
	// The refused chain left nothing.
	ExpectColour(image, 500, 100, 0, 0, 0);
	ExpectColour(image, 550, 180, 0, 0, 0);
}

void test_a_single_point_draws_nothing()
{
	setup();
	LineString(1, Vec2(200, 200)).drawClosed(20, ColorF(1, 1, 1));
	LineString(1, Vec2(300, 300)).draw(20, ColorF(1, 1, 1));
	LineString().draw(20);
	Image image = Frame();
	for (uint32 y = 180; y < 320; y += 4)
	{
		for (uint32 x = 180; x < 320; x += 4)
		{
			if (!IsColour(image[x, y], 0, 0, 0))
			{
				ExpectColour(image, x, y, 0, 0, 0);
				return;
			}
		}
	}
}
