#pragma once
// SDL's joystick subsystems without a display, virtual devices, and the main thread's part of one event pass.
#include <SDL.h>
#include <string>
#include <vector>
#include "engine/core/engine/VelkorEngine.hpp"

namespace vlk::test
{
	/// SDL with the joystick and game-controller subsystems, as the process entry starts it.
	class JoystickSession
	{
	public:
		JoystickSession();

		~JoystickSession();

		JoystickSession(const JoystickSession&) = delete;
		JoystickSession& operator=(const JoystickSession&) = delete;
	};

	/// The rumble values a virtual game controller received, in order.
	struct RumbleLog
	{
		std::vector<std::pair<uint16, uint16>> calls;
	};

	/// One virtual device, driven by the test; detached when destroyed.
	class VirtualDevice
	{
	public:
		/// A game controller with every SDL button and axis; its triggers rest at -32768 (released).
		static VirtualDevice GameController(const char* name, RumbleLog* rumble = nullptr);

		/// A plain joystick with SDL's own axes, buttons and hats.
		static VirtualDevice Joystick(
			const char* name, int axes, int buttons, int hats, uint16 vendor = 0, uint16 product = 0);

		VirtualDevice(VirtualDevice&& other) noexcept;

		VirtualDevice& operator=(VirtualDevice&&) = delete;

		~VirtualDevice();

		void setAxis(int axis, int16 value);

		void setButton(int button, bool down);

		void setHat(int hat, uint8 value);

		/// Detaches the device now.
		void detach();

		[[nodiscard]] SDL_Joystick* joystick() const noexcept { return m_joystick; }

	private:
		explicit VirtualDevice(int deviceIndex);

		SDL_Joystick* m_joystick = nullptr;
	};

	/// What the main thread does after one event pass for the joystick components: forwards the device events of the
	/// pass and publishes the components' readings. True when a device arrived or left.
	bool JoystickPass(const VelkorEngine& engine);
}
