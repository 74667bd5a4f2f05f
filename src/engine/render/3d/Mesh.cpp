#include "engine/render/3d/Mesh.hpp"
#include "engine/render/3d/MeshData.hpp"

namespace vlk
{
	Mesh::Mesh() = default;

	Mesh::Mesh(const MeshData& meshData)
		: AssetHandle{ CreateTag{}, [&meshData](IVelkorMesh& component) {
						  const MeshID id = component.create(meshData);
						  // The asset framework counts issued IDs; a refused mesh counts as a creation all the same.
						  if (id == 0)
						  {
							  detail::ReportAssetCreation();
						  }
						  return id;
					  } }
	{}

	BoundingBox Mesh::boundingBox() const
	{
		return VELKOR_ENGINE(Mesh)->getBoundingBox(id());
	}

	BoundingSphere Mesh::boundingSphere() const
	{
		return VELKOR_ENGINE(Mesh)->getBoundingSphere(id());
	}
}
