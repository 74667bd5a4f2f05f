#include "engine/render/3d/CModel.hpp"
#include <tiny_obj_loader.h>
#include <cmath>
#include <memory>
#include <new>
#include <string>
#include "engine/core/log/EngineLog.hpp"
#include "engine/core/Error.hpp"
#include "engine/fs/FileSystem.hpp"
#include "engine/render/3d/BoundingVolumes.hpp"
#include "engine/render/3d/MeshData.hpp"
#include "engine/text/TextCodec.hpp"

namespace vlk
{
	namespace
	{
		/// The reader's texts end with a line feed; the log adds its own.
		[[nodiscard]] String ReaderText(std::string_view text)
		{
			while (!text.empty() && ((text.back() == '\n') || (text.back() == '\r')))
			{
				text.remove_suffix(1);
			}
			return U"TinyObjReader: " + TextCodec::FromANSI(text);
		}

		[[nodiscard]] ColorF ToColor(const tinyobj::real_t (&rgb)[3]) noexcept
		{
			return ColorF{ rgb[0], rgb[1], rgb[2], 1.0 };
		}

		[[nodiscard]] String TextureName(const String& searchPath, const std::string& name)
		{
			return (name.empty() ? String{} : (searchPath + TextCodec::DecodeUTF8(name)));
		}

		[[nodiscard]] Material ToMaterial(
			const tinyobj::material_t& m, const String& searchPath, const MaterialColorMode colorMode)
		{
			Material material;
			material.name = TextCodec::FromANSI(m.name);
			material.ambient = ToColor(m.ambient);
			material.diffuse = ToColor(m.diffuse);
			material.specular = ToColor(m.specular);
			material.transmittance = ToColor(m.transmittance);
			material.emission = ToColor(m.emission);
			material.shininess = m.shininess;
			material.ior = m.ior;
			material.dissolve = m.dissolve;
			material.illum = m.illum;
			material.ambientTextureName = TextureName(searchPath, m.ambient_texname);
			material.diffuseTextureName = TextureName(searchPath, m.diffuse_texname);
			material.specularTextureName = TextureName(searchPath, m.specular_texname);
			material.normalTextureName = TextureName(searchPath, m.normal_texname);

			if (colorMode == MaterialColorMode::ApplySRGBCurve)
			{
				material.ambient = material.ambient.applySRGBCurve();
				material.diffuse = material.diffuse.applySRGBCurve();
				material.specular = material.specular.applySRGBCurve();
				material.emission = material.emission.applySRGBCurve();
			}
			return material;
		}

		/// Index `i` of an attribute array of `stride` floats per element; -1 is "none" where allowed.
		[[nodiscard]] bool IndexInRange(
			const int index, const std::vector<tinyobj::real_t>& values, const std::size_t stride) noexcept
		{
			return (index >= 0) && ((static_cast<std::size_t>(index) + 1) * stride <= values.size());
		}

		[[nodiscard]] bool OptionalIndexValid(
			const int index, const std::vector<tinyobj::real_t>& values, const std::size_t stride) noexcept
		{
			return (index == -1) || IndexInRange(index, values, stride);
		}

		/// Every corner of every face names existing attributes, positions are finite, and the face lists agree.
		/// The reader stores the file's indices without checking them against the attribute arrays.
		[[nodiscard]] bool FacesValid(
			const tinyobj::attrib_t& attrib, const tinyobj::shape_t& shape, const std::size_t materialCount) noexcept
		{
			const tinyobj::mesh_t& mesh = shape.mesh;
			if (mesh.material_ids.size() != mesh.num_face_vertices.size())
			{
				return false;
			}

			std::size_t corner = 0;
			for (std::size_t face = 0; face < mesh.num_face_vertices.size(); ++face)
			{
				const std::size_t count = mesh.num_face_vertices[face];
				if (mesh.indices.size() < corner + count)
				{
					return false;
				}
				const int materialID = mesh.material_ids[face];
				if ((materialID >= 0) && (static_cast<std::size_t>(materialID) >= materialCount))
				{
					return false;
				}
				for (std::size_t i = 0; i < count; ++i, ++corner)
				{
					const tinyobj::index_t& index = mesh.indices[corner];
					if (!IndexInRange(index.vertex_index, attrib.vertices, 3) ||
						!OptionalIndexValid(index.normal_index, attrib.normals, 3) ||
						!OptionalIndexValid(index.texcoord_index, attrib.texcoords, 2))
					{
						return false;
					}
					const tinyobj::real_t* p = &attrib.vertices[static_cast<std::size_t>(index.vertex_index) * 3];
					if (!std::isfinite(p[0]) || !std::isfinite(p[1]) || !std::isfinite(p[2]))
					{
						return false;
					}
				}
			}
			return true;
		}

		/// One corner, the handedness flipped (z negated) and v turned to grow downwards.
		[[nodiscard]] Vertex3D ToVertex(const tinyobj::attrib_t& attrib, const tinyobj::index_t& index) noexcept
		{
			Vertex3D v{};
			const tinyobj::real_t* p = &attrib.vertices[static_cast<std::size_t>(index.vertex_index) * 3];
			v.pos = Float3{ p[0], p[1], -p[2] };
			if (index.normal_index >= 0)
			{
				const tinyobj::real_t* n = &attrib.normals[static_cast<std::size_t>(index.normal_index) * 3];
				v.normal = Float3{ n[0], n[1], -n[2] };
			}
			if (index.texcoord_index >= 0)
			{
				const tinyobj::real_t* t = &attrib.texcoords[static_cast<std::size_t>(index.texcoord_index) * 2];
				v.tex = Float2{ t[0], (1.0f - t[1]) };
			}
			return v;
		}

		[[nodiscard]] bool HasZeroNormal(const MeshData& group) noexcept
		{
			for (const Vertex3D& v : group.vertices)
			{
				if (v.normal == Float3{ 0.0f, 0.0f, 0.0f })
				{
					return true;
				}
			}
			return false;
		}

		[[nodiscard]] ModelObject ToObject(
			const tinyobj::attrib_t& attrib, const tinyobj::shape_t& shape, const std::size_t materialCount)
		{
			ModelObject object;
			object.name = TextCodec::DecodeUTF8(shape.name);

			// One group per material, then one for faces without a material.
			Array<MeshData> groups(materialCount + 1);
			const tinyobj::mesh_t& mesh = shape.mesh;
			std::size_t corner = 0;
			for (std::size_t face = 0; face < mesh.num_face_vertices.size(); ++face)
			{
				const std::size_t count = mesh.num_face_vertices[face];
				corner += count;
				// Faces arrive triangulated; a face of fewer corners (a line in a face statement) draws nothing.
				if (count != 3)
				{
					continue;
				}
				const int materialID = mesh.material_ids[face];
				MeshData& group = groups[(materialID < 0) ? materialCount : static_cast<std::size_t>(materialID)];
				const uint32 i = static_cast<uint32>(group.vertices.size());
				for (std::size_t k = 0; k < 3; ++k)
				{
					group.vertices.push_back(ToVertex(attrib, mesh.indices[corner - 3 + k]));
				}
				// Negating z mirrors the face, so two corners swap to keep it facing out.
				group.indices.push_back(MeshTriangle{ i, (i + 2), (i + 1) });
			}

			for (std::size_t g = 0; g < groups.size(); ++g)
			{
				MeshData& group = groups[g];
				if (group.vertices.empty())
				{
					continue;
				}
				if (HasZeroNormal(group))
				{
					group.computeNormals(MeshData::NormalsAngleWeighted);
				}
				ModelPart part{ Mesh{ group }, none };
				if (g < materialCount)
				{
					part.materialID = g;
				}
				object.parts.push_back(std::move(part));
			}

			for (std::size_t p = 0; p < object.parts.size(); ++p)
			{
				const BoundingSphere sphere = object.parts[p].mesh.boundingSphere();
				const BoundingBox box = object.parts[p].mesh.boundingBox();
				object.boundingSphere = ((p == 0) ? sphere : MergeSpheres(object.boundingSphere, sphere));
				object.boundingBox = ((p == 0) ? box : MergeBoxes(object.boundingBox, box));
			}
			return object;
		}

		[[nodiscard]] std::unique_ptr<ModelData> Load(const StringView path, const MaterialColorMode colorMode)
		{
			auto model = std::make_unique<ModelData>();

			const String searchPath = FileSystem::ParentPath(path);
			tinyobj::ObjReaderConfig config;
			config.triangulate = true;
			config.vertex_color = false;
			config.mtl_search_path = searchPath.toANSI();

			tinyobj::ObjReader reader;
			if (!reader.ParseFromFile(path.toANSI(), config) && !reader.Error().empty())
			{
				WriteEngineLog(LogSeverity::Fail, ReaderText(reader.Error()));
				return model;
			}
			if (!reader.Warning().empty())
			{
				WriteEngineLog(LogSeverity::Warning, ReaderText(reader.Warning()));
			}

			const tinyobj::attrib_t& attrib = reader.GetAttrib();
			const std::vector<tinyobj::material_t>& materials = reader.GetMaterials();
			for (const tinyobj::shape_t& shape : reader.GetShapes())
			{
				if (!FacesValid(attrib, shape, materials.size()))
				{
					WriteEngineLog(LogSeverity::Fail, U"TinyObjReader: invalid face data");
					return model;
				}
			}

			for (const tinyobj::material_t& material : materials)
			{
				model->materials.push_back(ToMaterial(material, searchPath, colorMode));
			}

			for (const tinyobj::shape_t& shape : reader.GetShapes())
			{
				model->objects.push_back(ToObject(attrib, shape, materials.size()));
			}

			for (std::size_t i = 0; i < model->objects.size(); ++i)
			{
				const ModelObject& object = model->objects[i];
				model->boundingSphere =
					((i == 0) ? object.boundingSphere : MergeSpheres(model->boundingSphere, object.boundingSphere));
				model->boundingBox =
					((i == 0) ? object.boundingBox : MergeBoxes(model->boundingBox, object.boundingBox));
			}

			model->initialized = true;
			return model;
		}
	}

	CModel::CModel()
		: m_models{ U"Model" }
	{}

	CModel::~CModel() = default;

	void CModel::init()
	{
		std::unique_ptr<ModelData> nullModel;
		try
		{
			nullModel = std::make_unique<ModelData>();
		}
		catch (const std::bad_alloc&)
		{
			throw EngineError{ U"Null Model initialization failed" };
		}
		nullModel->initialized = true;
		m_models.insertNullObject(std::move(nullModel));
	}

	ModelID CModel::create(const StringView path, const MaterialColorMode colorMode)
	{
		std::unique_ptr<ModelData> model = Load(path, colorMode);
		if (!model->initialized)
		{
			return 0;
		}
		return m_models.add(std::move(model));
	}

	void CModel::release(const ModelID id)
	{
		m_models.erase(id);
	}

	const ModelData& CModel::lookup(const ModelID id) const
	{
		if (const ModelData* model = m_models.get(id))
		{
			return *model;
		}
		if (const ModelData* nullModel = m_models.get(0))
		{
			return *nullModel;
		}
		// Before init: the same empty answer as the null model.
		static const ModelData Empty{};
		return Empty;
	}

	const Array<ModelObject>& CModel::getObjects(const ModelID id) const
	{
		return lookup(id).objects;
	}

	const Array<Material>& CModel::getMaterials(const ModelID id) const
	{
		return lookup(id).materials;
	}

	const BoundingSphere& CModel::getBoundingSphere(const ModelID id) const
	{
		return lookup(id).boundingSphere;
	}

	const BoundingBox& CModel::getBoundingBox(const ModelID id) const
	{
		return lookup(id).boundingBox;
	}
}
