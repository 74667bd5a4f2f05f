// velkor: internal
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vlk::d3d11layer
{
	/// What a vertex input's components are to the program; a layout's float data reaches an integer input as its
	/// bits, as on Direct3D.
	enum class InputType : std::uint32_t
	{
		Float = 0,
		Int = 1,
		Uint = 2,
	};

	/// A vertex input the program reads.
	struct ShaderInput
	{
		std::string semantic;

		std::uint32_t semanticIndex = 0;

		std::uint32_t components = 0;

		/// The GLSL attribute location; `SystemValueLocation` for a value the pipeline makes (SV_VERTEXID).
		std::uint32_t location = 0;

		InputType type = InputType::Float;
	};

	inline constexpr std::uint32_t SystemValueLocation = 0xFFFF'FFFFu;

	/// A constant buffer: register b<n> and the GLSL uniform block behind it.
	struct ShaderConstantBuffer
	{
		std::uint32_t slot = 0;

		std::string blockName;

		std::uint32_t size = 0;
	};

	/// A sampler register that no sampler fills: the texture is read without one (Load, GetDimensions).
	inline constexpr std::uint32_t NoSampler = 0xFFFF'FFFFu;

	/// Texture units a shader stage may use: what GL 4.1 gives every stage at least.
	inline constexpr std::uint32_t UnitsPerStage = 16;

	/// One texture and sampler pair the shader samples with (register t<slot> with s<sampler>), and the GLSL
	/// sampler that reads it from the stage's texture unit `unit`. A texture sampled with two samplers, or also
	/// read without one, has a pair for each.
	struct ShaderResource
	{
		std::uint32_t slot = 0;

		std::uint32_t sampler = NoSampler;

		std::uint32_t unit = 0;

		std::string samplerName;
	};

	/// The engine's compiled-shader container: "DXBC", then "VLKG", a version, the stage, the program name, the
	/// input signature, the constant-buffer and resource tables and the GLSL text. Numbers are little-endian
	/// uint32, strings a uint32 byte count and UTF-8 bytes. Version 2, whose resources were a texture register and
	/// a name (sampled with the sampler of its own slot, on the unit of that number), still reads.
	struct ShaderContainer
	{
		static constexpr std::uint32_t Version = 3;

		static constexpr std::uint32_t OldestVersion = 2;

		enum class Stage : std::uint32_t
		{
			Vertex = 0,
			Pixel = 1,
		};

		Stage stage = Stage::Vertex;

		std::string name;

		std::vector<ShaderInput> inputs;

		std::vector<ShaderConstantBuffer> constantBuffers;

		std::vector<ShaderResource> resources;

		std::string glsl;
	};

	[[nodiscard]] std::vector<std::uint8_t> WriteShaderContainer(const ShaderContainer& container);

	/// The container in `data`, or none when the bytes are not a whole container of this version or version 2.
	/// Never reads past `size`, and no count makes it allocate more than the input could hold.
	[[nodiscard]] std::optional<ShaderContainer> ReadShaderContainer(const void* data, std::size_t size);
}
