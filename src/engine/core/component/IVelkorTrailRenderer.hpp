// velkor: internal
#pragma once
#include <cstddef>
#include "engine/core/component/IVelkorComponent.hpp"
#include "engine/core/Optional.hpp"

namespace vlk
{
	class Texture;
	class Trail;

	/// Trail renderer component (engine slot 2): turns a trail into a strip of 2D triangles.
	class IVelkorTrailRenderer : public IVelkorComponent
	{
	public:
		static constexpr std::size_t EngineSlot = ComponentSlot::TrailRenderer;

		/// Textured when a texture is given.
		virtual void draw(const Trail& trail, const Optional<Texture>& texture) = 0;

		virtual void draw(const Trail& trail) = 0;
	};
}
