// What a script sets on the window and the scene reads back the same without a device.
#include "ScriptTestSupport.hpp"

namespace vlk::test
{
	namespace
	{
		class ScriptHeadlessState : public ScriptEngineTest
		{};

		// Each function returns the first check that failed (0 when all held).
		constexpr const char* RoundTrip = R"(
int styles()
{
	if (Window::GetStyle() != WindowStyle::Fixed) return 1;
	Window::SetStyle(WindowStyle::Frameless);
	if (Window::GetStyle() != WindowStyle::Frameless) return 2;
	Window::SetStyle(WindowStyle::Sizable);
	if (int(Window::GetStyle()) != 1) return 3;
	return 0;
}

int scene()
{
	if (Scene::Size() != Scene::DefaultSceneSize) return 1;
	Scene::Resize(640, 360);
	if (Scene::Size() != Point(640, 360) || Scene::Width() != 640 || Scene::Height() != 360) return 2;
	if (Scene::Center() != Point(320, 180) || Scene::Rect() != Rect(0, 0, 640, 360)) return 3;
	Scene::SetResizeMode(ResizeMode::Keep);
	if (Scene::GetResizeMode() != ResizeMode::Keep) return 4;
	if (!Window::Resize(1024, 768)) return 5;
	if (Scene::Size() != Point(640, 360)) return 6;
	Scene::SetResizeMode(ResizeMode::Virtual);
	if (!Window::Resize(1000, 700)) return 7;
	if (Scene::Size() != Point(1000, 700)) return 8;
	Scene::SetBackground(ColorF(0.25, 0.5, 0.75, 1.0));
	const ColorF b = Scene::GetBackground();
	if (b.r != 0.25 || b.g != 0.5 || b.b != 0.75 || b.a != 1.0) return 9;
	Scene::SetLetterbox(ColorF(0.125, 0.0, 1.0, 1.0));
	if (Scene::GetLetterBox().r != 0.125) return 10;
	return 0;
}
)";
	}

	TEST_F(ScriptHeadlessState, WindowStyleAndSceneSettingsReadBackWhatTheScriptSet)
	{
		const Script script = Script::CreateFromCode(U32(RoundTrip));
		ASSERT_TRUE(script.isCompiled()) << Joined(script.messages());
		for (const char* function : { "int styles()", "int scene()" })
		{
			const ScriptResult<int32> result = script.call<int32>(U32(function));
			ASSERT_TRUE(result.ok()) << result.error().toUTF8();
			EXPECT_EQ(result.value(), 0) << function;
		}
	}
}
