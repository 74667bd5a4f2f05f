/*
 * Forwards each operation on an effect group to the effect component, passing the handle's ID. The
 * handle stores no group state itself, which is why even the changing methods are const and why
 * copies of a handle see the same pauses, speed and effects.
 */
#include "engine/core/engine/Effect.hpp"

namespace vlk
{
	Effect::Effect() = default;

	Effect::Effect(const double maxLifeTimeSec)
		: AssetHandle{ CreateTag{}, [maxLifeTimeSec](IVelkorEffect& owner) { return owner.create(maxLifeTimeSec); } }
	{}

	const Effect& Effect::add(std::unique_ptr<IEffect>&& effect) const
	{
		// Ownership moves on to the component here, so the caller's pointer must not be used for
		// the effect afterwards.
		VELKOR_ENGINE(Effect)->add(id(), std::move(effect));
		return *this;
	}

	std::size_t Effect::num_effects() const
	{
		return VELKOR_ENGINE(Effect)->num_effects(id());
	}

	const Effect& Effect::pause() const
	{
		VELKOR_ENGINE(Effect)->pause(id());
		return *this;
	}

	bool Effect::isPaused() const
	{
		return VELKOR_ENGINE(Effect)->isPaused(id());
	}

	const Effect& Effect::resume() const
	{
		VELKOR_ENGINE(Effect)->resume(id());
		return *this;
	}

	const Effect& Effect::setSpeed(const double speed) const
	{
		VELKOR_ENGINE(Effect)->setSpeed(id(), speed);
		return *this;
	}

	double Effect::getSpeed() const
	{
		return VELKOR_ENGINE(Effect)->getSpeed(id());
	}

	const Effect& Effect::setMaxLifeTime(const double maxLifeTimeSec) const
	{
		VELKOR_ENGINE(Effect)->setMaxLifeTime(id(), maxLifeTimeSec);
		return *this;
	}

	double Effect::getMaxLifeTime() const
	{
		return VELKOR_ENGINE(Effect)->getMaxLifeTime(id());
	}

	void Effect::update() const
	{
		// Steps this group only; other groups need their own call.
		VELKOR_ENGINE(Effect)->updateGroup(id());
	}

	void Effect::clear() const
	{
		VELKOR_ENGINE(Effect)->clear(id());
	}
}
