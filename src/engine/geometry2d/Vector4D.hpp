#pragma once
#include "engine/core/Types.hpp"

namespace vlk
{
	/// Double-precision 4D vector.
	struct Vec4
	{
		double x = 0.0;
		double y = 0.0;
		double z = 0.0;
		double w = 0.0;

		constexpr Vec4() noexcept = default;

		constexpr Vec4(const double _x, const double _y, const double _z, const double _w) noexcept
			: x{ _x },
			  y{ _y },
			  z{ _z },
			  w{ _w }
		{}

		[[nodiscard]] friend constexpr bool operator==(const Vec4&, const Vec4&) noexcept = default;

		[[nodiscard]] constexpr Vec4 operator-() const noexcept { return { -x, -y, -z, -w }; }

		[[nodiscard]] constexpr Vec4 operator+(const Vec4 v) const noexcept
		{
			return { (x + v.x), (y + v.y), (z + v.z), (w + v.w) };
		}

		[[nodiscard]] constexpr Vec4 operator-(const Vec4 v) const noexcept
		{
			return { (x - v.x), (y - v.y), (z - v.z), (w - v.w) };
		}

		[[nodiscard]] constexpr Vec4 operator*(const double s) const noexcept
		{
			return { (x * s), (y * s), (z * s), (w * s) };
		}

		constexpr Vec4& operator+=(const Vec4 v) noexcept
		{
			x += v.x;
			y += v.y;
			z += v.z;
			w += v.w;
			return *this;
		}

		constexpr Vec4& operator-=(const Vec4 v) noexcept
		{
			x -= v.x;
			y -= v.y;
			z -= v.z;
			w -= v.w;
			return *this;
		}

		constexpr Vec4& operator*=(const double s) noexcept
		{
			x *= s;
			y *= s;
			z *= s;
			w *= s;
			return *this;
		}

		[[nodiscard]] constexpr double dot(const Vec4 v) const noexcept
		{
			return ((x * v.x) + (y * v.y) + (z * v.z) + (w * v.w));
		}

		[[nodiscard]] static constexpr Vec4 Zero() noexcept { return { 0.0, 0.0, 0.0, 0.0 }; }
	};

	[[nodiscard]] constexpr Vec4 operator*(const double s, const Vec4 v) noexcept
	{
		return (v * s);
	}

	/// Single-precision 4D vector; also the form in which a colour reaches the renderer (r, g, b, a).
	struct Float4
	{
		float x = 0.0f;
		float y = 0.0f;
		float z = 0.0f;
		float w = 0.0f;

		constexpr Float4() noexcept = default;

		constexpr Float4(const float _x, const float _y, const float _z, const float _w) noexcept
			: x{ _x },
			  y{ _y },
			  z{ _z },
			  w{ _w }
		{}

		/// Rounds each component to the nearest float.
		explicit constexpr Float4(const Vec4 v) noexcept
			: x{ static_cast<float>(v.x) },
			  y{ static_cast<float>(v.y) },
			  z{ static_cast<float>(v.z) },
			  w{ static_cast<float>(v.w) }
		{}

		[[nodiscard]] constexpr operator Vec4() const noexcept { return { x, y, z, w }; }

		[[nodiscard]] friend constexpr bool operator==(const Float4&, const Float4&) noexcept = default;
	};
}
