// velkor: internal
#pragma once
#include "engine/core/Array.hpp"
#include "engine/render/3d/IVelkorPrimitiveMesh.hpp"
#include "engine/render/3d/Mesh.hpp"

namespace vlk
{
	/// The same for every back end: builds the mesh data and hands it to the mesh component. A mesh the component
	/// refuses stays the null mesh; `init` reports nothing itself.
	class CPrimitiveMesh : public IVelkorPrimitiveMesh
	{
	public:
		void init() override;

		[[nodiscard]] const Mesh& get(PrimitiveMeshKind kind) const override;

	private:
		Array<Mesh> m_meshes;
	};
}
