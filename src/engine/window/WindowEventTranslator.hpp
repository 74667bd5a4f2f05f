// velkor: internal
#pragma once
#include <memory>

union SDL_Event;

namespace vlk::detail
{
	class SDLWindow;

	/// Engine thread: whether events reach the components. Turned on once the engine object is built and off
	/// before its first component is deleted; turning it off waits for the event being forwarded.
	void SetEventsLive(bool live);

	[[nodiscard]] bool EventsLive() noexcept;

	/// Main thread: the window whose events the translator handles (null: none).
	void AttachWindow(std::shared_ptr<SDLWindow> window);

	[[nodiscard]] SDLWindow* AttachedWindow() noexcept;

	/// Main thread: hands one SDL event to the window and the input components, as the window procedure does on
	/// Windows. Dropped while not live, and for window or drop events of another window. Frees the text of an
	/// SDL_TEXTEDITING_EXT event and the string of a drop event in every case.
	void TranslateEvent(const SDL_Event& event);

	/// Main thread, after each pass of events: applies the cursor the cursor component chose and lets the input
	/// components publish what they sample on the main thread (pointer position, joystick snapshots).
	void PublishMainThreadPass();
}
