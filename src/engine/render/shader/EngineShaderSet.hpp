// velkor: internal
#pragma once
#include <span>
#include "engine/core/Array.hpp"
#include "engine/core/Types.hpp"
#include "engine/render/shader/ConstantBufferBinding.hpp"
#include "engine/render/shader/ShaderStage.hpp"
#include "engine/text/String.hpp"
#include "engine/text/StringView.hpp"

namespace vlk
{
	/// The component that loads an engine program.
	enum class EngineShaderOwner : uint8
	{
		Renderer2D,
		Shader,
		Font,
		Print,
		Renderer3D,

		/// Shipped for programs to bind themselves; no component loads it.
		User,
	};

	/// The shader component's engine vertex shaders, by their index in `IVelkorShader::getEngineVS`.
	enum class EngineVS : uint8
	{
		QuadWarp = 0,
	};

	/// The shader component's engine pixel shaders, by their index in `IVelkorShader::getEnginePS`.
	enum class EnginePS : uint8
	{
		Copy = 0,
		GaussianBlur_5 = 1,
		GaussianBlur_9 = 2,
		GaussianBlur_13 = 3,
		ApplySRGBCurve = 4,
		QuadWarp = 5,
	};

	/// A uniform block that an engine program declares, with its constant-buffer slot.
	struct EngineShaderBlock
	{
		StringView name;

		uint32 slot = 0;
	};

	/// One program of the engine's shader set.
	struct EngineShaderProgram
	{
		/// The file name without its ending, e.g. "sprite".
		StringView name;

		ShaderStage stage = ShaderStage::Vertex;

		EngineShaderOwner owner = EngineShaderOwner::Renderer2D;

		/// The blocks a GLSL source declares, with the slots every back end binds them at.
		std::span<const EngineShaderBlock> blocks;
	};

	/// The languages whose engine programs have a resource folder.
	enum class EngineShaderLanguage : uint8
	{
		/// GLSL 4.10 text: "engine/shader/glsl/<name>.vert" / ".frag".
		GLSL,

		/// Compiled HLSL: "engine/shader/d3d11/<name>.vs" / ".ps".
		HLSL,

		/// "engine/shader/essl/<name>.vert" / ".frag" (named only; not stored in this build).
		ESSL,

		/// "engine/shader/wgsl/<name>.vert.wgsl" / ".frag.wgsl" (named only; not stored in this build).
		WGSL,
	};

	namespace detail
	{
		/// Every engine program: the 2D renderer's standard set, the shader component's engine shaders in their
		/// index order, the font and print programs, the 3D programs, then those left to programs (the sky).
		[[nodiscard]] std::span<const EngineShaderProgram> EngineShaderPrograms() noexcept;

		/// The programs of one owner and stage, in the set's order.
		[[nodiscard]] Array<EngineShaderProgram> EngineShaderProgramsOf(EngineShaderOwner owner, ShaderStage stage);

		/// The program of that name and stage; none is an empty name.
		[[nodiscard]] EngineShaderProgram FindEngineShaderProgram(StringView name, ShaderStage stage) noexcept;

		/// The embedded-resource path of a program, e.g. "/engine/shader/glsl/sprite.vert".
		[[nodiscard]] String EngineShaderPath(EngineShaderLanguage language, StringView name, ShaderStage stage);

		/// The bindings a GLSL description of the program carries.
		[[nodiscard]] Array<ConstantBufferBinding> EngineShaderBindings(const EngineShaderProgram& program);
	}
}
