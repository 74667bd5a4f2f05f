// velkor: internal
#pragma once
#include <memory>
#include <vector>
#include "engine/core/asset/AssetPool.hpp"
#include "engine/core/engine/IEffect.hpp"
#include "engine/core/engine/IVelkorEffect.hpp"

namespace vlk
{
	namespace detail
	{
		/// One effect group: its effects in insertion order with their ages, and how it ages them.
		struct EffectGroupData
		{
			struct Entry
			{
				std::unique_ptr<IEffect> effect;

				/// Seconds.
				double age = 0.0;
			};

			std::vector<Entry> effects;

			/// Effects the group holds, those added during a walk included.
			std::size_t count = 0;

			double maxLifeTimeSec = 0.0;

			/// Set by the frame step, used up by the next group step.
			double pendingDeltaSec = 0.0;

			double speed = 1.0;

			bool paused = false;

			bool valid = false;

			/// While the group step calls its effects: what they add waits in `added`, and `clear` and `release`
			/// are only noted, so that the running effect is never destroyed inside its own call.
			bool walking = false;

			bool clearRequested = false;

			bool releaseRequested = false;

			std::vector<Entry> added;

			explicit EffectGroupData(const double maxLifeTime) noexcept
				: maxLifeTimeSec{ maxLifeTime },
				  valid{ true }
			{}
		};
	}

	class CEffect : public IVelkorEffect
	{
	public:
		/// Microsecond clock of the frame step; tests replace it to step time.
		using ClockFunction = uint64 (*)();

		CEffect();

		~CEffect() override;

		void init() override;

		void update() override;

		[[nodiscard]] EffectID create(double maxLifeTimeSec) override;

		void release(EffectID id) override;

		void add(EffectID id, std::unique_ptr<IEffect>&& effect) override;

		[[nodiscard]] std::size_t num_effects(EffectID id) override;

		void pause(EffectID id) override;

		[[nodiscard]] bool isPaused(EffectID id) override;

		void resume(EffectID id) override;

		void setSpeed(EffectID id, double speed) override;

		[[nodiscard]] double getSpeed(EffectID id) override;

		void setMaxLifeTime(EffectID id, double maxLifeTimeSec) override;

		[[nodiscard]] double getMaxLifeTime(EffectID id) override;

		void updateGroup(EffectID id) override;

		void clear(EffectID id) override;

		/// Replaces the clock (Time::GetMicrosec by default).
		void setClockFunction(ClockFunction clock) noexcept;

	private:
		AssetPool<detail::EffectGroupData> m_groups{ U"Effect" };

		/// The pool's null group (owned by the pool), set by init.
		detail::EffectGroupData* m_nullGroup = nullptr;

		/// Clock reading at the last frame step.
		uint64 m_previousMicrosec = 0;

		bool m_stepped = false;

		ClockFunction m_clock;

		/// How far a group step got: entries before `kept` stay, those from `kept` to `next` were removed.
		struct WalkPosition
		{
			std::size_t kept = 0;

			std::size_t next = 0;
		};

		/// Calls the effects of a group in order and moves the kept ones down; stops at a clear or release.
		static void Walk(detail::EffectGroupData& group, WalkPosition& position);

		/// Closes the gap, ends the walk and carries out what the effects asked for meanwhile.
		void finishWalk(EffectID id, detail::EffectGroupData& group, const WalkPosition& position);

		/// `apply(group)` when the ID names a group.
		template <class Apply>
		void change(const EffectID id, Apply&& apply)
		{
			if (detail::EffectGroupData* group = m_groups.get(id))
			{
				apply(*group);
			}
		}

		/// `read(group)`, or `neutral` when the ID names no group.
		template <class Result, class Read>
		[[nodiscard]] Result ask(const EffectID id, const Result neutral, Read&& read) const
		{
			const detail::EffectGroupData* group = m_groups.get(id);
			return group ? read(*group) : neutral;
		}
	};
}
