#pragma once
#include <cstddef>
#include "engine/core/Array.hpp"
#include "engine/core/Optional.hpp"
#include "engine/render/3d/Bounds3D.hpp"
#include "engine/render/3d/Material.hpp"
#include "engine/render/3d/Mesh.hpp"
#include "engine/text/String.hpp"

namespace vlk
{
	using ModelID = uint64;

	/// The triangles of one object that share one material, as one immutable mesh.
	struct ModelPart
	{
		Mesh mesh;

		/// Index into the model's materials; none for faces without a material.
		Optional<std::size_t> materialID;
	};

	/// One object (shape) of a model file: one part per material it uses.
	struct ModelObject
	{
		String name;

		Array<ModelPart> parts;

		/// The merge of the parts' bounds; zero without parts.
		BoundingSphere boundingSphere;

		BoundingBox boundingBox;
	};

	/// A loaded model. The null model (ID 0) has no objects, no materials and zero bounds.
	struct ModelData
	{
		Array<ModelObject> objects;

		Array<Material> materials;

		/// The merge of the objects' bounds; zero without objects.
		BoundingSphere boundingSphere;

		BoundingBox boundingBox;

		/// Loading got past the parser.
		bool initialized = false;
	};
}
