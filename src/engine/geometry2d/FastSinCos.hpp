#pragma once
#include <cmath>
#include <utility>

namespace vlk::detail
{
	/// Sine and cosine of y in [-3pi/2, 3pi/2] by folding into [-pi/2, pi/2] and two odd/even polynomials.
	[[nodiscard]] inline std::pair<float, float> FastSinCosReduced(float y) noexcept
	{
		float sign = 1.0f;

		if (y > 1.5707964f)
		{
			y = (3.1415927f - y);
			sign = -1.0f;
		}
		else if (y < -1.5707964f)
		{
			y = (-3.1415927f - y);
			sign = -1.0f;
		}

		const float z = (y * y);
		const float s = y *
			(1.0f +
				z *
					(-0.16666667f +
						z * (0.008333331f + z * (-0.00019840874f + z * (2.7525562e-6f - z * 2.3889859e-8f)))));
		const float c = sign *
			(1.0f + z * (-0.5f + z * (0.041666638f + z * (-0.0013888378f + z * (2.4760495e-5f - z * 2.6051615e-7f)))));
		return { s, c };
	}

	/// (sin, cos) of a float angle, reduced in single precision.
	/// Every shape that places points around a centre uses this one approximation, so that the same shape gives the same points.
	[[nodiscard]] inline std::pair<float, float> FastSinCos(const float angle) noexcept
	{
		const float q = (angle * 0.15915494f);
		// Nearest integer, halves away from zero; trunc keeps huge angles defined where an int cast would not be.
		const float n = ((q >= 0.0f) ? std::trunc(q + 0.5f) : std::trunc(q - 0.5f));
		return FastSinCosReduced(angle - (n * 6.2831855f));
	}

	/// (sin, cos) of a double angle: reduced in double precision, then the remainder rounded to float.
	[[nodiscard]] inline std::pair<float, float> FastSinCos(const double angle) noexcept
	{
		const double q = (angle * 0.15915494309189535);
		const double n = ((q >= 0.0) ? std::trunc(q + 0.5) : std::trunc(q - 0.5));
		return FastSinCosReduced(static_cast<float>(angle - (n * 6.283185307179586)));
	}
}
