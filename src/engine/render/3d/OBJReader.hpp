// velkor: internal
#pragma once
#include <cstddef>
#include <iosfwd>
#include "engine/core/Array.hpp"
#include "engine/core/Optional.hpp"
#include "engine/render/3d/Material.hpp"
#include "engine/render/3d/MeshData.hpp"
#include "engine/text/String.hpp"

namespace tinyobj
{
	class MaterialReader;
}

namespace vlk::detail
{
	/// The triangles of one object that share one material, before they become a mesh.
	struct OBJGroup
	{
		MeshData mesh;

		/// Index into the materials; none for faces without a material.
		Optional<std::size_t> materialID;
	};

	struct OBJObject
	{
		String name;

		Array<OBJGroup> groups;
	};

	struct OBJContents
	{
		Array<Material> materials;

		Array<OBJObject> objects;
	};

	/// The largest face the reader takes: tinyobjloader counts the corners of an untriangulated face in a byte.
	inline constexpr std::size_t MaxOBJFaceVertices = 255;

	/// Reads OBJ text whose material libraries come from `materials`, triangulating faces of more than three
	/// corners itself. Refusals and the reader's warnings are logged (one line each); `fileName` names the file in
	/// them, `searchPath` is put before texture names.
	[[nodiscard]] Optional<OBJContents> ReadOBJ(std::istream& obj, tinyobj::MaterialReader& materials,
		const String& fileName, const String& searchPath, MaterialColorMode colorMode);
}
