// velkor: internal
#pragma once
#include <cstddef>
#include "engine/core/Array.hpp"
#include "engine/core/component/IVelkorComponent.hpp"
#include "engine/core/Types.hpp"
#include "engine/render/3d/Bounds3D.hpp"
#include "engine/render/3d/Material.hpp"
#include "engine/text/StringView.hpp"

namespace vlk
{
	struct ModelObject;

	using ModelID = uint64;

	/// Model component (engine slot 9): loads Wavefront OBJ files with their MTL material libraries and owns the
	/// results under 64-bit IDs; ID 0 is the empty null model. The getters answer an ID that is not live as ID 0.
	class IVelkorModel : public IVelkorComponent
	{
	public:
		static constexpr std::size_t EngineSlot = ComponentSlot::Model;

		/// Builds the null model; throws EngineError "Null Model initialization failed" when it is not ready.
		virtual void init() = 0;

		/// Loads a model from a file on disk; 0 when it cannot be read or holds invalid face data.
		[[nodiscard]] virtual ModelID create(StringView path, MaterialColorMode colorMode) = 0;

		/// ID 0 is ignored.
		virtual void release(ModelID id) = 0;

		[[nodiscard]] virtual const Array<ModelObject>& getObjects(ModelID id) const = 0;

		[[nodiscard]] virtual const Array<Material>& getMaterials(ModelID id) const = 0;

		[[nodiscard]] virtual const BoundingSphere& getBoundingSphere(ModelID id) const = 0;

		[[nodiscard]] virtual const BoundingBox& getBoundingBox(ModelID id) const = 0;
	};
}
