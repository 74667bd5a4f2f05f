// The window event translator: the main thread's event pump hands it each SDL event, and it turns the event into
// calls of the window and the input components, as a window procedure would receive messages on Windows. It keeps
// the Windows conventions the components expect (virtual-key codes for mouse buttons, control characters typed by
// key downs, touch points in screen pixels, Alt+Enter for full screen). Main thread only, apart from the live flag.
#include "engine/window/WindowEventTranslator.hpp"
#include <atomic>
#include <mutex>
#include <shared_mutex>
#include <span>
#include <SDL.h>
#include "engine/core/engine/CSystem.hpp"
#include "engine/core/component/IVelkorConsole.hpp"
#include "engine/core/component/IVelkorUserAction.hpp"
#include "engine/core/UserAction.hpp"
#include "engine/core/component/EngineComponents.hpp"
#include "engine/input/IVelkorGamepad.hpp"
#include "engine/input/IVelkorKeyboard.hpp"
#include "engine/input/IVelkorMouse.hpp"
#include "engine/input/IVelkorTextInput.hpp"
#include "engine/input/IVelkorXInput.hpp"
#include "engine/window/DisplayScaling.hpp"
#include "engine/window/IVelkorClipboard.hpp"
#include "engine/window/IVelkorCursor.hpp"
#include "engine/window/IVelkorDragDrop.hpp"
#include "engine/window/Monitor.hpp"
#include "engine/window/PointerQuery.hpp"
#include "engine/window/SDLWindow.hpp"

namespace vlk::detail
{
	namespace
	{
		std::shared_mutex g_liveMutex;
		std::atomic<bool> g_live{ false };

		/// Set by the engine thread when the cursor component published another cursor.
		std::atomic<bool> g_cursorRequest{ false };

		// Main thread only.
		std::shared_ptr<SDLWindow> g_window;

		/// The scancode of an Alt+Enter press, whose release is consumed too; SDL_SCANCODE_UNKNOWN when none.
		SDL_Scancode g_consumedKey = SDL_SCANCODE_UNKNOWN;

		[[nodiscard]] bool IsAltEnter(const SDL_KeyboardEvent& key) noexcept
		{
			const bool enter = (key.keysym.sym == SDLK_RETURN) || (key.keysym.sym == SDLK_KP_ENTER);
			return enter && (key.keysym.mod & KMOD_ALT) && !key.repeat;
		}

		[[nodiscard]] uint8 MouseButtonToKey(const uint8 button) noexcept
		{
			switch (button)
			{
			// The Windows virtual-key codes of the buttons, which the keyboard's key table keeps.
			case SDL_BUTTON_LEFT:
				return 0x01;
			case SDL_BUTTON_RIGHT:
				return 0x02;
			case SDL_BUTTON_MIDDLE:
				return 0x04;
			case SDL_BUTTON_X1:
				return 0x05;
			case SDL_BUTTON_X2:
				return 0x06;
			default:
				return 0;
			}
		}

		/// The control character a key types, as the system's character messages give it; 0 for none.
		[[nodiscard]] char32 ControlCharacter(const SDL_Keycode key) noexcept
		{
			switch (key)
			{
			case SDLK_BACKSPACE:
				return U'\b';
			case SDLK_TAB:
				return U'\t';
			case SDLK_RETURN:
			case SDLK_KP_ENTER:
				return U'\r';
			case SDLK_ESCAPE:
				return U'\x1B';
			default:
				return 0;
			}
		}

		/// SDL types no control characters: they are made from the key downs (repeats too), in order with the text.
		/// None with Alt held (Alt+Enter is the window's) or while the input method composes.
		void OnControlCharacter(const SDL_KeyboardEvent& key)
		{
			const char32 ch = ControlCharacter(key.keysym.sym);
			if ((ch == 0) || (key.keysym.mod & KMOD_ALT))
			{
				return;
			}
			IVelkorTextInput* textInput = detail::EngineComponent<IVelkorTextInput>();
			if (!textInput->isComposing())
			{
				textInput->pushChar(ch);
			}
		}

		// Alt+Enter belongs to the window: its press toggles full screen, and both the press and the release of that
		// Enter are marked consumed, which keeps them out of the key history and types nothing. The held state still
		// follows them, so that Enter does not read as held after the toggle.
		void OnKey(const SDL_KeyboardEvent& key)
		{
			IVelkorKeyboard* keyboard = detail::EngineComponent<IVelkorKeyboard>();
			const bool down = (key.type == SDL_KEYDOWN);
			bool consumed = false;
			if (down && IsAltEnter(key))
			{
				if (g_window)
				{
					g_window->requestToggleFullscreen();
				}
				g_consumedKey = key.keysym.scancode;
				consumed = true;
			}
			else if (!down && (key.keysym.scancode == g_consumedKey))
			{
				consumed = true;
				g_consumedKey = SDL_SCANCODE_UNKNOWN;
			}
			keyboard->onKeyInput(key.keysym.scancode, down, key.repeat != 0, consumed);
			if (down && !consumed)
			{
				OnControlCharacter(key);
			}
		}

		void OnTouch(const SDL_TouchFingerEvent& finger)
		{
			// SDL gives the position normalised to the window; the mouse component takes screen pixels.
			Point origin{ 0, 0 };
			Point size{ 0, 0 };
			if (g_window && g_window->handle())
			{
				SDL_GetWindowPosition(g_window->handle(), &origin.x, &origin.y);
				SDL_GetWindowSize(g_window->handle(), &size.x, &size.y);
			}
			TouchRecord record;
			record.id = finger.fingerId;
			record.position = Point{ origin.x + static_cast<int32>(finger.x * size.x),
				origin.y + static_cast<int32>(finger.y * size.y) };
			record.up = (finger.type == SDL_FINGERUP);
			detail::EngineComponent<IVelkorMouse>()->onTouchInput(std::span<const TouchRecord>{ &record, 1 });
		}

		void OnDisplayChange()
		{
			RefreshMonitors();
			if (!g_window)
			{
				return;
			}
			const uint32 dpi = ScalingToDpi(QueryDesktopScaling());
			if (dpi != g_window->dpi.load())
			{
				g_window->onDPIChange(dpi);
			}
		}

		void OnWindowEvent(const SDL_WindowEvent& event)
		{
			SDLWindow& window = *g_window;
			switch (event.event)
			{
			case SDL_WINDOWEVENT_CLOSE:
				// The frame loop decides whether the close button ends the run; the window stays.
				detail::EngineComponent<IVelkorUserAction>()->report(UserAction::CloseButtonClicked);
				break;
			case SDL_WINDOWEVENT_SIZE_CHANGED:
			case SDL_WINDOWEVENT_RESIZED:
			{
				window.updateWindowBounds();
				const Point size = window.drawableSize();
				window.onResize(size.x, size.y);
				break;
			}
			case SDL_WINDOWEVENT_MINIMIZED:
				window.updateWindowBounds();
				window.onMinMax(true, false);
				break;
			case SDL_WINDOWEVENT_MAXIMIZED:
			case SDL_WINDOWEVENT_RESTORED:
			{
				window.updateWindowBounds();
				window.onMinMax(false, event.event == SDL_WINDOWEVENT_MAXIMIZED);
				const Point size = window.drawableSize();
				window.onResize(size.x, size.y);
				break;
			}
			case SDL_WINDOWEVENT_MOVED:
				window.updateWindowBounds();
				break;
			case SDL_WINDOWEVENT_FOCUS_GAINED:
				detail::EngineComponent<IVelkorConsole>()->cancelSelection();
				window.state.focused.store(true);
				break;
			case SDL_WINDOWEVENT_FOCUS_LOST:
				detail::EngineComponent<IVelkorUserAction>()->report(UserAction::WindowDeactivated);
				// The ups of held keys go to the window that has the focus now.
				detail::EngineComponent<IVelkorKeyboard>()->onFocusLost();
				window.state.focused.store(false);
				break;
			case SDL_WINDOWEVENT_SHOWN:
				window.onShown();
				break;
			case SDL_WINDOWEVENT_HIDDEN:
				window.onHidden();
				break;
			case SDL_WINDOWEVENT_DISPLAY_CHANGED:
				OnDisplayChange();
				break;
			default:
				break;
			}
		}

		/// Where the pointer is over the window: during a drag the source holds the pointer grab, so the window saw
		/// no motion, but the server knows where the pointer is.
		[[nodiscard]] Point DropPoint()
		{
			const PointerPlace place = QueryPointer(g_window->handle());
			return place.screen - place.clientOrigin;
		}

		void OnDrop(const SDL_DropEvent& drop)
		{
			// Window ID 0 is a drop SDL could not tie to a window.
			if (!g_window || !g_window->handle() || ((drop.windowID != 0) && (drop.windowID != g_window->windowID())))
			{
				return;
			}
			IVelkorDragDrop* dragDrop = detail::EngineComponent<IVelkorDragDrop>();
			switch (drop.type)
			{
			case SDL_DROPBEGIN:
				dragDrop->onDropBegin(DropPoint());
				break;
			case SDL_DROPFILE:
				dragDrop->onDropFile(drop.file ? drop.file : "", DropPoint());
				break;
			case SDL_DROPTEXT:
				dragDrop->onDropText(drop.file ? drop.file : "", DropPoint());
				break;
			case SDL_DROPCOMPLETE:
				dragDrop->onDropComplete();
				break;
			default:
				break;
			}
		}

		void OnDeviceChange()
		{
			static_cast<CSystem*>(detail::EngineComponent<IVelkorSystem>())->onDeviceChange();
		}
	}

	void SetEventsLive(const bool live)
	{
		std::unique_lock lock{ g_liveMutex };
		g_live.store(live, std::memory_order_release);
	}

	void AttachWindow(std::shared_ptr<SDLWindow> window)
	{
		g_window = std::move(window);
		g_consumedKey = SDL_SCANCODE_UNKNOWN;
	}

	SDLWindow* AttachedWindow() noexcept
	{
		return g_window.get();
	}

	// Each event is forwarded under the shared side of the live lock, and SetEventsLive takes the exclusive side:
	// turning the events off before the engine deletes its components therefore waits until the event being
	// forwarded is done, and no later event reaches a deleted component. The text an event owns is freed on every
	// path, whether or not a component reads it.
	void TranslateEvent(const SDL_Event& event)
	{
		// The long composition's text and a drop's string are the receiver's to free, whether or not anyone reads them.
		struct FreeEventText
		{
			const SDL_Event& event;

			~FreeEventText()
			{
				switch (event.type)
				{
				case SDL_TEXTEDITING_EXT:
					SDL_free(event.editExt.text);
					break;
				case SDL_DROPBEGIN:
				case SDL_DROPFILE:
				case SDL_DROPTEXT:
				case SDL_DROPCOMPLETE:
					SDL_free(event.drop.file);
					break;
				default:
					break;
				}
			}
		} freeEventText{ event };

		std::shared_lock lock{ g_liveMutex };
		const bool hasEngine = detail::EngineAvailable();
		if (!g_live.load(std::memory_order_acquire) || !hasEngine)
		{
			return;
		}

		switch (event.type)
		{
		case SDL_QUIT:
			// Only SIGINT and SIGTERM send it (closing the last window does not): the same as the close button. A
			// frame loop that does not take it up is ended by the signal's watchdog (TerminationSignal).
			detail::EngineComponent<IVelkorUserAction>()->report(UserAction::CloseButtonClicked);
			break;
		case SDL_WINDOWEVENT:
			if (g_window && (event.window.windowID == g_window->windowID()))
			{
				OnWindowEvent(event.window);
			}
			break;
		case SDL_DISPLAYEVENT:
			OnDisplayChange();
			break;
		case SDL_KEYDOWN:
		case SDL_KEYUP:
			OnKey(event.key);
			break;
		case SDL_MOUSEMOTION:
			detail::EngineComponent<IVelkorCursor>()->onMouseMove(Point{ event.motion.x, event.motion.y });
			break;
		case SDL_MOUSEBUTTONDOWN:
		case SDL_MOUSEBUTTONUP:
			if (const uint8 key = MouseButtonToKey(event.button.button))
			{
				detail::EngineComponent<IVelkorKeyboard>()->onMouseButton(key, event.type == SDL_MOUSEBUTTONDOWN);
			}
			break;
		case SDL_MOUSEWHEEL:
		{
			const double sign = (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) ? -1.0 : 1.0;
			detail::EngineComponent<IVelkorMouse>()->onScroll(sign * event.wheel.preciseX, -sign * event.wheel.preciseY);
			break;
		}
		case SDL_FINGERDOWN:
		case SDL_FINGERMOTION:
		case SDL_FINGERUP:
			OnTouch(event.tfinger);
			break;
		case SDL_JOYDEVICEADDED:
			OnDeviceChange();
			detail::EngineComponent<IVelkorGamepad>()->onDeviceArrival();
			break;
		case SDL_JOYDEVICEREMOVED:
			OnDeviceChange();
			detail::EngineComponent<IVelkorGamepad>()->onDeviceRemoval();
			break;
		case SDL_CONTROLLERDEVICEADDED:
			OnDeviceChange();
			detail::EngineComponent<IVelkorXInput>()->onControllerAdded(event.cdevice.which);
			break;
		case SDL_CONTROLLERDEVICEREMOVED:
			OnDeviceChange();
			detail::EngineComponent<IVelkorXInput>()->onControllerRemoved(event.cdevice.which);
			break;
		case SDL_TEXTINPUT:
			detail::EngineComponent<IVelkorTextInput>()->onTextInput(event.text.text);
			break;
		case SDL_TEXTEDITING:
			detail::EngineComponent<IVelkorTextInput>()->onTextEditing(event.edit.text, event.edit.start, event.edit.length);
			break;
		case SDL_TEXTEDITING_EXT:
			detail::EngineComponent<IVelkorTextInput>()->onTextEditing(
				event.editExt.text ? event.editExt.text : "", event.editExt.start, event.editExt.length);
			break;
		case SDL_CLIPBOARDUPDATE:
			detail::EngineComponent<IVelkorClipboard>()->onClipboardUpdate();
			break;
		case SDL_DROPBEGIN:
		case SDL_DROPFILE:
		case SDL_DROPTEXT:
		case SDL_DROPCOMPLETE:
			OnDrop(event.drop);
			break;
		default:
			break;
		}
	}

	namespace
	{
		/// The part of a pass that reaches the components; out of line, so that an idle pass stays a few
		/// instructions.
		[[gnu::noinline]] void PublishDue(const bool pointerDue, const bool padsDue)
		{
			std::shared_lock lock{ g_liveMutex };
			const bool hasEngine = detail::EngineAvailable();
			if (!g_live.load(std::memory_order_acquire) || !hasEngine)
			{
				return;
			}
			IVelkorCursor* cursor = detail::EngineComponent<IVelkorCursor>();
			cursor->applyCursor();
			if (pointerDue)
			{
				cursor->publishMainThreadState();
			}
			if (padsDue)
			{
				detail::EngineComponent<IVelkorXInput>()->publishMainThreadState();
				detail::EngineComponent<IVelkorGamepad>()->publishMainThreadState();
			}
		}
	}

	void PublishMainThreadPass(const PolledEvents& polled)
	{
		// Main thread only: passes since the pads, and the pointer, were last read.
		static uint32 padPasses = 0;
		static uint32 pointerPasses = 0;

		const bool padsDue = (polled.pads || (++padPasses >= PadPublishPasses));
		// Inside the window every move of the pointer (a warp too) or of the window is an event; outside it, none
		// arrives, so the server is asked every few passes (each read is a round trip).
		const bool outside = (!g_window || !g_window->handle() || (SDL_GetMouseFocus() != g_window->handle()));
		const bool pointerDue = (polled.any || (outside && (++pointerPasses >= PointerPollPasses)));
		if (pointerDue)
		{
			pointerPasses = 0;
		}
		const bool cursorDue = (g_cursorRequest.load(std::memory_order_relaxed) &&
			g_cursorRequest.exchange(false, std::memory_order_acq_rel));
		if (padsDue)
		{
			padPasses = 0;
		}
		if (padsDue || pointerDue || cursorDue)
		{
			PublishDue(pointerDue, padsDue);
		}
	}

	void RequestCursorApply() noexcept
	{
		g_cursorRequest.store(true, std::memory_order_release);
	}
}
