// How the gamepad component shares its devices between two threads. The main thread owns SDL's joysticks: it opens
// them (on the first query, through the main-thread call queue, and on each arrival) and reads them into the live
// records under the mutex whenever the event pump publishes the pads. The engine thread's `update` copies the
// records once per frame and turns them into button states, so every query of a frame sees the same moment.
#include "engine/input/CGamepad.hpp"
#include <algorithm>
#include <cstdio>
#include <string>
#include <SDL.h>
#include "engine/core/log/EngineLogFormat.hpp"
#include "engine/core/component/EngineComponents.hpp"
#include "engine/input/MainThreadCall.hpp"
#include "engine/text/TextCodec.hpp"

namespace vlk
{
	namespace
	{
		/// The ten buttons of a known pad, in DirectInput order.
		constexpr std::array<SDL_GameControllerButton, 10> PadButtons = { SDL_CONTROLLER_BUTTON_A,
			SDL_CONTROLLER_BUTTON_B, SDL_CONTROLLER_BUTTON_X, SDL_CONTROLLER_BUTTON_Y,
			SDL_CONTROLLER_BUTTON_LEFTSHOULDER, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, SDL_CONTROLLER_BUTTON_BACK,
			SDL_CONTROLLER_BUTTON_START, SDL_CONTROLLER_BUTTON_LEFTSTICK, SDL_CONTROLLER_BUTTON_RIGHTSTICK };

		// Left X and Y, the joint trigger axis, right X and Y. readDevice writes these five
		// indices directly, so the record must have room for them. Both triggers pulled fully
		// cancel to 0 on the joint axis.
		constexpr std::size_t PadAxisCount = 5;

		constexpr uint8 Held = 0x80;

		// SDL's range is -32768 to 32767, so each sign has its own divisor and both ends land
		// exactly on -1 and 1; -16384 gives -0.5.
		[[nodiscard]] float AxisValue(const int16 v) noexcept
		{
			return (v < 0) ? (v / 32768.0f) : (v / 32767.0f);
		}

		/// Stores a POV's direction set and its four button entries.
		void StorePOV(Array<uint8>& buttons, Array<uint8>& povs, const std::size_t buttonCount, const std::size_t pov,
			const uint8 set)
		{
			povs[pov] = set;
			for (std::size_t d = 0; d < 4; ++d)
			{
				// Direction entries follow the plain buttons, four per POV. With 10 buttons, POV 0
				// and set 2 (right), entry 11 becomes held and entries 10, 12 and 13 are cleared.
				buttons[buttonCount + (4 * pov) + d] = ((set >> d) & 1u) ? Held : 0;
			}
		}
	}

	CGamepad::CGamepad()
	{
		for (std::size_t i = 0; i < MaxDevices; ++i)
		{
			m_impls[i] = Gamepad_impl{ i };
		}
	}

	CGamepad::~CGamepad()
	{
		// Devices are opened only once a query has initialised the component, so without one there
		// is nothing to close.
		if (!isInitialized())
		{
			return;
		}
		detail::RunInputCallOnMainThread([this] {
			std::lock_guard lock{ m_mutex };
			for (std::size_t slot = 0; slot < MaxDevices; ++slot)
			{
				// Free slots go through here too: their null pointers close nothing and the empty
				// record is just reset.
				releaseDevice(slot);
			}
		});
	}

	// The copy is taken under the lock and worked on outside it, so the main thread waits only for the copy. A slot
	// keeps its arrays between frames and only resizes them, so a frame allocates nothing once a pad's counts are
	// known; a record that went unused since the last frame logs the pad's disconnection and empties its slot.
	void CGamepad::update()
	{
		if (!isInitialized())
		{
			return;
		}

		{
			std::lock_guard lock{ m_mutex };
			m_snapshot = m_live;
		}

		for (std::size_t i = 0; i < MaxDevices; ++i)
		{
			const DeviceRecord& r = m_snapshot[i];
			SlotState& s = m_slots[i];
			if (r.used)
			{
				if (!s.connected)
				{
					s.info = GamepadInfo{ static_cast<uint32>(i), r.vendorID, r.productID, r.name };
					s.guid = r.guid;
					s.connected = true;
					WriteEngineLog(LogSeverity::Info, U"🎮 Gamepad({}) `{}` connected", i, s.info.name);
				}
				// Kept in place, so that a frame allocates nothing once the sizes are known.
				s.axes.resize(r.axes.size());
				// The record holds float and the slot double, so the values are converted one by
				// one.
				std::copy(r.axes.begin(), r.axes.end(), s.axes.begin());
				s.buttons.resize(r.buttons.size());
				m_heldBits.resize(InputStateTable::WordCount(r.buttons.size()));
				// One buffer serves all slots, so the bits of the pad before must go before this
				// pad's are set.
				std::fill(m_heldBits.begin(), m_heldBits.end(), uint64{ 0 });
				for (std::size_t b = 0; b < r.buttons.size(); ++b)
				{
					if (r.buttons[b] != 0)
					{
						m_heldBits[b / InputStateTable::WordBits] |= (uint64{ 1 } << (b % InputStateTable::WordBits));
					}
				}
				s.buttons.update(m_heldBits);
				if (!r.povs.isEmpty())
				{
					// The direction bits are the four states' order already.
					const uint8 set = r.povs[0];
					// Only the first POV drives the direction states and the angle; further ones
					// show up as button entries alone.
					const uint64 directions = (set & 0x0Fu);
					s.pov.update({ &directions, 1 });
					s.povAngle = detail::POVAngle(set);
				}
				else
				{
					s.povAngle = none;
				}
			}
			else if (s.connected)
			{
				WriteEngineLog(LogSeverity::Info, U"🎮 Gamepad({}) `{}` disconnected", i, s.info.name);
				// With no buttons left, stateOf finds no plain code for the slot. The POV table is
				// reset instead of shrunk, because stateOf hands it out for the direction codes
				// even when no pad is connected.
				s.buttons.resize(0);
				s.pov.reset();
				s.povAngle = none;
				s.axes.clear();
				s.info = GamepadInfo{};
				s.guid.clear();
				s.connected = false;
			}
		}

		// Rebuilt for connected and free slots alike, so a pad that left shows no axes and no
		// buttons through getImpl.
		for (std::size_t i = 0; i < MaxDevices; ++i)
		{
			Gamepad_impl& impl = m_impls[i];
			impl.axes = m_slots[i].axes;
			impl.buttons.clear();
			for (std::size_t b = 0; b < m_slots[i].buttons.size(); ++b)
			{
				// The table's size includes the direction entries: a known pad lists 14 inputs,
				// ten buttons and four directions.
				impl.buttons.push_back(Input{ InputDeviceType::Gamepad, static_cast<uint8>(b), static_cast<uint8>(i) });
			}
		}
	}

	// Free slots are skipped, so a position in the result need not be the player index: with slots
	// 0 and 2 connected, the second entry belongs to player 2.
	Array<GamepadInfo> CGamepad::enumerate()
	{
		ensureInitialized();
		Array<GamepadInfo> result;
		for (const SlotState& s : m_slots)
		{
			if (s.connected)
			{
				result.push_back(s.info);
			}
		}
		return result;
	}

	bool CGamepad::isConnected(const std::size_t playerIndex)
	{
		ensureInitialized();
		return (playerIndex < MaxDevices) && m_slots[playerIndex].connected;
	}

	// The reference points into the slot, which update rewrites in place when a pad comes or goes;
	// copy the value to keep it.
	const GamepadInfo& CGamepad::getInfo(const std::size_t playerIndex)
	{
		ensureInitialized();
		return (playerIndex < MaxDevices) ? m_slots[playerIndex].info : m_noInfo;
	}

	// stateOf answers an unknown player or code with a null table, which reads as false here and
	// in the queries below; the index counts only after that test.
	bool CGamepad::down(const std::size_t playerIndex, const uint8 code)
	{
		const auto [states, index] = stateOf(playerIndex, code);
		return states && (*states)[index].queryDown();
	}

	bool CGamepad::pressed(const std::size_t playerIndex, const uint8 code)
	{
		const auto [states, index] = stateOf(playerIndex, code);
		return states && (*states)[index].queryPressed();
	}

	bool CGamepad::up(const std::size_t playerIndex, const uint8 code)
	{
		const auto [states, index] = stateOf(playerIndex, code);
		return states && (*states)[index].queryUp();
	}

	void CGamepad::clearInput(const std::size_t playerIndex, const uint8 code)
	{
		if (const auto [states, index] = stateOf(playerIndex, code); states)
		{
			states->clear(index);
		}
	}

	bool CGamepad::cleared(const std::size_t playerIndex, const uint8 code)
	{
		const auto [states, index] = stateOf(playerIndex, code);
		return states && (*states)[index].cleared;
	}

	Duration CGamepad::pressedDuration(const std::size_t playerIndex, const uint8 code)
	{
		const auto [states, index] = stateOf(playerIndex, code);
		return states ? (*states)[index].pressedDuration : Duration{ 0.0 };
	}

	Optional<int32> CGamepad::getPOV(const std::size_t playerIndex)
	{
		ensureInitialized();
		// Empty can mean an unknown player, a slot without a pad, a pad without a POV, or a POV at
		// rest.
		return (playerIndex < MaxDevices) ? m_slots[playerIndex].povAngle : none;
	}

	const Gamepad_impl& CGamepad::getImpl(const std::size_t playerIndex)
	{
		ensureInitialized();
		return (playerIndex < MaxDevices) ? m_impls[playerIndex] : m_noSlot;
	}

	const String& CGamepad::getGUID(const std::size_t playerIndex)
	{
		ensureInitialized();
		return (playerIndex < MaxDevices) ? m_slots[playerIndex].guid : m_noGUID;
	}

	// Before the first query an arrival needs no action, as ensureInitialized opens whatever is
	// attached by then. Later ones rescan the whole list, and enumerateDevices passes over the
	// pads already open.
	void CGamepad::onDeviceArrival()
	{
		if (isInitialized())
		{
			std::lock_guard lock{ m_mutex };
			enumerateDevices();
		}
	}

	void CGamepad::onDeviceRemoval()
	{
		if (!isInitialized())
		{
			return;
		}
		std::lock_guard lock{ m_mutex };
		// Checks attachment only: pads that are gone are released, the others keep the values of
		// their last read.
		readDevices(false);
	}

	void CGamepad::publishMainThreadState()
	{
		if (!isInitialized())
		{
			return;
		}
		std::lock_guard lock{ m_mutex };
		readDevices(true);
	}

	void CGamepad::ensureInitialized()
	{
		if (isInitialized())
		{
			return;
		}
		detail::RunInputCallOnMainThread([this] {
			// While SDL's joystick subsystem is not running the flag stays false, so the next
			// query tries again.
			if (SDL_WasInit(SDL_INIT_JOYSTICK) == 0)
			{
				return;
			}
			std::lock_guard lock{ m_mutex };
			// Set while the mutex is held, so a thread that sees the flag and then takes the lock
			// finds the records already filled.
			m_initialized.store(true, std::memory_order_release);
			enumerateDevices();
		});
		if (isInitialized())
		{
			// Fills the slots at once, so that the query that caused the opening already answers
			// from the devices and not from empty slots.
			update();
		}
	}

	// Button entries come before POV codes, so 0x80 means up only while the slot has at most 128
	// entries. A known pad's directions can be reached twice, as codes 10 to 13 and as 0x80 to
	// 0x83; these are separate states, and clearing one leaves the other.
	std::pair<InputStateTable*, std::size_t> CGamepad::stateOf(const std::size_t playerIndex, const uint8 code)
	{
		ensureInitialized();
		if (playerIndex >= MaxDevices)
		{
			return { nullptr, 0 };
		}
		SlotState& s = m_slots[playerIndex];
		if (code < s.buttons.size())
		{
			return { &s.buttons, code };
		}
		if ((POVCode <= code) && (code < (POVCode + 4)))
		{
			return { &s.pov, code - POVCode };
		}
		return { nullptr, 0 };
	}

	void CGamepad::enumerateDevices()
	{
		const int32 count = SDL_NumJoysticks();
		for (int32 index = 0; index < count; ++index)
		{
			// SDL's device indices shift as pads come and go, while the instance ID stays with a
			// connected device, so the ID decides whether it is open already.
			const SDL_JoystickID instanceID = SDL_JoystickGetDeviceInstanceID(index);
			if (instanceID < 0)
			{
				continue;
			}
			const bool known = std::any_of(m_devices.begin(), m_devices.end(),
				[instanceID](const Device& d) { return d.joystick && (d.instanceID == instanceID); });
			if (known)
			{
				continue;
			}

			// The lowest free record is taken: when pad 1 of pads 0, 1 and 2 leaves, the next
			// arrival becomes player 1.
			const auto free = std::find_if(m_live.begin(), m_live.end(), [](const DeviceRecord& r) { return !r.used; });
			if (free == m_live.end())
			{
				// Every record is in use: the rest stay closed.
				return;
			}
			const std::size_t slot = static_cast<std::size_t>(free - m_live.begin());

			Device device;
			if (SDL_IsGameController(index))
			{
				device.controller = SDL_GameControllerOpen(index);
				// This joystick belongs to the controller and goes away with it, which is why
				// releaseDevice closes one or the other, not both.
				device.joystick = device.controller ? SDL_GameControllerGetJoystick(device.controller) : nullptr;
			}
			else
			{
				device.joystick = SDL_JoystickOpen(index);
			}
			// Nothing has been written to the record yet, so after a failed open it stays free for
			// the next device.
			if (!device.joystick)
			{
				if (device.controller)
				{
					SDL_GameControllerClose(device.controller);
				}
				continue;
			}
			device.instanceID = instanceID;

			DeviceRecord& r = *free;
			r.used = true;
			const char* name = SDL_JoystickName(device.joystick);
			r.name = TextCodec::DecodeUTF8(name ? name : "");
			r.vendorID = SDL_JoystickGetVendor(device.joystick);
			r.productID = SDL_JoystickGetProduct(device.joystick);
			r.guid = detail::GamepadGUIDText(r.vendorID, r.productID, r.name);

			// A known pad's counts follow from the mapping in readDevice, whatever the hardware
			// has.
			std::size_t axes = PadAxisCount;
			std::size_t buttons = PadButtons.size();
			std::size_t povs = 1;
			if (!device.controller)
			{
				// SDL reports a failed count as a negative number, which would turn into a huge
				// size in the cast.
				axes = static_cast<std::size_t>(std::max(SDL_JoystickNumAxes(device.joystick), 0));
				buttons = static_cast<std::size_t>(std::max(SDL_JoystickNumButtons(device.joystick), 0));
				povs = static_cast<std::size_t>(std::max(SDL_JoystickNumHats(device.joystick), 0));
			}
			r.axes = Array<float>(axes, 0.0f);
			r.buttons = Array<uint8>((buttons + (4 * povs)), uint8{ 0 });
			r.povs = Array<uint8>(povs, uint8{ 0 });
			// Must be stored before the read: readDevice takes the device from the slot and,
			// finding no joystick there, would release the record just filled.
			m_devices[slot] = device;
			readDevice(slot, true);
		}
	}

	void CGamepad::readDevices(const bool read)
	{
		for (std::size_t slot = 0; slot < MaxDevices; ++slot)
		{
			if (m_live[slot].used)
			{
				readDevice(slot, read);
			}
		}
	}

	bool CGamepad::readDevice(const std::size_t slot, const bool read)
	{
		const Device& device = m_devices[slot];
		// Checked on each call, so an unplugged pad is also noticed at the next publish, without a
		// removal event.
		if (!device.joystick || !SDL_JoystickGetAttached(device.joystick))
		{
			releaseDevice(slot);
			WriteEngineLog(LogSeverity::Info, U"🎮 Gamepad({}) disconnected", slot);
			return false;
		}
		if (!read)
		{
			return true;
		}

		DeviceRecord& r = m_live[slot];
		if (SDL_GameController* c = device.controller)
		{
			const auto axis = [c](const SDL_GameControllerAxis a) { return SDL_GameControllerGetAxis(c, a); };
			r.axes[0] = AxisValue(axis(SDL_CONTROLLER_AXIS_LEFTX));
			r.axes[1] = AxisValue(axis(SDL_CONTROLLER_AXIS_LEFTY));
			// One axis for both triggers, resting at 0 (the left trigger pulls it up).
			r.axes[2] = static_cast<float>(
				(axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT) - axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT)) / 32767.0);
			r.axes[3] = AxisValue(axis(SDL_CONTROLLER_AXIS_RIGHTX));
			r.axes[4] = AxisValue(axis(SDL_CONTROLLER_AXIS_RIGHTY));
			for (std::size_t b = 0; b < PadButtons.size(); ++b)
			{
				// The place in PadButtons is the button's code, so Start is code 7.
				r.buttons[b] = SDL_GameControllerGetButton(c, PadButtons[b]) ? Held : 0;
			}
			const auto bit = [c](const SDL_GameControllerButton b, const uint8 value) {
				return SDL_GameControllerGetButton(c, b) ? value : uint8{ 0 };
			};
			// Built to match SDL's hat bits, so that both kinds of device share StorePOV: up and
			// right give 1 | 2 = 3.
			const uint8 set =
				static_cast<uint8>(bit(SDL_CONTROLLER_BUTTON_DPAD_UP, 1) | bit(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 2) |
					bit(SDL_CONTROLLER_BUTTON_DPAD_DOWN, 4) | bit(SDL_CONTROLLER_BUTTON_DPAD_LEFT, 8));
			StorePOV(r.buttons, r.povs, PadButtons.size(), 0, set);
			return true;
		}

		SDL_Joystick* j = device.joystick;
		for (std::size_t a = 0; a < r.axes.size(); ++a)
		{
			r.axes[a] = AxisValue(SDL_JoystickGetAxis(j, static_cast<int>(a)));
		}
		// Undoes the sum made in enumerateDevices: 16 entries with one hat leave 12 buttons.
		const std::size_t buttonCount = r.buttons.size() - (4 * r.povs.size());
		for (std::size_t b = 0; b < buttonCount; ++b)
		{
			r.buttons[b] = SDL_JoystickGetButton(j, static_cast<int>(b)) ? Held : 0;
		}
		for (std::size_t p = 0; p < r.povs.size(); ++p)
		{
			// SDL's hat bits are the direction set already.
			StorePOV(r.buttons, r.povs, buttonCount, p,
				static_cast<uint8>(SDL_JoystickGetHat(j, static_cast<int>(p)) & 0x0F));
		}
		return true;
	}

	void CGamepad::releaseDevice(const std::size_t slot)
	{
		Device& device = m_devices[slot];
		if (device.controller)
		{
			SDL_GameControllerClose(device.controller);
		}
		else if (device.joystick)
		{
			SDL_JoystickClose(device.joystick);
		}
		// Dropping the pointers keeps a second release from closing the device again.
		device = Device{};
		// Frees the slot for enumerateDevices; update notices the unused record at its next copy
		// and empties the slot's state.
		m_live[slot] = DeviceRecord{};
	}

	namespace detail
	{
		String GamepadGUIDText(const uint32 vendorID, const uint32 productID, const String& name)
		{
			// 32 hex digits and the terminator.
			char text[33] = {};
			if ((vendorID != 0) && (productID != 0))
			{
				// Low byte first: vendor 0x1234 and product 0x5678 give
				// 03000000341200007856000000000000.
				std::snprintf(text, sizeof(text), "03000000%02x%02x0000%02x%02x000000000000", (vendorID & 0xFF),
					((vendorID >> 8) & 0xFF), (productID & 0xFF), ((productID >> 8) & 0xFF));
			}
			else
			{
				const std::string utf8 = TextCodec::EncodeUTF8(name);
				// Bytes beyond a short name stay zero: `Pad` puts 506164 after the prefix, then
				// zeros.
				unsigned int b[11] = {};
				for (std::size_t i = 0; (i < 11) && (i < utf8.size()); ++i)
				{
					// Without the cast, a byte from 0x80 up would be sign-extended where char is
					// signed and print as eight digits instead of two.
					b[i] = static_cast<unsigned char>(utf8[i]);
				}
				std::snprintf(text, sizeof(text), "05000000%02x%02x%02x%02x%02x%02x%02x%02x%02x%02x%02x00", b[0], b[1],
					b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10]);
			}
			return TextCodec::FromASCII(text);
		}

		// Degrees clockwise from up. Opposite bits do not cancel, the order of the tests decides:
		// up and down together (5) read as 0, right and down (6) as 135.
		Optional<int32> POVAngle(const uint8 directions) noexcept
		{
			const bool up = (directions & 1u);
			const bool right = (directions & 2u);
			const bool down = (directions & 4u);
			const bool left = (directions & 8u);
			if (up)
			{
				return right ? 45 : (left ? 315 : 0);
			}
			if (down)
			{
				return right ? 135 : (left ? 225 : 180);
			}
			// Left is asked before right here, so both together (10) give 270, while beside up or
			// down right wins: 11 gives 45.
			if (left)
			{
				return 270;
			}
			if (right)
			{
				return 90;
			}
			return none;
		}
	}
}
