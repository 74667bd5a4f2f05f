// velkor: internal
#pragma once
#include <array>
#include <atomic>
#include <mutex>
#include "engine/input/IVelkorXInput.hpp"
#include "engine/input/InputStateTable.hpp"

struct _SDL_GameController;

namespace vlk
{
	/// XInput controllers on SDL's game-controller API. The main thread opens each controller into the lowest free
	/// slot, reads it on the passes that publish the pads (after their events, and at least every PadPublishPasses
	/// passes) and sends the vibration; `update` works on what it read.
	class CXInput : public IVelkorXInput
	{
	public:
		static constexpr std::size_t MaxControllers = 4;

		static constexpr std::size_t ButtonCount = 16;

		/// Rumble is sent for this long and resent before it runs out.
		static constexpr uint32 RumbleDurationMs = 60000;

		static constexpr uint64 RumbleResendMs = 30000;

		CXInput();

		/// Closes the controllers on the main thread.
		~CXInput() override;

		/// Available when the game-controller subsystem runs; then the attached controllers open and are read.
		void init() override;

		void update(bool deviceChanged) override;

		[[nodiscard]] bool isConnected(std::size_t index) const override;

		void setDeadZone(std::size_t index, detail::XInputDeadZoneTarget target, const DeadZone& deadZone) override;

		void setVibration(std::size_t index, const XInputVibration& vibration) override;

		[[nodiscard]] const XInputVibration& getVibration(std::size_t index) const override;

		void pauseVibration(std::size_t index) override;

		void resumeVibration(std::size_t index) override;

		[[nodiscard]] bool down(std::size_t index, uint8 code) const override;

		[[nodiscard]] bool pressed(std::size_t index, uint8 code) const override;

		[[nodiscard]] bool up(std::size_t index, uint8 code) const override;

		void clearInput(std::size_t index, uint8 code) override;

		[[nodiscard]] bool cleared(std::size_t index, uint8 code) const override;

		[[nodiscard]] Duration pressedDuration(std::size_t index, uint8 code) const override;

		[[nodiscard]] const XInput_impl& getImpl(std::size_t index) const override;

		void onControllerAdded(int32 deviceIndex) override;

		void onControllerRemoved(int32 instanceID) override;

		void publishMainThreadState() override;

		[[nodiscard]] bool isAvailable() const noexcept { return m_available.load(std::memory_order_acquire); }

	private:
		/// What the main thread read of one slot.
		struct Reading
		{
			bool connected = false;

			/// Bit i is button code i.
			uint16 buttons = 0;

			uint8 leftTrigger = 0;

			uint8 rightTrigger = 0;

			/// Y positive up.
			int16 leftThumbX = 0;
			int16 leftThumbY = 0;
			int16 rightThumbX = 0;
			int16 rightThumbY = 0;
		};

		struct Rumble
		{
			uint16 low = 0;

			uint16 high = 0;

			[[nodiscard]] friend bool operator==(const Rumble&, const Rumble&) = default;
		};

		struct Controller
		{
			InputStateTable buttons{ ButtonCount };

			double leftTrigger = 0.0;
			double rightTrigger = 0.0;
			double leftThumbX = 0.0;
			double leftThumbY = 0.0;
			double rightThumbX = 0.0;
			double rightThumbY = 0.0;

			/// Left trigger, right trigger, left stick, right stick.
			std::array<DeadZone, 4> deadZones;

			XInputVibration vibration;

			bool paused = false;

			bool connected = false;
		};

		/// An open controller; main thread only.
		struct Device
		{
			_SDL_GameController* controller = nullptr;

			int32 instanceID = -1;

			Rumble sent;

			uint64 sentAt = 0;
		};

		std::array<Controller, MaxControllers> m_controllers;

		std::array<XInput_impl, MaxControllers> m_impls;

		/// Returned for indices without a controller slot.
		XInput_impl m_noController{ MaxControllers };

		XInputVibration m_noVibration;

		std::atomic<bool> m_available{ false };

		/// A slot opened or closed since the last update: every slot is read, as after a device change.
		std::atomic<bool> m_slotsChanged{ false };

		// Shared with the main thread.
		std::mutex m_mutex;

		std::array<Reading, MaxControllers> m_readings;

		std::array<Rumble, MaxControllers> m_rumble;

		// Main thread only.
		std::array<Device, MaxControllers> m_devices;

		/// Main thread: opens every attached game controller that is not open yet.
		void openAttached();

		/// Main thread.
		void closeSlot(std::size_t slot);

		/// Main thread: reads one open slot under the mutex.
		void readSlot(std::size_t slot);

		/// Engine thread, under the mutex: the rumble the main thread sends next.
		void requestRumble(std::size_t index, double left, double right);
	};
}
