// velkor: internal
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>
#include "engine/render/d3d11compiler/ConstantBufferPacking.hpp"
#include "engine/render/d3d11layer/ShaderContainer.hpp"

namespace vlk::d3d11compiler
{
	struct BackEndRequest
	{
		const std::vector<std::uint32_t>* spirv = nullptr;

		std::string sourceName;

		std::string entryPoint;

		bool vertex = false;

		/// The target profile asked for ("ps_4_0"), named in signature errors.
		std::string profile;

		/// Pixel shader outputs must carry SV_Target (no legacy COLOR).
		bool strict = false;

		/// The constant-buffer members the source places itself.
		const std::vector<PackOffset>* packOffsets = nullptr;
	};

	struct BackEndResult
	{
		std::optional<d3d11layer::ShaderContainer> container;

		/// "name: error: ..." lines.
		std::string messages;
	};

	/// SPIR-V of an HLSL entry point to GLSL 4.10 in the layer's shader container: the signature checked and
	/// recorded, constant buffers packed as Direct3D packs them (blocks of uvec4 registers), textures and samplers
	/// checked against the slots the layer binds.
	[[nodiscard]] BackEndResult TranslateToContainer(const BackEndRequest& request);
}
