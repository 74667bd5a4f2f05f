#pragma once
#include <utility>
#include "engine/core/Array.hpp"
#include "engine/core/Types.hpp"
#include "engine/render/RendererKind.hpp"
#include "engine/render/shader/ConstantBufferBinding.hpp"
#include "engine/text/String.hpp"

namespace vlk
{
	class VertexShader;
	class PixelShader;

	namespace detail
	{
		/// Selects the shader constructors that act as under another renderer kind than this executable's.
		struct RendererKindTag
		{
			RendererKind kind{};
		};
	}

	/// A shader for the Direct3D 11 back end: a compiled or source HLSL file and its entry point. An empty entry
	/// point means "VS" for a vertex shader and "PS" for a pixel shader.
	struct HLSL
	{
		String path;

		String entryPoint;

		explicit HLSL(String _path, String _entryPoint = String{})
			: path{ std::move(_path) },
			  entryPoint{ std::move(_entryPoint) }
		{}

		/// With the entry point "VS" when none is set.
		[[nodiscard]] VertexShader toVertexShader() const;

		/// With the entry point "PS" when none is set.
		[[nodiscard]] PixelShader toPixelShader() const;

		/// As on a back end of the given renderer kind.
		[[nodiscard]] VertexShader toVertexShader(detail::RendererKindTag kind) const;

		[[nodiscard]] PixelShader toPixelShader(detail::RendererKindTag kind) const;
	};

	/// A GLSL program file for the OpenGL back end and the slots of its uniform blocks.
	struct GLSL
	{
		String path;

		Array<ConstantBufferBinding> bindings;

		GLSL(String _path, Array<ConstantBufferBinding> _bindings)
			: path{ std::move(_path) },
			  bindings{ std::move(_bindings) }
		{}

		[[nodiscard]] VertexShader toVertexShader() const;

		[[nodiscard]] PixelShader toPixelShader() const;
	};

	/// An ESSL program file for a WebGL 2 back end.
	struct ESSL
	{
		String path;

		Array<ConstantBufferBinding> bindings;

		ESSL(String _path, Array<ConstantBufferBinding> _bindings)
			: path{ std::move(_path) },
			  bindings{ std::move(_bindings) }
		{}
	};

	/// A WGSL program file for a WebGPU back end.
	struct WGSL
	{
		String path;

		Array<ConstantBufferBinding> bindings;

		WGSL(String _path, Array<ConstantBufferBinding> _bindings)
			: path{ std::move(_path) },
			  bindings{ std::move(_bindings) }
		{}
	};

	/// A Metal function; an empty path takes it from the default shader library.
	struct MSL
	{
		String path;

		String entryPoint;

		explicit MSL(String _entryPoint)
			: entryPoint{ std::move(_entryPoint) }
		{}

		MSL(String _path, String _entryPoint)
			: path{ std::move(_path) },
			  entryPoint{ std::move(_entryPoint) }
		{}
	};

	/// The shading languages a shader description can name.
	enum class ShaderLanguage : uint8
	{
		HLSL,
		GLSL,
		MSL,
		ESSL,
		WGSL,
	};

	namespace detail
	{
		/// The renderer kind a language runs on; the headless kind runs none.
		[[nodiscard]] constexpr RendererKind RendererKindOf(const ShaderLanguage language) noexcept
		{
			constexpr RendererKind Kinds[] = { RendererKind::Direct3D11, RendererKind::OpenGL, RendererKind::Metal,
				RendererKind::WebGL2, RendererKind::WebGPU };
			return Kinds[static_cast<uint8>(language)];
		}

		/// The renderer kind of this executable, as the renderer component reports it (the back-end table's row of
		/// the build's renderer option): Headless, Direct3D11, and OpenGL for every other option value,
		/// PlatformDefault included. Known without the engine.
		[[nodiscard]] RendererKind BuildRendererKind() noexcept;

		/// Throws Error "<language> must be used with EngineOption::Renderer::<back end>" unless the renderer kind
		/// is the language's.
		void CheckShaderLanguage(RendererKind rendererKind, ShaderLanguage language);
	}
}
