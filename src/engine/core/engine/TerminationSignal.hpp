// velkor: internal
#pragma once
#include <chrono>

namespace vlk::detail
{
	/// How long the frame loop has to take up the close request that SIGINT or SIGTERM makes.
	inline constexpr std::chrono::milliseconds TerminationSignalGrace{ 3000 };

	/// After SDL has installed its handlers: puts a handler in front of SDL's for SIGINT and SIGTERM (where SDL has
	/// one) and starts the watchdog thread. The signal still becomes SDL_QUIT and the close request as before; the
	/// process ends with status 128 + the signal's number when the frame loop has not taken the request up within
	/// TerminationSignalGrace, or at once on a second signal. A std::exit from any thread (an atexit hook) counts as
	/// closing by itself and stops the watchdog, so that the process ends with the status given.
	void WatchTerminationSignals();

	/// Before SDL_Quit: stops the watchdog and gives the signals back to SDL's handlers, which SDL then removes.
	void StopWatchingTerminationSignals();

	/// The frame loop (System::Update) has read a close request: once a signal has come, the process is no longer
	/// ended when the delay passes.
	void NoteCloseRequestTaken() noexcept;

	/// The frame loop has ended or Main has returned: the process closes by itself and is left to do so, however
	/// long its shut-down takes. Only a second signal still ends it.
	void NoteClosingByItself() noexcept;
}
