#pragma once
#include "app/core/EditableParameter.hpp"
#include "engine/core/Array.hpp"
#include "engine/geometry2d/Vector2D.hpp"
#include "engine/geometry2d/Vector4D.hpp"

namespace Tarnwick
{
	/// One part of the wind: a damped random walk whose strength follows a triangle wave (Auto), or a constant
	/// vector from a direction and a level (Fix).
	struct WindUnit
	{
		enum class Mode : vlk::int32
		{
			Auto = 0,
			Fix = 1,
		};

		/// This unit's wind; w stays 0.
		vlk::Vec4 vector;
		/// Change of `vector` per update in Auto mode.
		vlk::Vec4 acceleration;
		/// Per-second decay of `vector` in Auto mode.
		double damping = 0.8;
		/// Full strength while the system's gust runs.
		bool gust = false;
		EditableParameter amountHorizontal{ 0.0, 4.0, 3.0, 3.0 };
		EditableParameter amountVertical{ 0.0, 4.0, 3.0, 3.0 };
		/// Seconds per period of the strength wave.
		EditableParameter phaseTime{ 1.0, 60.0, 10.0, 10.0 };
		bool enabled = true;
		Mode mode = Mode::Auto;
		/// Radians, Fix mode: 0 blows towards -y, pi/2 towards +x.
		EditableParameter direction{ 0.0, 6.283185307179586, 0.5, 0.5 };
		/// Fix mode strength.
		EditableParameter level{ 0.0, 20.0, 1.0, 1.0 };

		/// Sets the three amounts as value and default (clamped), then draws the start vector.
		WindUnit(double amountH, double amountV, double phase);

		void Update(double dt);
	};

	/// The scene's wind: three units summed, upward wind weakened near the ground, and a gust now and then.
	struct WindSystem
	{
		/// "Wind Long", "Wind Middle", "Wind Short".
		vlk::Array<WindUnit> units;
		/// Summed wind of the enabled units; w is 0.
		vlk::Vec4 wind;
		bool gustActive = false;
		/// Rises with time and the drone's travel since the last gust; counts down during one.
		double gustAccumulator = 0.0;
		vlk::Vec2 referencePosition;
		double referenceAltitude = 0.0;
		/// Written by the drone every frame.
		vlk::Vec2 dronePosition;
		double droneAltitude = 0.0;
		/// Scene time when the last gust ended.
		double referenceTime = 0.0;

		WindSystem();

		void Update(const double& dt);
	};
}
