// The engine program the script input test starts under a private X server: the real window and event translator,
// drawing headless, with xdotool as the user. A script records, frame by frame, what its key, mouse and wheel
// queries answer while xdotool types, clicks and scrolls. Prints "FAIL: ..." for each failed check and
// "CHILD DONE failures N" at the end of Main.
#include <chrono>
#include <cstdlib>
#include <string>
#include <fmt/format.h>
#include "engine/core/UserAction.hpp"
#include "engine/core/engine/ProcessEntry.hpp"
#include "engine/core/engine/System.hpp"
#include "engine/script/Script.hpp"
#include "engine/text/TextCodec.hpp"
#include "engine/window/Window.hpp"
#include "HeadlessDrawing.hpp"
#include "xvfb/ChildReport.hpp"
#include "input/children/ChildDesktop.hpp"
#include "xvfb/XClient.hpp"

using namespace vlk;
using namespace std::chrono_literals;

namespace
{
	using test::child::Check;
	using test::child::Out;

	[[maybe_unused]] const bool g_doublesInstalled = [] {
		test::UseHeadlessDrawingComponents();
		return true;
	}();

	constexpr const char32* Recorder = U"int keyDowns = 0; int keyUps = 0; int keyPressedFrames = 0;\n"
									   U"int clickDowns = 0; int clickUps = 0; int wheelFrames = 0; double wheel = 0;\n"
									   U"void record() {\n"
									   U"  if (KeyA.down()) { ++keyDowns; }\n"
									   U"  if (KeyA.up()) { ++keyUps; }\n"
									   U"  if (KeyA.pressed()) { ++keyPressedFrames; }\n"
									   U"  if (MouseL.down()) { ++clickDowns; }\n"
									   U"  if (MouseL.up()) { ++clickUps; }\n"
									   U"  if (Mouse::Wheel() != 0) { ++wheelFrames; wheel = Mouse::Wheel(); }\n"
									   U"}\n"
									   U"int keys() { return keyDowns * 10000 + keyUps * 100 + keyPressedFrames; }\n"
									   U"int clicks() { return clickDowns * 100 + clickUps; }\n"
									   U"int wheels() { return wheelFrames; }\n"
									   U"double lastWheel() { return wheel; }\n";

	void Shell(const std::string& command)
	{
		const int status = std::system((command + " >/dev/null 2>&1").c_str());
		Check(status == 0, fmt::format("`{}` exited with {}", command, status));
	}

	/// Frames for a while, each recorded by the script.
	void Frames(const Script& script, const std::chrono::milliseconds time)
	{
		const auto end = std::chrono::steady_clock::now() + time;
		while (std::chrono::steady_clock::now() < end)
		{
			System::Update();
			Check(script.call<void>(U"void record()").ok(), "record() ran");
			System::Sleep(2);
		}
	}

	template <class Type>
	[[nodiscard]] Type Result(const Script& script, const char32* declaration, const Type fallback)
	{
		auto result = script.call<Type>(declaration);
		return result ? result.value() : fallback;
	}

	void Focus()
	{
		const test::ChildDesktop desktop{ std::chrono::seconds{ 1 } };
		// SDL drops a click that comes within 10 ms of the window getting the focus.
		System::Sleep(30);
		Shell(fmt::format("xdotool mousemove --window {} 100 100", desktop.window));
	}
}

void Main()
{
	System::SetTerminationTriggers(UserAction::NoAction);
	Focus();
	const Script script = Script::CreateFromCode(Recorder);
	Check(script.isCompiled(), "the recorder compiles");
	Frames(script, 200ms);

	Shell("xdotool key a");
	Frames(script, 500ms);
	const int32 keys = Result<int32>(script, U"int keys()", -1);
	Check((keys / 10000) == 1, fmt::format("KeyA.down() in one frame ({})", keys));
	Check(((keys / 100) % 100) == 1, fmt::format("KeyA.up() in one frame ({})", keys));

	Shell("xdotool click 1");
	Frames(script, 500ms);
	const int32 clicks = Result<int32>(script, U"int clicks()", -1);
	Check(clicks == 101, fmt::format("MouseL.down() and up() once each ({})", clicks));

	Shell("xdotool click 4");
	Frames(script, 500ms);
	const int32 wheels = Result<int32>(script, U"int wheels()", -1);
	Check(wheels == 1, fmt::format("the wheel moved in one frame ({})", wheels));
	const double wheel = Result<double>(script, U"double lastWheel()", 0.0);
	Check(wheel < 0.0, fmt::format("button 4 (away from the user) is negative ({})", wheel));
	Out("CHILD DONE failures {}", test::child::g_failures);
}
