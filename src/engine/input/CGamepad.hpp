// velkor: internal
#pragma once
#include <array>
#include <atomic>
#include <mutex>
#include <utility>
#include "engine/input/IVelkorGamepad.hpp"
#include "engine/input/InputStateTable.hpp"
#include "engine/text/String.hpp"

struct _SDL_GameController;
struct _SDL_Joystick;

namespace vlk
{
	/// Joysticks on SDL, opened and read on the main thread. A pad that SDL knows as a game controller is presented
	/// in DirectInput order (X, Y, Z = left trigger - right trigger, Rx, Ry; ten buttons; the d-pad as one POV);
	/// any other joystick keeps SDL's axes, buttons and hats.
	class CGamepad : public IVelkorGamepad
	{
	public:
		static constexpr std::size_t MaxDevices = 16;

		/// Codes of the POV directions up, right, down, left.
		static constexpr uint8 POVCode = 0x80;

		CGamepad();

		/// Closes the devices on the main thread.
		~CGamepad() override;

		void init() override {}

		void update() override;

		[[nodiscard]] Array<GamepadInfo> enumerate() override;

		[[nodiscard]] bool isConnected(std::size_t playerIndex) override;

		[[nodiscard]] const GamepadInfo& getInfo(std::size_t playerIndex) override;

		[[nodiscard]] bool down(std::size_t playerIndex, uint8 code) override;

		[[nodiscard]] bool pressed(std::size_t playerIndex, uint8 code) override;

		[[nodiscard]] bool up(std::size_t playerIndex, uint8 code) override;

		void clearInput(std::size_t playerIndex, uint8 code) override;

		[[nodiscard]] bool cleared(std::size_t playerIndex, uint8 code) override;

		[[nodiscard]] Duration pressedDuration(std::size_t playerIndex, uint8 code) override;

		[[nodiscard]] Optional<int32> getPOV(std::size_t playerIndex) override;

		[[nodiscard]] const Gamepad_impl& getImpl(std::size_t playerIndex) override;

		void onDeviceArrival() override;

		void onDeviceRemoval() override;

		void publishMainThreadState() override;

		/// The slot's GUID text as of the last update; empty for a free slot.
		[[nodiscard]] const String& getGUID(std::size_t playerIndex);

		[[nodiscard]] bool isInitialized() const noexcept { return m_initialized.load(std::memory_order_acquire); }

	private:
		/// What the main thread read of one device; copied to the snapshot once per frame.
		struct DeviceRecord
		{
			bool used = false;

			Array<float> axes;

			/// One byte per button, then four per POV (up, right, down, left); 0x80 when held.
			Array<uint8> buttons;

			/// Per POV the direction set: 1 up, 2 right, 4 down, 8 left.
			Array<uint8> povs;

			String name;

			uint32 vendorID = 0;

			uint32 productID = 0;

			String guid;
		};

		/// An open device; main thread only.
		struct Device
		{
			_SDL_Joystick* joystick = nullptr;

			/// Set for pads read through the game-controller API.
			_SDL_GameController* controller = nullptr;

			int32 instanceID = -1;
		};

		struct SlotState
		{
			InputStateTable buttons;

			/// Up, right, down, left of the first POV.
			InputStateTable pov{ 4 };

			Optional<int32> povAngle;

			Array<double> axes;

			GamepadInfo info;

			String guid;

			bool connected = false;
		};

		std::atomic<bool> m_initialized{ false };

		std::mutex m_mutex;

		/// Written by the main thread under m_mutex.
		std::array<DeviceRecord, MaxDevices> m_live;

		std::array<DeviceRecord, MaxDevices> m_snapshot;

		std::array<SlotState, MaxDevices> m_slots;

		std::array<Gamepad_impl, MaxDevices> m_impls;

		// Main thread only.
		std::array<Device, MaxDevices> m_devices;

		/// Returned for player indices without a slot.
		Gamepad_impl m_noSlot{ MaxDevices };

		GamepadInfo m_noInfo;

		String m_noGUID;

		/// On the first query: opens the attached devices on the main thread, then updates once.
		void ensureInitialized();

		/// The states of the slot that hold the code, and the code's index in them; null for a code the slot does
		/// not have.
		[[nodiscard]] std::pair<InputStateTable*, std::size_t> stateOf(std::size_t playerIndex, uint8 code);

		/// The held buttons of one record, as the button table takes them.
		Array<uint64> m_heldBits;

		/// Main thread, under m_mutex: opens every attached joystick that is not open yet, into free records.
		void enumerateDevices();

		/// Main thread, under m_mutex: every used device.
		void readDevices(bool read);

		/// Main thread, under m_mutex: false (after releasing the device and logging) when it is gone.
		bool readDevice(std::size_t slot, bool read);

		/// Main thread, under m_mutex.
		void releaseDevice(std::size_t slot);
	};

	namespace detail
	{
		/// The device's GUID text: "03000000" with vendor and product bytes when both are non-zero, else "05000000"
		/// with the first 11 bytes of the name in UTF-8.
		[[nodiscard]] String GamepadGUIDText(uint32 vendorID, uint32 productID, const String& name);

		/// The POV angle of a direction set (1 up, 2 right, 4 down, 8 left); empty without a direction.
		[[nodiscard]] Optional<int32> POVAngle(uint8 directions) noexcept;
	}
}
