// velkor: internal
#pragma once
#include "engine/core/asset/AssetPool.hpp"
#include "engine/render/3d/IVelkorMesh.hpp"

namespace vlk
{
	/// The OpenGL mesh component: one vertex array object per mesh, holding a buffer of `Vertex3D` (locations 0, 1
	/// and 2, stride 32) and a buffer of 32-bit indices; the bounds stay on the CPU. ID 0 is a double-sided 16 × 16
	/// plane. Meshes can be made only after `init`, which the renderer runs once its context is current; the
	/// destructor deletes every mesh while that context still is.
	class CMesh_GL4 : public IVelkorMesh
	{
	public:
		CMesh_GL4();

		~CMesh_GL4() override;

		void init() override;

		[[nodiscard]] MeshID create(const MeshData& meshData) override;

		[[nodiscard]] MeshID createDynamic(const MeshData& meshData) override;

		[[nodiscard]] MeshID createDynamic(uint32 vertexCount, uint32 triangleCount) override;

		void release(MeshID id) override;

		[[nodiscard]] uint32 getVertexCount(MeshID id) const override;

		[[nodiscard]] uint32 getIndexCount(MeshID id) const override;

		[[nodiscard]] BoundingSphere getBoundingSphere(MeshID id) const override;

		[[nodiscard]] BoundingBox getBoundingBox(MeshID id) const override;

		bool fill(MeshID id, const Array<MeshTriangle>& triangles) override;

		bool fill(MeshID id, uint32 vertexOffset, const Vertex3D* vertices, uint32 count) override;

		bool fill(MeshID id, const MeshData& meshData) override;

		/// The mesh's vertex array (and with it its index buffer), then its vertex buffer.
		void bindMeshToContext(MeshID id) override;

		/// Meshes held, the null mesh included.
		[[nodiscard]] std::size_t meshCount() const { return m_meshes.size(); }

	private:
		class GL4Mesh;

		AssetPool<GL4Mesh> m_meshes;

		bool m_ready = false;

		[[nodiscard]] MeshID add(const MeshData* meshData, uint32 vertexCount, uint32 indexCount, bool dynamic);

		/// A live mesh, else the null mesh (null before `init`).
		[[nodiscard]] GL4Mesh* lookup(MeshID id) const;
	};
}
