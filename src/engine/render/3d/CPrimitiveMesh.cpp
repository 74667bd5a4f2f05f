/*
 * Builds one unit mesh for each primitive kind and hands them out by kind. init fills the array in
 * ascending kind order, so position k holds kind k and get can use the kind directly as an index.
 * init therefore has to run before the first get.
 */
#include "engine/render/3d/CPrimitiveMesh.hpp"
#include "engine/render/3d/MeshData.hpp"

namespace vlk
{
	namespace
	{
		[[nodiscard]] MeshData BuildUnitMesh(const PrimitiveMeshKind kind)
		{
			constexpr Float3 Origin{ 0.0f, 0.0f, 0.0f };
			switch (kind)
			{
			case PrimitiveMeshKind::SingleSidedPlane:
				return MeshData::BuildSingleSidedPlane(Origin, { 1.0f, 1.0f }, { 1.0f, 1.0f }, { 0.0f, 0.0f });
			case PrimitiveMeshKind::Plane:
				return MeshData::BuildPlane(Origin, { 1.0f, 1.0f });
			case PrimitiveMeshKind::Box:
				return MeshData::BuildBox(Origin, { 1.0f, 1.0f, 1.0f });
			case PrimitiveMeshKind::Sphere:
				return MeshData::BuildSphere(Origin, 1.0, 20);
			case PrimitiveMeshKind::Disc:
				return MeshData::BuildDisc(Origin, 1.0, 40);
			case PrimitiveMeshKind::Cylinder:
				return MeshData::BuildCylinder(Origin, 1.0, 1.0, 40);
			case PrimitiveMeshKind::Cone:
				return MeshData::BuildCone(Origin, 1.0, 1.0, 64);
			case PrimitiveMeshKind::Hemisphere:
				return MeshData::BuildHemisphere(Origin, 1.0, 40, 20);
			}
			// Reached only by a value outside the listed kinds, which yields empty mesh data.
			return {};
		}
	}

	void CPrimitiveMesh::init()
	{
		// A repeated init replaces the meshes; without the clear, new ones would land behind the
		// old and get would keep returning the old.
		m_meshes.clear();
		m_meshes.reserve(PrimitiveMeshKindCount);
		for (int32 kind = 0; kind < PrimitiveMeshKindCount; ++kind)
		{
			m_meshes.emplace_back(BuildUnitMesh(PrimitiveMeshKind(kind)));
		}
	}

	const Mesh& CPrimitiveMesh::get(const PrimitiveMeshKind kind) const
	{
		return m_meshes[static_cast<std::size_t>(kind)];
	}
}
