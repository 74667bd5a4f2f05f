// velkor: internal
#pragma once
#include "engine/core/asset/AssetPool.hpp"
#include "engine/render/3d/IVelkorMesh.hpp"
#include "engine/render/d3d11/D3D11Mesh.hpp"

namespace vlk
{
	class CRenderer_D3D11;

	/// The Direct3D 11 mesh component: vertex and index buffer pairs in the pool "Mesh", ID 0 the 16 × 16 plane.
	/// An ID the pool does not hold answers as ID 0.
	class CMesh_D3D11 : public IVelkorMesh
	{
	public:
		CMesh_D3D11();

		~CMesh_D3D11() override;

		/// Builds the null mesh; throws EngineError "Null Mesh initialization failed".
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

		/// An ID the pool does not hold binds the null mesh, with one fail line.
		void bindMeshToContext(MeshID id) override;

		/// As `bindMeshToContext`; the index count of the mesh bound (0 when none is).
		uint32 bindMesh(MeshID id);

		[[nodiscard]] std::size_t meshCount() const { return m_meshes.size(); }

		/// The mesh of an ID (of ID 0 for one the pool lacks); null before init.
		[[nodiscard]] D3D11Mesh* find(MeshID id) const;

	private:
		CRenderer_D3D11* m_renderer = nullptr;

		d3d11layer::ID3D11Device* m_device = nullptr;

		d3d11layer::ID3D11DeviceContext* m_context = nullptr;

		AssetPool<D3D11Mesh> m_meshes{ U"Mesh" };

		[[nodiscard]] MeshID add(std::unique_ptr<D3D11Mesh>&& mesh);

		[[nodiscard]] MeshID createFromData(const MeshData& meshData, bool dynamic);
	};
}
