// velkor: internal
#pragma once
#include <cmath>
#include "engine/geometry2d/Vector3D.hpp"

// Single-precision vector arithmetic of the mesh and bounds code, kept apart from the value type itself.
namespace vlk::detail
{
	[[nodiscard]] constexpr Float3 Add(const Float3& a, const Float3& b) noexcept
	{
		return { (a.x + b.x), (a.y + b.y), (a.z + b.z) };
	}

	[[nodiscard]] constexpr Float3 Sub(const Float3& a, const Float3& b) noexcept
	{
		return { (a.x - b.x), (a.y - b.y), (a.z - b.z) };
	}

	[[nodiscard]] constexpr Float3 Scale(const Float3& a, const float s) noexcept
	{
		return { (a.x * s), (a.y * s), (a.z * s) };
	}

	[[nodiscard]] constexpr float Dot(const Float3& a, const Float3& b) noexcept
	{
		return ((a.x * b.x) + (a.y * b.y) + (a.z * b.z));
	}

	// Order matters: (1, 0, 0) with (0, 1, 0) gives (0, 0, 1), and swapping the arguments flips
	// the sign.
	[[nodiscard]] constexpr Float3 Cross(const Float3& a, const Float3& b) noexcept
	{
		return { ((a.y * b.z) - (a.z * b.y)), ((a.z * b.x) - (a.x * b.z)), ((a.x * b.y) - (a.y * b.x)) };
	}

	// Works per component, so the result may be neither input: (1, 5, 2) and (3, 4, 2) give (1, 4,
	// 2). On a tie or a NaN the comparison fails and a's component is kept.
	[[nodiscard]] constexpr Float3 Min(const Float3& a, const Float3& b) noexcept
	{
		return { ((b.x < a.x) ? b.x : a.x), ((b.y < a.y) ? b.y : a.y), ((b.z < a.z) ? b.z : a.z) };
	}

	[[nodiscard]] constexpr Float3 Max(const Float3& a, const Float3& b) noexcept
	{
		// Mirrors Min, including a's component winning when the comparison fails, so a NaN in b is
		// not taken over.
		return { ((a.x < b.x) ? b.x : a.x), ((a.y < b.y) ? b.y : a.y), ((a.z < b.z) ? b.z : a.z) };
	}

	[[nodiscard]] inline float Length(const Float3& a) noexcept
	{
		return std::sqrt(Dot(a, a));
	}

	/// A zero vector stays zero.
	[[nodiscard]] inline Float3 Normalize(const Float3& a) noexcept
	{
		const float len = Length(a);
		// The exact zero test avoids 0 / 0, which would give NaN components. For (3, 0, 4) the
		// length is 5 and the result (0.6, 0, 0.8).
		return ((len == 0.0f) ? Float3{} : Float3{ (a.x / len), (a.y / len), (a.z / len) });
	}
}
