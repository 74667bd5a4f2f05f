// velkor: internal
#pragma once
#include "engine/core/Types.hpp"
#include "engine/geometry2d/Vector3D.hpp"
#include "engine/geometry2d/Vector4D.hpp"
#include "engine/render/3d/Float4x4.hpp"

namespace vlk
{
	struct MeshMaterial;

	// The 3D constant blocks, in std140 layout: a float3 takes 16 bytes unless a scalar follows it in the same
	// row; the fourth component written for a float3 is 0. The binding numbers are the same on every back end.

	/// Vertex binding 1.
	struct VSPerView
	{
		Float4x4 worldToProjected;
	};

	/// Vertex binding 2.
	struct VSPerObject
	{
		Float4x4 localToWorld;
	};

	/// Vertex binding 3.
	struct VSPerMaterial
	{
		/// xy scale, zw offset.
		Float4 uvTransform{ 1.0f, 1.0f, 0.0f, 0.0f };
	};

	namespace detail
	{
		/// (1, 1, -2) normalised, as the float bit patterns 0x3ED105EC, 0x3ED105EC, 0xBF5105EC.
		inline constexpr Float3 DefaultSunDirection{ 0.408248305f, 0.408248305f, -0.816496611f };

		inline constexpr Float3 DefaultGlobalAmbientColor{ 0.5f, 0.5f, 0.5f };

		inline constexpr Float3 DefaultSunColor{ 1.0f, 1.0f, 1.0f };
	}

	/// Pixel binding 0.
	struct PSPerFrame
	{
		Float4 globalAmbientColor{ 0.5f, 0.5f, 0.5f, 0.0f };

		Float4 sunColor{ 1.0f, 1.0f, 1.0f, 0.0f };

		Float4 sunDirection{ detail::DefaultSunDirection.x, detail::DefaultSunDirection.y,
			detail::DefaultSunDirection.z, 0.0f };
	};

	/// Pixel binding 1.
	struct PSPerView
	{
		Float4 eyePosition{ 0.0f, 0.0f, 0.0f, 0.0f };
	};

	/// Pixel binding 3: the material of one mesh draw.
	struct PSPerMaterial
	{
		Float3 ambientColor{ 1.0f, 1.0f, 1.0f };

		uint32 hasTexture = 0;

		Float4 diffuseColor{ 1.0f, 1.0f, 1.0f, 1.0f };

		Float3 specularColor{ 0.0f, 0.0f, 0.0f };

		float shininess = 128.0f;

		Float3 emissionColor{ 0.0f, 0.0f, 0.0f };

		uint32 padding = 0;

		/// Every double narrowed to float, the flag as 0 or 1.
		[[nodiscard]] static PSPerMaterial FromMaterial(const MeshMaterial& material) noexcept;
	};

	static_assert(sizeof(VSPerView) == 64);
	static_assert(sizeof(VSPerObject) == 64);
	static_assert(sizeof(VSPerMaterial) == 16);
	static_assert(sizeof(PSPerFrame) == 48);
	static_assert(sizeof(PSPerView) == 16);
	static_assert(sizeof(PSPerMaterial) == 64);
}
