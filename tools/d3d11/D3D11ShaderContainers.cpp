// Makes the engine's compiled-shader containers "engine/shader/d3d11/<name>.vs|.ps" from the OpenGL back end's
// GLSL programs, so that the Direct3D 11 back end loads them as bytecode through the layer.
//   d3d11-shader-containers <glsl folder> <output folder>
#include <cstdio>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>
#include "engine/render/d3d11layer/ShaderContainer.hpp"
#include "engine/render/shader/EngineShaderSet.hpp"

namespace
{
	using vlk::d3d11layer::ShaderConstantBuffer;
	using vlk::d3d11layer::ShaderContainer;
	using vlk::d3d11layer::ShaderInput;
	using vlk::d3d11layer::ShaderResource;

	// A uniform block of the program list: its UTF-8 name and the constant buffer slot it is bound
	// to.
	struct Block
	{
		std::string name;

		std::uint32_t slot;
	};

	// The vertex programs' input signatures, in the order of their vertex structures.
	const std::map<std::string, std::vector<ShaderInput>> InputSignatures = {
		{ "sprite", { { "POSITION", 0, 2, 0 }, { "TEXCOORD", 0, 2, 1 }, { "COLOR", 0, 4, 2 } } },
		{ "quad_warp", { { "POSITION", 0, 2, 0 }, { "TEXCOORD", 0, 2, 1 }, { "COLOR", 0, 4, 2 } } },
		{ "fullscreen_triangle", { { "SV_VERTEXID", 0, 1, vlk::d3d11layer::SystemValueLocation, vlk::d3d11layer::InputType::Uint } } },
		{ "forward3d", { { "POSITION", 0, 4, 0 }, { "NORMAL", 0, 3, 1 }, { "TEXCOORD", 0, 2, 2 } } },
		{ "line3d", { { "POSITION", 0, 4, 0 }, { "COLOR", 0, 4, 1 } } },
	};

	[[noreturn]] void Fail(const std::string& message)
	{
		throw std::runtime_error{ message };
	}

	[[nodiscard]] std::string ReadFile(const std::string& path)
	{
		std::ifstream file{ path, std::ios::binary };
		if (!file)
		{
			Fail("cannot read " + path);
		}
		std::ostringstream text;
		text << file.rdbuf();
		return text.str();
	}

	/// Replaces `from` by `to`; `from` must occur exactly once, so that a changed GLSL program stops the build
	/// instead of losing an edit.
	void ReplaceOnce(std::string& text, const std::string& from, const std::string& to, const std::string& file)
	{
		const size_t at = text.find(from);
		// The second search starts one character on, so overlapping matches count as duplicates
		// too.
		if (at == std::string::npos || text.find(from, at + 1) != std::string::npos)
		{
			Fail(file + ": \"" + from + "\" is not found exactly once");
		}
		text.replace(at, from.size(), to);
	}

	// Works on the plain text and runs before the blocks and samplers are read from it, so what is
	// measured is the text that the container stores.
	void EditProgram(std::string& text, const std::string& file, const bool vertex)
	{
		if (vertex)
		{
			// Direct3D's clip space has y towards row 0; the picture is flipped once, at present.
			ReplaceOnce(text, "void main()", "void velkor_main()", file);
			// The new main wraps the renamed one, so the flip also applies when the program's own
			// main returns early.
			text += "\nvoid main()\n{\n\tvelkor_main();\n\tgl_Position.y = -gl_Position.y;\n}\n";
		}
		if (file == "forward3d.vert" || file == "line3d.vert")
		{
			// The 3D renderer stores matrices by rows, as Direct3D's buffers hold them.
			ReplaceOnce(text, "layout(std140) uniform VSPerView", "layout(std140, row_major) uniform VSPerView", file);
			ReplaceOnce(text, "layout(std140) uniform VSPerObject", "layout(std140, row_major) uniform VSPerObject",
				file);
		}
		if (file == "forward3d.frag")
		{
			// Plain max leaves values above 1 alone: 1.001 would pass through, while clamp makes
			// it 1.0.
			ReplaceOnce(text, "max(nl, 0.0)", "clamp(nl, 0.0, 1.0)", file);
			ReplaceOnce(text, "max(dot(n, h), 0.0)", "clamp(dot(n, h), 0.0, 1.0)", file);
		}
		if (file == "fullscreen_triangle.frag")
		{
			ReplaceOnce(text, "FragColor = texture(Texture0, UV);", "FragColor = vec4(texture(Texture0, UV).rgb, 1.0);",
				file);
		}
	}

	// Size and base alignment in bytes by the std140 rules. They differ for a vec3: it takes 12
	// bytes but starts on a multiple of 16, so a float after it fills the remaining 4.
	struct Layout
	{
		std::uint32_t size;

		std::uint32_t alignment;
	};

	// A type that is not in the table stops the run, since a wrong size would shift the later
	// members of the block.
	[[nodiscard]] Layout TypeLayout(const std::string& type, const std::string& file)
	{
		static const std::map<std::string, Layout> Types = {
			{ "float", { 4, 4 } }, { "int", { 4, 4 } }, { "uint", { 4, 4 } }, { "bool", { 4, 4 } },
			{ "vec2", { 8, 8 } }, { "ivec2", { 8, 8 } }, { "uvec2", { 8, 8 } },
			{ "vec3", { 12, 16 } }, { "ivec3", { 12, 16 } }, { "uvec3", { 12, 16 } },
			{ "vec4", { 16, 16 } }, { "ivec4", { 16, 16 } }, { "uvec4", { 16, 16 } },
			{ "mat3", { 48, 16 } }, { "mat4", { 64, 16 } },
		};
		const auto found = Types.find(type);
		if (found == Types.end())
		{
			Fail(file + ": no std140 layout for the type " + type);
		}
		return found->second;
	}

	// Integer division drops the remainder: RoundUp(20, 16) is 35 / 16 * 16 = 32, and 32 stays 32.
	// The step must not be 0.
	[[nodiscard]] std::uint32_t RoundUp(const std::uint32_t value, const std::uint32_t step)
	{
		return (value + step - 1) / step * step;
	}

	/// The std140 size of each uniform block of the program, by name.
	[[nodiscard]] std::map<std::string, std::uint32_t> BlockSizes(const std::string& text, const std::string& file)
	{
		std::map<std::string, std::uint32_t> sizes;
		// The opening brace required after the name keeps plain sampler uniforms out. The body
		// runs to the first closing brace.
		static const std::regex BlockPattern{ R"(uniform\s+(\w+)\s*\{([^}]*)\})" };
		static const std::regex MemberPattern{ R"((\w+)\s+(\w+)\s*(?:\[\s*(\d+)\s*\])?\s*;)" };
		for (std::sregex_iterator block{ text.begin(), text.end(), BlockPattern }, end; block != end; ++block)
		{
			const std::string body = (*block)[2];
			std::uint32_t offset = 0;
			for (std::sregex_iterator member{ body.begin(), body.end(), MemberPattern }; member != end; ++member)
			{
				Layout layout = TypeLayout((*member)[1], file);
				if ((*member)[3].matched)
				{
					const std::uint32_t count = static_cast<std::uint32_t>(std::stoul((*member)[3]));
					// Array elements are spaced by multiples of 16 bytes: float[4] takes 16 * 4 =
					// 64 bytes, not 16.
					layout = Layout{ RoundUp(layout.size, 16) * count, 16 };
				}
				// For the members vec3, float, vec2 the offset goes to 12, 16 and 24, and the
				// block size is then rounded up to 32 below.
				offset = RoundUp(offset, layout.alignment) + layout.size;
			}
			if (!sizes.emplace((*block)[1], RoundUp(offset, 16)).second)
			{
				Fail(file + ": the block " + std::string{ (*block)[1] } + " is declared twice");
			}
		}
		return sizes;
	}

	// The number in the GLSL name decides the slots: Texture2 becomes a resource with all three
	// numbers set to 2. Samplers with other names are not picked up.
	[[nodiscard]] std::vector<ShaderResource> Samplers(const std::string& text)
	{
		std::vector<ShaderResource> resources;
		static const std::regex SamplerPattern{ R"(uniform\s+sampler2D\s+Texture(\d+)\s*;)" };
		for (std::sregex_iterator sampler{ text.begin(), text.end(), SamplerPattern }, end; sampler != end; ++sampler)
		{
			// Each engine program samples texture n with sampler n, on unit n.
			const auto slot = static_cast<std::uint32_t>(std::stoul((*sampler)[1]));
			resources.push_back(ShaderResource{ slot, slot, slot, "Texture" + std::string{ (*sampler)[1] } });
		}
		return resources;
	}

	// Reads and edits the GLSL, then checks it against the program list in both directions: a
	// listed block must be declared, and a declared block must be listed. Vertex programs also
	// need an entry in InputSignatures, so a new one has to be added there.
	[[nodiscard]] ShaderContainer MakeContainer(const vlk::EngineShaderProgram& program, const std::string& glslFolder)
	{
		const bool vertex = (program.stage == vlk::ShaderStage::Vertex);
		ShaderContainer container;
		container.stage = (vertex ? ShaderContainer::Stage::Vertex : ShaderContainer::Stage::Pixel);
		container.name = vlk::String{ program.name }.toUTF8();
		const std::string file = container.name + (vertex ? ".vert" : ".frag");
		container.glsl = ReadFile(glslFolder + "/" + file);
		EditProgram(container.glsl, file, vertex);

		std::vector<Block> blocks;
		for (const vlk::EngineShaderBlock& block : program.blocks)
		{
			blocks.push_back(Block{ vlk::String{ block.name }.toUTF8(), block.slot });
		}
		std::map<std::string, std::uint32_t> sizes = BlockSizes(container.glsl, file);
		for (const Block& block : blocks)
		{
			const auto size = sizes.find(block.name);
			if (size == sizes.end())
			{
				Fail(file + ": declares no block " + block.name);
			}
			container.constantBuffers.push_back(ShaderConstantBuffer{ block.slot, block.name, size->second });
			// Each matched block is struck off, so what remains after the loop is declared in the
			// GLSL but has no slot. A block listed twice fails on its second turn.
			sizes.erase(size);
		}
		if (!sizes.empty())
		{
			Fail(file + ": the block " + sizes.begin()->first + " has no register");
		}
		container.resources = Samplers(container.glsl);
		if (vertex)
		{
			const auto signature = InputSignatures.find(container.name);
			if (signature == InputSignatures.end())
			{
				Fail(file + ": no input signature");
			}
			container.inputs = signature->second;
		}
		return container;
	}
}

int main(int argc, char** argv)
{
	if (argc != 3)
	{
		std::fprintf(stderr, "usage: d3d11-shader-containers <glsl folder> <output folder>\n");
		return 2;
	}
	try
	{
		std::set<std::string> written;
		const auto write = [&](const vlk::EngineShaderProgram& program) {
			const bool vertex = (program.stage == vlk::ShaderStage::Vertex);
			// The extension is part of the key, so a vertex and a pixel program of the same name
			// are two files.
			const std::string output = vlk::String{ program.name }.toUTF8() + (vertex ? ".vs" : ".ps");
			// A program that two owners list is one file.
			if (!written.insert(output).second)
			{
				return;
			}
			// The container is complete before the output file is opened and truncated, so a
			// program that fails its checks leaves an earlier file as it was.
			const std::vector<std::uint8_t> bytes = vlk::d3d11layer::WriteShaderContainer(MakeContainer(program, argv[1]));
			std::ofstream file{ std::string{ argv[2] } + "/" + output, std::ios::binary | std::ios::trunc };
			file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
			// Covers a failed open too, as writing to an unopened stream leaves it in a failed
			// state.
			if (!file)
			{
				Fail("cannot write " + output);
			}
		};
		for (const vlk::EngineShaderProgram& program : vlk::detail::EngineShaderPrograms())
		{
			write(program);
		}
		// The 2D renderer's private twins of shape and texture without the additive colour (no uniform block):
		// drawn in their place while the additive colour is zero.
		for (const char32_t* twin : { U"shape_noadd", U"texture_noadd" })
		{
			write(vlk::EngineShaderProgram{ twin, vlk::ShaderStage::Pixel, vlk::EngineShaderOwner::Renderer2D, {} });
		}
		// Counts distinct output files, the twins included, so the number must change when a
		// program is added or removed. The check comes last: the files are already written when it
		// fails.
		if (written.size() != 31)
		{
			Fail("expected 31 programs, found " + std::to_string(written.size()));
		}
	}
	catch (const std::exception& error)
	{
		std::fprintf(stderr, "d3d11-shader-containers: %s\n", error.what());
		return 1;
	}
	return 0;
}
