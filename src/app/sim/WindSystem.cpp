// The scene's wind, updated once a frame by the main scene before the drone reads it: three units summed (long,
// middle and short, on strength waves of 80, 36 and 9 s, the long one decaying slowest at damping 0.995), upward
// wind weakened below altitude 80, and a gust now and then. The random draws go in a fixed order (x, y, z of each
// Auto unit, unit after unit), so a run from one seed repeats.
#include "app/sim/WindSystem.hpp"
#include <cmath>
#include "engine/core/Periodic.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/engine/Scene.hpp"
#include "engine/geometry2d/Vector3D.hpp"

namespace Tarnwick
{
	namespace
	{
		constexpr double MaxUnitLength = 20.0;

		void SetValueAndDefault(EditableParameter& parameter, const double value)
		{
			parameter.SetValue(value);
			parameter.defaultValue = parameter.value;
		}

		[[nodiscard]] double Draw()
		{
			return vlk::Random(-1.0, 1.0);
		}
	}

	WindUnit::WindUnit(const double amountH, const double amountV, const double phase)
	{
		SetValueAndDefault(amountHorizontal, amountH);
		SetValueAndDefault(amountVertical, amountV);
		SetValueAndDefault(phaseTime, phase);
		// Drawn in this order: x, y, z.
		const double r1 = Draw();
		const double r2 = Draw();
		const double r3 = Draw();
		vector = vlk::Vec4{ r1 * amountHorizontal.value * 8.0, r2 * amountHorizontal.value * 8.0,
			r3 * amountVertical.value * 8.0, 0.0 };
	}

	// An Auto unit is a damped random walk of its acceleration: each update adds a random step scaled by the amounts,
	// the strength wave and the frame time, decays the acceleration to a fifth per second and adds it to the vector,
	// whose length is capped at 20 and which decays by the damping per second. The triangle wave over `phaseTime`
	// makes calm and lively stretches alternate; a gust holds it at full strength. A Fix unit is a constant vector.
	void WindUnit::Update(const double dt)
	{
		if (mode == Mode::Fix)
		{
			vector = vlk::Vec4{ level.value * std::sin(direction.value), -level.value * std::cos(direction.value), 0.0,
				0.0 };
			return;
		}
		if (mode != Mode::Auto)
		{
			return;
		}
		const double p = gust ? 1.0 : vlk::Periodic::Triangle0_1(phaseTime.value, vlk::Scene::Time());
		const double k = std::pow(0.2, dt);
		const double s = 0.6 * dt;
		const double r1 = Draw();
		const double r2 = Draw();
		const double r3 = Draw();
		acceleration.x += r1 * amountHorizontal.value * p * s;
		acceleration.y += r2 * amountHorizontal.value * p * s;
		acceleration.z += r3 * amountVertical.value * p * s;
		acceleration *= k;
		vector += acceleration;

		vlk::Vec3 v{ vector.x, vector.y, vector.z };
		double length = v.length();
		if (length != 0.0 && length > MaxUnitLength)
		{
			v *= (MaxUnitLength / length);
			length = MaxUnitLength;
		}
		if (length != 0.0)
		{
			v *= std::pow(damping, dt);
		}
		vector.x = v.x;
		vector.y = v.y;
		vector.z = v.z;
	}

	WindSystem::WindSystem()
	{
		units.reserve(5);
		units.emplace_back(0.1, 0.4, 80.0);
		units.emplace_back(0.5, 3.8, 36.0);
		units.emplace_back(1.0, 1.2, 9.0);
		units[0].damping = 0.995;
	}

	void WindSystem::Update(const double& dt)
	{
		for (WindUnit& unit : units)
		{
			unit.Update(dt);
		}

		// A gust starts once time since the last one (10 a second), the drone's travel (0.1 a unit) and its change of
		// altitude (3 a unit) add up past 1000, so a drone at rest meets one every 100 s and a busy one sooner. It
		// counts down 100 a second, and the next count starts from where the drone is when it ends.
		if (!gustActive)
		{
			gustAccumulator = 10.0 * (vlk::Scene::Time() - referenceTime) +
				0.1 * (dronePosition - referencePosition).length() + 3.0 * std::abs(droneAltitude - referenceAltitude);
			if (gustAccumulator > 1000.0)
			{
				gustActive = true;
				for (WindUnit& unit : units)
				{
					unit.gust = true;
				}
			}
		}
		else if (gustAccumulator > 0.0)
		{
			gustAccumulator -= 100.0 * dt;
		}
		else
		{
			gustActive = false;
			for (WindUnit& unit : units)
			{
				unit.gust = false;
			}
			gustAccumulator = 0.0;
			referencePosition = dronePosition;
			referenceAltitude = droneAltitude;
			referenceTime = vlk::Scene::Time();
		}

		vlk::Vec4 sum{ 0.0, 0.0, 0.0, 0.0 };
		for (const WindUnit& unit : units)
		{
			if (!unit.enabled)
			{
				continue;
			}
			sum.x += unit.vector.x;
			sum.y += unit.vector.y;
			double z = unit.vector.z;
			// Upward wind is weaker near the ground, by up to 40 % at altitude 0.
			if (droneAltitude < 80.0 && z > 0.0)
			{
				z *= 1.0 - (80.0 - droneAltitude) / 80.0 * 0.4;
			}
			sum.z += z;
		}
		wind = vlk::Vec4{ sum.x, sum.y, sum.z, 0.0 };
	}
}
