// velkor: internal
#pragma once

struct SDL_Window;

namespace vlk::detail
{
	/// Main thread, once the window exists and before a GL context is made (SDL's GL set-up puts back whatever
	/// handler it found): X errors and a lost X connection no longer end the process from inside Xlib. The first
	/// error is logged with its request and every error asks the window to close, so that the program ends as
	/// for its close button and saves what it saves then. After a lost connection the process still ends, with
	/// status 1, when the program returns (or at the latest 10 s later). A window destroyed by another client is
	/// met by a request on it as soon as its DestroyNotify is pumped, so that its error closes it on every back end.
	void InstallXErrorHandlers(SDL_Window* window);

	/// Main thread, after the window is destroyed: waits for the server's answers, so that an error of the
	/// destruction (a window already gone) reaches these handlers and not the default one SDL puts back at quit.
	void SyncXDisplay() noexcept;

	/// Main thread: turns a close request raised by an X error into the window's close event, once.
	void ServeXCloseRequest();

	/// Set by the handlers; read on every pump pass. False again once the main thread has served it.
	[[nodiscard]] bool XCloseRequested() noexcept;

	/// Whether an X error closed the window: stays true after the close is served, while the window may be gone.
	/// Renderers draw nothing more into it.
	[[nodiscard]] bool XWindowClosedByError() noexcept;

	/// Whether the connection to the X server is lost: SDL's window calls would then wait for its answers for ever.
	[[nodiscard]] bool XConnectionLost() noexcept;

	/// Engine thread, once a frame: whether a lost X connection asked the frame loop to end since the last call.
	/// The handler that meets the lost connection runs inside Xlib on whichever thread made the call: it only
	/// raises this, and the window component's update reports the close.
	[[nodiscard]] bool TakeLostConnectionClose() noexcept;

	/// Main thread, once the engine has ended: after a lost connection, ends the process with status 1 at once,
	/// as the clean-up that follows (SDL's, Xlib's) would wait for the server for ever.
	void EndIfXConnectionLost() noexcept;
}
