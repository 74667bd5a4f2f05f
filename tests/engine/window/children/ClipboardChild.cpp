// The engine program the clipboard tests start under a private X server: the real window, event translator and call
// queue, with xclip as the other program on the clipboard. It plays the scenario named by VELKOR_TEST_SCENARIO and
// prints "FAIL: ..." for each failed check and "CHILD DONE failures N" at the end of Main.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <fmt/format.h>
#include "engine/core/engine/ProcessEntry.hpp"
#include "engine/core/engine/System.hpp"
#include "engine/core/engine/VelkorEngine.hpp"
#include "engine/image/Image.hpp"
#include "engine/render/headless/CRenderer_Null.hpp"
#include "engine/text/TextCodec.hpp"
#include "engine/window/Clipboard.hpp"
#include "engine/window/IVelkorClipboard.hpp"
#include "HeadlessDrawing.hpp"
#include "xvfb/ChildReport.hpp"
#include "xvfb/EngineChild.hpp"
#include "xvfb/XClient.hpp"

using namespace vlk;
using namespace std::chrono_literals;

namespace
{
	using test::child::Check;
	using test::child::UpdateUntil;

	IVelkorComponent* MakeRenderer()
	{
		return static_cast<IVelkorRenderer*>(new CRenderer_Null);
	}

	// Before main runs: no device is made; the window, its events and the call queue are the real ones.
	[[maybe_unused]] const bool g_doublesInstalled = [] {
		detail::ReplaceComponentFactory(IVelkorRenderer::EngineSlot, &MakeRenderer);
		test::UseHeadlessDrawingComponents();
		return true;
	}();

	[[nodiscard]] IVelkorClipboard& TheClipboard()
	{
		return *VELKOR_ENGINE(Clipboard);
	}

	/// Runs a shell command of this test (the frame loop waits; the main thread goes on serving the selection).
	/// xclip's background half keeps no stream of ours open, so the parent sees this program end.
	void Shell(const std::string& command)
	{
		const int status = std::system((command + " >/dev/null 2>&1").c_str());
		Check(status == 0, fmt::format("`{}` exited with {}", command, status));
	}

	/// The clipboard's text (or another target) as xclip reads it.
	[[nodiscard]] std::string Paste(const std::string& target = "UTF8_STRING")
	{
		std::string text;
		const std::string command = "xclip -o -selection clipboard -t " + target + " 2>/dev/null";
		if (std::FILE* pipe = ::popen(command.c_str(), "r"))
		{
			char buffer[256];
			for (std::size_t n; (n = std::fread(buffer, 1, sizeof(buffer), pipe)) > 0;)
			{
				text.append(buffer, n);
			}
			::pclose(pipe);
		}
		return text;
	}

	/// xclip takes the selection in its background half, after the command returned: waits until it offers `target`.
	void CopyOutside(const std::string& command, const std::string& target)
	{
		Shell(command);
		Check(test::WaitUntil([&] { return Paste("TARGETS").find(target) != std::string::npos; }, 5000ms),
			fmt::format("`{}` took the clipboard", command));
	}

	[[nodiscard]] std::string Utf8(const String& text)
	{
		return TextCodec::EncodeUTF8(text);
	}

	void Read()
	{
		System::Update();
		CopyOutside("printf 'a\\r\\nb' | xclip -selection clipboard", "UTF8_STRING");
		Check(Paste() == "a\r\nb", "xclip holds the carriage return");
		String text{ U"old" };
		Check(Clipboard::GetText(text), "text found");
		Check(text == String{ U"a\nb" }, fmt::format("read {:?}", Utf8(text)));

		// An owner that offers no text: false and an empty text.
		CopyOutside("printf 'x' | xclip -selection clipboard -t image/png", "image/png");
		text = String{ U"old" };
		Check(!TheClipboard().getText(text), "no text found");
		Check(text.isEmpty(), fmt::format("emptied, not {:?}", Utf8(text)));

		// Images and file lists are not available here.
		Image image{ 2, 2 };
		Check(!TheClipboard().getImage(image) && image.isEmpty(), "no image");
		Array<FilePath> paths{ String{ U"/tmp" } };
		Check(!TheClipboard().getFilePaths(paths) && paths.isEmpty(), "no file paths");
	}

	void Write()
	{
		System::Update();
		TheClipboard().setText(String{ U"Velkor 機体\nline" });
		Check(Paste() == "Velkor 機体\nline", fmt::format("xclip read {:?}", Paste()));
		Check(!TheClipboard().hasChanged(), "our own write is no change");
		String text;
		Check(TheClipboard().getText(text) && (text == String{ U"Velkor 機体\nline" }), "read back our own text");

		// Another program copies: one change, then none.
		Shell("printf 'other' | xclip -selection clipboard");
		Check(UpdateUntil([] { return TheClipboard().hasChanged(); }), "the outside copy is a change");
		Check(!UpdateUntil([] { return TheClipboard().hasChanged(); }, 300ms), "reported once");
		Check(TheClipboard().getText(text) && (text == String{ U"other" }), fmt::format("read {:?}", Utf8(text)));

		// Clearing leaves an empty text of ours, and is no change either.
		TheClipboard().clear();
		Check(!TheClipboard().getText(text) && text.isEmpty(), "cleared");
		Check(Paste().empty(), fmt::format("xclip read {:?} after clear", Paste()));
		Check(!UpdateUntil([] { return TheClipboard().hasChanged(); }, 300ms), "clearing is no change");

		// The image setter does nothing: the text stays.
		TheClipboard().setText(String{ U"kept" });
		TheClipboard().setImage(Image{ 2, 2 });
		Check(Paste() == "kept", "setImage leaves the text");
	}

	const test::child::Scenarios Scenarios = {
		{ "read", Read },
		{ "write", Write },
	};
}

void Main()
{
	test::child::PlayScenario(Scenarios);
}
