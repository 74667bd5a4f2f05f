/*
 * Holds the engine's shader set as one constant table and answers questions about it. Each row
 * ties a program name and stage to the component that loads it and to the uniform blocks it
 * declares. The lookups walk the table from the top, so row order decides both the order of a
 * filtered list and which of two equal names is found. Paths and binding lists are then built from
 * a row's name, stage and blocks. The table and its block arrays are compile-time constants, so
 * the spans handed out stay valid for the whole run.
 */
#include "engine/render/shader/EngineShaderSet.hpp"
#include <array>
#include "engine/fs/FileSystem.hpp"

namespace vlk::detail
{
	namespace
	{
		constexpr std::array<EngineShaderBlock, 1> VS2D{ { { U"VSConstants2D", 0 } } };

		constexpr std::array<EngineShaderBlock, 1> PS2D{ { { U"PSConstants2D", 0 } } };

		// The warp block takes slot 1 because the 2D constants keep slot 0; `setQuadWarpCB`
		// records its buffers at the same slot 1 in both stages.
		constexpr std::array<EngineShaderBlock, 2> VSWarp{ { { U"VSConstants2D", 0 }, { U"VSQuadWarp", 1 } } };

		constexpr std::array<EngineShaderBlock, 2> PSWarp{ { { U"PSConstants2D", 0 }, { U"PSQuadWarp", 1 } } };

		// Slots start at 1 here. Per-view data has slot 1 and per-material data slot 3 in the
		// pixel list too, so one number means the same kind of data in both stages.
		constexpr std::array<EngineShaderBlock, 3> VSForward3D{ { { U"VSPerView", 1 }, { U"VSPerObject", 2 },
			{ U"VSPerMaterial", 3 } } };

		constexpr std::array<EngineShaderBlock, 2> VSLine3D{ { { U"VSPerView", 1 }, { U"VSPerObject", 2 } } };

		constexpr std::array<EngineShaderBlock, 3> PSForward3D{ { { U"PSPerFrame", 0 }, { U"PSPerView", 1 },
			{ U"PSPerMaterial", 3 } } };

		// The sky's own block sits at PSSky::Slot, clear of the renderer's pixel slots 0 to 3.
		constexpr std::array<EngineShaderBlock, 3> PSSkyBlocks{ { { U"PSPerFrame", 0 }, { U"PSPerView", 1 },
			{ U"PSSky", 4 } } };

		// For programs without uniform blocks; their binding list comes out empty.
		constexpr std::span<const EngineShaderBlock> None{};

		using enum EngineShaderOwner;

		constexpr ShaderStage V = ShaderStage::Vertex;

		constexpr ShaderStage P = ShaderStage::Pixel;

		// A name may occur more than once: "quad_warp" exists in both stages, and the pixel
		// program "texture" is listed for both Renderer2D and Font. The array size must follow the
		// number of rows, since a size larger than the list would leave default rows with empty
		// names at the end.
		constexpr std::array<EngineShaderProgram, 30> Programs{ {
			{ U"sprite", V, Renderer2D, VS2D },
			{ U"fullscreen_triangle", V, Renderer2D, None },
			{ U"shape", P, Renderer2D, PS2D },
			{ U"square_dot", P, Renderer2D, PS2D },
			{ U"round_dot", P, Renderer2D, PS2D },
			{ U"texture", P, Renderer2D, PS2D },
			{ U"fullscreen_triangle", P, Renderer2D, None },

			// In the order of the shader component's engine lists.
			{ U"quad_warp", V, Shader, VSWarp },
			{ U"copy", P, Shader, None },
			{ U"gaussian_blur_5", P, Shader, PS2D },
			{ U"gaussian_blur_9", P, Shader, PS2D },
			{ U"gaussian_blur_13", P, Shader, PS2D },
			{ U"apply_srgb_curve", P, Shader, None },
			{ U"quad_warp", P, Shader, PSWarp },

			{ U"bitmapfont", P, Font, PS2D },
			{ U"sdffont", P, Font, PS2D },
			{ U"sdffont_outline", P, Font, PS2D },
			{ U"sdffont_shadow", P, Font, PS2D },
			{ U"sdffont_outlineshadow", P, Font, PS2D },
			{ U"msdffont", P, Font, PS2D },
			{ U"msdffont_outline", P, Font, PS2D },
			{ U"msdffont_shadow", P, Font, PS2D },
			{ U"msdffont_outlineshadow", P, Font, PS2D },
			{ U"texture", P, Font, PS2D },

			{ U"msdfprint", P, Print, PS2D },

			{ U"forward3d", V, Renderer3D, VSForward3D },
			{ U"line3d", V, Renderer3D, VSLine3D },
			{ U"forward3d", P, Renderer3D, PSForward3D },
			{ U"line3d", P, Renderer3D, None },

			{ U"sky", P, User, PSSkyBlocks },
		} };
	}

	std::span<const EngineShaderProgram> EngineShaderPrograms() noexcept
	{
		return Programs;
	}

	// Keeps table order, so for owner Shader and the pixel stage "copy" lands at index 0 and
	// "quad_warp" at 5, matching `EnginePS`. Moving those rows would shift the indices.
	Array<EngineShaderProgram> EngineShaderProgramsOf(const EngineShaderOwner owner, const ShaderStage stage)
	{
		Array<EngineShaderProgram> result;
		for (const auto& program : Programs)
		{
			if ((program.owner == owner) && (program.stage == stage))
			{
				result.push_back(program);
			}
		}
		return result;
	}

	// The first match wins: "texture" with the pixel stage gives the Renderer2D row, not the Font
	// one.
	EngineShaderProgram FindEngineShaderProgram(const StringView name, const ShaderStage stage) noexcept
	{
		for (const auto& program : Programs)
		{
			if ((program.name == name) && (program.stage == stage))
			{
				return program;
			}
		}
		// Callers must test the name, because the default stage and owner (Vertex, Renderer2D)
		// look like those of a real row.
		return {};
	}

	String EngineShaderPath(const EngineShaderLanguage language, const StringView name, const ShaderStage stage)
	{
		// Every stage other than Vertex gets the pixel ending.
		const bool vertex = (stage == ShaderStage::Vertex);
		StringView folder;
		StringView ending;
		switch (language)
		{
		case EngineShaderLanguage::GLSL:
			folder = U"engine/shader/glsl/";
			ending = (vertex ? U".vert" : U".frag");
			break;
		case EngineShaderLanguage::HLSL:
			folder = U"engine/shader/d3d11/";
			ending = (vertex ? U".vs" : U".ps");
			break;
		case EngineShaderLanguage::ESSL:
			folder = U"engine/shader/essl/";
			ending = (vertex ? U".vert" : U".frag");
			break;
		case EngineShaderLanguage::WGSL:
			folder = U"engine/shader/wgsl/";
			ending = (vertex ? U".vert.wgsl" : U".frag.wgsl");
			break;
		}
		String path{ folder };
		path.append(name);
		path.append(ending);
		// For WGSL, "sky" and the pixel stage, the path passed on is
		// "engine/shader/wgsl/sky.frag.wgsl". Nothing here checks that such a resource exists.
		return Resource(path);
	}

	Array<ConstantBufferBinding> EngineShaderBindings(const EngineShaderProgram& program)
	{
		Array<ConstantBufferBinding> bindings;
		for (const auto& block : program.blocks)
		{
			// The binding holds its name as a `String`, while the table row only has a view.
			bindings.push_back(ConstantBufferBinding{ String{ block.name }, block.slot });
		}
		return bindings;
	}
}
