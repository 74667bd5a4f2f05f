// Splines and ready-triangulated shapes drawn on the OpenGL renderer, read back from the presented frame.

const Color Black(0, 0, 0, 255);

// A black frame to draw on.
void Clear()
{
	Scene::SetBackground(ColorF(0, 0, 0));
	System::Update();
}

bool IsColor(const Image& in frame, int32 x, int32 y, const Color& in c)
{
	const Color p = frame[x, y];
	return Math::Abs(int32(p.r) - c.r) <= 8 && Math::Abs(int32(p.g) - c.g) <= 8 && Math::Abs(int32(p.b) - c.b) <= 8;
}

void ExpectColor(const Image& in frame, int32 x, int32 y, const Color& in c)
{
	Test::Assert(IsColor(frame, x, y, c), "(" + Test::Format(x) + ", " + Test::Format(y) + ") is " + Test::Format(frame[x, y]));
}

int32 Lit(const Image& in frame)
{
	int32 count = 0;
	for (int32 y = 0; y < frame.height(); ++y)
	{
		for (int32 x = 0; x < frame.width(); ++x)
		{
			const Color p = frame[x, y];
			if (p.r > 8 || p.g > 8 || p.b > 8)
			{
				++count;
			}
		}
	}
	return count;
}

void test_the_frame_is_captured()
{
	Clear();
	const Image frame = Test::CaptureFrame();
	Test::Assert(!frame.isEmpty());
	Test::AssertEq(Lit(frame), 0);
}

void test_open_spline_thicknesses_and_caps()
{
	Array<Vec2> straight = { Vec2(100, 100), Vec2(300, 100) };
	const Spline2D s(straight);
	Clear();
	s.draw(20, Palette::Red);
	Image frame = Test::CaptureFrame();
	ExpectColor(frame, 200, 100, Color(255, 0, 0));
	ExpectColor(frame, 200, 92, Color(255, 0, 0));
	ExpectColor(frame, 200, 114, Black);
	// Square caps by default: half the thickness past each end, corners included.
	ExpectColor(frame, 92, 93, Color(255, 0, 0));
	ExpectColor(frame, 307, 107, Color(255, 0, 0));
	ExpectColor(frame, 86, 100, Black);
	ExpectColor(frame, 314, 100, Black);

	s.draw(LineStyle::RoundCap, 20, Palette::Lime);
	frame = Test::CaptureFrame();
	ExpectColor(frame, 200, 100, Color(0, 255, 0));
	ExpectColor(frame, 93, 100, Color(0, 255, 0));
	ExpectColor(frame, 307, 100, Color(0, 255, 0));
	ExpectColor(frame, 92, 92, Black);
	ExpectColor(frame, 308, 108, Black);

	s.draw(LineStyle::Uncapped, 20, Palette::Lime);
	frame = Test::CaptureFrame();
	ExpectColor(frame, 102, 100, Color(0, 255, 0));
	ExpectColor(frame, 96, 100, Black);
	ExpectColor(frame, 304, 100, Black);

	// The default: one pixel wide and white.
	s.draw();
	frame = Test::CaptureFrame();
	Test::Assert(frame[200, 100].r > 100 || frame[200, 99].r > 100);
	ExpectColor(frame, 200, 103, Black);
	Test::Assert(Lit(frame) < 600);
}

void test_ring_is_closed_and_curved()
{
	Array<Vec2> square = { Vec2(100, 100), Vec2(300, 100), Vec2(300, 300), Vec2(100, 300) };
	const Spline2D ring(square, true);
	Clear();
	ring.draw(8, Palette::Red, 32);
	const Image frame = Test::CaptureFrame();
	// Through every point and round the segment that closes the ring.
	for (uint i = 0; i < ring.size(); ++i)
	{
		for (int32 j = 0; j < 4; ++j)
		{
			const Vec2 p = ring.position(i, j * 0.25);
			ExpectColor(frame, int32(Math::Round(p.x)), int32(Math::Round(p.y)), Color(255, 0, 0));
		}
	}
	ExpectColor(frame, 200, 200, Black);
	// Bulging out between the points: the straight chord's middle is inside the curve.
	ExpectColor(frame, 200, 104, Black);
	Test::Assert(ring.position(0, 0.5).y < 96);
}

void test_an_empty_spline_draws_nothing()
{
	Array<Vec2> one = { Vec2(50, 50) };
	Clear();
	Spline2D(one, true).draw(30, Palette::Red).draw(LineStyle::RoundCap, 30);
	Spline2D().draw();
	Test::AssertEq(Lit(Test::CaptureFrame()), 0);
}

void test_shape_fill_frame_and_wireframe()
{
	const Shape2D pentagon = Shape2D::Ngon(5, 50, Vec2(100, 100));
	// Corner 0 is straight up, corner 2 down right; the fan's diagonal 0-2 passes (114.7, 95.2).
	Clear();
	pentagon.draw(Palette::Red);
	Image frame = Test::CaptureFrame();
	ExpectColor(frame, 100, 100, Color(255, 0, 0));
	ExpectColor(frame, 115, 95, Color(255, 0, 0));
	ExpectColor(frame, 100, 46, Black);
	ExpectColor(frame, 160, 100, Black);

	pentagon.drawFrame(4, Palette::Lime);
	frame = Test::CaptureFrame();
	ExpectColor(frame, 100, 51, Color(0, 255, 0));
	ExpectColor(frame, 100, 100, Black);
	ExpectColor(frame, 115, 95, Black);

	pentagon.drawWireframe(4, Palette::Blue);
	frame = Test::CaptureFrame();
	ExpectColor(frame, 100, 51, Color(0, 0, 255));
	ExpectColor(frame, 115, 95, Color(0, 0, 255));
	ExpectColor(frame, 100, 110, Black);

	// The defaults: white and one pixel.
	pentagon.drawFrame();
	const int32 thin = Lit(Test::CaptureFrame());
	pentagon.drawWireframe();
	Test::Assert(Lit(Test::CaptureFrame()) > thin);
	Test::Assert(thin > 200 && thin < 800);
	Shape2D().draw().drawFrame(5).drawWireframe(5);
	Test::AssertEq(Lit(Test::CaptureFrame()), 0);
}
