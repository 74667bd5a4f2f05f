#pragma once
#include <concepts>
#include <cstddef>
#include <memory>
#include <utility>
#include "engine/core/engine/AssetHandle.hpp"
#include "engine/core/engine/IEffect.hpp"
#include "engine/core/engine/IVelkorEffect.hpp"

namespace vlk
{
	class Effect;

	template <>
	struct AssetKindTraits<Effect>
	{
		static constexpr const char32* Name = U"Effect";

		using Component = IVelkorEffect;

		static void Release(Component& owner, const uint64 id) { owner.release(id); }
	};

	/// Handle of an effect group owned by the effect component; the last copy releases the group. The default
	/// handle is the null group (ID 0, a maximum life time of 10 s), shared by every default handle.
	///
	///     Effect sparks{ 1.5 };
	///     sparks.add<Spark>(Cursor::PosF());   // each frame where the sparks should draw:
	///     sparks.update();
	///
	/// A group whose ID the component no longer holds answers 0 or false and destroys what is added to it.
	class Effect : public AssetHandle<Effect>
	{
	public:
		/// The null group.
		Effect();

		/// A new group whose effects end at the latest when their age passes `maxLifeTimeSec`; the null handle
		/// when no ID is free.
		explicit Effect(double maxLifeTimeSec);

		/// Takes the effect with age 0; while the group is paused it is destroyed instead.
		const Effect& add(std::unique_ptr<IEffect>&& effect) const;

		template <class EffectType, class... Args>
		requires std::derived_from<EffectType, IEffect>
		const Effect& add(Args&&... args) const
		{
			return add(std::unique_ptr<IEffect>{ std::make_unique<EffectType>(std::forward<Args>(args)...) });
		}

		[[nodiscard]] std::size_t num_effects() const;

		/// While paused the effects keep their ages (they are still called by `update`).
		const Effect& pause() const;

		[[nodiscard]] bool isPaused() const;

		const Effect& resume() const;

		/// Ages grow by the frame time times the speed; a negative speed lets them fall.
		const Effect& setSpeed(double speed) const;

		[[nodiscard]] double getSpeed() const;

		const Effect& setMaxLifeTime(double maxLifeTimeSec) const;

		[[nodiscard]] double getMaxLifeTime() const;

		/// The group step: ages every effect by this frame's time and calls it; once per frame, where the effects
		/// should draw. A frame without it loses its time.
		void update() const;

		/// Destroys every effect of the group.
		void clear() const;
	};
}
