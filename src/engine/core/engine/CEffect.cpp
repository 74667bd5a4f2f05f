// The effect component: effect groups in a pool (ID 0 the null group), each aging its effects by the frame time
// scaled by its speed, and ending those past the group's lifetime or whose update answers false. CSystem::update
// takes the frame time once a frame (update); the application runs a group's effects with updateGroup, and they run
// inside that call on its thread.
#include "engine/core/engine/CEffect.hpp"
#include <cmath>
#include <new>
#include <utility>
#include "engine/core/Error.hpp"
#include "engine/core/Time.hpp"

namespace vlk
{
	namespace
	{
		constexpr double NullGroupMaxLifeTimeSec = 10.0;

		using Entries = std::vector<detail::EffectGroupData::Entry>;

		/// Empties the list and hands its entries back, so that they are destroyed by the caller after the group is
		/// consistent again: an effect's destructor may call the component.
		[[nodiscard]] Entries TakeAll(Entries& entries) noexcept
		{
			Entries taken = std::move(entries);
			entries.clear();
			return taken;
		}
	}

	CEffect::CEffect()
		: m_clock{ &Time::GetMicrosec }
	{}

	CEffect::~CEffect()
	{
		m_groups.destroy();
	}

	void CEffect::init()
	{
		std::unique_ptr<detail::EffectGroupData> group{ new (std::nothrow)
				detail::EffectGroupData{ NullGroupMaxLifeTimeSec } };
		if (!group || !group->valid)
		{
			throw EngineError{ U"Null Effect initialization failed" };
		}
		m_nullGroup = group.get();
		m_groups.insertNullObject(std::move(group));
	}

	void CEffect::update()
	{
		const uint64 now = m_clock();
		if (!m_stepped)
		{
			m_stepped = true;
			m_previousMicrosec = now;
			return;
		}
		// A clock that went back gives no time rather than an age of half a million years.
		const uint64 elapsed = (m_previousMicrosec <= now) ? (now - m_previousMicrosec) : 0;
		m_previousMicrosec = now;
		const auto step = [elapsed](detail::EffectGroupData& group) {
			group.pendingDeltaSec =
				group.paused ? 0.0 : (std::trunc(static_cast<double>(elapsed) * group.speed) / 1'000'000.0);
		};
		// With no group made, the null group is the pool's only entry: stepped without the pool's lock.
		if (m_nullGroup && (m_groups.size() == 1))
		{
			step(*m_nullGroup);
		}
		else
		{
			m_groups.forEach(step);
		}
	}

	IVelkorEffect::EffectID CEffect::create(const double maxLifeTimeSec)
	{
		return m_groups.add(std::make_unique<detail::EffectGroupData>(maxLifeTimeSec));
	}

	void CEffect::release(const EffectID id)
	{
		if (id == 0)
		{
			return;
		}
		detail::EffectGroupData* group = m_groups.get(id);
		if (!group)
		{
			return;
		}
		if (group->walking)
		{
			group->releaseRequested = true;
			return;
		}
		m_groups.erase(id);
	}

	void CEffect::add(const EffectID id, std::unique_ptr<IEffect>&& effect)
	{
		std::unique_ptr<IEffect> taken = std::move(effect);
		if (!taken)
		{
			return;
		}
		detail::EffectGroupData* group = m_groups.get(id);
		if (!group || group->paused)
		{
			return;
		}
		// During a walk the list being walked stays as it is; the new effect joins it when the walk ends.
		Entries& target = group->walking ? group->added : group->effects;
		target.push_back({ std::move(taken), 0.0 });
		++group->count;
	}

	std::size_t CEffect::num_effects(const EffectID id)
	{
		return ask(id, std::size_t{ 0 }, [](const detail::EffectGroupData& group) { return group.count; });
	}

	void CEffect::pause(const EffectID id)
	{
		change(id, [](detail::EffectGroupData& group) { group.paused = true; });
	}

	bool CEffect::isPaused(const EffectID id)
	{
		return ask(id, false, [](const detail::EffectGroupData& group) { return group.paused; });
	}

	void CEffect::resume(const EffectID id)
	{
		change(id, [](detail::EffectGroupData& group) { group.paused = false; });
	}

	void CEffect::setSpeed(const EffectID id, const double speed)
	{
		change(id, [speed](detail::EffectGroupData& group) { group.speed = speed; });
	}

	double CEffect::getSpeed(const EffectID id)
	{
		return ask(id, 0.0, [](const detail::EffectGroupData& group) { return group.speed; });
	}

	void CEffect::setMaxLifeTime(const EffectID id, const double maxLifeTimeSec)
	{
		change(id, [maxLifeTimeSec](detail::EffectGroupData& group) { group.maxLifeTimeSec = maxLifeTimeSec; });
	}

	double CEffect::getMaxLifeTime(const EffectID id)
	{
		return ask(id, 0.0, [](const detail::EffectGroupData& group) { return group.maxLifeTimeSec; });
	}

	// An effect's update may add effects to its own group, clear it, release it, or throw. So the walk never resizes
	// the list it walks: additions wait in `added`, a clear or a release is only noted and done when the walk ends,
	// and an effect that threw stays in the group. finishWalk closes the gap the ended effects left and then applies
	// what was noted; the effects a clear ends are destroyed last, once the group is consistent again, since their
	// destructors may call the component.
	void CEffect::updateGroup(const EffectID id)
	{
		detail::EffectGroupData* group = m_groups.get(id);
		// A group step from inside one of the group's own effects would walk the list being walked.
		if (!group || group->walking)
		{
			return;
		}

		const double delta = std::exchange(group->pendingDeltaSec, 0.0);
		for (auto& entry : group->effects)
		{
			entry.age += delta;
		}

		group->walking = true;
		WalkPosition position;
		try
		{
			Walk(*group, position);
		}
		catch (...)
		{
			finishWalk(id, *group, position);
			throw;
		}
		finishWalk(id, *group, position);
	}

	void CEffect::Walk(detail::EffectGroupData& group, WalkPosition& position)
	{
		// Nothing resizes `effects` during the walk (additions wait in `added`), so indices stay valid while an
		// effect runs. Kept entries move down over the removed ones.
		Entries& effects = group.effects;
		const std::size_t walked = effects.size();
		std::size_t kept = 0;
		std::size_t next = 0;
		try
		{
			while (next < walked)
			{
				auto& entry = effects[next];
				bool keep = true;
				if (entry.age < 0.0)
				{
					// Only a negative speed gives this; the effect waits until its age is positive.
				}
				else if (group.maxLifeTimeSec < entry.age)
				{
					keep = false;
				}
				else
				{
					keep = entry.effect->update(entry.age);
				}

				if (keep)
				{
					if (kept != next)
					{
						effects[kept] = std::move(effects[next]);
					}
					++kept;
					++next;
				}
				else
				{
					std::unique_ptr<IEffect> ended = std::move(effects[next].effect);
					++next;
					if (!group.clearRequested)
					{
						--group.count;
					}
					ended.reset();
				}

				if (group.clearRequested || group.releaseRequested)
				{
					break;
				}
			}
		}
		catch (...)
		{
			// The effect that threw stays; the group leaves its walk as after a normal end.
			if (kept != next)
			{
				effects[kept] = std::move(effects[next]);
			}
			position = { kept + 1, next + 1 };
			throw;
		}
		position = { kept, next };
	}

	void CEffect::finishWalk(const EffectID id, detail::EffectGroupData& group, const WalkPosition& position)
	{
		Entries& effects = group.effects;
		const std::size_t walked = effects.size();
		std::move(effects.begin() + position.next, effects.end(), effects.begin() + position.kept);
		effects.erase(effects.begin() + position.kept + (walked - position.next), effects.end());
		group.walking = false;

		if (group.releaseRequested)
		{
			m_groups.erase(id);
			return;
		}

		Entries doomed;
		if (group.clearRequested)
		{
			group.clearRequested = false;
			doomed = TakeAll(effects);
		}
		for (auto& entry : group.added)
		{
			effects.push_back(std::move(entry));
		}
		group.added.clear();
		group.count = effects.size();
		// `doomed` goes last, with the group consistent: the destructors may use the group again.
	}

	void CEffect::clear(const EffectID id)
	{
		detail::EffectGroupData* group = m_groups.get(id);
		if (!group)
		{
			return;
		}
		if (group->walking)
		{
			// The walked entries (the running effect among them) go when the walk ends; what was added during the
			// walk is not running and goes now.
			group->clearRequested = true;
			group->count = 0;
			const Entries doomed = TakeAll(group->added);
			return;
		}
		group->count = 0;
		const Entries doomed = TakeAll(group->effects);
	}

	void CEffect::setClockFunction(const ClockFunction clock) noexcept
	{
		m_clock = clock ? clock : &Time::GetMicrosec;
	}
}
