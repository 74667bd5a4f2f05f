#pragma once
#include <cmath>
#include "engine/core/Types.hpp"
#include "engine/geometry2d/Vector3D.hpp"
#include "engine/geometry2d/Vector4D.hpp"

namespace vlk
{
	/// The constant block of the sky pixel shader ("engine/shader/glsl/sky.frag", "engine/shader/d3d11/sky.ps"),
	/// in std140 layout, 144 bytes. The engine never fills it: a program keeps it in a ConstantBuffer<PSSky> and
	/// binds it to the pixel stage at Slot, next to the renderer's own PSPerFrame (0) and PSPerView (1).
	struct PSSky
	{
		/// The pixel-stage slot (the uniform block binding) the sky shader reads the block from.
		static constexpr uint32 Slot = 4;

		/// Bits of option.
		static constexpr uint32 SunDisc = 1;
		static constexpr uint32 Clouds = 2;
		static constexpr uint32 CloudLighting = 4;

		Float3 zenithColor{ 0.12f, 0.3f, 0.72f };

		/// Thickens the air: 0 for a clear sky, more for haze.
		float fogHeightSky = 0.0f;

		Float3 horizonColor{ 0.6f, 0.7f, 0.85f };

		/// 0 (none) to 1 (overcast); also dims the stars.
		float cloudiness = 0.5f;

		/// (cos a, -sin a, sin a) of the clouds' turn a about the vertical.
		Float3 cloudUVTransform{ 1.0f, 0.0f, 0.0f };

		/// Noise cells per world unit on the cloud plane.
		float cloudScale = 0.002f;

		/// Seconds; the clouds drift with it.
		float cloudTime = 0.0f;

		/// The height of the cloud plane.
		float cloudPlaneHeight = 200.0f;

		/// 0 leaves the stars out.
		float starBrightness = 0.0f;

		uint32 option = (SunDisc | Clouds | CloudLighting);

		Float3 cloudColor{ 1.0f, 1.0f, 1.0f };

		float skyExposure = 1.0f;

		/// The stars' turn as three 16-byte columns (the fourth float of each is padding).
		Float4 starsRotation[3]{ { 1.0f, 0.0f, 0.0f, 0.0f }, { 0.0f, 1.0f, 0.0f, 0.0f }, { 0.0f, 0.0f, 1.0f, 0.0f } };

		/// Moves through the stars' volume.
		Float3 starOffset{ 0.0f, 0.0f, 0.0f };

		/// 0 grey stars, 1 their full colour.
		float starSaturation = 0.8f;

		/// Sets cloudUVTransform for a turn of the clouds by angle radians.
		void setCloudRotation(const double angle) noexcept
		{
			cloudUVTransform = Float3{ static_cast<float>(std::cos(angle)), static_cast<float>(-std::sin(angle)),
				static_cast<float>(std::sin(angle)) };
		}
	};

	static_assert(sizeof(PSSky) == 144);
}
