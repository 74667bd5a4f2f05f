// Transformer2D, ScopedViewport2D and the camera's transformer on the OpenGL renderer: where shapes drawn inside
// and after each scope land, read back from the presented frame.

void Setup()
{
	Scene::SetResizeMode(ResizeMode::Actual);
	Window::Resize(640, 480);
	Scene::SetBackground(ColorF(0, 0, 0));
	System::Update();
}

void ExpectPixel(const Image&in frame, int x, int y, int r, int g, int b)
{
	const Color c = frame[x, y];
	Test::Assert(Math::Abs(int(c.r) - r) <= 2 && Math::Abs(int(c.g) - g) <= 2 && Math::Abs(int(c.b) - b) <= 2,
		"pixel " + Test::Format(Point(x, y)) + " is " + Test::Format(c) + ", not " + Test::Format(Point(r, g)) + " " + Test::Format(b));
}

void ExpectRed(const Image&in frame, int x, int y) { ExpectPixel(frame, x, y, 255, 0, 0); }

void ExpectGreen(const Image&in frame, int x, int y) { ExpectPixel(frame, x, y, 0, 255, 0); }

void ExpectBlack(const Image&in frame, int x, int y) { ExpectPixel(frame, x, y, 0, 0, 0); }

void test_a_shape_in_a_scope_moves_and_one_after_it_does_not()
{
	Setup();
	{
		Transformer2D t(Mat3x2::Translate(100, 50));
		Rect(0, 0, 20, 20).draw(ColorF(1, 0, 0));
	}
	Rect(0, 0, 20, 20).draw(ColorF(0, 1, 0));
	const Image frame = Test::CaptureFrame();
	Test::AssertText(frame.size(), "(640, 480)");
	ExpectRed(frame, 101, 51);
	ExpectRed(frame, 118, 68);
	ExpectBlack(frame, 122, 60);
	ExpectGreen(frame, 1, 1);
	ExpectGreen(frame, 18, 18);
	ExpectBlack(frame, 22, 10);
}

void test_nested_scopes_scale_then_translate()
{
	Setup();
	{
		Transformer2D outer(Mat3x2::Translate(200, 100));
		{
			Transformer2D inner(Mat3x2::Scale(2));
			// (0, 0, 10, 10) scaled to 20 x 20, then moved: (200, 100) to (220, 120).
			Rect(0, 0, 10, 10).draw(ColorF(1, 0, 0));
		}
		Rect(0, 0, 10, 10).draw(ColorF(0, 1, 0));
	}
	const Image frame = Test::CaptureFrame();
	ExpectRed(frame, 219, 119);
	ExpectRed(frame, 211, 111);
	// Translated first and scaled after, the square would lie at (400, 200).
	ExpectBlack(frame, 405, 205);
	// Drawn in the outer scope only: moved, not scaled; the inner red lies under it.
	ExpectGreen(frame, 201, 101);
	ExpectGreen(frame, 208, 108);
	ExpectRed(frame, 209, 111);
	ExpectBlack(frame, 5, 5);
}

void test_a_viewport_offsets_and_clips()
{
	Setup();
	{
		ScopedViewport2D v(300, 200, 100, 80);
		// The viewport's corner is the origin; what reaches past its edge is cut off.
		Rect(0, 0, 20, 20).draw(ColorF(1, 0, 0));
		Rect(90, 70, 50, 50).draw(ColorF(0, 1, 0));
	}
	Rect(0, 0, 20, 20).draw(ColorF(0, 1, 0));
	const Image frame = Test::CaptureFrame();
	ExpectRed(frame, 301, 201);
	ExpectRed(frame, 318, 218);
	ExpectBlack(frame, 322, 205);
	ExpectGreen(frame, 395, 275);
	ExpectBlack(frame, 405, 275);
	ExpectBlack(frame, 395, 285);
	ExpectGreen(frame, 5, 5);
}

void test_nested_viewports_restore_in_turn()
{
	Setup();
	{
		ScopedViewport2D outer(Rect(100, 100, 200, 200));
		{
			ScopedViewport2D inner(Point(10, 10), Point(30, 30));
			Rect(0, 0, 400, 400).draw(ColorF(1, 0, 0));
			{
				// none: the whole target again, for this scope only.
				ScopedViewport2D whole(none);
				Rect(600, 0, 20, 20).draw(ColorF(0, 0, 1));
			}
			Rect(0, 0, 5, 5).draw(ColorF(0, 1, 0));
		}
		Rect(190, 190, 40, 40).draw(ColorF(0, 1, 0));
	}
	const Image frame = Test::CaptureFrame();
	ExpectGreen(frame, 12, 12);
	ExpectRed(frame, 20, 20);
	ExpectRed(frame, 39, 39);
	ExpectBlack(frame, 41, 41);
	ExpectPixel(frame, 610, 10, 0, 0, 255);
	// The outer viewport again, clipping at (300, 300).
	ExpectGreen(frame, 295, 295);
	ExpectBlack(frame, 305, 295);
}

void test_a_viewport_from_an_optional()
{
	Setup();
	{
		Optional<Rect> some = Rect(50, 60, 10, 10);
		ScopedViewport2D v(some);
		Rect(0, 0, 100, 100).draw(ColorF(1, 0, 0));
		{
			Optional<Rect> empty;
			ScopedViewport2D cleared(empty);
			Rect(500, 400, 10, 10).draw(ColorF(0, 1, 0));
		}
	}
	{
		ScopedViewport2D nothing;
		Rect(600, 10, 10, 10).draw(ColorF(0, 0, 1));
	}
	const Image frame = Test::CaptureFrame();
	ExpectRed(frame, 55, 65);
	ExpectBlack(frame, 61, 65);
	ExpectBlack(frame, 45, 65);
	ExpectGreen(frame, 505, 405);
	ExpectPixel(frame, 605, 15, 0, 0, 255);
}

void test_camera_transformer_at_the_origin_centres_it()
{
	Setup();
	Test::AssertText(Graphics2D::GetRenderTargetSize(), "(640, 480)");
	Camera2D camera(Vec2(0, 0), 1.0, CameraControl::None_);
	{
		const auto t = camera.createTransformer();
		Test::AssertText(Graphics2D::GetCameraTransform(), Test::Format(Mat3x2::Translate(320, 240)));
		Rect(-10, -10, 20, 20).draw(ColorF(1, 0, 0));
	}
	Test::Assert(Graphics2D::GetCameraTransform() == Mat3x2::Identity());
	Camera2D zoomed(Vec2(100, 50), 2.0, CameraControl::None_);
	{
		const auto t = zoomed.createTransformer();
		// (100, 50) to the middle at 2 x: (105, 45, 10, 10) covers (330, 230) to (350, 250).
		Rect(105, 45, 10, 10).draw(ColorF(0, 1, 0));
	}
	const Image frame = Test::CaptureFrame();
	ExpectRed(frame, 311, 231);
	ExpectRed(frame, 328, 248);
	ExpectGreen(frame, 332, 232);
	ExpectGreen(frame, 348, 248);
	ExpectBlack(frame, 352, 240);
	ExpectBlack(frame, 320, 252);
}

// A script exception inside the scopes still ends them; the next case draws untransformed at full size.
// expect-exception: Caught an exception from the application
void test_an_exception_inside_the_scopes()
{
	Setup();
	Transformer2D t(Mat3x2::Translate(300, 300));
	Transformer2D c(Mat3x2::Scale(3), Transformer2D::Target::PushCamera);
	ScopedViewport2D v(10, 10, 20, 20);
	Test::ThrowOutOfRange();
}

void test_after_the_exception_nothing_is_left_set()
{
	Test::Assert(Graphics2D::GetLocalTransform() == Mat3x2::Identity());
	Test::Assert(Graphics2D::GetCameraTransform() == Mat3x2::Identity());
	Setup();
	Rect(100, 100, 20, 20).draw(ColorF(1, 0, 0));
	const Image frame = Test::CaptureFrame();
	ExpectRed(frame, 101, 101);
	ExpectRed(frame, 118, 118);
}
