/*
 * Converts a mesh material into the constant block recorded with a mesh draw, narrowing its
 * colours and shininess to float.
 */
#include "engine/render/3d/Constants3D.hpp"
#include "engine/render/3d/MeshMaterial.hpp"

namespace vlk
{
	namespace
	{
		// Drops the alpha; only the diffuse colour keeps its own, copied separately as four
		// components.
		[[nodiscard]] Float3 RGB(const ColorF& c) noexcept
		{
			return { static_cast<float>(c.r), static_cast<float>(c.g), static_cast<float>(c.b) };
		}
	}

	PSPerMaterial PSPerMaterial::FromMaterial(const MeshMaterial& material) noexcept
	{
		PSPerMaterial block;
		block.ambientColor = RGB(material.ambientColor);
		block.hasTexture = (material.hasTexture ? 1u : 0u);
		block.diffuseColor =
			Float4{ static_cast<float>(material.diffuseColor.r), static_cast<float>(material.diffuseColor.g),
				static_cast<float>(material.diffuseColor.b), static_cast<float>(material.diffuseColor.a) };
		block.specularColor = RGB(material.specularColor);
		block.shininess = static_cast<float>(material.shininess);
		block.emissionColor = RGB(material.emissionColor);
		return block;
	}
}
