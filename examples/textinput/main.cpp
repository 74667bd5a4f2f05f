// A one-line editor on the console: what is typed into the window goes into a line with TextInput::UpdateText (Left
// and Right move the cursor, Backspace and Delete erase), Control + V pastes the clipboard's text, an input method's
// composition is printed as it changes, and Enter prints the line. Escape or the window's close button ends it; with
// VELKOR_NONINTERACTIVE=1 it ends by itself after a few frames. It needs a display for its window.
#include <algorithm>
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

	/// The line with a bar at the cursor.
	[[nodiscard]] String WithCursor(const String& line, const std::size_t cursor)
	{
		String shown = line;
		shown.insert(cursor, U"|");
		return shown;
	}
}

void Main()
{
	const InputChord paste{ KeyControl, KeyV };
	Window::SetTitle(U"Text input");
	Console::writeln(String{ U"Type into the window; Enter prints the line, Control + V pastes, Escape ends." });

	String line;
	std::size_t cursor = 0;
	String composition;
	int32 frames = 0;
	while (System::Update())
	{
		const String before = line;
		const std::size_t cursorBefore = cursor;
		const bool enter = TextInput::GetRawInput().includes(U'\r');
		// Enter ends the line instead of entering it: the other controls are the editor's.
		cursor = TextInput::UpdateText(line, cursor, TextInputMode::AllowBackSpaceDelete);
		if (paste.down())
		{
			String pasted;
			if (Clipboard::GetText(pasted))
			{
				// One line only: the pasted line ends stay out.
				pasted.remove(U'\n');
				line.insert(cursor, pasted);
				cursor += pasted.size();
			}
		}
		if (KeyLeft.down() && (cursor > 0))
		{
			--cursor;
		}
		if (KeyRight.down())
		{
			cursor = std::min(cursor + 1, line.size());
		}

		// Taking the composition every frame tells the print overlay that this program shows it.
		const String editing = TextInput::GetEditingText();
		if (editing != composition)
		{
			composition = editing;
			const auto [at, target] = TextInput::GetEditingCursor();
			Console::writeln(Fmt(U"composing \"{}\" (cursor {}, target {})", composition, at, target));
		}
		if (enter)
		{
			Console::writeln(Fmt(U"line: {}", line));
			line.clear();
			cursor = 0;
		}
		else if ((line != before) || (cursor != cursorBefore))
		{
			Console::writeln(WithCursor(line, cursor));
		}

		if ((++frames == 4) && NonInteractive())
		{
			System::Exit();
		}
	}
	Console::writeln(Fmt(U"Ended after {} frames with {}.", frames,
		line.isEmpty() ? String{ U"an empty line" } : Fmt(U"the line \"{}\"", line)));
}
