#pragma once
#include "engine/core/Types.hpp"
#include "engine/image/Color.hpp"
#include "engine/text/String.hpp"

namespace vlk
{
	/// How model loading treats the colours of the material file.
	enum class MaterialColorMode : uint8
	{
		Unchanged,

		/// Ambient, diffuse, specular and emission pass through the sRGB curve; transmittance does not.
		ApplySRGBCurve,
	};

	/// One material of a model's material library. Texture names are full paths (the model's folder joined to
	/// the name in the file).
	struct Material
	{
		String name;

		ColorF ambient{ 1.0, 1.0, 1.0, 1.0 };

		ColorF diffuse{ 1.0, 1.0, 1.0, 1.0 };

		ColorF specular{ 0.0, 0.0, 0.0, 1.0 };

		ColorF transmittance{ 0.0, 0.0, 0.0, 1.0 };

		ColorF emission{ 0.0, 0.0, 0.0, 1.0 };

		float shininess = 128.0f;

		/// Index of refraction.
		float ior = 0.0f;

		/// Opacity.
		float dissolve = 0.0f;

		int32 illum = 0;

		String ambientTextureName;

		String diffuseTextureName;

		String specularTextureName;

		String normalTextureName;
	};
}
