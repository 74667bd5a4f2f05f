// replay-area: d3d11layer
// fuzz-flags: -timeout=15 -rss_limit_mb=1536
// HLSL source as the Direct3D 11 layer's compiler takes it. The first byte chooses the stage (bit 0: vertex), the
// flags (bit 1: warnings are errors, bit 2: strictness, bit 3: no optimisation) and the entry point (bit 4: "main",
// else "VS"/"PS"); the rest is the source. A compile that succeeds gives a container of the stage asked for. The
// front end runs in a child process: a child that stops in glslang's parse is a refusal (glslang's HLSL front end
// crashes on some malformed sources, which the child is there to contain), one that stops in any other step (the
// engine's, glslang's link or code generation, SPIRV-Tools' inlining: a crash, a sanitizer's report, which ends a
// child with its exit code, or a loop) is a finding.
#include <sys/wait.h>
#include <cstdio>
#include "FuzzTarget.hpp"
#include "engine/render/d3d11compiler/D3DCompiler.hpp"
#include "engine/render/d3d11compiler/HLSLFrontEnd.hpp"
#include "engine/render/d3d11layer/ShaderContainer.hpp"

namespace
{
	void CheckChildStop(const vlk::d3d11compiler::ChildStop& stop)
	{
		using namespace vlk::d3d11compiler;
		if (!IsGlslangParse(stop.step))
		{
			const int status = stop.waitStatus;
			std::fprintf(stderr, "hlsl: the compile's child stopped in %s (%s %d%s)\n", CompileStepName(stop.step),
				WIFSIGNALED(status) ? "signal" : "exit status", WIFSIGNALED(status) ? WTERMSIG(status) : WEXITSTATUS(status),
				stop.timedOut ? ", out of time" : "");
		}
		VELKOR_FUZZ_CHECK(IsGlslangParse(stop.step));
	}

	/// Watches the compile's children for one input.
	struct WatchedChildren
	{
		WatchedChildren() { vlk::d3d11compiler::SetChildStopObserver(&CheckChildStop); }

		~WatchedChildren() { vlk::d3d11compiler::SetChildStopObserver(nullptr); }

		WatchedChildren(const WatchedChildren&) = delete;

		WatchedChildren& operator=(const WatchedChildren&) = delete;
	};
}

VELKOR_FUZZ_TARGET(hlsl)
{
	using namespace vlk::d3d11compiler;
	if (size == 0)
	{
		return;
	}
	const WatchedChildren watched;
	const std::uint8_t choice = data[0];
	const bool vertex = (choice & 1) != 0;
	UINT flags = 0;
	flags |= ((choice & 2) ? D3DCOMPILE_WARNINGS_ARE_ERRORS : 0);
	flags |= ((choice & 4) ? D3DCOMPILE_ENABLE_STRICTNESS : 0);
	flags |= ((choice & 8) ? D3DCOMPILE_SKIP_OPTIMIZATION : D3DCOMPILE_OPTIMIZATION_LEVEL3);
	const char* entry = ((choice & 16) ? "main" : (vertex ? "VS" : "PS"));
	ID3DBlob* code = nullptr;
	ID3DBlob* errors = nullptr;
	const HRESULT result = D3DCompile2(data + 1, size - 1, "fuzz.hlsl", nullptr, nullptr, entry,
		(vertex ? "vs_5_0" : "ps_5_0"), flags, 0, 0, nullptr, 0, &code, &errors);
	if (vlk::d3d11layer::SUCCEEDED(result))
	{
		VELKOR_FUZZ_CHECK(code != nullptr);
		const auto container = vlk::d3d11layer::ReadShaderContainer(code->GetBufferPointer(), code->GetBufferSize());
		VELKOR_FUZZ_CHECK(container.has_value());
		VELKOR_FUZZ_CHECK(container && (container->stage == (vertex ? vlk::d3d11layer::ShaderContainer::Stage::Vertex
																	 : vlk::d3d11layer::ShaderContainer::Stage::Pixel)));
		code->Release();
	}
	else
	{
		VELKOR_FUZZ_CHECK(code == nullptr);
		// A failure always says why.
		VELKOR_FUZZ_CHECK(errors != nullptr && errors->GetBufferSize() > 1);
	}
	if (errors)
	{
		const char* text = static_cast<const char*>(errors->GetBufferPointer());
		VELKOR_FUZZ_CHECK(errors->GetBufferSize() > 0 && text[errors->GetBufferSize() - 1] == '\0');
		errors->Release();
	}
}
