// velkor: internal
#pragma once
#include <memory>
#include "engine/core/Types.hpp"

union SDL_Event;

namespace vlk::detail
{
	class SDLWindow;

	/// Engine thread: whether events reach the components. Turned on once the engine object is built and off
	/// before its first component is deleted; turning it off waits for the event being forwarded.
	void SetEventsLive(bool live);

	/// Main thread: the window whose events the translator handles (null: none).
	void AttachWindow(std::shared_ptr<SDLWindow> window);

	[[nodiscard]] SDLWindow* AttachedWindow() noexcept;

	/// Main thread: hands one SDL event to the window and the input components, as the window procedure does on
	/// Windows. Dropped while not live, and for window or drop events of another window. Frees the text of an
	/// SDL_TEXTEDITING_EXT event and the string of a drop event in every case.
	void TranslateEvent(const SDL_Event& event);

	/// What the event passes polled since the last publishing.
	struct PolledEvents
	{
		/// Any event at all: the pointer, the window or a device may have moved.
		bool any = false;

		/// A joystick, game controller or device event.
		bool pads = false;
	};

	/// Main thread, after each pass of events: applies the cursor the cursor component chose and lets the input
	/// components publish what they sample on the main thread. The cursor is applied when it was changed; the
	/// pointer is read after events, and every PointerPollPasses passes while it is outside the window (no motion
	/// reaches the window then); the pads after their events, and at least every PadPublishPasses passes (rumble
	/// requests, which come without an event). A pass with none of these touches no component.
	void PublishMainThreadPass(const PolledEvents& polled);

	/// Engine thread: the cursor component published another cursor; the next pass applies it.
	void RequestCursorApply() noexcept;

	inline constexpr uint32 PadPublishPasses = 16;

	/// A few milliseconds: well within a frame.
	inline constexpr uint32 PointerPollPasses = 4;
}
