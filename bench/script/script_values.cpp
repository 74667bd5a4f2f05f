// Script value types in script loops against the same work in C++, and against a trivial bound call per
// iteration (what any bound call costs). Ratios in one run:
//   script_values [--benchmark_repetitions=5]
// Aims: the bound ColorF lerp, whose 32-byte result comes back in memory, within 1.5x of the trivial bound call; the
// Vec2 loop `a = a + b * 0.5; s += a.dot(b);` within 600x of the same loop in C++ and within 6 trivial bound calls
// per iteration (it makes three bound calls and their temporaries); the Vec3 loop (two generic calls, one native)
// within 1.5x of the same loop on Vec2 (all native), and no slower than the loop through native functions taking the
// Vec3 by reference; RectF::intersects(Circle) within 1.5x of the trivial bound call plus the
// same test in C++; Mat3x2::transformPoint (the matrix and the Vec2 argument by reference, through a generic
// thunk) within 1.5x of the trivial bound call.
#include <angelscript.h>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <string_view>
#include "BenchRatio.hpp"
#include "ScriptBench.hpp"
#include "engine/geometry2d/Mat3x2.hpp"
#include "engine/geometry2d/Vector2D.hpp"
#include "engine/geometry2d/Vector3D.hpp"
#include "engine/geometry2d/Circle.hpp"
#include "engine/geometry2d/RectF.hpp"
#include "engine/image/Color.hpp"
#include "engine/script/CScript.hpp"
#include "engine/script/ScriptModule.hpp"

namespace
{
	using namespace AngelScript;

	constexpr int Calls = 1'000'000;

	double Same(const double x)
	{
		return x;
	}

	vlk::Vec3 AddByReference(const vlk::Vec3& a, const vlk::Vec3& b)
	{
		return (a + b);
	}

	double DotByReference(const vlk::Vec3& a, const vlk::Vec3& b)
	{
		return a.dot(b);
	}

	// a = a + b * 0.5; s += a.dot(b); on each type, and on Vec3 through the by-reference functions.
	constexpr const char32_t* VectorLoops =
		U"double vec3_loop(int n) { Vec3 a(0.5, 0.25, 0.125); const Vec3 b(0.001, -0.002, 0.003); double s = 0;\n"
		U"  for (int i = 0; i < n; ++i) { a = a + b * 0.5; s += a.dot(b); } return s; }\n"
		U"double vec3_by_reference(int n) { Vec3 a(0.5, 0.25, 0.125); const Vec3 b(0.001, -0.002, 0.003);\n"
		U"  double s = 0; for (int i = 0; i < n; ++i) { a = AddByReference(a, b * 0.5); s += DotByReference(a, b); }\n"
		U"  return s; }\n"
		U"double float3_loop(int n) { Float3 a(0.5, 0.25, 0.125); const Float3 b(0.001, -0.002, 0.003);\n"
		U"  double s = 0; for (int i = 0; i < n; ++i) { a = a + b * 0.5f; s += a.dot(b); } return s; }\n";

	class Host
	{
	public:
		Host()
		{
			asIScriptEngine* engine = m_host.getEngine();
			engine->RegisterGlobalFunction("double Same(double)", asFUNCTION(Same), asCALL_CDECL);
			engine->RegisterGlobalFunction(
				"Vec3 AddByReference(const Vec3&in, const Vec3&in)", asFUNCTION(AddByReference), asCALL_CDECL);
			engine->RegisterGlobalFunction(
				"double DotByReference(const Vec3&in, const Vec3&in)", asFUNCTION(DotByReference), asCALL_CDECL);
			m_id = bench::BuildScript(m_host,
				U"double colorf_lerp(int n) { ColorF c(0.1, 0.2, 0.3, 0.4); const ColorF d(0.9, 0.8, 0.7, 0.6);\n"
				U"  for (int i = 0; i < n; ++i) c = c.lerp(d, 0.5); return c.r; }\n"
				U"double colorf_lerp_only(int n) { ColorF c(0.1, 0.2, 0.3, 0.4); const ColorF d(0.9, 0.8, 0.7, 0.6);\n"
				U"  for (int i = 0; i < n; ++i) c.lerp(d, 0.5); return c.r; }\n"
				U"double colorf_assign(int n) { ColorF c(0.1, 0.2, 0.3, 0.4); const ColorF d(0.9, 0.8, 0.7, 0.6);\n"
				U"  for (int i = 0; i < n; ++i) c = d; return c.r; }\n"
				U"double vec2_loop(int n) { Vec2 a(0.25, -0.5); const Vec2 b(0.75, 1.5); double s = 0;\n"
				U"  for (int i = 0; i < n; ++i) { a = a + b * 0.5; s += a.dot(b); } return s; }\n"
				U"double rectf_circle(int n) { RectF r(0, 0, 10, 10); const Circle c = ParseCircle(\"(12, 5, 3)\");\n"
				U"  double hits = 0; for (int i = 0; i < n; ++i) { if (r.intersects(c)) hits += 1; r.x += 1e-9; }\n"
				U"  return hits; }\n"
				U"double transform_point(int n) { const Mat3x2 m(0.5, 0.25, -0.25, 0.5, 1, 2); Vec2 v(3, 4);\n"
				U"  for (int i = 0; i < n; ++i) v = m.transformPoint(v); return v.x; }\n"
				U"double trivial(int n) { double s = 0.5; for (int i = 0; i < n; ++i) s = Same(s); return s; }\n");
			m_vectors = m_host.createFromCode(VectorLoops, 0);
			if (!m_host.isCompiled(m_vectors))
			{
				std::fprintf(stderr, "the vector loops do not compile\n");
			}
		}

		~Host() { m_host.shutdown(); }

		double run(const std::u32string_view name) { return run(m_id, name); }

		double run(const vlk::ScriptID id, const std::u32string_view name)
		{
			return bench::RunScript<double>(m_host, id, name, Calls);
		}

		/// The script holding a vector loop; 0 when it did not compile.
		[[nodiscard]] vlk::ScriptID vectorLoops()
		{
			return m_host.isCompiled(m_vectors) ? m_vectors : 0;
		}

		static Host& Get()
		{
			static Host host;
			return host;
		}

	private:
		vlk::CScript m_host;

		vlk::ScriptID m_id = 0;

		vlk::ScriptID m_vectors = 0;
	};

	void ScriptColorFLerp(benchmark::State& state)
	{
		for (auto _ : state)
		{
			benchmark::DoNotOptimize(Host::Get().run(U"colorf_lerp"));
		}
		state.SetItemsProcessed(state.iterations() * Calls);
	}

	/// The two halves of `c = c.lerp(d, 0.5)`: the call into a temporary, and the bound opAssign that copies it.
	void ScriptColorFLerpOnly(benchmark::State& state)
	{
		for (auto _ : state)
		{
			benchmark::DoNotOptimize(Host::Get().run(U"colorf_lerp_only"));
		}
		state.SetItemsProcessed(state.iterations() * Calls);
	}

	void ScriptColorFAssign(benchmark::State& state)
	{
		for (auto _ : state)
		{
			benchmark::DoNotOptimize(Host::Get().run(U"colorf_assign"));
		}
		state.SetItemsProcessed(state.iterations() * Calls);
	}

	void ScriptRectFCircle(benchmark::State& state)
	{
		for (auto _ : state)
		{
			benchmark::DoNotOptimize(Host::Get().run(U"rectf_circle"));
		}
		state.SetItemsProcessed(state.iterations() * Calls);
	}

	void ScriptTrivialCall(benchmark::State& state)
	{
		for (auto _ : state)
		{
			benchmark::DoNotOptimize(Host::Get().run(U"trivial"));
		}
		state.SetItemsProcessed(state.iterations() * Calls);
	}

	void ScriptVec2Loop(benchmark::State& state)
	{
		for (auto _ : state)
		{
			benchmark::DoNotOptimize(Host::Get().run(U"vec2_loop"));
		}
		state.SetItemsProcessed(state.iterations() * Calls);
	}

	void ScriptMat3x2TransformPoint(benchmark::State& state)
	{
		for (auto _ : state)
		{
			benchmark::DoNotOptimize(Host::Get().run(U"transform_point"));
		}
		state.SetItemsProcessed(state.iterations() * Calls);
	}

	/// The point transform in C++; the member pointer keeps the compiler from folding it.
	void CppMat3x2TransformPoint(benchmark::State& state)
	{
		vlk::Vec2 (vlk::Mat3x2::*volatile transform)(vlk::Vec2) const noexcept = &vlk::Mat3x2::transformPoint;
		for (auto _ : state)
		{
			const vlk::Mat3x2 m{ 0.5f, 0.25f, -0.25f, 0.5f, 1.0f, 2.0f };
			vlk::Vec2 v{ 3, 4 };
			for (int i = 0; i < Calls; ++i)
			{
				v = (m.*transform)(v);
			}
			benchmark::DoNotOptimize(v);
		}
		state.SetItemsProcessed(state.iterations() * Calls);
	}

	/// The Vec2 loop in C++, its inputs read through volatiles so that nothing is known at compile time.
	void CppVec2Loop(benchmark::State& state)
	{
		volatile double start = 0.25;
		volatile double step = 0.75;
		for (auto _ : state)
		{
			vlk::Vec2 a{ start, -0.5 };
			const vlk::Vec2 b{ step, 1.5 };
			double s = 0.0;
			for (int i = 0; i < Calls; ++i)
			{
				a = a + b * 0.5;
				s += a.dot(b);
			}
			benchmark::DoNotOptimize(s);
		}
		state.SetItemsProcessed(state.iterations() * Calls);
	}

	/// The same loop in C++; the pointer keeps the compiler from folding it.
	void CppColorFLerp(benchmark::State& state)
	{
		vlk::ColorF (vlk::ColorF::*volatile lerp)(const vlk::ColorF&, double) const noexcept = &vlk::ColorF::lerp;
		for (auto _ : state)
		{
			vlk::ColorF c{ 0.1, 0.2, 0.3, 0.4 };
			const vlk::ColorF d{ 0.9, 0.8, 0.7, 0.6 };
			for (int i = 0; i < Calls; ++i)
			{
				c = (c.*lerp)(d, 0.5);
			}
			benchmark::DoNotOptimize(c);
		}
		state.SetItemsProcessed(state.iterations() * Calls);
	}

	void ScriptVectorLoop(benchmark::State& state, const std::u32string_view name)
	{
		Host& host = Host::Get();
		const vlk::ScriptID id = host.vectorLoops();
		if (id == 0)
		{
			state.SkipWithError("the loop's type is not bound");
			return;
		}
		for (auto _ : state)
		{
			benchmark::DoNotOptimize(host.run(id, name));
		}
		state.SetItemsProcessed(state.iterations() * Calls);
	}

	void ScriptVec3Loop(benchmark::State& state) { ScriptVectorLoop(state, U"vec3_loop"); }

	void ScriptVec3ByReference(benchmark::State& state) { ScriptVectorLoop(state, U"vec3_by_reference"); }

	void ScriptFloat3Loop(benchmark::State& state) { ScriptVectorLoop(state, U"float3_loop"); }

	/// The Vec3 loop in C++, through pointers the compiler cannot fold.
	void CppVec3Loop(benchmark::State& state)
	{
		vlk::Vec3 (vlk::Vec3::*volatile add)(vlk::Vec3) const noexcept = &vlk::Vec3::operator+;
		double (vlk::Vec3::*volatile dot)(vlk::Vec3) const noexcept = &vlk::Vec3::dot;
		for (auto _ : state)
		{
			vlk::Vec3 a{ 0.5, 0.25, 0.125 };
			const vlk::Vec3 b{ 0.001, -0.002, 0.003 };
			double s = 0.0;
			for (int i = 0; i < Calls; ++i)
			{
				a = (a.*add)(b * 0.5);
				s += (a.*dot)(b);
			}
			benchmark::DoNotOptimize(s);
		}
		state.SetItemsProcessed(state.iterations() * Calls);
	}

	/// The script's loop in C++, the test through a member pointer the compiler cannot see through.
	void CppRectFCircle(benchmark::State& state)
	{
		bool (vlk::RectF::*volatile intersects)(const vlk::Circle&) const noexcept = &vlk::RectF::intersects;
		for (auto _ : state)
		{
			vlk::RectF r{ 0, 0, 10, 10 };
			const vlk::Circle c{ 12, 5, 3 };
			double hits = 0;
			for (int i = 0; i < Calls; ++i)
			{
				if ((r.*intersects)(c))
				{
					hits += 1;
				}
				r.x += 1e-9;
			}
			benchmark::DoNotOptimize(hits);
		}
		state.SetItemsProcessed(state.iterations() * Calls);
	}
}

BENCHMARK(ScriptColorFLerp)->Unit(benchmark::kMillisecond);
BENCHMARK(ScriptColorFLerpOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(ScriptColorFAssign)->Unit(benchmark::kMillisecond);
BENCHMARK(ScriptRectFCircle)->Unit(benchmark::kMillisecond);
BENCHMARK(ScriptTrivialCall)->Unit(benchmark::kMillisecond);
BENCHMARK(CppColorFLerp)->Unit(benchmark::kMillisecond);
BENCHMARK(ScriptVec2Loop)->Unit(benchmark::kMillisecond);
BENCHMARK(CppVec2Loop)->Unit(benchmark::kMillisecond);
BENCHMARK(ScriptVec3Loop)->Unit(benchmark::kMillisecond);
BENCHMARK(ScriptVec3ByReference)->Unit(benchmark::kMillisecond);
BENCHMARK(ScriptFloat3Loop)->Unit(benchmark::kMillisecond);
BENCHMARK(CppVec3Loop)->Unit(benchmark::kMillisecond);
BENCHMARK(CppRectFCircle)->Unit(benchmark::kMillisecond);
BENCHMARK(ScriptMat3x2TransformPoint)->Unit(benchmark::kMillisecond);
BENCHMARK(CppMat3x2TransformPoint)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
	return bench::Run(argc, argv,
		{ { "ScriptColorFLerp", "ScriptTrivialCall" }, { "ScriptColorFLerp", "CppColorFLerp" },
			{ "ScriptColorFLerpOnly", "ScriptTrivialCall" }, { "ScriptColorFAssign", "ScriptTrivialCall" },
			{ "ScriptVec2Loop", "CppVec2Loop" }, { "ScriptVec2Loop", "ScriptTrivialCall" },
			{ "ScriptVec3Loop", "ScriptVec2Loop" }, { "ScriptVec3Loop", "ScriptVec3ByReference" },
			{ "ScriptVec3Loop", "ScriptFloat3Loop" }, { "ScriptVec3Loop", "CppVec3Loop" },
			{ "ScriptRectFCircle", "ScriptTrivialCall" }, { "ScriptRectFCircle", "CppRectFCircle" },
			{ "ScriptMat3x2TransformPoint", "ScriptTrivialCall" },
			{ "ScriptMat3x2TransformPoint", "CppMat3x2TransformPoint" } });
}
