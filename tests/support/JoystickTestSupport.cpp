/*
 * Feeds the engine's joystick components from SDL devices that exist only in software. A
 * JoystickSession has to be created before the first VirtualDevice and outlive the last, because
 * its destructor shuts SDL down. A device is attached from a description and then opened, and the
 * setters work through that handle. What they set reaches the components when JoystickPass drains
 * SDL's event queue and has both components publish. Setup failures throw with SDL's own error
 * text.
 */
#include "JoystickTestSupport.hpp"
#include <stdexcept>
#include "engine/input/IVelkorGamepad.hpp"
#include "engine/input/IVelkorXInput.hpp"

namespace vlk::test
{
	namespace
	{
		// SDL hands back the description's userdata, which is null when the test gave no log; a
		// given log must outlive the device. Returning 0 reports success to SDL.
		int Rumble(void* userdata, const Uint16 low, const Uint16 high)
		{
			if (userdata)
			{
				static_cast<RumbleLog*>(userdata)->calls.emplace_back(low, high);
			}
			return 0;
		}
	}

	JoystickSession::JoystickSession()
	{
		// Set before SDL_Init, since the joystick drivers are started there.
		SDL_SetHint(SDL_HINT_JOYSTICK_HIDAPI, "0");
		if (SDL_Init(SDL_INIT_EVENTS | SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER) != 0)
		{
			throw std::runtime_error(std::string{ "SDL_Init failed: " } + SDL_GetError());
		}
	}

	JoystickSession::~JoystickSession()
	{
		SDL_Quit();
	}

	VirtualDevice VirtualDevice::GameController(const char* name, RumbleLog* rumble)
	{
		SDL_VirtualJoystickDesc desc{};
		// SDL refuses a description whose version it does not recognise.
		desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
		desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
		desc.naxes = SDL_CONTROLLER_AXIS_MAX;
		desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
		desc.name = name;
		desc.userdata = rumble;
		desc.Rumble = &Rumble;
		VirtualDevice device{ SDL_JoystickAttachVirtualEx(&desc) };
		// An axis starts at 0, the middle of its range, which would read as a half-pulled trigger.
		device.setAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, -32768);
		device.setAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -32768);
		return device;
	}

	VirtualDevice VirtualDevice::Joystick(
		const char* name, const int axes, const int buttons, const int hats, const uint16 vendor, const uint16 product)
	{
		SDL_VirtualJoystickDesc desc{};
		desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
		desc.type = SDL_JOYSTICK_TYPE_UNKNOWN;
		desc.naxes = static_cast<Uint16>(axes);
		desc.nbuttons = static_cast<Uint16>(buttons);
		desc.nhats = static_cast<Uint16>(hats);
		desc.vendor_id = vendor;
		desc.product_id = product;
		desc.name = name;
		return VirtualDevice{ SDL_JoystickAttachVirtualEx(&desc) };
	}

	VirtualDevice::VirtualDevice(const int deviceIndex)
	{
		if (deviceIndex < 0)
		{
			throw std::runtime_error(std::string{ "SDL_JoystickAttachVirtualEx failed: " } + SDL_GetError());
		}
		// The test's own handle, to set the values.
		m_joystick = SDL_JoystickOpen(deviceIndex);
		if (!m_joystick)
		{
			throw std::runtime_error(std::string{ "SDL_JoystickOpen failed: " } + SDL_GetError());
		}
	}

	// The source is left with null, so its destructor detaches nothing and the device is detached
	// once, by its new owner.
	VirtualDevice::VirtualDevice(VirtualDevice&& other) noexcept
		: m_joystick{ std::exchange(other.m_joystick, nullptr) }
	{}

	VirtualDevice::~VirtualDevice()
	{
		detach();
	}

	void VirtualDevice::setAxis(const int axis, const int16 value)
	{
		SDL_JoystickSetVirtualAxis(m_joystick, axis, value);
	}

	void VirtualDevice::setButton(const int button, const bool down)
	{
		SDL_JoystickSetVirtualButton(m_joystick, button, down ? SDL_PRESSED : SDL_RELEASED);
	}

	void VirtualDevice::setHat(const int hat, const uint8 value)
	{
		SDL_JoystickSetVirtualHat(m_joystick, hat, value);
	}

	void VirtualDevice::detach()
	{
		if (!m_joystick)
		{
			return;
		}
		// Must be read before the close, after which the handle is no longer valid.
		const SDL_JoystickID id = SDL_JoystickInstanceID(m_joystick);
		SDL_JoystickClose(m_joystick);
		// Makes a second call return early, so the destructor may follow an explicit detach().
		m_joystick = nullptr;
		// Device indices move as devices come and go; find this one by its instance ID.
		for (int i = 0; i < SDL_NumJoysticks(); ++i)
		{
			if (SDL_JoystickGetDeviceInstanceID(i) == id)
			{
				SDL_JoystickDetachVirtual(i);
				break;
			}
		}
	}

	bool JoystickPass(const VelkorEngine& engine)
	{
		IVelkorXInput* xinput = engine.get<IVelkorXInput>();
		IVelkorGamepad* gamepad = engine.get<IVelkorGamepad>();
		bool changed = false;
		// Polling also pumps SDL's devices, and the loop empties the whole queue: events of other
		// types are taken out and dropped.
		for (SDL_Event event; SDL_PollEvent(&event);)
		{
			switch (event.type)
			{
			// A game controller raises this event as well as the controller one below, so both
			// components hear of its arrival.
			case SDL_JOYDEVICEADDED:
				gamepad->onDeviceArrival();
				changed = true;
				break;
			case SDL_JOYDEVICEREMOVED:
				gamepad->onDeviceRemoval();
				changed = true;
				break;
			case SDL_CONTROLLERDEVICEADDED:
				// For an added controller SDL puts the device index in which; for a removed one,
				// below, it is the instance ID.
				xinput->onControllerAdded(event.cdevice.which);
				changed = true;
				break;
			case SDL_CONTROLLERDEVICEREMOVED:
				xinput->onControllerRemoved(event.cdevice.which);
				changed = true;
				break;
			default:
				break;
			}
		}
		// Publishing follows the loop so that the readings take in this pass's arrivals and
		// removals; it happens even when no event came.
		xinput->publishMainThreadState();
		gamepad->publishMainThreadState();
		return changed;
	}
}
