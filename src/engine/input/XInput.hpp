#pragma once
#include <cstddef>
#include "engine/core/Optional.hpp"
#include "engine/core/Types.hpp"
#include "engine/input/DeadZone.hpp"
#include "engine/input/Input.hpp"

namespace vlk
{
	/// The two vibration motors, 0 to 1: left the low-frequency, right the high-frequency one.
	struct XInputVibration
	{
		double leftMotor = 0.0;

		double rightMotor = 0.0;
	};

	/// One XInput controller as the application sees it (index 0-3); XInput(index) returns it.
	struct XInput_impl
	{
		uint32 playerIndex = 0;

		Input buttonUp;
		Input buttonDown;
		Input buttonLeft;
		Input buttonRight;
		Input buttonStart;
		/// The same button as buttonStart.
		Input buttonMenu;
		Input buttonBack;
		/// The same button as buttonBack.
		Input buttonView;
		Input buttonLThumb;
		Input buttonRThumb;
		Input buttonLB;
		Input buttonRB;
		Input buttonA;
		Input buttonB;
		Input buttonX;
		Input buttonY;

		/// 0 to 1 after the dead zone.
		double leftTrigger = 0.0;
		double rightTrigger = 0.0;

		/// -1 to 1 after the dead zone; y is positive up.
		double leftThumbX = 0.0;
		double leftThumbY = 0.0;
		double rightThumbX = 0.0;
		double rightThumbY = 0.0;

		XInput_impl() = default;

		explicit XInput_impl(uint32 index);

		[[nodiscard]] bool isConnected() const;

		void setLeftTriggerDeadZone(const DeadZone& deadZone = DeadZone{}) const;
		void setRightTriggerDeadZone(const DeadZone& deadZone = DeadZone{}) const;
		void setLeftThumbDeadZone(const DeadZone& deadZone = DeadZone{}) const;
		void setRightThumbDeadZone(const DeadZone& deadZone = DeadZone{}) const;

		void setVibration(const XInputVibration& vibration) const;

		[[nodiscard]] const XInputVibration& getVibration() const;

		/// Both motors off.
		void stopVibration() const;

		void pauseVibration() const;

		void resumeVibration() const;

		/// 0 up, 1 right, 2 down, 3 left; empty when the stick is nearer the centre than the threshold.
		[[nodiscard]] Optional<int32> leftThumbD4(double threshold = 0.2) const;

		/// 0 up, then clockwise in 45° steps to 7 up-left; empty near the centre.
		[[nodiscard]] Optional<int32> leftThumbD8(double threshold = 0.2) const;

		[[nodiscard]] Optional<int32> rightThumbD4(double threshold = 0.2) const;

		[[nodiscard]] Optional<int32> rightThumbD8(double threshold = 0.2) const;
	};

	/// The type of the global `XInput`, an empty tag whose call gives a controller's record.
	struct XInput_helper
	{
		/// Controller `index` (0-3); a larger index gives a controller that is never connected.
		[[nodiscard]] const XInput_impl& operator()(std::size_t index) const;
	};

	/// XInput(index): the record of controller `index`, refreshed by every frame's update.
	inline constexpr XInput_helper XInput{};

	namespace detail
	{
		/// Which dead zone setDeadZone sets.
		enum class XInputDeadZoneTarget : uint8
		{
			LeftTrigger,
			RightTrigger,
			LeftThumb,
			RightThumb,
		};

		/// The four-way direction of a stick (x right, y up); empty below the threshold or for a NaN threshold.
		[[nodiscard]] Optional<int32> StickDirection4(double x, double y, double threshold) noexcept;

		/// The eight-way direction of a stick; empty below the threshold or for a NaN threshold.
		[[nodiscard]] Optional<int32> StickDirection8(double x, double y, double threshold) noexcept;
	}
}
