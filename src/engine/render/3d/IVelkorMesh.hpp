#pragma once
#include <cstddef>
#include "engine/core/Array.hpp"
#include "engine/core/component/IVelkorComponent.hpp"
#include "engine/core/Types.hpp"
#include "engine/render/3d/Bounds3D.hpp"
#include "engine/render/3d/MeshTriangle.hpp"
#include "engine/render/3d/Vertex3D.hpp"

namespace vlk
{
	struct MeshData;

	using MeshID = uint64;

	/// Mesh component (engine slot 13): owns the GPU copies of meshes under 64-bit IDs; ID 0 is the null mesh, a
	/// double-sided 16 × 16 plane. The back ends implement exactly these operations, in this order. An ID that is
	/// not live answers as ID 0 (the null mesh) and is never added to the pool.
	class IVelkorMesh : public IVelkorComponent
	{
	public:
		static constexpr std::size_t EngineSlot = ComponentSlot::Mesh;

		/// Builds the null mesh; throws EngineError "Null Mesh initialization failed" when it cannot be made.
		virtual void init() = 0;

		/// An immutable mesh; 0 when either array is empty, a triangle names a vertex past the end, or creation
		/// fails.
		[[nodiscard]] virtual MeshID create(const MeshData& meshData) = 0;

		/// As `create`, rewritable through `fill`.
		[[nodiscard]] virtual MeshID createDynamic(const MeshData& meshData) = 0;

		/// A rewritable mesh of that capacity with unspecified contents and zero bounds; 0 when either count is 0.
		[[nodiscard]] virtual MeshID createDynamic(uint32 vertexCount, uint32 triangleCount) = 0;

		/// ID 0 is ignored.
		virtual void release(MeshID id) = 0;

		[[nodiscard]] virtual uint32 getVertexCount(MeshID id) const = 0;

		/// 3 × the triangle count.
		[[nodiscard]] virtual uint32 getIndexCount(MeshID id) const = 0;

		[[nodiscard]] virtual BoundingSphere getBoundingSphere(MeshID id) const = 0;

		[[nodiscard]] virtual BoundingBox getBoundingBox(MeshID id) const = 0;

		/// Dynamic meshes only: exactly the mesh's triangle count, every index below its vertex count. Bounds stay.
		virtual bool fill(MeshID id, const Array<MeshTriangle>& triangles) = 0;

		/// Dynamic meshes only: count 0 gives true at once; a null pointer or a range past the vertex count gives
		/// false. The bounds grow to enclose the new vertices.
		virtual bool fill(MeshID id, uint32 vertexOffset, const Vertex3D* vertices, uint32 count) = 0;

		/// Dynamic meshes only: both counts must equal the mesh's. The bounds are recomputed.
		virtual bool fill(MeshID id, const MeshData& meshData) = 0;

		/// Binds the mesh's buffers for the next draws.
		virtual void bindMeshToContext(MeshID id) = 0;
	};
}
