#pragma once
#include "engine/core/Duration.hpp"
#include "engine/core/Types.hpp"
#include "engine/text/String.hpp"
#include "engine/text/StringView.hpp"

namespace vlk
{
	namespace System
	{
		/// Ends the current frame and begins the next; false once the application must end (and from then on).
		bool Update();

		/// Asks the engine to end: the next Update returns false.
		void Exit();

		/// The UserAction bits that end the application (default: close button or Escape).
		void SetTerminationTriggers(uint32 userActions);

		[[nodiscard]] uint32 GetTerminationTriggers();

		/// The user actions taken by the last Update.
		[[nodiscard]] uint32 GetUserActions();

		/// Kind of the active renderer, as its byte (ToRendererKind names it).
		[[nodiscard]] uint8 GetRendererType();

		/// Sleeps the calling thread; nothing for a negative count.
		void Sleep(int32 milliseconds);

		/// Sleeps the duration truncated to milliseconds; nothing for a negative or NaN duration, at most INT32_MAX ms.
		void Sleep(const Duration& duration);

		/// The user's preferred UI language, such as "ja-JP"; "en-US" when the environment names none.
		[[nodiscard]] String PreferredUILanguage();

		/// Opens an http(s) address, or a local .html/.htm file by its full path, in the web browser. Anything else,
		/// and any non-interactive run, opens nothing and returns false.
		bool LaunchBrowser(StringView url);

		/// Opens a folder, or the folder holding a file, in the file manager; false for a missing path and in
		/// non-interactive runs.
		bool ShowInFileManager(StringView path);
	}

	/// Whether the program was started from Visual Studio (the variable "VisualStudioVersion" is set); tested once.
	[[nodiscard]] bool LaunchedFromVisualStudio();

	/// A byte count with its binary unit: "0B", "1.5KiB", "1.07KiB", "10KiB"; "" past "YiB".
	[[nodiscard]] String FormatBytes(int64 bytes);

	namespace detail
	{
		using vlk::FormatBytes;

		/// Milliseconds System::Sleep(Duration) sleeps: the duration truncated toward zero, INT32_MAX at most,
		/// -1 (no sleep) for a negative or NaN duration.
		[[nodiscard]] int32 SleepMilliseconds(const Duration& duration) noexcept;

		/// Starts `program` (searched on PATH) with the arguments as they are, never through a shell, and reaps it in
		/// the background. True when the process started.
		bool SpawnDetached(const char* program, const char* argument);
	}
}
