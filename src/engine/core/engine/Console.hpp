#pragma once

namespace vlk
{
	class String;

	/// Text for the console that stands beside the window: standard output here.
	namespace Console
	{
		/// Opens the console (once per run) and writes the text in the system code page.
		void write(const String& text);

		/// write(), then a line end, and flushes the stream so that a reader sees the whole line at once.
		void writeln(const String& text);
	}
}
