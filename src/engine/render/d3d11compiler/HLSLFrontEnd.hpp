// velkor: internal
#pragma once
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>
#include "engine/render/d3d11compiler/ConstantBufferPacking.hpp"

namespace vlk::d3d11compiler
{
	/// A resource kind's binding numbers start here, so that registers keep their numbers per kind (b, t, s, u).
	inline constexpr std::uint32_t BindingsPerKind = 1000;

	inline constexpr std::uint32_t SamplerBindingBase = 0;

	inline constexpr std::uint32_t TextureBindingBase = 1 * BindingsPerKind;

	inline constexpr std::uint32_t ConstantBufferBindingBase = 3 * BindingsPerKind;

	struct FrontEndRequest
	{
		std::string source;

		/// The name the messages carry.
		std::string sourceName;

		/// "#define" lines placed before the source.
		std::string preamble;

		std::string entryPoint;

		/// The target ("ps_4_0"): below Shader Model 5 its features are refused.
		std::string profile;

		bool vertex = false;

		bool optimize = true;

		bool debugInfo = false;
	};

	struct FrontEndResult
	{
		bool succeeded = false;

		std::vector<std::uint32_t> spirv;

		/// Lines "name(line): error: ..." and "name(line): warning: ...", and those of the source checks
		/// ("name(row,col): warning X3206: ...").
		std::string messages;

		bool hasWarnings = false;

		/// The constant-buffer members the source places with `packoffset`.
		std::vector<PackOffset> packOffsets;

		/// The compile did not end for a reason of the source: its child was stopped by a signal from outside (Ctrl+C,
		/// a kill, the memory killer) or ran out of time, or none could be started. Asking again may succeed.
		bool transient = false;
	};

	/// HLSL to SPIR-V through glslang's HLSL front end, with the entry point's semantics kept as decorations.
	/// Serialised: one compile at a time.
	[[nodiscard]] FrontEndResult CompileHLSLToSPIRV(const FrontEndRequest& request);

	/// The steps a compile's child takes, each marked as it is entered, in the order they first come: glslang's
	/// (`Preparation`'s objects aside, `Parse`, `Link`, `CodeGeneration`, `Release`), SPIRV-Tools' (`Inlining`) and the
	/// engine's around them.
	enum class CompileStep : std::uint8_t
	{
		/// The child's limits and signals.
		Setup,

		/// glslang's shader and program objects made and given the source and the options.
		Preparation,

		/// glslang's preprocessor and parser.
		Parse,

		/// The parse's messages, the source checks and the `packoffset` placements read from the tree.
		SourceChecks,

		/// glslang's preprocessor run again over a marked copy of a source it parsed, for the source checks' cast
		/// reading.
		CastPreprocess,

		/// glslang's link and its input and output mapping.
		Link,

		/// What the link gave (its messages, the tree), the code generation's options, then what it gave.
		Results,

		/// glslang's SPIR-V generation.
		CodeGeneration,

		/// The module read for a function given a pointer into a constant buffer (the packing's own reading).
		BufferCalls,

		/// SPIRV-Tools' optimiser inlining those functions' calls.
		Inlining,

		/// glslang's shader and program objects destroyed.
		Release,

		/// The answer written to the parent.
		Answer,

		/// The child's step could not be followed (no shared memory).
		Unknown,
	};

	/// Whether a step is glslang's parse: the one step whose faults on malformed sources the child is there to contain
	/// (glslang's HLSL front end stops on some, with nothing to tell them before it runs). A stop in any other step,
	/// glslang's link and code generation among them, is a fault to mend.
	[[nodiscard]] bool IsGlslangParse(CompileStep step) noexcept;

	[[nodiscard]] const char* CompileStepName(CompileStep step) noexcept;

	/// Marks `step` in a compile's child for its scope, then the step it was in again (nothing outside a child).
	class ScopedCompileStep
	{
	public:
		explicit ScopedCompileStep(CompileStep step) noexcept;

		~ScopedCompileStep();

		ScopedCompileStep(const ScopedCompileStep&) = delete;

		ScopedCompileStep& operator=(const ScopedCompileStep&) = delete;

	private:
		CompileStep m_previous;
	};

	/// A compile's child that ended without an answer (the compile then gives one internal-error message).
	struct ChildStop
	{
		/// The step it was in.
		CompileStep step = CompileStep::Unknown;

		/// As waitpid gives it: a signal, or an exit status (a sanitizer's report ends a child with its exit code).
		int waitStatus = 0;

		/// It ran past the wall-clock limit and was killed.
		bool timedOut = false;
	};

	using ChildStopObserver = void (*)(const ChildStop& stop);

	/// Called on the compiling thread, inside the compile, for each child that ends without an answer; a fuzzer
	/// fails the input when the step is the engine's own. Null (the default): none.
	void SetChildStopObserver(ChildStopObserver observer) noexcept;

	using ChildStepHook = void (*)(CompileStep step);

	/// Called in a compile's child as it enters each step (tests stand in for a fault of a step with it). Null (the
	/// default): none.
	void SetChildStepHook(ChildStepHook hook) noexcept;

	/// The wall-clock time a compile's child is given before it is killed (tests shorten it); zero: the default,
	/// 10 s.
	void SetChildWallTime(std::chrono::milliseconds time) noexcept;
}
