// The frame loop, the process and the scene as a script sees them, headless (the null renderer keeps no scene
// size, resize mode or colours, so those round trips need a window).

void test_three_frames_add_three()
{
	const int32 before = Scene::FrameCount();
	int32 frames = 0;
	while (frames < 3 && System::Update())
	{
		++frames;
	}
	Test::AssertEq(frames, 3);
	Test::AssertEq(Scene::FrameCount() - before, 3);
}

void test_concurrency_is_positive_and_stable()
{
	const size_t n = Threading::GetConcurrency();
	Test::Assert(n >= 1);
	Test::AssertEq(Threading::GetConcurrency(), n);
}

void test_user_action_flags()
{
	Test::AssertEq(UserAction::Default, 3);
	Test::AssertEq(UserAction::Default, UserAction::CloseButtonClicked | UserAction::EscapeKeyDown);
	Test::AssertEq(UserAction::AnyKeyOrMouseDown, UserAction::AnyKeyDown | UserAction::MouseButtonDown);
	Test::AssertEq(UserAction::NoAction, 0);
	Test::AssertEq(UserAction::WindowDeactivated, 4);
}

void test_termination_triggers_round_trip()
{
	const uint32 before = System::GetTerminationTriggers();
	System::SetTerminationTriggers(UserAction::CloseButtonClicked);
	Test::AssertEq(System::GetTerminationTriggers(), UserAction::CloseButtonClicked);
	System::SetTerminationTriggers(before);
	Test::AssertEq(System::GetTerminationTriggers(), before);
}

void test_show_in_file_manager_of_a_missing_path_is_false()
{
	Test::Assert(!System::ShowInFileManager(Test::TempDir + "no/such/path"));
}

void test_scene_constants()
{
	Test::AssertText(Scene::DefaultSceneSize, "(800, 600)");
	Test::AssertText(Window::DefaultClientSize, "(800, 600)");
	Test::AssertEq(int(Scene::DefaultResizeMode), int(ResizeMode::Virtual));
	Test::AssertEq(Scene::DefaultMaxDeltaTime, 0.1);
	Test::AssertText(Scene::DefaultBackgroundColor, Test::Format(Scene::DefaultBackgroundColor));
	Test::AssertEq(int(CursorStyle::Default), int(CursorStyle::Arrow));
	Test::AssertEq(int(CursorStyle::Hidden), 10);
	Test::AssertEq(int(WindowStyle::Frameless), 2);
	Test::AssertEq(int(ResizeMode::Keep), 2);
}

void test_max_delta_time_round_trip()
{
	Scene::SetMaxDeltaTime(0.25);
	Test::AssertEq(Scene::GetMaxDeltaTime(), 0.25);
	Scene::SetMaxDeltaTime(Scene::DefaultMaxDeltaTime);
	Test::AssertEq(Scene::GetMaxDeltaTime(), 0.1);
	Test::Assert(Scene::DeltaTime() >= 0);
	Test::Assert(Scene::Time() >= 0);
}

void test_vsync_round_trip()
{
	const bool before = Graphics::IsVSyncEnabled();
	Graphics::SetVSyncEnabled(!before);
	Graphics::SetVSyncEnabled(before);
	Test::Assert(Graphics::IsVSyncEnabled() == before);
}

void test_graphics2d_state()
{
	Test::AssertText(Graphics2D::GetColorMul(), "(1, 1, 1, 1)");
	Test::AssertText(Graphics2D::GetColorAdd(), "(0, 0, 0, 0)");
	Test::AssertText(Graphics2D::GetRenderTargetSize(), Test::Format(Scene::Size()));
	Graphics2D::SetScissorRect(Scene::Rect());
	Test::AssertText(Graphics2D::GetScissorRect(), Test::Format(Scene::Rect()));
	Test::AssertText(Graphics2D::GetLocalTransform(), Test::Format(Graphics2D::GetCameraTransform()));
	Graphics2D::Flush();
}
