/*
 * Loads OBJ models into a pool and answers queries about them by ID. Creation parses the file,
 * builds one mesh for each group read, and merges bounds upwards from parts to objects to the
 * model; a model enters the pool only once it is marked initialized. Queries go through one lookup
 * that falls back to the null model, which init must have inserted, so an unknown ID gives empty
 * data and not an error.
 */
#include "engine/render/3d/CModel.hpp"
#include <tiny_obj_loader.h>
#include <fstream>
#include <memory>
#include <new>
#include <string>
#include "engine/core/log/EngineLog.hpp"
#include "engine/core/Error.hpp"
#include "engine/fs/FileSystem.hpp"
#include "engine/render/3d/BoundingVolumes.hpp"
#include "engine/render/3d/MeshData.hpp"
#include "engine/render/3d/OBJReader.hpp"
#include "engine/text/TextCodec.hpp"

namespace vlk
{
	namespace
	{
		[[nodiscard]] ModelObject ToObject(detail::OBJObject&& read)
		{
			ModelObject object;
			object.name = std::move(read.name);
			for (detail::OBJGroup& group : read.groups)
			{
				object.parts.push_back(ModelPart{ Mesh{ group.mesh }, group.materialID });
			}

			for (std::size_t p = 0; p < object.parts.size(); ++p)
			{
				const BoundingSphere sphere = object.parts[p].mesh.boundingSphere();
				const BoundingBox box = object.parts[p].mesh.boundingBox();
				// The first part's bounds are copied, not merged, because the object's default
				// bounds would otherwise count as geometry and stretch the result towards them.
				object.boundingSphere = ((p == 0) ? sphere : MergeSpheres(object.boundingSphere, sphere));
				object.boundingBox = ((p == 0) ? box : MergeBoxes(object.boundingBox, box));
			}
			return object;
		}

		[[nodiscard]] std::unique_ptr<ModelData> Load(const StringView path, const MaterialColorMode colorMode)
		{
			auto model = std::make_unique<ModelData>();

			const String searchPath = FileSystem::ParentPath(path);
			const std::string fileName = path.toANSI();
			std::ifstream file{ fileName };
			if (!file)
			{
				WriteEngineLog(LogSeverity::Fail, U"TinyObjReader: Cannot open file [" + TextCodec::FromANSI(fileName) + U"]");
				// Returning before the initialized flag is set is how failure reaches create, here
				// and after a failed parse.
				return model;
			}
			// Material libraries are looked for beside the file, as tinyobjloader's file reader does.
			std::string materialFolder = searchPath.toANSI();
			if (materialFolder.empty())
			{
				// When no parent path was found, the folder is cut from the file name:
				// "models/a.obj" gives "models", and a name without a slash leaves it empty.
				const std::size_t slash = fileName.find_last_of('/');
				materialFolder = ((slash == std::string::npos) ? std::string{} : fileName.substr(0, slash));
			}
			if (!materialFolder.empty() && (materialFolder.back() != '/'))
			{
				// An empty folder gets no slash, since "/" alone would mean the root directory.
				materialFolder += '/';
			}
			tinyobj::MaterialFileReader materials{ materialFolder };

			Optional<detail::OBJContents> contents = detail::ReadOBJ(file, materials, String{ path }, searchPath, colorMode);
			if (!contents)
			{
				return model;
			}

			model->materials = std::move(contents->materials);
			for (detail::OBJObject& object : contents->objects)
			{
				model->objects.push_back(ToObject(std::move(object)));
			}

			for (std::size_t i = 0; i < model->objects.size(); ++i)
			{
				const ModelObject& object = model->objects[i];
				model->boundingSphere =
					((i == 0) ? object.boundingSphere : MergeSpheres(model->boundingSphere, object.boundingSphere));
				model->boundingBox =
					((i == 0) ? object.boundingBox : MergeBoxes(model->boundingBox, object.boundingBox));
			}

			// Set last, so that no early return can pass off a partly built model as loaded.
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
			// 0 is also the ID under which lookup finds the null model, so queries with a failed
			// result still get an answer.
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
		// The getters return references into the entry found here, so callers should not keep one
		// past the release of its ID.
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
		// The object is static, so the reference outlives the call.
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
