// velkor: internal
#pragma once
#include <cstddef>
#include "engine/core/component/IVelkorComponent.hpp"
#include "engine/render/3d/PrimitiveMeshKind.hpp"

namespace vlk
{
	class Mesh;

	/// Primitive mesh component (engine slot 5): one immutable unit mesh per basic shape, built at start-up.
	class IVelkorPrimitiveMesh : public IVelkorComponent
	{
	public:
		static constexpr std::size_t EngineSlot = ComponentSlot::PrimitiveMesh;

		/// Builds the meshes in kind order.
		virtual void init() = 0;

		/// The kind's mesh; kinds are 0-7 and not checked.
		[[nodiscard]] virtual const Mesh& get(PrimitiveMeshKind kind) const = 0;
	};
}
