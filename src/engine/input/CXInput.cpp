// How the XInput component presents SDL's game controllers in XInput's shape and shares them between threads. The
// main thread opens, reads and closes the controllers and sends their rumble; the engine thread's `update` takes the
// readings once per frame and applies the dead zones. Readings are converted into XInput's ranges here (trigger
// bytes, sticks with y up), so that the dead-zone rules see what an XInput pad would give.
#include "engine/input/CXInput.hpp"
#include <algorithm>
#include <cmath>
#include <SDL.h>
#include "engine/core/log/EngineLogFormat.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/MainThreadCall.hpp"

namespace vlk
{
	namespace
	{
		/// SDL buttons to the XInput button bits.
		constexpr std::array<std::pair<SDL_GameControllerButton, uint8>, 14> ButtonBits = { {
			{ SDL_CONTROLLER_BUTTON_DPAD_UP, 0 },
			{ SDL_CONTROLLER_BUTTON_DPAD_DOWN, 1 },
			{ SDL_CONTROLLER_BUTTON_DPAD_LEFT, 2 },
			{ SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 3 },
			{ SDL_CONTROLLER_BUTTON_START, 4 },
			{ SDL_CONTROLLER_BUTTON_BACK, 5 },
			{ SDL_CONTROLLER_BUTTON_LEFTSTICK, 6 },
			{ SDL_CONTROLLER_BUTTON_RIGHTSTICK, 7 },
			{ SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 8 },
			{ SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, 9 },
			{ SDL_CONTROLLER_BUTTON_A, 12 },
			{ SDL_CONTROLLER_BUTTON_B, 13 },
			{ SDL_CONTROLLER_BUTTON_X, 14 },
			{ SDL_CONTROLLER_BUTTON_Y, 15 },
		} };

		/// SDL's trigger range 0-32767 as the byte XInput reports.
		[[nodiscard]] uint8 TriggerByte(const int16 value) noexcept
		{
			// Negative readings count as released. Half travel, 16384, gives 127.504 and rounds to
			// 128.
			const int32 v = std::max<int32>(value, 0);
			return static_cast<uint8>(std::lround((v * 255.0) / 32767.0));
		}

		/// SDL's Y grows downwards, XInput's upwards; -(-32768) does not fit and becomes 32767.
		[[nodiscard]] int16 FlipY(const int16 value) noexcept
		{
			return static_cast<int16>(std::min<int32>(-int32{ value }, 32767));
		}

		// The half step makes the uneven 16-bit range symmetric: -32768 gives exactly -1.0 and
		// 32767 exactly 1.0. A raw 0 therefore becomes about 0.000015 rather than 0.
		[[nodiscard]] double StickValue(const int16 raw) noexcept
		{
			return ((raw + 0.5) * 2.0 / 65535.0);
		}

		/// NaN counts as 0.
		[[nodiscard]] double MotorValue(const double value) noexcept
		{
			// NaN needs its own test because std::clamp would hand it through, and requestRumble's
			// conversion to an integer is undefined for it.
			return std::isnan(value) ? 0.0 : std::clamp(value, 0.0, 1.0);
		}
	}

	CXInput::CXInput()
		: m_impls{ XInput_impl{ 0 }, XInput_impl{ 1 }, XInput_impl{ 2 }, XInput_impl{ 3 } }
	{}

	CXInput::~CXInput()
	{
		if (!isAvailable())
		{
			return;
		}
		// The controllers are opened and read on the main thread, so they are closed there too.
		// The lambda uses `this`, so it has to finish before the destructor returns.
		detail::RunInputCallOnMainThread([this] {
			for (std::size_t slot = 0; slot < MaxControllers; ++slot)
			{
				closeSlot(slot);
			}
		});
	}

	void CXInput::init()
	{
		bool available = false;
		detail::RunInputCallOnMainThread([this, &available] {
			available = (SDL_WasInit(SDL_INIT_GAMECONTROLLER) != 0);
			if (available)
			{
				// Must come before openAttached: onControllerAdded, which does the opening,
				// returns at once while the component is unavailable.
				m_available.store(true, std::memory_order_release);
				openAttached();
			}
		});
		if (available)
		{
			// Passing true makes this first update look at all slots, so controllers plugged in
			// before the start already count as connected when init returns.
			update(true);
		}
	}

	// Takes the main thread's latest readings and turns them into this frame's button states,
	// triggers and sticks. Connections and disconnections are found by comparing each reading's
	// flag with the controller's own.
	void CXInput::update(const bool deviceChanged)
	{
		if (!isAvailable())
		{
			return;
		}

		// The exchange stands on the left so that it runs even when deviceChanged is true;
		// otherwise the flag would stay set and force another full pass next frame. Its acquire
		// pairs with the release stores made after a slot's reading is written.
		const bool readAll = m_slotsChanged.exchange(false, std::memory_order_acq_rel) || deviceChanged;
		// With no controller connected and no slot changed there is nothing to read, and the copies stand.
		if (!readAll &&
			std::none_of(m_controllers.begin(), m_controllers.end(), [](const Controller& c) { return c.connected; }))
		{
			return;
		}
		// Copied in one go so that the dead zones and the logging below run without holding up the
		// main thread.
		std::array<Reading, MaxControllers> readings;
		{
			std::lock_guard lock{ m_mutex };
			readings = m_readings;
		}

		for (std::size_t i = 0; i < MaxControllers; ++i)
		{
			Controller& c = m_controllers[i];
			// An unconnected slot is looked at only when a change was reported, so whatever fills
			// a slot must also set m_slotsChanged.
			if (!c.connected && !readAll)
			{
				continue;
			}

			const Reading& r = readings[i];
			if (r.connected)
			{
				if (!c.connected)
				{
					c.connected = true;
					WriteEngineLog(LogSeverity::Info, U"🎮 XInput({}) connected", i);
				}
				const uint64 held = r.buttons;
				c.buttons.update({ &held, 1 });
				// The byte is scaled to 0.0-1.0 before the dead zone: 255 gives 1.0 and 128 about
				// 0.502.
				c.leftTrigger = detail::ApplyTriggerDeadZone(r.leftTrigger / 255.0, c.deadZones[0]);
				c.rightTrigger = detail::ApplyTriggerDeadZone(r.rightTrigger / 255.0, c.deadZones[1]);
				c.leftThumbX = StickValue(r.leftThumbX);
				c.leftThumbY = StickValue(r.leftThumbY);
				// Both axes go in together and are adjusted in place, so they must both be
				// converted first.
				detail::ApplyStickDeadZone(c.leftThumbX, c.leftThumbY, c.deadZones[2]);
				c.rightThumbX = StickValue(r.rightThumbX);
				c.rightThumbY = StickValue(r.rightThumbY);
				detail::ApplyStickDeadZone(c.rightThumbX, c.rightThumbY, c.deadZones[3]);
			}
			else if (c.connected)
			{
				// Everything the controller reported or was told goes back to rest, but the dead
				// zones stay, so a controller that reconnects in this slot keeps the application's
				// settings.
				c.buttons.reset();
				c.leftTrigger = c.rightTrigger = 0.0;
				c.leftThumbX = c.leftThumbY = c.rightThumbX = c.rightThumbY = 0.0;
				c.vibration = XInputVibration{};
				c.paused = false;
				c.connected = false;
				{
					std::lock_guard lock{ m_mutex };
					// Without this, the next controller opened in the slot would be sent the
					// rumble left by the previous one.
					m_rumble[i] = Rumble{};
				}
				WriteEngineLog(LogSeverity::Info, U"🎮 XInput({}) disconnected", i);
			}
		}

		// Copies the results into the objects that getImpl hands out. It covers disconnected slots
		// too, which is how their values return to 0.
		for (std::size_t i = 0; i < MaxControllers; ++i)
		{
			const Controller& c = m_controllers[i];
			XInput_impl& impl = m_impls[i];
			impl.leftTrigger = c.leftTrigger;
			impl.rightTrigger = c.rightTrigger;
			impl.leftThumbX = c.leftThumbX;
			impl.leftThumbY = c.leftThumbY;
			impl.rightThumbX = c.rightThumbX;
			impl.rightThumbY = c.rightThumbY;
		}
	}

	bool CXInput::isConnected(const std::size_t index) const
	{
		return (index < MaxControllers) && m_controllers[index].connected;
	}

	void CXInput::setDeadZone(
		const std::size_t index, const detail::XInputDeadZoneTarget target, const DeadZone& deadZone)
	{
		const auto which = static_cast<std::size_t>(target);
		if ((index < MaxControllers) && (which < 4))
		{
			// Takes effect at the next update that reads this controller; the values already
			// computed for this frame are not changed.
			m_controllers[index].deadZones[which] = deadZone;
		}
	}

	void CXInput::setVibration(const std::size_t index, const XInputVibration& vibration)
	{
		if (!isAvailable() || (index >= MaxControllers))
		{
			return;
		}
		Controller& c = m_controllers[index];
		// The clamped values are what is stored, so getVibration can return something other than
		// what was passed in: 1.5 reads back as 1.0.
		c.vibration = XInputVibration{ MotorValue(vibration.leftMotor), MotorValue(vibration.rightMotor) };
		requestRumble(index, c.vibration.leftMotor, c.vibration.rightMotor);
	}

	const XInputVibration& CXInput::getVibration(const std::size_t index) const
	{
		return (index < MaxControllers) ? m_controllers[index].vibration : m_noVibration;
	}

	// Only the requested rumble goes to zero. The stored vibration stays, so getVibration still
	// reports it and resumeVibration can restore it.
	void CXInput::pauseVibration(const std::size_t index)
	{
		if (!isAvailable() || (index >= MaxControllers))
		{
			return;
		}
		m_controllers[index].paused = true;
		requestRumble(index, 0.0, 0.0);
	}

	void CXInput::resumeVibration(const std::size_t index)
	{
		// Resuming a controller that was not paused does nothing, so it does not request the same
		// rumble again.
		if (!isAvailable() || (index >= MaxControllers) || !m_controllers[index].paused)
		{
			return;
		}
		Controller& c = m_controllers[index];
		c.paused = false;
		requestRumble(index, c.vibration.leftMotor, c.vibration.rightMotor);
	}

	bool CXInput::down(const std::size_t index, const uint8 code) const
	{
		// The range checks come first and short-circuit, so an index or code out of range reads as
		// not down instead of reaching past the arrays. The queries below follow the same pattern.
		return (index < MaxControllers) && (code < ButtonCount) && m_controllers[index].buttons[code].queryDown();
	}

	bool CXInput::pressed(const std::size_t index, const uint8 code) const
	{
		return (index < MaxControllers) && (code < ButtonCount) && m_controllers[index].buttons[code].queryPressed();
	}

	bool CXInput::up(const std::size_t index, const uint8 code) const
	{
		return (index < MaxControllers) && (code < ButtonCount) && m_controllers[index].buttons[code].queryUp();
	}

	void CXInput::clearInput(const std::size_t index, const uint8 code)
	{
		if ((index < MaxControllers) && (code < ButtonCount))
		{
			m_controllers[index].buttons.clear(code);
		}
	}

	bool CXInput::cleared(const std::size_t index, const uint8 code) const
	{
		return (index < MaxControllers) && (code < ButtonCount) && m_controllers[index].buttons[code].cleared;
	}

	Duration CXInput::pressedDuration(const std::size_t index, const uint8 code) const
	{
		if ((index < MaxControllers) && (code < ButtonCount))
		{
			return m_controllers[index].buttons[code].pressedDuration;
		}
		return Duration{ 0.0 };
	}

	const XInput_impl& CXInput::getImpl(const std::size_t index) const
	{
		return (index < MaxControllers) ? m_impls[index] : m_noController;
	}

	// Main thread only, as it uses m_devices without a lock. Puts the device into the first free
	// slot, reads it, and then reports the change.
	void CXInput::onControllerAdded(const int32 deviceIndex)
	{
		if (!isAvailable() || !SDL_IsGameController(deviceIndex))
		{
			return;
		}
		// A device index is only a position in SDL's current list and can shift as devices come
		// and go, so the slot remembers the instance ID, which stays the same while the device is
		// connected.
		const SDL_JoystickID instanceID = SDL_JoystickGetDeviceInstanceID(deviceIndex);
		if (instanceID < 0)
		{
			return;
		}
		// A controller that openAttached already opened can be announced again by an event;
		// without this check it would take a second slot.
		for (const Device& device : m_devices)
		{
			if (device.controller && (device.instanceID == instanceID))
			{
				return;
			}
		}
		// Slots do not move up when one empties: if slot 0 is unplugged while slot 1 is in use,
		// slot 1 keeps its number and the next controller becomes 0. With all slots taken, a
		// further controller is ignored.
		const auto free =
			std::find_if(m_devices.begin(), m_devices.end(), [](const Device& d) { return d.controller == nullptr; });
		if (free == m_devices.end())
		{
			return;
		}
		SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
		if (!controller)
		{
			return;
		}
		*free = Device{ controller, instanceID, Rumble{}, 0 };
		// Read at once, so that the update that sees the change also sees the controller.
		readSlot(static_cast<std::size_t>(free - m_devices.begin()));
		// Set last, after the reading is stored, so the update that consumes the flag finds the
		// slot's reading already marked connected.
		m_slotsChanged.store(true, std::memory_order_release);
	}

	void CXInput::onControllerRemoved(const int32 instanceID)
	{
		// SDL reports a removal by instance ID, not by device index. If the slot was already
		// closed by publishMainThreadState, nothing matches and the event has no effect.
		for (std::size_t slot = 0; slot < MaxControllers; ++slot)
		{
			if (m_devices[slot].controller && (m_devices[slot].instanceID == instanceID))
			{
				closeSlot(slot);
			}
		}
	}

	// SDL's rumble stops by itself after the time it is sent for, so a vibration meant to last is sent for a minute
	// and sent again every half minute; a changed one goes out with the next pass that publishes the pads. The engine
	// thread only stores the rumble it wants, under the mutex: the device is touched here alone, on the main thread.
	void CXInput::publishMainThreadState()
	{
		if (!isAvailable())
		{
			return;
		}
		for (std::size_t slot = 0; slot < MaxControllers; ++slot)
		{
			Device& device = m_devices[slot];
			if (!device.controller)
			{
				continue;
			}
			// Notices an unplugged controller even before its removal event is handled, so a
			// detached one is neither read nor sent rumble.
			if (!SDL_GameControllerGetAttached(device.controller))
			{
				closeSlot(slot);
				continue;
			}
			readSlot(slot);

			// Copied under the lock so that the SDL call below runs without it.
			Rumble wanted;
			{
				std::lock_guard lock{ m_mutex };
				wanted = m_rumble[slot];
			}
			const bool on = (wanted.low != 0) || (wanted.high != 0);
			const uint64 now = Time::GetMillisec();
			// A change is sent at once, and a rumble that is on is repeated when its resend time
			// has passed. A zero rumble is sent once, to stop the motors, and not repeated; a
			// newly opened slot starts with zero as sent, so it gets no needless stop.
			if ((wanted != device.sent) || (on && ((now - device.sentAt) >= RumbleResendMs)))
			{
				SDL_GameControllerRumble(device.controller, wanted.low, wanted.high, (on ? RumbleDurationMs : 0));
				// Recorded whatever the call returns, so a controller without rumble is not asked
				// again on each pass.
				device.sent = wanted;
				device.sentAt = now;
			}
		}
	}

	void CXInput::openAttached()
	{
		// The count includes joysticks that are not game controllers; onControllerAdded skips
		// those.
		const int32 count = SDL_NumJoysticks();
		for (int32 i = 0; i < count; ++i)
		{
			onControllerAdded(i);
		}
	}

	void CXInput::closeSlot(const std::size_t slot)
	{
		Device& device = m_devices[slot];
		if (!device.controller)
		{
			return;
		}
		SDL_GameControllerClose(device.controller);
		// Emptying the entry drops the closed pointer and frees the slot for the next controller.
		// The empty reading stored below is what makes the engine thread's update see a
		// disconnection.
		device = Device{};
		{
			std::lock_guard lock{ m_mutex };
			m_readings[slot] = Reading{};
		}
		m_slotsChanged.store(true, std::memory_order_release);
	}

	// Builds the whole reading in a local and stores it under the lock in one step, so the engine
	// thread cannot see buttons from one pass with sticks from another. The slot must hold an open
	// controller.
	void CXInput::readSlot(const std::size_t slot)
	{
		SDL_GameController* controller = m_devices[slot].controller;
		Reading r;
		r.connected = true;
		for (const auto& [button, bit] : ButtonBits)
		{
			if (SDL_GameControllerGetButton(controller, button))
			{
				// With A and Start held, bits 12 and 4 give 0x1010. Bits 10 and 11 have no entry
				// in the table and stay 0.
				r.buttons = static_cast<uint16>(r.buttons | (1u << bit));
			}
		}
		r.leftTrigger = TriggerByte(SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_TRIGGERLEFT));
		r.rightTrigger = TriggerByte(SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_TRIGGERRIGHT));
		r.leftThumbX = SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTX);
		r.leftThumbY = FlipY(SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTY));
		r.rightThumbX = SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_RIGHTX);
		r.rightThumbY = FlipY(SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_RIGHTY));

		std::lock_guard lock{ m_mutex };
		m_readings[slot] = r;
	}

	void CXInput::requestRumble(const std::size_t index, const double left, const double right)
	{
		// Both values must already lie in 0.0-1.0, as a larger one would not fit in 16 bits. 1.0
		// gives 65535, and 0.5 gives 32767 because the fraction is cut off.
		const Rumble rumble{ static_cast<uint16>(left * 65535.0), static_cast<uint16>(right * 65535.0) };
		std::lock_guard lock{ m_mutex };
		m_rumble[index] = rumble;
	}
}
