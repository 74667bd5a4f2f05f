// velkor: internal
#pragma once
#include "engine/core/asset/AssetPool.hpp"
#include "engine/render/3d/IVelkorModel.hpp"
#include "engine/render/3d/ModelData.hpp"

namespace vlk
{
	/// The model component, the same for every back end: parses OBJ and MTL files with tinyobjloader and keeps
	/// one immutable mesh per object and material.
	class CModel : public IVelkorModel
	{
	public:
		CModel();

		~CModel() override;

		void init() override;

		[[nodiscard]] ModelID create(StringView path, MaterialColorMode colorMode) override;

		void release(ModelID id) override;

		[[nodiscard]] const Array<ModelObject>& getObjects(ModelID id) const override;

		[[nodiscard]] const Array<Material>& getMaterials(ModelID id) const override;

		[[nodiscard]] const BoundingSphere& getBoundingSphere(ModelID id) const override;

		[[nodiscard]] const BoundingBox& getBoundingBox(ModelID id) const override;

	private:
		AssetPool<ModelData> m_models;

		/// The entry of a live ID, else the null model.
		[[nodiscard]] const ModelData& lookup(ModelID id) const;
	};
}
