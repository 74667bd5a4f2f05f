// Shape bindings in script loops: Circle::intersects(Vec2) against a trivial bound method of the same shape and
// against the C++ loop, and the generic LineStyleParameters::offset against a native call of the same member (whose
// result comes back as a double; a LineStyleParameters result cannot cross natively), with the generic call of that
// same double-returning wrapper beside it, which separates the convention's cost from the returned object's
// (its construction and its destructor call). Ratios in one run:
//   script_shapes [--benchmark_repetitions=5]
// Aims: intersects within 1.5x of the trivial call plus the C++ cost of the test; the generic call within 1.5x of
// the native one.
#include <angelscript.h>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <string_view>
#include "BenchRatio.hpp"
#include "ScriptBench.hpp"
#include "engine/geometry2d/Circle.hpp"
#include "engine/geometry2d/LineStyle.hpp"
#include "engine/script/CScript.hpp"
#include "engine/script/ScriptModule.hpp"
#include "engine/script/detail/GenericCall.hpp"

namespace
{
	using namespace AngelScript;

	constexpr int Calls = 1'000'000;

	/// What any bound method with this shape costs: a Vec2 by reference and the object.
	bool Trivial(const vlk::Vec2&, const vlk::Circle*) { return true; }

	/// The native reference of the generic call: the same member, its result's offset returned as a double (a
	/// LineStyleParameters result cannot cross natively).
	double OffsetNative(const double d, const vlk::LineStyleParameters* self) { return self->offset(d).dotOffset; }

	class Host
	{
	public:
		Host()
		{
			asIScriptEngine* engine = m_host.getEngine();
			engine->RegisterObjectMethod(
				"Circle", "bool trivial(const Vec2& in) const", asFUNCTION(Trivial), asCALL_CDECL_OBJLAST);
			engine->RegisterObjectMethod("LineStyleParameters", "double offsetNative(double) const",
				asFUNCTION(OffsetNative), asCALL_CDECL_OBJLAST);
			engine->RegisterObjectMethod("LineStyleParameters", "double offsetGeneric(double) const",
				WRAP_OBJ_LAST(OffsetNative), asCALL_GENERIC);
			m_id = bench::BuildScript(m_host,
				U"int intersects(int n) { const Circle c(0, 0, 5); const Vec2 p = Circle(1, 1, 0).center; int k = 0;\n"
				U"  for (int i = 0; i < n; ++i) { if (c.intersects(p)) ++k; } return k; }\n"
				U"int trivial(int n) { const Circle c(0, 0, 5); const Vec2 p = Circle(1, 1, 0).center; int k = 0;\n"
				U"  for (int i = 0; i < n; ++i) { if (c.trivial(p)) ++k; } return k; }\n"
				U"int offset(int n) { double s = 0; for (int i = 0; i < n; ++i) { LineStyle::SquareDot.offset(s); s += 1; }\n"
				U"  return int(s); }\n"
				U"int generic(int n) { double s = 0; for (int i = 0; i < n; ++i) { LineStyle::SquareDot.offsetGeneric(s); s += 1; }\n"
				U"  return int(s); }\n"
				U"int native(int n) { double s = 0; for (int i = 0; i < n; ++i) { LineStyle::SquareDot.offsetNative(s); s += 1; }\n"
				U"  return int(s); }\n");
		}

		~Host() { m_host.shutdown(); }

		int run(const std::u32string_view name)
		{
			return bench::RunScript<int>(m_host, m_id, name, Calls);
		}

		static Host& Get()
		{
			static Host host;
			return host;
		}

	private:
		vlk::CScript m_host;

		vlk::ScriptID m_id = 0;
	};

	void Script(benchmark::State& state, const std::u32string_view name)
	{
		for (auto _ : state)
		{
			benchmark::DoNotOptimize(Host::Get().run(name));
		}
		state.SetItemsProcessed(state.iterations() * Calls);
	}

	void ScriptCircleIntersects(benchmark::State& state) { Script(state, U"intersects"); }

	void ScriptTrivialMethod(benchmark::State& state) { Script(state, U"trivial"); }

	void ScriptGenericOffset(benchmark::State& state) { Script(state, U"offset"); }

	void ScriptNativeOffset(benchmark::State& state) { Script(state, U"native"); }

	void ScriptGenericOffsetValue(benchmark::State& state) { Script(state, U"generic"); }

	[[gnu::noinline]] bool IntersectsOf(const vlk::Circle& c, const vlk::Vec2& p) { return c.intersects(p); }

	/// The test from C++ through a pointer the compiler cannot see through.
	void CppCircleIntersects(benchmark::State& state)
	{
		bool (*volatile function)(const vlk::Circle&, const vlk::Vec2&) = &IntersectsOf;
		const vlk::Circle c{ 0, 0, 5 };
		const vlk::Vec2 p{ 1, 1 };
		for (auto _ : state)
		{
			int k = 0;
			for (int i = 0; i < Calls; ++i)
			{
				k += function(c, p) ? 1 : 0;
			}
			benchmark::DoNotOptimize(k);
		}
		state.SetItemsProcessed(state.iterations() * Calls);
	}
}

BENCHMARK(ScriptCircleIntersects)->Unit(benchmark::kMillisecond);
BENCHMARK(ScriptTrivialMethod)->Unit(benchmark::kMillisecond);
BENCHMARK(CppCircleIntersects)->Unit(benchmark::kMillisecond);
BENCHMARK(ScriptGenericOffset)->Unit(benchmark::kMillisecond);
BENCHMARK(ScriptNativeOffset)->Unit(benchmark::kMillisecond);
BENCHMARK(ScriptGenericOffsetValue)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
	return bench::Run(argc, argv,
		{ { "ScriptCircleIntersects", "ScriptTrivialMethod" }, { "ScriptCircleIntersects", "CppCircleIntersects" },
			{ "ScriptTrivialMethod", "CppCircleIntersects" }, { "ScriptGenericOffset", "ScriptNativeOffset" },
			{ "ScriptGenericOffsetValue", "ScriptNativeOffset" } });
}
