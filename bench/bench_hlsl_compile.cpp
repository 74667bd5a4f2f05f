// The Direct3D 11 layer's HLSL compiler on a 40-line pixel shader: the first compile (glslang, the SPIR-V optimiser,
// SPIRV-Cross) against a compile of the same source answered by the run's cache (aim: the cached one under 1 % of
// the first). The flags are the shader component's.
#include <benchmark/benchmark.h>
#include <string>
#include "BenchRatio.hpp"
#include "engine/render/d3d11compiler/D3DCompiler.hpp"

namespace
{
	using namespace vlk::d3d11compiler;

	// 40 lines.
	const std::string Source = R"(cbuffer Params : register(b1)
{
	float g_time;
	float g_amplitude;
	float2 g_frequency;
	float4 g_tint;
	float4 g_edge;
};

Texture2D g_texture0 : register(t0);
SamplerState g_sampler0 : register(s0);

struct PSInput
{
	float4 position : SV_POSITION;
	float4 color : COLOR0;
	float2 uv : TEXCOORD0;
};

float Luma(const float3 rgb)
{
	return dot(rgb, float3(0.299, 0.587, 0.114));
}

float4 PS(PSInput input) : SV_TARGET
{
	const float2 shift = float2(sin(input.uv.y * g_frequency.y + g_time), cos(input.uv.x * g_frequency.x)) * g_amplitude;
	float4 sum = 0;
	[unroll] for (int i = -2; i <= 2; ++i)
	{
		const float2 at = input.uv + shift + float2(i, 0) * g_edge.xy;
		sum += g_texture0.Sample(g_sampler0, at) * (3 - abs(i));
	}
	sum /= 9.0;
	const float edge = saturate(abs(Luma(sum.rgb) - Luma(g_texture0.Sample(g_sampler0, input.uv).rgb)) * g_edge.z);
	const float3 rgb = lerp(sum.rgb * g_tint.rgb, g_edge.rgb, edge * g_edge.w);
	return float4(rgb, sum.a * g_tint.a) * input.color;
}
)";

	// With warnings treated as errors, a shader that merely warns fails the compile instead of
	// being timed.
	constexpr UINT Flags = D3DCOMPILE_ENABLE_STRICTNESS | D3DCOMPILE_OPTIMIZATION_LEVEL3 | D3DCOMPILE_WARNINGS_ARE_ERRORS;

	void CompileOnce(benchmark::State& state)
	{
		ID3DBlob* code = nullptr;
		ID3DBlob* errors = nullptr;
		// Source, entry point, target and flags are the same on each call, so only the state of
		// the cache differs between the two benchmarks.
		const HRESULT result = D3DCompile2(Source.data(), Source.size(), "bench.hlsl", nullptr, nullptr, "PS", "ps_5_0",
			Flags, 0, 0, nullptr, 0, &code, &errors);
		// The text belongs to the blob, so it is handed to SkipWithError before the release.
		if (errors)
		{
			state.SkipWithError(static_cast<const char*>(errors->GetBufferPointer()));
			errors->Release();
		}
		if (vlk::d3d11layer::FAILED(result) || !code)
		{
			state.SkipWithError("the shader does not compile");
			return;
		}
		// The caller owns the returned blob and releases it on each call, so taking and freeing
		// the result is part of both timings.
		benchmark::DoNotOptimize(code->GetBufferPointer());
		code->Release();
	}

	void BM_CompileFirst(benchmark::State& state)
	{
		RegisterCompilerModule();
		for (auto _ : state)
		{
			// Clearing is kept off the clock, and doing it before each compile makes every
			// iteration a cache miss.
			state.PauseTiming();
			ClearCompileCache();
			state.ResumeTiming();
			CompileOnce(state);
		}
	}

	void BM_CompileCached(benchmark::State& state)
	{
		RegisterCompilerModule();
		// This untimed compile fills the cache, so even the first timed iteration can be answered
		// from it. If it fails, SkipWithError keeps the loop from running.
		CompileOnce(state);
		for (auto _ : state)
		{
			CompileOnce(state);
		}
	}
}

BENCHMARK(BM_CompileFirst)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CompileCached)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
	// These strings must match the registered function names.
	return bench::Run(argc, argv, { { "BM_CompileCached", "BM_CompileFirst" } });
}
