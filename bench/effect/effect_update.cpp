// One group of 10,000 effects of which a tenth end in every frame: the effect component's frame and group steps
// against a vector of owned effects walked with the same virtual calls and an erase-remove. The thousand new effects
// that keep the count join outside the timing, in both.
#include <algorithm>
#include <memory>
#include <vector>
#include "BenchRatio.hpp"
#include "engine/core/engine/CEffect.hpp"

namespace
{
	using namespace vlk;

	constexpr int EffectCount = 10'000;

	constexpr int FramesToLive = 10;

	/// Ends after its number of calls; the sum keeps the calls from being optimised away.
	class Countdown : public IEffect
	{
	public:
		explicit Countdown(const int calls) noexcept
			: m_remaining{ calls }
		{}

		bool update(const double t) override
		{
			benchmark::DoNotOptimize(t);
			return (--m_remaining > 0);
		}

	private:
		int m_remaining;
	};

	uint64 g_nowMicrosec = 1;

	uint64 FrameClock()
	{
		return (g_nowMicrosec += 16'667);
	}

	/// Effects 1 … 10 calls from their end, a thousand of each.
	template <class Add>
	void Seed(Add&& add)
	{
		for (int i = 0; i < EffectCount; ++i)
		{
			add(std::make_unique<Countdown>(1 + (i % FramesToLive)));
		}
	}

	void BM_effect_group_step(benchmark::State& state)
	{
		CEffect component;
		component.init();
		component.setClockFunction(&FrameClock);
		const uint64 group = component.create(1e9);
		Seed([&](std::unique_ptr<IEffect>&& effect) { component.add(group, std::move(effect)); });
		component.update();
		for (auto _ : state)
		{
			component.update();
			component.updateGroup(group);
			state.PauseTiming();
			for (int i = 0; i < (EffectCount / FramesToLive); ++i)
			{
				component.add(group, std::make_unique<Countdown>(FramesToLive));
			}
			state.ResumeTiming();
		}
		if (component.num_effects(group) != EffectCount)
		{
			state.SkipWithError("the group lost count");
		}
	}

	void BM_effect_vector_walk(benchmark::State& state)
	{
		struct Entry
		{
			std::unique_ptr<IEffect> effect;
			double age = 0.0;
		};
		std::vector<Entry> effects;
		Seed([&](std::unique_ptr<IEffect>&& effect) { effects.push_back({ std::move(effect), 0.0 }); });
		for (auto _ : state)
		{
			for (Entry& entry : effects)
			{
				entry.age += 0.016667;
			}
			std::erase_if(effects, [](Entry& entry) { return !entry.effect->update(entry.age); });
			state.PauseTiming();
			for (int i = 0; i < (EffectCount / FramesToLive); ++i)
			{
				effects.push_back({ std::make_unique<Countdown>(FramesToLive), 0.0 });
			}
			state.ResumeTiming();
		}
		if (effects.size() != EffectCount)
		{
			state.SkipWithError("the walk lost count");
		}
	}
}

BENCHMARK(BM_effect_group_step);
BENCHMARK(BM_effect_vector_walk);

int main(int argc, char** argv)
{
	return bench::Run(argc, argv, { { "BM_effect_group_step", "BM_effect_vector_walk" } });
}
