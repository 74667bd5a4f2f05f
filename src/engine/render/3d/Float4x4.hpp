#pragma once
#include "engine/geometry2d/Vector4D.hpp"

namespace vlk
{
	/// A 4 × 4 float matrix as four rows. Vectors are rows multiplied on the left (v · M), so the translation sits
	/// in the last row.
	struct Float4x4
	{
		Float4 r[4]{ { 1, 0, 0, 0 }, { 0, 1, 0, 0 }, { 0, 0, 1, 0 }, { 0, 0, 0, 1 } };

		/// Compares the values (a NaN never equals itself).
		[[nodiscard]] friend constexpr bool operator==(const Float4x4&, const Float4x4&) noexcept = default;

		[[nodiscard]] static constexpr Float4x4 Identity() noexcept { return {}; }

		[[nodiscard]] static constexpr Float4x4 Translation(const float x, const float y, const float z) noexcept
		{
			Float4x4 m;
			m.r[3] = Float4{ x, y, z, 1.0f };
			return m;
		}

		[[nodiscard]] static constexpr Float4x4 Scaling(const float x, const float y, const float z) noexcept
		{
			Float4x4 m;
			m.r[0].x = x;
			m.r[1].y = y;
			m.r[2].z = z;
			return m;
		}

		[[nodiscard]] constexpr float at(const int row, const int column) const noexcept
		{
			const Float4& v = r[row];
			return ((column == 0) ? v.x : (column == 1) ? v.y : (column == 2) ? v.z : v.w);
		}

		[[nodiscard]] constexpr Float4x4 transposed() const noexcept
		{
			Float4x4 t;
			for (int i = 0; i < 4; ++i)
			{
				t.r[i] = Float4{ at(0, i), at(1, i), at(2, i), at(3, i) };
			}
			return t;
		}

		/// this · m: this transform first, then m.
		[[nodiscard]] constexpr Float4x4 operator*(const Float4x4& m) const noexcept
		{
			Float4x4 p;
			for (int i = 0; i < 4; ++i)
			{
				float row[4]{};
				for (int j = 0; j < 4; ++j)
				{
					row[j] = ((at(i, 0) * m.at(0, j)) + (at(i, 1) * m.at(1, j)) + (at(i, 2) * m.at(2, j)) +
						(at(i, 3) * m.at(3, j)));
				}
				p.r[i] = Float4{ row[0], row[1], row[2], row[3] };
			}
			return p;
		}
	};

	static_assert(sizeof(Float4x4) == 64);
}
