// replay-area: render
// fuzz-flags: -timeout=2
// OBJ models: the bytes up to the first NUL are the OBJ text, the rest the material library that each mtllib
// statement gets through the reader's material callback (an in-memory file). Whatever is read holds only whole
// triangles of finite corners and names only materials that exist; a refusal logs one line.
#include <tiny_obj_loader.h>
#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include "FuzzTarget.hpp"
#include "engine/core/engine/EngineLog.hpp"
#include "engine/render/3d/OBJReader.hpp"

VELKOR_FUZZ_TARGET(obj)
{
	using namespace vlk;
	const std::string_view text = fuzz::AsText(data, size);
	const std::size_t split = text.find('\0');
	std::istringstream obj{ std::string{ text.substr(0, split) } };
	std::istringstream mtl{ (split == std::string_view::npos) ? std::string{} : std::string{ text.substr(split + 1) } };
	tinyobj::MaterialStreamReader materials{ mtl };

	const Optional<detail::OBJContents> contents =
		detail::ReadOBJ(obj, materials, U"fuzz.obj", U"", MaterialColorMode::Unchanged);
	if (!contents)
	{
		return;
	}
	for (const detail::OBJObject& object : contents->objects)
	{
		for (const detail::OBJGroup& group : object.groups)
		{
			VELKOR_FUZZ_CHECK(!group.mesh.indices.empty());
			VELKOR_FUZZ_CHECK(group.mesh.vertices.size() == (3 * group.mesh.indices.size()));
			VELKOR_FUZZ_CHECK(!group.materialID || (*group.materialID < contents->materials.size()));
			for (const MeshTriangle& t : group.mesh.indices)
			{
				VELKOR_FUZZ_CHECK(std::max({ t.i0, t.i1, t.i2 }) < group.mesh.vertices.size());
			}
			for (const Vertex3D& v : group.mesh.vertices)
			{
				VELKOR_FUZZ_CHECK(std::isfinite(v.pos.x) && std::isfinite(v.pos.y) && std::isfinite(v.pos.z));
			}
		}
	}
}
