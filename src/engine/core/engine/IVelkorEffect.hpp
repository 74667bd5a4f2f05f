// velkor: internal
#pragma once
#include <cstddef>
#include <memory>
#include "engine/core/engine/IVelkorComponent.hpp"
#include "engine/core/Types.hpp"

namespace vlk
{
	class IEffect;

	/// Effect component (engine slot 3): the effect groups. Every operation after `update` takes a group ID first;
	/// an ID that names no group makes it a no-op with a neutral answer (0, false).
	class IVelkorEffect : public IVelkorComponent
	{
	public:
		using EffectID = uint64;

		static constexpr std::size_t EngineSlot = ComponentSlot::Effect;

		/// Builds the null group (ID 0); throws EngineError when it cannot.
		virtual void init() = 0;

		/// The frame step: sets each group's pending time from the time since the last call.
		virtual void update() = 0;

		/// A new group; 0 when no ID is free.
		[[nodiscard]] virtual EffectID create(double maxLifeTimeSec) = 0;

		virtual void release(EffectID id) = 0;

		/// Takes the effect; it is destroyed at once when the group is paused or unknown.
		virtual void add(EffectID id, std::unique_ptr<IEffect>&& effect) = 0;

		[[nodiscard]] virtual std::size_t num_effects(EffectID id) = 0;

		virtual void pause(EffectID id) = 0;

		[[nodiscard]] virtual bool isPaused(EffectID id) = 0;

		virtual void resume(EffectID id) = 0;

		virtual void setSpeed(EffectID id, double speed) = 0;

		[[nodiscard]] virtual double getSpeed(EffectID id) = 0;

		virtual void setMaxLifeTime(EffectID id, double maxLifeTimeSec) = 0;

		[[nodiscard]] virtual double getMaxLifeTime(EffectID id) = 0;

		/// The group step: ages the effects by the pending time and calls each one.
		virtual void updateGroup(EffectID id) = 0;

		/// Destroys every effect of the group.
		virtual void clear(EffectID id) = 0;
	};
}
