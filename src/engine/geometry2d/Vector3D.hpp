#pragma once
#include <cmath>
#include "engine/core/Types.hpp"
#include "engine/geometry2d/Vector2D.hpp"

namespace vlk
{
	/// Double-precision 3D vector.
	struct Vec3
	{
		double x = 0.0;
		double y = 0.0;
		double z = 0.0;

		constexpr Vec3() noexcept = default;

		constexpr Vec3(const double _x, const double _y, const double _z) noexcept
			: x{ _x },
			  y{ _y },
			  z{ _z }
		{}

		constexpr Vec3(const Vec2 xy, const double _z) noexcept
			: x{ xy.x },
			  y{ xy.y },
			  z{ _z }
		{}

		[[nodiscard]] friend constexpr bool operator==(const Vec3&, const Vec3&) noexcept = default;

		[[nodiscard]] constexpr Vec3 operator-() const noexcept { return { -x, -y, -z }; }

		[[nodiscard]] constexpr Vec3 operator+(const Vec3 v) const noexcept
		{
			return { (x + v.x), (y + v.y), (z + v.z) };
		}

		[[nodiscard]] constexpr Vec3 operator-(const Vec3 v) const noexcept
		{
			return { (x - v.x), (y - v.y), (z - v.z) };
		}

		[[nodiscard]] constexpr Vec3 operator*(const Vec3 v) const noexcept
		{
			return { (x * v.x), (y * v.y), (z * v.z) };
		}

		[[nodiscard]] constexpr Vec3 operator*(const double s) const noexcept { return { (x * s), (y * s), (z * s) }; }

		constexpr Vec3& operator+=(const Vec3 v) noexcept
		{
			x += v.x;
			y += v.y;
			z += v.z;
			return *this;
		}

		constexpr Vec3& operator-=(const Vec3 v) noexcept
		{
			x -= v.x;
			y -= v.y;
			z -= v.z;
			return *this;
		}

		constexpr Vec3& operator*=(const Vec3 v) noexcept
		{
			x *= v.x;
			y *= v.y;
			z *= v.z;
			return *this;
		}

		constexpr Vec3& operator*=(const double s) noexcept
		{
			x *= s;
			y *= s;
			z *= s;
			return *this;
		}

		/// Multiplies every component by the reciprocal.
		constexpr Vec3& operator/=(const double s) noexcept { return (*this *= (1.0 / s)); }

		[[nodiscard]] constexpr double lengthSq() const noexcept { return ((x * x) + (y * y) + (z * z)); }

		[[nodiscard]] double length() const noexcept { return std::sqrt(lengthSq()); }

		[[nodiscard]] constexpr double dot(const Vec3 v) const noexcept { return ((x * v.x) + (y * v.y) + (z * v.z)); }

		[[nodiscard]] constexpr Vec2 xy() const noexcept { return { x, y }; }

		/// A copy shortened to maxLength when it is longer, else unchanged.
		[[nodiscard]] Vec3 limitLength(const double maxLength) const noexcept
		{
			const double len = length();

			if (len > maxLength)
			{
				return (*this * (maxLength / len));
			}

			return *this;
		}

		/// Scales in place to the given length; a zero vector is left unchanged.
		Vec3& setLength(const double newLength) noexcept
		{
			const double len = length();

			if (len != 0.0)
			{
				*this *= (newLength / len);
			}

			return *this;
		}

		[[nodiscard]] static constexpr Vec3 Zero() noexcept { return { 0.0, 0.0, 0.0 }; }
	};

	[[nodiscard]] constexpr Vec3 operator*(const double s, const Vec3 v) noexcept
	{
		return (v * s);
	}

	/// Single-precision 3D vector.
	struct Float3
	{
		float x = 0.0f;
		float y = 0.0f;
		float z = 0.0f;

		constexpr Float3() noexcept = default;

		constexpr Float3(const float _x, const float _y, const float _z) noexcept
			: x{ _x },
			  y{ _y },
			  z{ _z }
		{}

		/// Rounds each component to the nearest float.
		explicit constexpr Float3(const Vec3 v) noexcept
			: x{ static_cast<float>(v.x) },
			  y{ static_cast<float>(v.y) },
			  z{ static_cast<float>(v.z) }
		{}

		[[nodiscard]] constexpr operator Vec3() const noexcept { return { x, y, z }; }

		[[nodiscard]] friend constexpr bool operator==(const Float3&, const Float3&) noexcept = default;

		[[nodiscard]] constexpr Float3 operator*(const float s) const noexcept { return { (x * s), (y * s), (z * s) }; }

		[[nodiscard]] constexpr float lengthSq() const noexcept { return ((x * x) + (y * y) + (z * z)); }

		[[nodiscard]] float length() const noexcept { return std::sqrt(lengthSq()); }

		/// A copy shortened to maxLength when it is longer, else unchanged.
		[[nodiscard]] Float3 limitLength(const float maxLength) const noexcept
		{
			const float len = length();

			if (len > maxLength)
			{
				return (*this * (maxLength / len));
			}

			return *this;
		}
	};
}
