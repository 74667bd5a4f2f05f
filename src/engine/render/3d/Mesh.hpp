#pragma once
#include "engine/core/asset/AssetHandle.hpp"
#include "engine/render/3d/Bounds3D.hpp"
#include "engine/render/3d/IVelkorMesh.hpp"

namespace vlk
{
	class Mesh;

	template <>
	struct AssetKindTraits<Mesh>
	{
		static constexpr const char32* Name = U"Mesh";

		using Component = IVelkorMesh;

		static void Release(Component& owner, const uint64 id) { owner.release(id); }
	};

	/// Handle of a mesh owned by the mesh component; the default handle is the null mesh (ID 0). Making one while
	/// no engine exists reports error 200 "Mesh" and ends the process with exit code 1.
	class Mesh : public AssetHandle<Mesh>
	{
	public:
		/// The null mesh.
		Mesh();

		/// An immutable GPU copy of the data; the null mesh when the component refuses it.
		explicit Mesh(const MeshData& meshData);

		/// Asked of the mesh component.
		[[nodiscard]] BoundingBox boundingBox() const;

		[[nodiscard]] BoundingSphere boundingSphere() const;
	};
}
