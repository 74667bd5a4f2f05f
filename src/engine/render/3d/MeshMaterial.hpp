#pragma once
#include "engine/image/Color.hpp"

namespace vlk
{
	/// The material of one mesh draw.
	struct MeshMaterial
	{
		/// Alpha ignored.
		ColorF ambientColor{ 1.0, 1.0, 1.0, 1.0 };

		/// Alpha becomes the fragment alpha.
		ColorF diffuseColor{ 1.0, 1.0, 1.0, 1.0 };

		/// Alpha ignored.
		ColorF specularColor{ 0.0, 0.0, 0.0, 1.0 };

		/// Alpha ignored.
		ColorF emissionColor{ 0.0, 0.0, 0.0, 1.0 };

		double shininess = 128.0;

		/// Multiply the diffuse colour by pixel texture slot 0. The flag decides, not the draw call.
		bool hasTexture = false;
	};
}
