/*
 * Converts between positions and a radius with an angle, about the origin or about a stored
 * centre. PolarForm goes one way and Position or FastPosition the other; both types share these
 * helpers, and OffsetCircular subtracts its centre before and adds it after.
 */
#include "engine/geometry2d/Circular.hpp"
#include <cmath>
#include <cstddef>
#include <type_traits>
#include "engine/geometry2d/FastSinCos.hpp"
#include "engine/text/Hash.hpp"

namespace vlk
{
	namespace
	{
		constexpr double Pi = 3.141592653589793;

		constexpr double TwoPi = 6.283185307179586;

		/// theta by atan2(x, -y), moved from -pi to pi, so that it lies in (-pi, pi].
		[[nodiscard]] Circular PolarForm(const Vec2 v) noexcept
		{
			double theta = std::atan2(v.x, -v.y);

			// atan2 gives -pi when x is -0.0 and v points straight down; adding a full turn makes
			// that the same pi as for x 0.0.
			if (theta <= -Pi)
			{
				theta += TwoPi;
			}

			return { std::sqrt((v.x * v.x) + (v.y * v.y)), theta };
		}

		[[nodiscard]] Vec2 Position(const double r, const double theta) noexcept
		{
			// Screen y grows downwards, hence the minus: r 2 at theta 0 gives (0, -2), above the
			// origin.
			return { (r * std::sin(theta)), (-r * std::cos(theta)) };
		}

		[[nodiscard]] Vec2 FastPosition(const double r, const double theta) noexcept
		{
			const auto [s, c] = detail::FastSinCos(theta);
			return { (r * static_cast<double>(s)), (-r * static_cast<double>(c)) };
		}
	}

	Circular::Circular(const Vec2 v) noexcept
		: Circular{ PolarForm(v) }
	{}

	Vec2 Circular::operator-() const noexcept
	{
		double opposite = (theta - Pi);

		// Theta 0 becomes -pi and is moved to pi, while pi/2 becomes -pi/2 and stays. One added
		// turn is enough for any theta in (-pi, pi].
		if (opposite <= -Pi)
		{
			opposite += TwoPi;
		}

		return Position(r, opposite);
	}

	Vec2 Circular::toVec2() const noexcept
	{
		return Position(r, theta);
	}

	Vec2 Circular::fastToVec2() const noexcept
	{
		return FastPosition(r, theta);
	}

	uint64 Circular::hash() const noexcept
	{
		return Hash::FNV1a(this, sizeof(*this));
	}

	OffsetCircular::OffsetCircular(const Vec2 _center, const Vec2 target) noexcept
		: center{ _center }
	{
		// The centre must already be set, because setTarget measures from it.
		setTarget(target);
	}

	OffsetCircular& OffsetCircular::setTarget(const double x, const double y) noexcept
	{
		return setTarget(Vec2{ x, y });
	}

	OffsetCircular& OffsetCircular::setTarget(const Vec2 target) noexcept
	{
		// With centre (10, 10) and target (13, 6) the difference is (3, -4), so r is 5 and theta
		// about 0.6435. A target on the centre gives r 0 and theta pi.
		const Circular polar{ target - center };
		r = polar.r;
		theta = polar.theta;
		return *this;
	}

	Vec2 OffsetCircular::toVec2() const noexcept
	{
		return (center + Position(r, theta));
	}

	Vec2 OffsetCircular::fastToVec2() const noexcept
	{
		return (center + FastPosition(r, theta));
	}

	uint64 OffsetCircular::hash() const noexcept
	{
		return Hash::FNV1a(this, sizeof(*this));
	}

	// Plain data of this layout: script values and hashes read the bytes as they stand.
	static_assert(sizeof(Circular) == 16);
	// Four doubles and no padding, so hash() reads nothing but field values.
	static_assert(sizeof(OffsetCircular) == 32);
	static_assert(std::is_trivially_copyable_v<Circular> && std::is_trivially_copyable_v<OffsetCircular>);
	static_assert((offsetof(OffsetCircular, r) == 16) && (offsetof(OffsetCircular, theta) == 24));
}
