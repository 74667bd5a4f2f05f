/*
 * Gives each controller's record its button inputs and forwards its dead-zone and vibration calls
 * to the engine's XInput component. `XInput(index)` fetches the record from that component, and
 * the record passes its own `playerIndex` back with those calls. Without a component the setters
 * do nothing and the queries return fallbacks. The stick directions need no component: they are
 * computed from the record's own axis values, by way of an angle.
 */
#include "engine/input/XInput.hpp"
#include <cmath>
#include <numbers>
#include "engine/core/component/EngineComponents.hpp"
#include "engine/input/IVelkorXInput.hpp"

namespace vlk
{
	namespace
	{
		// Looked up anew at each call and possibly null, so the callers test it before use.
		[[nodiscard]] IVelkorXInput* Component() noexcept
		{
			return detail::EngineComponent<IVelkorXInput>();
		}

		/// The stick's angle in degrees, 0 up and clockwise; empty when it lies nearer the centre than the threshold.
		[[nodiscard]] Optional<double> StickAngle(const double x, const double y, const double threshold) noexcept
		{
			// A NaN threshold makes the comparison false, hence its own test. A length equal to
			// the threshold counts as outside the centre; with threshold 0 even a centred stick
			// passes and reads as angle 0.
			if (std::isnan(threshold) || (threshold > std::sqrt((x * x) + (y * y))))
			{
				return none;
			}
			// x comes first, the reverse of the usual `atan2(y, x)`, which puts 0 at up and turns
			// clockwise: (1, 0) gives 90, (-1, 0) gives -90.
			return std::atan2(x, y) * (180.0 / std::numbers::pi);
		}
	}

	XInput_impl::XInput_impl(const uint32 index)
		: playerIndex{ index }
	{
		const auto player = static_cast<uint8>(index);
		const auto button = [player](const uint8 code) { return Input{ InputDeviceType::XInput, code, player }; };
		buttonUp = button(0);
		buttonDown = button(1);
		buttonLeft = button(2);
		buttonRight = button(3);
		buttonStart = button(4);
		buttonMenu = button(4);
		buttonBack = button(5);
		buttonView = button(5);
		buttonLThumb = button(6);
		buttonRThumb = button(7);
		buttonLB = button(8);
		buttonRB = button(9);
		// Codes 10 and 11 are left out: the face buttons start at 12.
		buttonA = button(12);
		buttonB = button(13);
		buttonX = button(14);
		buttonY = button(15);
	}

	bool XInput_impl::isConnected() const
	{
		const IVelkorXInput* c = Component();
		return c && c->isConnected(playerIndex);
	}

	void XInput_impl::setLeftTriggerDeadZone(const DeadZone& deadZone) const
	{
		if (IVelkorXInput* c = Component())
		{
			c->setDeadZone(playerIndex, detail::XInputDeadZoneTarget::LeftTrigger, deadZone);
		}
	}

	void XInput_impl::setRightTriggerDeadZone(const DeadZone& deadZone) const
	{
		if (IVelkorXInput* c = Component())
		{
			c->setDeadZone(playerIndex, detail::XInputDeadZoneTarget::RightTrigger, deadZone);
		}
	}

	void XInput_impl::setLeftThumbDeadZone(const DeadZone& deadZone) const
	{
		if (IVelkorXInput* c = Component())
		{
			c->setDeadZone(playerIndex, detail::XInputDeadZoneTarget::LeftThumb, deadZone);
		}
	}

	void XInput_impl::setRightThumbDeadZone(const DeadZone& deadZone) const
	{
		if (IVelkorXInput* c = Component())
		{
			c->setDeadZone(playerIndex, detail::XInputDeadZoneTarget::RightThumb, deadZone);
		}
	}

	void XInput_impl::setVibration(const XInputVibration& vibration) const
	{
		if (IVelkorXInput* c = Component())
		{
			c->setVibration(playerIndex, vibration);
		}
	}

	const XInputVibration& XInput_impl::getVibration() const
	{
		// Static, because the method returns a reference that has to outlive the call.
		static const XInputVibration Off;
		const IVelkorXInput* c = Component();
		return c ? c->getVibration(playerIndex) : Off;
	}

	void XInput_impl::stopVibration() const
	{
		setVibration(XInputVibration{ 0.0, 0.0 });
	}

	void XInput_impl::pauseVibration() const
	{
		if (IVelkorXInput* c = Component())
		{
			c->pauseVibration(playerIndex);
		}
	}

	void XInput_impl::resumeVibration() const
	{
		if (IVelkorXInput* c = Component())
		{
			c->resumeVibration(playerIndex);
		}
	}

	Optional<int32> XInput_impl::leftThumbD4(const double threshold) const
	{
		return detail::StickDirection4(leftThumbX, leftThumbY, threshold);
	}

	Optional<int32> XInput_impl::leftThumbD8(const double threshold) const
	{
		return detail::StickDirection8(leftThumbX, leftThumbY, threshold);
	}

	Optional<int32> XInput_impl::rightThumbD4(const double threshold) const
	{
		return detail::StickDirection4(rightThumbX, rightThumbY, threshold);
	}

	Optional<int32> XInput_impl::rightThumbD8(const double threshold) const
	{
		return detail::StickDirection8(rightThumbX, rightThumbY, threshold);
	}

	const XInput_impl& XInput_helper::operator()(const std::size_t index) const
	{
		// Index 4 lies outside the controllers' 0-3. The record is static, since callers get a
		// reference, and its axes stay at 0.
		static const XInput_impl NoEngine{ 4 };
		const IVelkorXInput* c = Component();
		return c ? c->getImpl(index) : NoEngine;
	}

	namespace detail
	{
		Optional<int32> StickDirection4(const double x, const double y, const double threshold) noexcept
		{
			const Optional<double> angle = StickAngle(x, y, threshold);
			if (!angle)
			{
				return none;
			}
			const double a = *angle;
			// Each sector excludes its lower limit and includes its upper one, so exactly 45 is up
			// and exactly -45 is left.
			if ((-45.0 < a) && (a <= 45.0))
			{
				return 0;
			}
			if ((45.0 < a) && (a <= 135.0))
			{
				return 1;
			}
			if ((-135.0 < a) && (a <= -45.0))
			{
				return 3;
			}
			// Down lies across the seam at 180: what remains is above 135 or at most -135.
			return 2;
		}

		Optional<int32> StickDirection8(const double x, const double y, const double threshold) noexcept
		{
			const Optional<double> angle = StickAngle(x, y, threshold);
			if (!angle)
			{
				return none;
			}
			const double a = *angle;
			// Sectors of 45° centred on the axes and diagonals, clockwise from up.
			static constexpr double Limits[8] = { -157.5, -112.5, -67.5, -22.5, 22.5, 67.5, 112.5, 157.5 };
			// Paired with `Limits` by index, the first limit not below the angle deciding: 30 is
			// first covered by 67.5 at index 5, which gives 1, up-right.
			static constexpr int32 Directions[8] = { 4, 5, 6, 7, 0, 1, 2, 3 };
			for (std::size_t i = 0; i < 8; ++i)
			{
				if (a <= Limits[i])
				{
					return Directions[i];
				}
			}
			// Above 157.5 is the other half of the down sector that `Limits[0]` closes.
			return 4;
		}
	}
}
