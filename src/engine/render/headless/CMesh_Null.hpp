// velkor: internal
#pragma once
#include "engine/render/3d/IVelkorMesh.hpp"

namespace vlk
{
	/// Headless mesh component: creates nothing (every mesh is the null mesh, ID 0) and reports empty meshes.
	class CMesh_Null : public IVelkorMesh
	{
	public:
		void init() override {}

		// Zero is returned without reading the mesh data, so creating twice gives the same ID, and
		// nothing is owned that release would have to give back.
		[[nodiscard]] MeshID create(const MeshData&) override { return 0; }

		[[nodiscard]] MeshID createDynamic(const MeshData&) override { return 0; }

		[[nodiscard]] MeshID createDynamic(uint32, uint32) override { return 0; }

		void release(MeshID) override {}

		[[nodiscard]] uint32 getVertexCount(MeshID) const override { return 0; }

		[[nodiscard]] uint32 getIndexCount(MeshID) const override { return 0; }

		[[nodiscard]] BoundingSphere getBoundingSphere(MeshID) const override { return {}; }

		[[nodiscard]] BoundingBox getBoundingBox(MeshID) const override { return {}; }

		// The fill overloads all give false, since the null mesh has no vertex or triangle storage
		// to write; a caller that tests the result sees that its data went nowhere.
		bool fill(MeshID, const Array<MeshTriangle>&) override { return false; }

		bool fill(MeshID, uint32, const Vertex3D*, uint32) override { return false; }

		bool fill(MeshID, const MeshData&) override { return false; }

		void bindMeshToContext(MeshID) override {}
	};
}
