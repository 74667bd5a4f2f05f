// The window, the scene and the cursor as a script sees them on a real window (OpenGL, under the test's own X
// server): each setter read back through its getter, after a frame where the window system answers.

void test_resize_gives_the_scene_size()
{
	Scene::SetResizeMode(ResizeMode::Actual);
	Test::Assert(Window::Resize(640, 480));
	System::Update();
	Test::AssertText(Scene::Size(), "(640, 480)");
	Test::AssertText(Graphics2D::GetRenderTargetSize(), "(640, 480)");
}

// Out of [1, 8192] the engine throws its range error, which the script sees as an exception from the application.
// expect-exception: Caught an exception from the application
void test_resize_to_zero_width_throws()
{
	Window::Resize(0, 480);
}

// expect-exception: Caught an exception from the application
void test_resize_actual_past_8192_throws()
{
	Window::ResizeActual(8193, 100);
}

void test_a_refused_resize_keeps_the_size()
{
	try
	{
		Window::Resize(-5, -5);
	}
	catch
	{
	}
	System::Update();
	Test::AssertText(Scene::Size(), "(640, 480)");
}

void test_style_round_trip_ignores_unknown_styles()
{
	Window::SetStyle(WindowStyle::Frameless);
	System::Update();
	Test::AssertEq(int32(Window::GetStyle()), 2);
	Window::SetStyle(WindowStyle(7));
	Test::AssertEq(int32(Window::GetStyle()), 2);
	Window::SetStyle(WindowStyle::Fixed);
	Test::AssertEq(int32(Window::GetStyle()), 0);
}

void test_resize_mode_ignores_unknown_modes()
{
	Scene::SetResizeMode(ResizeMode::Keep);
	Test::AssertEq(int32(Scene::GetResizeMode()), int32(ResizeMode::Keep));
	Scene::SetResizeMode(ResizeMode(9));
	Test::AssertEq(int32(Scene::GetResizeMode()), int32(ResizeMode::Keep));
	Scene::SetResizeMode(ResizeMode::Actual);
}

void test_title_round_trip()
{
	Window::SetTitle("Hovrix \u30c9\u30ed\u30fc\u30f3");
	Test::Assert(Window::GetTitle() == "Hovrix \u30c9\u30ed\u30fc\u30f3", Window::GetTitle());
	System::Update();
	Test::Assert(Window::GetTitle() == "Hovrix \u30c9\u30ed\u30fc\u30f3", Window::GetTitle());
}

void test_cursor_moves_after_one_frame()
{
	Cursor::SetPos(10, 20);
	System::Update();
	Test::AssertText(Cursor::Pos(), "(10, 20)");
	Cursor::RequestStyle(CursorStyle(42));
	System::Update();
	Test::AssertText(Cursor::Pos(), "(10, 20)");
}
