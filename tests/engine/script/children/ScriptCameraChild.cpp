// The engine program the script camera test starts under a private X server: the real window, the OpenGL renderer,
// and xdotool as the user. A script updates three cameras every frame (the default controls, no controls, the keys
// only) and draws a red square at the world's origin through the default camera's transformer; each wheel notch,
// key and right-button drag is checked in the cameras' values and in where the square lands on the read-back frame.
// Prints "FAIL: ..." for each failed check and "CHILD DONE failures N" at the end of Main.
#include <chrono>
#include <cmath>
#include <string>
#include <fmt/format.h>
#include "engine/core/UserAction.hpp"
#include "engine/core/component/EngineComponents.hpp"
#include "engine/core/engine/ProcessEntry.hpp"
#include "engine/core/engine/System.hpp"
#include "engine/image/IVelkorScreenCapture.hpp"
#include "engine/image/Image.hpp"
#include "engine/render/2d/Graphics2D.hpp"
#include "engine/script/Script.hpp"
#include "xvfb/ChildReport.hpp"
#include "input/children/ChildDesktop.hpp"

using namespace vlk;
using namespace std::chrono_literals;

namespace
{
	using test::child::Check;
	using test::child::Out;

	constexpr const char32* Cameras = U"Camera2D mouse(Vec2(0, 0), 1.0, Camera2DParameters::Default());\n"
									  U"Camera2D still(Vec2(0, 0), 1.0, Camera2DParameters::NoControl());\n"
									  U"Camera2D keys(Vec2(0, 0), 1.0, CameraControl::Keyboard);\n"
									  U"void frame() {\n"
									  U"  mouse.update(); still.update(); keys.update();\n"
									  U"  auto t = mouse.createTransformer();\n"
									  U"  Rect(-10, -10, 20, 20).draw(ColorF(1, 0, 0));\n"
									  U"}\n"
									  U"double targetScale(int i) {\n"
									  U"  return (i == 0) ? mouse.getTargetScale() : (i == 1) ? still.getTargetScale() "
									  U": keys.getTargetScale(); }\n"
									  U"Vec2 targetCenter(int i) {\n"
									  U"  return (i == 0) ? mouse.getTargetCenter() : (i == 1) ? still.getTargetCenter() "
									  U": keys.getTargetCenter(); }\n"
									  U"void arrive() { mouse.jumpTo(mouse.getTargetCenter(), mouse.getTargetScale()); }\n"
									  U"double scale() { return mouse.getScale(); }\n"
									  U"Vec2 originOnScreen() { return mouse.getMat3x2().transformPoint(Vec2(0, 0)); }\n";

	enum CameraIndex
	{
		Mouse = 0,
		Still = 1,
		Keys = 2,
	};

	void Shell(const std::string& command)
	{
		const int status = std::system((command + " >/dev/null 2>&1").c_str());
		Check(status == 0, fmt::format("`{}` exited with {}", command, status));
	}

	template <class Type, class... Args>
	[[nodiscard]] Type Result(const Script& script, const char32* name, const Type fallback, const Args&... args)
	{
		auto result = script.call<Type>(name, args...);
		return result ? result.value() : fallback;
	}

	/// One frame: the script's cameras and drawing, then the present.
	void Frame(const Script& script)
	{
		Check(script.call<void>(U"void frame()").ok(), "frame() ran");
		System::Update();
	}

	void Frames(const Script& script, const std::chrono::milliseconds time)
	{
		const auto end = std::chrono::steady_clock::now() + time;
		while (std::chrono::steady_clock::now() < end)
		{
			Frame(script);
			System::Sleep(2);
		}
	}

	/// The default camera at its targets at once, rather than after its smoothing.
	void Settle(const Script& script) { Check(script.call<void>(U"arrive").ok(), "arrive() ran"); }

	/// The frame the script draws now, as read back.
	[[nodiscard]] Image Capture(const Script& script)
	{
		IVelkorScreenCapture* capture = VELKOR_ENGINE(ScreenCapture);
		if (!capture)
		{
			Check(false, "a screen capture component");
			return Image{};
		}
		capture->requestScreenCapture(String{});
		Frame(script);
		return capture->receiveScreenCapture();
	}

	[[nodiscard]] bool IsRed(const Image& image, const int32 x, const int32 y)
	{
		if ((x < 0) || (y < 0) || (x >= image.width()) || (y >= image.height()))
		{
			return false;
		}
		const Color c = image[y][x];
		return (c.r > 200) && (c.g < 50) && (c.b < 50);
	}

	/// The square (20 world units wide) lies where the camera puts the origin, at the camera's scale.
	void CheckSquare(const Script& script, const std::string& when)
	{
		Settle(script);
		const Vec2 origin = Result<Vec2>(script, U"originOnScreen", Vec2{ -1000, -1000 });
		const double half = 10.0 * Result<double>(script, U"scale", 1.0);
		const Image frame = Capture(script);
		const int32 x = static_cast<int32>(std::floor(origin.x));
		const int32 y = static_cast<int32>(std::floor(origin.y));
		const int32 inside = static_cast<int32>(std::floor(half)) - 2;
		const int32 outside = static_cast<int32>(std::ceil(half)) + 2;
		Check(IsRed(frame, x, y) && IsRed(frame, x + inside, y) && IsRed(frame, x - inside, y) &&
				  IsRed(frame, x, y + inside),
			fmt::format("{}: the square covers the origin's place ({}, {}) and {} pixels around it", when, x, y, inside));
		Check(!IsRed(frame, x + outside, y) && !IsRed(frame, x - outside, y) && !IsRed(frame, x, y - outside),
			fmt::format("{}: nothing red {} pixels from ({}, {})", when, outside, x, y));
	}

	void CheckUnmoved(const Script& script, const int camera, const std::string& when)
	{
		const double scale = Result<double>(script, U"targetScale", -1.0, camera);
		const Vec2 center = Result<Vec2>(script, U"targetCenter", Vec2{ -1, -1 }, camera);
		Check((scale == 1.0) && (center == Vec2{ 0, 0 }),
			fmt::format("{}: camera {} stays at scale 1 and (0, 0), not {} and ({}, {})", when, camera, scale, center.x,
				center.y));
	}
}

void Main()
{
	System::SetTerminationTriggers(UserAction::NoAction);
	test::ChildDesktop desktop{ std::chrono::seconds{ 1 } };
	// SDL drops a click that comes within 10 ms of the window getting the focus.
	System::Sleep(30);
	const Point size = Graphics2D::GetRenderTargetSize();
	// The pointer in the middle: the wheel zooms about the world point under it, the origin.
	Shell(fmt::format("xdotool mousemove --window {} {} {}", desktop.window, size.x / 2, size.y / 2));
	const Script script = Script::CreateFromCode(Cameras);
	Check(script.isCompiled(), "the cameras compile");
	Frames(script, 200ms);
	CheckSquare(script, "at the start");

	// One notch away from the user zooms in by the wheel factor, one towards the user back out.
	Shell("xdotool click 4");
	Frames(script, 300ms);
	const double zoomed = Result<double>(script, U"targetScale", -1.0, int{ Mouse });
	Check(zoomed == 1.125, fmt::format("one notch gives the target scale 1.125, not {}", zoomed));
	CheckUnmoved(script, Still, "after a notch");
	CheckUnmoved(script, Keys, "after a notch");
	CheckSquare(script, "zoomed in");
	const Vec2 anchored = Result<Vec2>(script, U"targetCenter", Vec2{ -1, -1 }, int{ Mouse });
	Check(anchored.distanceFrom(Vec2{ 0, 0 }) < 1e-6,
		fmt::format("zooming about the origin keeps it the centre, not ({}, {})", anchored.x, anchored.y));

	Shell("xdotool click 5");
	Frames(script, 300ms);
	const double back = Result<double>(script, U"targetScale", -1.0, int{ Mouse });
	Check(back == 1.0, fmt::format("the notch back gives the target scale 1, not {}", back));
	CheckUnmoved(script, Still, "after the notch back");

	// D moves the cameras with keys to the right; the one without controls stays.
	Shell("xdotool keydown d");
	Frames(script, 300ms);
	Shell("xdotool keyup d");
	Frames(script, 100ms);
	for (const int camera : { int{ Mouse }, int{ Keys } })
	{
		const Vec2 moved = Result<Vec2>(script, U"targetCenter", Vec2{ 0, 0 }, camera);
		Check((moved.x > 10.0) && (moved.y == 0.0),
			fmt::format("camera {} moved right with D, to ({}, {})", camera, moved.x, moved.y));
	}
	CheckUnmoved(script, Still, "after D");
	CheckSquare(script, "after D");

	// Up zooms the camera with the up and down keys only (the default one has them too).
	const double before = Result<double>(script, U"targetScale", -1.0, int{ Keys });
	Shell("xdotool keydown Up");
	Frames(script, 300ms);
	Shell("xdotool keyup Up");
	Frames(script, 100ms);
	const double upped = Result<double>(script, U"targetScale", -1.0, int{ Keys });
	Check(upped > before * 1.05, fmt::format("Up zooms in, from {} to {}", before, upped));
	CheckUnmoved(script, Still, "after Up");

	// A right-button drag to the right pulls the default camera right; the keys-only camera has no grab.
	const Vec2 beforeGrab = Result<Vec2>(script, U"targetCenter", Vec2{ 0, 0 }, int{ Mouse });
	const Vec2 keysBeforeGrab = Result<Vec2>(script, U"targetCenter", Vec2{ 0, 0 }, int{ Keys });
	Shell("xdotool mousedown 3");
	Frames(script, 100ms);
	Shell("xdotool mousemove_relative -- 80 0");
	Frames(script, 300ms);
	Shell("xdotool mouseup 3");
	Frames(script, 100ms);
	const Vec2 afterGrab = Result<Vec2>(script, U"targetCenter", Vec2{ 0, 0 }, int{ Mouse });
	Check(afterGrab.x > beforeGrab.x + 10.0,
		fmt::format("the drag moved the default camera right, from {} to {}", beforeGrab.x, afterGrab.x));
	const Vec2 keysAfterGrab = Result<Vec2>(script, U"targetCenter", Vec2{ 0, 0 }, int{ Keys });
	Check(keysAfterGrab == keysBeforeGrab, "the keys-only camera ignores the drag");
	CheckUnmoved(script, Still, "after the drag");
	CheckSquare(script, "after the drag");
	Out("CHILD DONE failures {}", test::child::g_failures);
}
