// The engine program the desktop-service tests start under a private X server: the real window and event
// translator, with a renderer double whose scene is letterboxed at scale 0.5. It plays the scenario named by
// VELKOR_TEST_SCENARIO (drops pushed as SDL events, real X drops, toasts) and prints "FAIL: ..." for each failed
// check and "CHILD DONE failures N" at the end of Main.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>
#include <unistd.h>
#include <fmt/format.h>
#include <SDL.h>
#include "engine/core/Time.hpp"
#include "engine/core/engine/EngineLog.hpp"
#include "engine/core/engine/ProcessEntry.hpp"
#include "engine/core/engine/System.hpp"
#include "engine/core/engine/VelkorEngine.hpp"
#include "engine/fs/FileSystem.hpp"
#include "engine/input/Cursor.hpp"
#include "engine/render/headless/CRenderer_Null.hpp"
#include "engine/text/TextCodec.hpp"
#include "engine/window/DragDrop.hpp"
#include "engine/window/IVelkorWindow.hpp"
#include "engine/window/ToastNotification.hpp"
#include "HeadlessDrawing.hpp"
#include "xvfb/ChildReport.hpp"
#include "xvfb/EngineChild.hpp"
#include "xvfb/XClient.hpp"
#include "xvfb/XdndSource.hpp"

using namespace vlk;
using namespace std::chrono_literals;

namespace
{
	using test::child::Check;
	using test::child::Out;
	using test::child::UpdateUntil;

	// The scene sits at (40, 20) in the window, drawn at half size.
	constexpr float SceneScale = 0.5f;
	constexpr double SceneX = 40.0;
	constexpr double SceneY = 20.0;

	struct LetterboxedRenderer : CRenderer_Null
	{
		[[nodiscard]] LetterboxComposition getLetterboxComposition() const override
		{
			LetterboxComposition composition;
			composition.scale = SceneScale;
			composition.sceneRect = RectF{ SceneX, SceneY, 400.0, 300.0 };
			return composition;
		}
	};

	IVelkorComponent* MakeRenderer()
	{
		return static_cast<IVelkorRenderer*>(new LetterboxedRenderer);
	}

	[[maybe_unused]] const bool g_doublesInstalled = [] {
		detail::ReplaceComponentFactory(IVelkorRenderer::EngineSlot, &MakeRenderer);
		test::UseHeadlessDrawingComponents();
		return true;
	}();

	// ---- the log, as far as these services write it

	std::mutex g_logMutex;
	std::vector<std::string> g_log;

	void Observe(LogSeverity, const StringView text)
	{
		std::lock_guard lock{ g_logMutex };
		g_log.push_back(TextCodec::EncodeUTF8(text));
	}

	[[nodiscard]] std::size_t LogCount(const std::string& line)
	{
		std::lock_guard lock{ g_logMutex };
		return static_cast<std::size_t>(std::count(g_log.begin(), g_log.end(), line));
	}

	[[nodiscard]] std::string Utf8(const String& text)
	{
		return TextCodec::EncodeUTF8(text);
	}

	[[nodiscard]] std::string Text(const Point p)
	{
		return fmt::format("{}x{}", p.x, p.y);
	}

	/// Where a point of the window's client area lies in the scene, as the engine maps it.
	[[nodiscard]] Point SceneOf(const Point client)
	{
		return Point{ static_cast<int32>((client.x - SceneX) / SceneScale),
			static_cast<int32>((client.y - SceneY) / SceneScale) };
	}

	[[nodiscard]] SDL_Window* EngineWindow()
	{
		return static_cast<SDL_Window*>(VELKOR_ENGINE(Window)->getHandle());
	}

	[[nodiscard]] test::XWindowId XWindow(test::XClient& x)
	{
		const std::vector<test::XWindowId> windows = x.windowsOfProcess(::getpid());
		Check(windows.size() == 1, fmt::format("one X window, found {}", windows.size()));
		return windows.empty() ? 0 : windows.front();
	}

	/// Moves the pointer to a point of the window's client area, as a user's pointer moves; returns it on the root.
	Point PointerTo(test::XClient& x, const Point client)
	{
		const auto geometry = x.geometry(XWindow(x));
		const Point root{ geometry ? geometry->x + client.x : client.x, geometry ? geometry->y + client.y : client.y };
		x.pointerMove(root.x, root.y);
		Check(UpdateUntil([&] { return Cursor::ScreenPos() == root; }), fmt::format("pointer at {}", Text(root)));
		return root;
	}

	// ---- drops pushed as SDL events

	struct Dropped
	{
		Array<DroppedPath> paths;
		Array<DroppedTextItem> texts;
	};

	void Push(const uint32 type, const char* data, const uint32 windowID)
	{
		SDL_Event event{};
		event.type = type;
		event.drop.file = data ? SDL_strdup(data) : nullptr;
		event.drop.windowID = windowID;
		if (SDL_PushEvent(&event) <= 0)
		{
			SDL_free(event.drop.file);
			Check(false, "SDL_PushEvent");
		}
	}

	void DropFiles(const std::vector<std::string>& paths, const uint32 windowID = SDL_GetWindowID(EngineWindow()))
	{
		Push(SDL_DROPBEGIN, nullptr, windowID);
		for (const std::string& path : paths)
		{
			Push(SDL_DROPFILE, path.c_str(), windowID);
		}
		Push(SDL_DROPCOMPLETE, nullptr, windowID);
	}

	void DropLines(const std::vector<std::string>& lines)
	{
		const uint32 windowID = SDL_GetWindowID(EngineWindow());
		Push(SDL_DROPBEGIN, nullptr, windowID);
		for (const std::string& line : lines)
		{
			Push(SDL_DROPTEXT, line.c_str(), windowID);
		}
		Push(SDL_DROPCOMPLETE, nullptr, windowID);
	}

	enum class Sentinel
	{
		File,
		Text,
	};

	constexpr const char* SentinelText = "sentinel";

	/// Drops a marker of an accepted kind behind what was pushed and runs frames until it arrives, so that all of
	/// it has been handled; takes what came, without the marker.
	[[nodiscard]] Dropped Settle(const Sentinel sentinel)
	{
		const uint32 windowID = SDL_GetWindowID(EngineWindow());
		const std::string marker = "/tmp/velkor-drop-sentinel";
		Push((sentinel == Sentinel::File) ? SDL_DROPFILE : SDL_DROPTEXT,
			(sentinel == Sentinel::File) ? marker.c_str() : SentinelText, windowID);
		Dropped dropped;
		const auto markerCame = [&] {
			if (sentinel == Sentinel::File)
			{
				return !dropped.paths.isEmpty() && (Utf8(dropped.paths.back().path) == marker);
			}
			return !dropped.texts.isEmpty() && (Utf8(dropped.texts.back().text) == SentinelText);
		};
		// What came before the marker may arrive a frame earlier: everything is taken until the marker is seen.
		Check(UpdateUntil([&] {
			for (DroppedPath& path : DragDrop::TakeFilePaths())
			{
				dropped.paths.push_back(std::move(path));
			}
			for (DroppedTextItem& text : DragDrop::TakeText())
			{
				dropped.texts.push_back(std::move(text));
			}
			Check(!DragDrop::HasNewFilePaths() && !DragDrop::HasNewText(), "taking leaves nothing new");
			Check(!DragDrop::DragOver().has_value(), "no drag-over state");
			return markerCame();
		}),
			"the marker arrived");
		if (markerCame())
		{
			if (sentinel == Sentinel::File)
			{
				dropped.paths.pop_back();
			}
			else
			{
				dropped.texts.pop_back();
			}
		}
		for (const DroppedPath& path : dropped.paths)
		{
			Out("dropped path {:?} at {} time {}", Utf8(path.path), Text(path.pos), path.timeMillisec);
		}
		for (const DroppedTextItem& text : dropped.texts)
		{
			Out("dropped text {:?} at {} time {}", Utf8(text.text), Text(text.pos), text.timeMillisec);
		}
		return dropped;
	}

	/// A folder of this run with a file and a subfolder whose names need care.
	struct DropFolder
	{
		std::filesystem::path root;

		DropFolder()
		{
			char pattern[] = "/tmp/velkor-drop-XXXXXX";
			root = ::mkdtemp(pattern);
			std::ofstream{ root / "a b.txt" } << "a";
			std::ofstream{ root / "ビデオ file.txt" } << "v";
			std::filesystem::create_directory(root / "dir one");
		}

		~DropFolder()
		{
			std::error_code error;
			std::filesystem::remove_all(root, error);
		}

		[[nodiscard]] std::string operator/(const std::string& name) const { return (root / name).string(); }
	};

	void InjectedDrops()
	{
		detail::SetEngineLogObserver(&Observe);
		test::XClient x;
		const uint32 windowID = SDL_GetWindowID(EngineWindow());
		const DropFolder folder;

		// Text is refused by default; files are accepted.
		DropLines({ "hello" });
		Dropped dropped = Settle(Sentinel::File);
		Check(dropped.texts.isEmpty() && dropped.paths.isEmpty(), "text refused by default");
		DragDrop::AcceptText(true);

		// Two drops before one take, in drop order; the point and time of each drop, its files sharing them.
		const Point client{ 150, 90 };
		PointerTo(x, client);
		const uint64 before = Time::GetMillisec();
		DropFiles({ folder / "a b.txt" });
		DropFiles({ folder / "dir one", folder / "ビデオ file.txt" });
		dropped = Settle(Sentinel::Text);
		const uint64 after = Time::GetMillisec();
		const std::vector<std::string> expected = { folder / "a b.txt", folder / "dir one/",
			folder / "ビデオ file.txt" };
		Check(dropped.paths.size() == expected.size(), fmt::format("three paths, got {}", dropped.paths.size()));
		for (std::size_t i = 0; (i < expected.size()) && (i < dropped.paths.size()); ++i)
		{
			const DroppedPath& path = dropped.paths[i];
			Check(Utf8(path.path) == expected[i], fmt::format("path {} is {:?}", i, Utf8(path.path)));
			Check(path.pos == SceneOf(client),
				fmt::format("path {} at {}, expected {}", i, Text(path.pos), Text(SceneOf(client))));
			Check((path.timeMillisec >= before) && (path.timeMillisec <= after),
				fmt::format("path {} time {} within [{}, {}]", i, path.timeMillisec, before, after));
		}
		if (dropped.paths.size() == 3)
		{
			Check(dropped.paths[1].timeMillisec == dropped.paths[2].timeMillisec, "one drop, one time");
		}

		// Paths that name nothing are still recorded (without a folder's slash); bytes that are no UTF-8 become
		// U+FFFD; a drop SDL ties to no window (ID 0) is taken as the engine window's.
		DropFiles({ "/tmp/velkor-missing/x\xff.txt", folder / "gone" }, 0);
		dropped = Settle(Sentinel::Text);
		Check(dropped.paths.size() == 2, fmt::format("two paths, got {}", dropped.paths.size()));
		if (dropped.paths.size() == 2)
		{
			Check(dropped.paths[0].path == String{ U"/tmp/velkor-missing/x\uFFFD.txt" },
				fmt::format("got {:?}", Utf8(dropped.paths[0].path)));
			Check(
				Utf8(dropped.paths[1].path) == (folder / "gone"), fmt::format("got {:?}", Utf8(dropped.paths[1].path)));
		}

		// The lines of one text drop make one text; a line without a begun drop is a text of its own.
		DropLines({ "a", "b", "c" });
		Push(SDL_DROPTEXT, "lone", windowID);
		dropped = Settle(Sentinel::Text);
		Check(dropped.texts.size() == 2, fmt::format("two texts, got {}", dropped.texts.size()));
		if (dropped.texts.size() == 2)
		{
			Check(dropped.texts[0].text == String{ U"a\nb\nc" }, fmt::format("got {:?}", Utf8(dropped.texts[0].text)));
			Check(dropped.texts[0].pos == SceneOf(client), fmt::format("text at {}", Text(dropped.texts[0].pos)));
			Check(dropped.texts[1].text == String{ U"lone" }, fmt::format("got {:?}", Utf8(dropped.texts[1].text)));
		}

		// Files refused; drops for another window recorded nowhere.
		DragDrop::AcceptFilePaths(false);
		DropFiles({ folder / "a b.txt" });
		dropped = Settle(Sentinel::Text);
		Check(dropped.paths.isEmpty(), "files refused");
		DragDrop::AcceptFilePaths(true);
		DropFiles({ folder / "a b.txt" }, windowID + 1000);
		Push(SDL_DROPTEXT, "elsewhere", windowID + 1000);
		dropped = Settle(Sentinel::Text);
		Check(dropped.paths.isEmpty() && dropped.texts.isEmpty(), "drops for another window are not ours");

		// Drops pile up until cleared.
		DropFiles({ folder / "a b.txt" });
		Push(SDL_DROPTEXT, SentinelText, windowID);
		Check(UpdateUntil([] { return DragDrop::HasNewText(); }), "the marker text arrived");
		Check(DragDrop::HasNewFilePaths(), "the file is waiting");
		DragDrop::ClearDropped();
		Check(!DragDrop::HasNewFilePaths() && !DragDrop::HasNewText(), "cleared");
		Check(DragDrop::TakeFilePaths().isEmpty() && DragDrop::TakeText().isEmpty(), "nothing left after clearing");

		// Dragging out: one line over three calls, none for an empty list.
		const std::string dragOut = "✖ DragDrop: dragging files out of the window is not available";
		DragDrop::MakeDragDrop({});
		Check(LogCount(dragOut) == 0, "an empty list logs nothing");
		for (int i = 0; i < 3; ++i)
		{
			DragDrop::MakeDragDrop({ String{ U"/tmp/a" }, String{ U"/tmp/b" } });
		}
		Check(LogCount(dragOut) == 1, fmt::format("logged {} times", LogCount(dragOut)));
		detail::SetEngineLogObserver(nullptr);
	}

	// ---- real X drops

	/// Drops the offer at a client point while the frame loop runs; returns what the window answered.
	test::XdndOutcome XDrop(test::XClient& x, const Point client, const test::XdndOffer& offer)
	{
		const auto geometry = x.geometry(XWindow(x));
		const test::XWindowId window = XWindow(x);
		const Point root{ geometry ? geometry->x + client.x : client.x, geometry ? geometry->y + client.y : client.y };
		std::future<test::XdndOutcome> outcome = std::async(std::launch::async, [window, root, offer] {
			test::XdndSource source;
			return source.drop(window, root.x, root.y, offer);
		});
		Check(UpdateUntil([&] { return outcome.wait_for(0ms) == std::future_status::ready; }, 15s), "the drop ended");
		return outcome.get();
	}

	[[nodiscard]] std::string FileURI(const std::string& path)
	{
		std::string uri = "file://";
		for (const char ch : path)
		{
			if (ch == ' ')
			{
				uri += "%20";
			}
			else
			{
				uri += ch;
			}
		}
		return uri;
	}

	void XdndFiles()
	{
		test::XClient x;
		const DropFolder folder;
		const Point client{ 120, 70 };
		const test::XdndOutcome outcome = XDrop(x, client,
			{ { "text/uri-list", "text/plain" },
				FileURI(folder / "a b.txt") + "\r\n" + FileURI(folder / "dir one") + "\r\n" });
		Check(outcome.statusAccepted && outcome.finished && outcome.finishedAccepted, "the drop was accepted");
		Check(outcome.requestedType == "text/uri-list", fmt::format("asked for {:?}", outcome.requestedType));
		const Dropped dropped = Settle(Sentinel::File);
		Check(dropped.paths.size() == 2, fmt::format("two paths, got {}", dropped.paths.size()));
		if (dropped.paths.size() == 2)
		{
			Check(
				Utf8(dropped.paths[0].path) == (folder / "a b.txt"), fmt::format("{:?}", Utf8(dropped.paths[0].path)));
			Check(
				Utf8(dropped.paths[1].path) == (folder / "dir one/"), fmt::format("{:?}", Utf8(dropped.paths[1].path)));
			for (const DroppedPath& path : dropped.paths)
			{
				Check(path.pos == SceneOf(client),
					fmt::format("at {}, expected {}", Text(path.pos), Text(SceneOf(client))));
			}
		}
	}

	void XdndSkipped()
	{
		test::XClient x;
		DragDrop::AcceptText(true);
		test::XdndOutcome outcome =
			XDrop(x, { 60, 60 }, { { "text/uri-list" }, "http://example.com/a.txt\r\nfile://otherhost/tmp/a.txt\r\n" });
		Check(outcome.finished, "the URI drop finished");
		Dropped dropped = Settle(Sentinel::File);
		Check(dropped.paths.isEmpty() && dropped.texts.isEmpty(), "other schemes and hosts record nothing");

		const Point client{ 200, 150 };
		outcome = XDrop(x, client, { { "text/plain" }, "one\ntwo\nthree" });
		Check(outcome.finishedAccepted && (outcome.requestedType == "text/plain"), "the text drop was accepted");
		dropped = Settle(Sentinel::File);
		Check(dropped.texts.size() == 1, fmt::format("one text, got {}", dropped.texts.size()));
		if (dropped.texts.size() == 1)
		{
			Check(dropped.texts[0].text == String{ U"one\ntwo\nthree" },
				fmt::format("{:?}", Utf8(dropped.texts[0].text)));
			Check(dropped.texts[0].pos == SceneOf(client), fmt::format("at {}", Text(dropped.texts[0].pos)));
		}
	}

	void XdndRefused()
	{
		test::XClient x;
		DragDrop::AcceptText(true);
		const test::XdndOutcome outcome = XDrop(x, { 60, 60 }, { { "UTF8_STRING" }, "text" });
		Check(outcome.status && !outcome.statusAccepted, "the status says not accepted");
		Check(outcome.finished && !outcome.finishedAccepted, "finished as not accepted");
		Check(outcome.requestedType.empty(), fmt::format("asked for {:?}", outcome.requestedType));
		const Dropped dropped = Settle(Sentinel::File);
		Check(dropped.paths.isEmpty() && dropped.texts.isEmpty(), "nothing recorded");
	}

	// ---- toasts

	const std::string AvailableLine = "ℹ️ ToastNotification is available";
	const std::string NotAvailableLine = "ℹ️ ToastNotification is not available";

	/// The threads of this process with the name `name` (their "comm").
	[[nodiscard]] std::size_t ThreadCount(const std::string& name)
	{
		std::size_t count = 0;
		for (const auto& entry : std::filesystem::directory_iterator{ "/proc/self/task" })
		{
			std::string comm;
			std::getline(std::ifstream{ entry.path() / "comm" }, comm);
			count += (comm == name) ? 1 : 0;
		}
		return count;
	}

	/// The toasts' loop thread, and the threads GLib starts for D-Bus once it is used.
	[[nodiscard]] std::string ToastThreads()
	{
		return fmt::format(
			"loop {}, gmain {}, gdbus {}", ThreadCount("velkor-toasts"), ThreadCount("gmain"), ThreadCount("gdbus"));
	}

	/// The toast threads once they have settled. A new thread carries its creator's name until it names itself, so a
	/// thread that GLib starts from the loop thread can count as a second loop thread for a moment.
	[[nodiscard]] std::string SettledToastThreads()
	{
		const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds{ 2 };
		std::string last = ToastThreads();
		while (std::chrono::steady_clock::now() < limit)
		{
			std::this_thread::sleep_for(std::chrono::milliseconds{ 50 });
			const std::string now = ToastThreads();
			if ((now == last) && (ThreadCount("velkor-toasts") <= 1))
			{
				break;
			}
			last = now;
		}
		return last;
	}

	void ToastsWithoutServer()
	{
		detail::SetEngineLogObserver(&Observe);
		Check(ToastThreads() == "loop 0, gmain 0, gdbus 0", fmt::format("before the first query: {}", ToastThreads()));
		Check(!ToastNotification::IsAvailable(), "not available");
		const std::string withLoop = SettledToastThreads();
		Check(ThreadCount("velkor-toasts") == 1, fmt::format("after the first query: {}", withLoop));
		Check(!ToastNotification::IsAvailable(), "still not available");
		const int64 id = ToastNotification::Show({ U"Build done", U"3 warnings", U"", { U"Open" }, false });
		Check(id == -1, fmt::format("Show gave {}", id));
		for (const int64 asked : { int64{ -1 }, int64{ 0 }, int64{ 1 } })
		{
			Check(ToastNotification::GetState(asked) == ToastState::None, fmt::format("state of {}", asked));
			Check(!ToastNotification::GetAction(asked).has_value(), fmt::format("action of {}", asked));
		}
		ToastNotification::Hide(1);
		ToastNotification::ClearAll();
		Check(LogCount(NotAvailableLine) == 1, fmt::format("logged {} times", LogCount(NotAvailableLine)));
		Check(LogCount(AvailableLine) == 0, "never available");
		const std::string atEnd = SettledToastThreads();
		Check(atEnd == withLoop, fmt::format("no further thread: {}, then {}", withLoop, atEnd));
		Out("toasts done");
		detail::SetEngineLogObserver(nullptr);
	}

	[[nodiscard]] const char* StateName(const ToastState state)
	{
		switch (state)
		{
		case ToastState::None:
			return "None";
		case ToastState::Shown:
			return "Shown";
		case ToastState::Activated:
			return "Activated";
		case ToastState::DismissedByUser:
			return "DismissedByUser";
		case ToastState::HiddenByApp:
			return "HiddenByApp";
		case ToastState::Expired:
			return "Expired";
		case ToastState::Failed:
			return "Failed";
		}
		return "?";
	}

	/// Runs frames until the toast reaches `state`; the server answers on its own time.
	void ExpectState(const int64 id, const ToastState state, const std::chrono::milliseconds limit = 5s)
	{
		UpdateUntil([&] { return ToastNotification::GetState(id) == state; }, limit);
		Check(ToastNotification::GetState(id) == state,
			fmt::format(
				"toast {} is {}, expected {}", id, StateName(ToastNotification::GetState(id)), StateName(state)));
	}

	/// Acts as the user through dunst's control program.
	void Dunstctl(const std::string& arguments)
	{
		const int status = std::system(("dunstctl " + arguments + " >/dev/null 2>&1").c_str());
		Check(status == 0, fmt::format("`dunstctl {}` exited with {}", arguments, status));
	}

	[[nodiscard]] std::string Displayed()
	{
		std::string text;
		if (std::FILE* pipe = ::popen("dunstctl count displayed 2>/dev/null", "r"))
		{
			char buffer[64];
			for (std::size_t n; (n = std::fread(buffer, 1, sizeof(buffer), pipe)) > 0;)
			{
				text.append(buffer, n);
			}
			::pclose(pipe);
		}
		while (!text.empty() && (text.back() == '\n'))
		{
			text.pop_back();
		}
		return text;
	}

	[[nodiscard]] ToastItem WithButtons(const String& title)
	{
		return ToastItem{ title, U"3 warnings", U"", { U"Open", U"Dismiss" }, false };
	}

	void ToastsWithServer()
	{
		detail::SetEngineLogObserver(&Observe);
		Check(ToastNotification::IsAvailable() && ToastNotification::IsAvailable(), "available");
		Check(LogCount(AvailableLine) == 1, fmt::format("logged {} times", LogCount(AvailableLine)));

		// Two toasts: the first with an image and buttons, silent; the second without its missing image.
		const int64 first = ToastNotification::Show(
			{ U"Build done", U"3 warnings", String{ U"" VELKOR_ICON_FILE }, { U"Open", U"Dismiss" }, false });
		const int64 second = ToastNotification::Show({ U"Second", U"a < b & c", U"/tmp/velkor-missing.png", {}, true });
		Out("toast ids {} {}", first, second);
		Check((first > 0) && (second > 0) && (first != second), "two ids");
		Check(ToastNotification::GetState(first) == ToastState::Shown, "first shown");
		Check(ToastNotification::GetState(second) == ToastState::Shown, "second shown");
		Check(!ToastNotification::GetAction(first).has_value(), "no action yet");

		// Closed by the program, then by the user; a dismissed toast is not closed again.
		ToastNotification::Hide(second);
		ExpectState(second, ToastState::HiddenByApp);
		Dunstctl("close");
		ExpectState(first, ToastState::DismissedByUser);
		ToastNotification::Hide(first);
		Out("hid a dismissed toast");

		// A click on the body: activated, no button; it stays activated when closed afterwards.
		const int64 body = ToastNotification::Show(WithButtons(U"Body"));
		Dunstctl("action 0");
		ExpectState(body, ToastState::Activated);
		Check(!ToastNotification::GetAction(body).has_value(), "no button for the body");
		Dunstctl("close");
		UpdateUntil([] { return Displayed() == "0"; });
		System::Sleep(100);
		System::Update();
		Check(ToastNotification::GetState(body) == ToastState::Activated, "a later close keeps it activated");

		// The second button, through the context menu.
		const int64 button = ToastNotification::Show(WithButtons(U"Button"));
		Dunstctl("context");
		ExpectState(button, ToastState::Activated);
		const Optional<uint32> action = ToastNotification::GetAction(button);
		Check(action == Optional<uint32>{ 1 }, fmt::format("action {}", action ? static_cast<int>(*action) : -1));
		Dunstctl("close");
		UpdateUntil([] { return Displayed() == "0"; });
		System::Sleep(100);
		System::Update();
		Check(ToastNotification::GetState(button) == ToastState::Activated, "still activated");
		Check(ToastNotification::GetAction(button) == Optional<uint32>{ 1 }, "still button 1");

		// ClearAll closes every toast still shown.
		const int64 a = ToastNotification::Show(WithButtons(U"A"));
		const int64 b = ToastNotification::Show(WithButtons(U"B"));
		ToastNotification::ClearAll();
		ExpectState(a, ToastState::HiddenByApp);
		ExpectState(b, ToastState::HiddenByApp);
		Check(UpdateUntil([] { return Displayed() == "0"; }), fmt::format("displayed {}", Displayed()));

		// One left for the end of the program to close.
		const int64 last = ToastNotification::Show(WithButtons(U"Last"));
		Check(ToastNotification::GetState(last) == ToastState::Shown, "last shown");
		Out("last toast {}", last);
		detail::SetEngineLogObserver(nullptr);
	}

	void ToastExpires()
	{
		const int64 id = ToastNotification::Show(WithButtons(U"Soon gone"));
		Check(id > 0, fmt::format("id {}", id));
		ExpectState(id, ToastState::Expired, 10s);
	}

	const test::child::Scenarios Scenarios = {
		{ "drops-injected", InjectedDrops },
		{ "xdnd-files", XdndFiles },
		{ "xdnd-skipped", XdndSkipped },
		{ "xdnd-refused", XdndRefused },
		{ "toasts-none", ToastsWithoutServer },
		{ "toasts-server", ToastsWithServer },
		{ "toasts-expire", ToastExpires },
	};
}

void Main()
{
	test::child::PlayScenario(Scenarios);
}
