#pragma once
#include <type_traits>
#include "engine/core/Types.hpp"

namespace vlk
{
	/// One stereo frame of 32-bit float samples, nominal range -1.0 to 1.0. Standard layout with nothing between
	/// the channels, so an array of frames is also a buffer of interleaved stereo floats.
	struct WaveSample
	{
		float left;
		float right;

		WaveSample() = default;

		/// Both channels take the value.
		explicit constexpr WaveSample(const float mono) noexcept
			: left{ mono },
			  right{ mono }
		{}

		constexpr WaveSample(const float l, const float r) noexcept
			: left{ l },
			  right{ r }
		{}

		/// Both channels take the value.
		constexpr WaveSample& operator=(const float mono) noexcept { return set(mono); }

		constexpr WaveSample& set(const float mono) noexcept
		{
			left = right = mono;
			return *this;
		}

		constexpr WaveSample& set(const float l, const float r) noexcept
		{
			left = l;
			right = r;
			return *this;
		}

		constexpr WaveSample& set(const WaveSample& other) noexcept { return (*this = other); }

		constexpr void clear() noexcept { left = right = 0.0f; }

		[[nodiscard]] constexpr WaveSample operator*(const float s) const noexcept { return { left * s, right * s }; }

		[[nodiscard]] friend constexpr WaveSample operator*(const float s, const WaveSample& sample) noexcept
		{
			return { s * sample.left, s * sample.right };
		}

		/// The factor is taken in single precision.
		constexpr WaveSample& operator*=(const double s) noexcept
		{
			const float f = static_cast<float>(s);
			left *= f;
			right *= f;
			return *this;
		}

		/// Exchanges left and right.
		constexpr void swapChannel() noexcept
		{
			const float l = left;
			left = right;
			right = l;
		}

		/// Single precision; t is not clamped.
		[[nodiscard]] constexpr WaveSample lerp(const WaveSample& other, const float t) const noexcept
		{
			return { left + (other.left - left) * t, right + (other.right - right) * t };
		}

		[[nodiscard]] friend constexpr bool operator==(const WaveSample&, const WaveSample&) noexcept = default;

		/// value / 32768 in both channels.
		[[nodiscard]] static constexpr WaveSample FromInt16(const int16 value) noexcept
		{
			return WaveSample{ value * (1.0f / 32768.0f) };
		}

		[[nodiscard]] static constexpr WaveSample FromInt16(const int16 l, const int16 r) noexcept
		{
			return { l * (1.0f / 32768.0f), r * (1.0f / 32768.0f) };
		}

		[[nodiscard]] static constexpr WaveSample Zero() noexcept { return { 0.0f, 0.0f }; }

		[[nodiscard]] static constexpr WaveSample Min() noexcept { return { -1.0f, -1.0f }; }

		[[nodiscard]] static constexpr WaveSample Max() noexcept { return { 1.0f, 1.0f }; }
	};

	static_assert(sizeof(WaveSample) == 8);
	static_assert(std::is_standard_layout_v<WaveSample> && std::is_trivially_copyable_v<WaveSample>);

	/// One stereo frame of 16-bit signed samples.
	struct WaveSampleS16
	{
		int16 left;
		int16 right;

		[[nodiscard]] friend constexpr bool operator==(const WaveSampleS16&, const WaveSampleS16&) noexcept = default;
	};

	static_assert(sizeof(WaveSampleS16) == 4);
}
