// velkor: internal
#pragma once
#include <cstddef>
#include "engine/core/Duration.hpp"
#include "engine/core/component/IVelkorComponent.hpp"
#include "engine/core/Types.hpp"
#include "engine/input/XInput.hpp"

namespace vlk
{
	/// XInput controller component (engine slot 31): four controllers, 16 button states each, triggers and sticks
	/// with dead zones, and vibration. An index of 4 or more, or a code of 16 or more, reads as not connected,
	/// released and zero, and setters ignore it.
	class IVelkorXInput : public IVelkorComponent
	{
	public:
		static constexpr std::size_t EngineSlot = ComponentSlot::XInput;

		virtual void init() = 0;

		/// `deviceChanged`: a device arrived or left since the last frame, so every controller is read.
		virtual void update(bool deviceChanged) = 0;

		[[nodiscard]] virtual bool isConnected(std::size_t index) const = 0;

		virtual void setDeadZone(std::size_t index, detail::XInputDeadZoneTarget target, const DeadZone& deadZone) = 0;

		virtual void setVibration(std::size_t index, const XInputVibration& vibration) = 0;

		[[nodiscard]] virtual const XInputVibration& getVibration(std::size_t index) const = 0;

		virtual void pauseVibration(std::size_t index) = 0;

		virtual void resumeVibration(std::size_t index) = 0;

		[[nodiscard]] virtual bool down(std::size_t index, uint8 code) const = 0;

		[[nodiscard]] virtual bool pressed(std::size_t index, uint8 code) const = 0;

		[[nodiscard]] virtual bool up(std::size_t index, uint8 code) const = 0;

		virtual void clearInput(std::size_t index, uint8 code) = 0;

		[[nodiscard]] virtual bool cleared(std::size_t index, uint8 code) const = 0;

		[[nodiscard]] virtual Duration pressedDuration(std::size_t index, uint8 code) const = 0;

		[[nodiscard]] virtual const XInput_impl& getImpl(std::size_t index) const = 0;

		// Main thread (the event translator and the per-pass step).

		/// A game controller arrived (SDL device index).
		virtual void onControllerAdded(int32 deviceIndex) = 0;

		/// A game controller left (SDL instance ID).
		virtual void onControllerRemoved(int32 instanceID) = 0;

		/// After each event pass: reads every open controller and sends pending vibration.
		virtual void publishMainThreadState() = 0;
	};
}
