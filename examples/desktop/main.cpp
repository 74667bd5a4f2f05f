// Desktop services: files and texts dropped on the window are listed in it (and printed), T shows a toast whose
// state changes are printed, and the pen tablet's availability is printed at the start. Escape or the window's
// close button ends it; with VELKOR_NONINTERACTIVE=1 it ends by itself after a few frames. It needs a display
// for its window; toasts need a notification server on the session bus.
#include <cstdlib>
#include <cstring>
#include "engine/Velkor.hpp"

namespace
{
	using namespace vlk;

	[[nodiscard]] bool NonInteractive()
	{
		const char* value = std::getenv("VELKOR_NONINTERACTIVE");
		return value && (std::strcmp(value, "1") == 0);
	}

	[[nodiscard]] const char32* StateName(const ToastState state)
	{
		switch (state)
		{
		case ToastState::None:
			return U"none";
		case ToastState::Shown:
			return U"shown";
		case ToastState::Activated:
			return U"activated";
		case ToastState::DismissedByUser:
			return U"dismissed by the user";
		case ToastState::HiddenByApp:
			return U"hidden by the program";
		case ToastState::Expired:
			return U"expired";
		case ToastState::Failed:
			return U"failed";
		}
		return U"?";
	}

	/// Shown in the window and on the console.
	void Show(const String& line)
	{
		Print << line;
		Console::writeln(line);
	}
}

void Main()
{
	Window::SetTitle(U"Desktop services");
	Console::writeln(String{ U"Drop files or text on the window; T shows a toast; Escape ends." });
	Console::writeln(Fmt(U"Pen tablet: {}", Pentablet::IsAvailable() ? U"available" : U"not available"));
	DragDrop::AcceptText(true);

	int64 toast = -1;
	ToastState state = ToastState::None;
	int32 frames = 0;
	while (System::Update())
	{
		for (const DroppedPath& dropped : DragDrop::TakeFilePaths())
		{
			Show(Fmt(U"File {} at ({}, {})", dropped.path, dropped.pos.x, dropped.pos.y));
		}
		for (const DroppedTextItem& dropped : DragDrop::TakeText())
		{
			Show(Fmt(U"Text \"{}\" at ({}, {})", dropped.text, dropped.pos.x, dropped.pos.y));
		}

		if (KeyT.down() || (NonInteractive() && (frames == 1)))
		{
			toast = ToastNotification::Show(
				{ U"Velkor", Fmt(U"Toast after {} frames", frames), U"", { U"Open", U"Dismiss" }, false });
			Console::writeln(
				toast < 0 ? String{ U"No toast: notifications are not available" } : Fmt(U"Toast {} shown", toast));
		}
		if (toast >= 0)
		{
			const ToastState now = ToastNotification::GetState(toast);
			if (now != state)
			{
				state = now;
				const Optional<uint32> action = ToastNotification::GetAction(toast);
				Console::writeln(action ? Fmt(U"Toast {}: {}, button {}", toast, StateName(state), *action)
										: Fmt(U"Toast {}: {}", toast, StateName(state)));
			}
		}

		if (KeyEscape.down() || ((++frames == 5) && NonInteractive()))
		{
			System::Exit();
		}
	}
	ToastNotification::ClearAll();
	Console::writeln(Fmt(U"Ended after {} frames.", frames));
}
