// velkor: internal
#pragma once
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
	};

	/// HLSL to SPIR-V through glslang's HLSL front end, with the entry point's semantics kept as decorations.
	/// Serialised: one compile at a time.
	[[nodiscard]] FrontEndResult CompileHLSLToSPIRV(const FrontEndRequest& request);
}
