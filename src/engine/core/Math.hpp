#pragma once
#include <bit>
#include "engine/core/Easing.hpp"
#include "engine/core/Optional.hpp"
#include "engine/core/Types.hpp"

namespace vlk
{
	struct Vec2;
	struct Vec3;
	struct Vec4;

	namespace Scene
	{
		// The frame clock's step, the default time step of the motion helpers.
		[[nodiscard]] double DeltaTime();
	}

	namespace Math
	{
		/// The C library power function.
		[[nodiscard]] double Pow(double base, double exponent) noexcept;

		/// The greatest common divisor by Stein's binary algorithm; gcd(0, b) is b, so gcd(0, 0) is 0.
		[[nodiscard]] constexpr uint64 UnsignedGCD(uint64 a, uint64 b) noexcept
		{
			if (a == 0)
			{
				return b;
			}
			if (b == 0)
			{
				return a;
			}
			const int za = std::countr_zero(a);
			const int zb = std::countr_zero(b);
			const int shift = (za < zb) ? za : zb;
			a >>= za;
			b >>= zb;
			while (b != 0)
			{
				if (a > b)
				{
					const uint64 t = a;
					a = b;
					b = t;
				}
				b -= a;
				if (b != 0)
				{
					b >>= std::countr_zero(b);
				}
			}
			return a << shift;
		}

		/// Exponential approach of a towards b: a + (b - a) * (1 - e^(-lambda * deltaTime)).
		[[nodiscard]] double Damp(double a, double b, double lambda, double deltaTime = Scene::DeltaTime()) noexcept;
		/// Per component, with one factor for all of them.
		[[nodiscard]] Vec2 Damp(
			const Vec2& a, const Vec2& b, double lambda, double deltaTime = Scene::DeltaTime()) noexcept;
		[[nodiscard]] Vec3 Damp(
			const Vec3& a, const Vec3& b, double lambda, double deltaTime = Scene::DeltaTime()) noexcept;
		[[nodiscard]] Vec4 Damp(
			const Vec4& a, const Vec4& b, double lambda, double deltaTime = Scene::DeltaTime()) noexcept;

		/// Critically damped smoothing of current towards target (velocity is read and updated). The result never
		/// passes the target: a step that would cross it gives the target with velocity 0. maxSpeed limits the
		/// change considered in one step to maxSpeed * smoothTime (a negative maxSpeed counts as 0). A smoothTime
		/// that is not positive gives the target at once.
		[[nodiscard]] double SmoothDamp(double current, double target, double& velocity, double smoothTime,
			const Optional<double>& maxSpeed = none, double deltaTime = Scene::DeltaTime()) noexcept;

		/// The vector forms work per component, except that maxSpeed limits the length of the whole change
		/// (direction kept), and a step whose result lies past the target ((target - current) . (result - target) > 0)
		/// gives the target with zero velocity.
		[[nodiscard]] Vec2 SmoothDamp(const Vec2& current, const Vec2& target, Vec2& velocity, double smoothTime,
			const Optional<double>& maxSpeed = none, double deltaTime = Scene::DeltaTime()) noexcept;
		[[nodiscard]] Vec3 SmoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity, double smoothTime,
			const Optional<double>& maxSpeed = none, double deltaTime = Scene::DeltaTime()) noexcept;
		[[nodiscard]] Vec4 SmoothDamp(const Vec4& current, const Vec4& target, Vec4& velocity, double smoothTime,
			const Optional<double>& maxSpeed = none, double deltaTime = Scene::DeltaTime()) noexcept;
	}
}
