// ParseInt<int32> and ParseFloat<double> over 10^6 prepared texts, against std::from_chars and
// fast_float::from_chars on the same texts as UTF-8. Aim: within 2x.
#include <benchmark/benchmark.h>
#include <fast_float/fast_float.h>

#include <charconv>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/text/Parse.hpp"

namespace
{
	// Times integer and floating-point parsing of a million generated texts in UTF-32 against
	// reference parsers on the same texts in narrow form. MakeTexts draws the values and Texts
	// stores both forms. Ints and Floats each build their set once, before the timed loop of the
	// first benchmark that asks. The benchmarks walk the shared spans and report items per second.
	constexpr std::size_t Count = 1'000'000;

	// Both forms of every text in one contiguous buffer each, so neither side pays for scattered memory.
	struct Texts
	{
		std::string narrow;
		std::u32string wide;
		// One list serves both buffers, because each character takes one unit in either. The texts
		// lie end to end without separators, so the length alone marks where one stops.
		std::vector<std::pair<std::size_t, std::size_t>> spans; // offset, length

		void add(const std::string& s)
		{
			// The offset has to be taken before the append, while the buffer still ends where this
			// text begins.
			spans.emplace_back(narrow.size(), s.size());
			narrow += s;
			// Widening char by char is right only for ASCII, which holds for the digits, signs and
			// points made here.
			wide.append(s.begin(), s.end());
		}
	};

	template <class Make>
	Texts MakeTexts(Make make)
	{
		Texts t;
		std::mt19937_64 rng{ 1 };
		for (std::size_t i = 0; i < Count; ++i)
		{
			t.add(make(rng));
		}
		return t;
	}

	Texts MakeInts()
	{
		// A default-made distribution runs from 0 to 2147483647, so no text has a minus sign.
		std::uniform_int_distribution<vlk::int32> dist;
		return MakeTexts([&](std::mt19937_64& rng) { return std::to_string(dist(rng)); });
	}

	Texts MakeFloats()
	{
		std::uniform_real_distribution<double> dist{ -1e6, 1e6 };
		// std::to_string prints six decimals, so the texts look like -123456.789012 and have no
		// exponent.
		return MakeTexts([&](std::mt19937_64& rng) { return std::to_string(dist(rng)); });
	}

	const Texts& Ints()
	{
		static const Texts t = MakeInts();
		return t;
	}

	const Texts& Floats()
	{
		static const Texts t = MakeFloats();
		return t;
	}

	void BM_ParseInt32(benchmark::State& state)
	{
		const Texts& t = Ints();
		for (auto _ : state)
		{
			for (const auto& [offset, length] : t.spans)
			{
				benchmark::DoNotOptimize(
					vlk::ParseIntOpt<vlk::int32>(vlk::StringView{ t.wide.data() + offset, length }, 10));
			}
		}
		state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * t.spans.size()));
	}

	void BM_StdFromCharsInt32(benchmark::State& state)
	{
		const Texts& t = Ints();
		for (auto _ : state)
		{
			for (const auto& [offset, length] : t.spans)
			{
				vlk::int32 v = 0;
				// Both the returned status and v are kept alive, so the compiler cannot drop the
				// parse.
				benchmark::DoNotOptimize(
					std::from_chars(t.narrow.data() + offset, t.narrow.data() + offset + length, v));
				benchmark::DoNotOptimize(v);
			}
		}
		state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * t.spans.size()));
	}

	void BM_ParseFloatDouble(benchmark::State& state)
	{
		const Texts& t = Floats();
		for (auto _ : state)
		{
			for (const auto& [offset, length] : t.spans)
			{
				benchmark::DoNotOptimize(vlk::ParseFloatOpt<double>(vlk::StringView{ t.wide.data() + offset, length }));
			}
		}
		// Counts texts, not passes: 5 iterations report 5,000,000 items.
		state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * t.spans.size()));
	}

	void BM_FastFloatDouble(benchmark::State& state)
	{
		const Texts& t = Floats();
		for (auto _ : state)
		{
			for (const auto& [offset, length] : t.spans)
			{
				double v = 0;
				benchmark::DoNotOptimize(
					fast_float::from_chars(t.narrow.data() + offset, t.narrow.data() + offset + length, v));
				benchmark::DoNotOptimize(v);
			}
		}
		state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * t.spans.size()));
	}
}

BENCHMARK(BM_ParseInt32)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StdFromCharsInt32)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseFloatDouble)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FastFloatDouble)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
