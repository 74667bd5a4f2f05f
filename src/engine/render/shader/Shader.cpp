/*
 * Turns shader descriptions into handles on shaders that the shader component owns. The public
 * constructors add the renderer kind of this executable and delegate to the tagged ones, which do
 * the work. Those check the language first and then ask the component to create the shader from a
 * file, passing the resulting ID to the `AssetHandle` base. The conversion functions of the HLSL
 * and GLSL descriptions end in the same constructors.
 */
#include "engine/fs/ByteBuffer.hpp"
#include "engine/render/shader/PixelShader.hpp"
#include "engine/render/RenderAssetCreation.hpp"
#include "engine/render/shader/VertexShader.hpp"

namespace vlk
{
	namespace
	{
		/// The language check comes before the engine check, so a wrong language never reaches the component.
		template <class CreateFunction>
		[[nodiscard]] auto Checked(const RendererKind kind, const ShaderLanguage language, CreateFunction&& create)
		{
			// Throws on a mismatch, so `create` is not run. As this happens while the base class
			// argument is evaluated, no handle exists yet that would have to release anything.
			detail::CheckShaderLanguage(kind, language);
			return detail::CountEveryCreation(std::forward<CreateFunction>(create));
		}

		// Passed for HLSL and MSL, whose descriptions carry an entry point but no binding list.
		const Array<ConstantBufferBinding> NoBindings;
	}

	VertexShader::VertexShader() = default;

	// Delegates with the build's own kind, so normal use and the tagged form share one path
	// through the check.
	VertexShader::VertexShader(const HLSL& hlsl)
		: VertexShader{ hlsl, detail::RendererKindTag{ detail::BuildRendererKind() } }
	{}

	VertexShader::VertexShader(const GLSL& glsl)
		: VertexShader{ glsl, detail::RendererKindTag{ detail::BuildRendererKind() } }
	{}

	// Takes the ID as it is: no language check and no creation.
	VertexShader::VertexShader(const detail::AssetIDTag tag, const VertexShaderID id)
		: AssetHandle{ tag, id }
	{}

	VertexShader::VertexShader(const HLSL& hlsl, const detail::RendererKindTag kind)
		: AssetHandle{ CreateTag{}, Checked(kind.kind, ShaderLanguage::HLSL, [&](IVelkorShader& owner) {
						  // The entry point goes on unchanged, even when empty; the default name
						  // is filled in by `HLSL::toVertexShader`.
						  return owner.createVSFromFile(hlsl.path, hlsl.entryPoint, NoBindings);
					  }) }
	{}

	VertexShader::VertexShader(const GLSL& glsl, const detail::RendererKindTag kind)
		: AssetHandle{ CreateTag{}, Checked(kind.kind, ShaderLanguage::GLSL, [&](IVelkorShader& owner) {
						  // GLSL descriptions have no entry point, so an empty view fills that
						  // parameter. The bindings tell the component which slot each uniform
						  // block uses.
						  return owner.createVSFromFile(glsl.path, StringView{}, glsl.bindings);
					  }) }
	{}

	// The handle stores only an ID, so the bytes are looked up in the component on each call and
	// returned by reference.
	const ByteBuffer& VertexShader::getBytecode() const
	{
		return VELKOR_ENGINE(Shader)->getBytecodeVS(id());
	}

	PixelShader::PixelShader() = default;

	PixelShader::PixelShader(const HLSL& hlsl)
		: PixelShader{ hlsl, detail::RendererKindTag{ detail::BuildRendererKind() } }
	{}

	PixelShader::PixelShader(const GLSL& glsl)
		: PixelShader{ glsl, detail::RendererKindTag{ detail::BuildRendererKind() } }
	{}

	PixelShader::PixelShader(const ESSL& essl)
		: PixelShader{ essl, detail::RendererKindTag{ detail::BuildRendererKind() } }
	{}

	PixelShader::PixelShader(const WGSL& wgsl)
		: PixelShader{ wgsl, detail::RendererKindTag{ detail::BuildRendererKind() } }
	{}

	PixelShader::PixelShader(const MSL& msl)
		: PixelShader{ msl, detail::RendererKindTag{ detail::BuildRendererKind() } }
	{}

	PixelShader::PixelShader(const detail::AssetIDTag tag, const PixelShaderID id)
		: AssetHandle{ tag, id }
	{}

	// Same sequence as the vertex version, but through the pixel-stage create call. Pixel IDs must
	// come from there, because the handle releases them with `releasePS`.
	PixelShader::PixelShader(const HLSL& hlsl, const detail::RendererKindTag kind)
		: AssetHandle{ CreateTag{}, Checked(kind.kind, ShaderLanguage::HLSL, [&](IVelkorShader& owner) {
						  return owner.createPSFromFile(hlsl.path, hlsl.entryPoint, NoBindings);
					  }) }
	{}

	PixelShader::PixelShader(const GLSL& glsl, const detail::RendererKindTag kind)
		: AssetHandle{ CreateTag{}, Checked(kind.kind, ShaderLanguage::GLSL, [&](IVelkorShader& owner) {
						  return owner.createPSFromFile(glsl.path, StringView{}, glsl.bindings);
					  }) }
	{}

	// Follows the GLSL form: bindings, no entry point. The check lets it through only for the
	// WebGL2 kind.
	PixelShader::PixelShader(const ESSL& essl, const detail::RendererKindTag kind)
		: AssetHandle{ CreateTag{}, Checked(kind.kind, ShaderLanguage::ESSL, [&](IVelkorShader& owner) {
						  return owner.createPSFromFile(essl.path, StringView{}, essl.bindings);
					  }) }
	{}

	PixelShader::PixelShader(const WGSL& wgsl, const detail::RendererKindTag kind)
		: AssetHandle{ CreateTag{}, Checked(kind.kind, ShaderLanguage::WGSL, [&](IVelkorShader& owner) {
						  return owner.createPSFromFile(wgsl.path, StringView{}, wgsl.bindings);
					  }) }
	{}

	PixelShader::PixelShader(const MSL& msl, const detail::RendererKindTag kind)
		: AssetHandle{ CreateTag{}, Checked(kind.kind, ShaderLanguage::MSL, [&](IVelkorShader& owner) {
						  // An empty path is passed on too; it stands for the default shader
						  // library.
						  return owner.createPSFromFile(msl.path, msl.entryPoint, NoBindings);
					  }) }
	{}

	const ByteBuffer& PixelShader::getBytecode() const
	{
		return VELKOR_ENGINE(Shader)->getBytecodePS(id());
	}

	VertexShader HLSL::toVertexShader() const
	{
		return toVertexShader(detail::RendererKindTag{ detail::BuildRendererKind() });
	}

	PixelShader HLSL::toPixelShader() const
	{
		return toPixelShader(detail::RendererKindTag{ detail::BuildRendererKind() });
	}

	VertexShader HLSL::toVertexShader(const detail::RendererKindTag kind) const
	{
		// Builds a new description instead of changing this one, so the caller's `entryPoint`
		// stays empty. With an empty entry point the component receives "VS"; a name such as
		// "MyVS" is kept.
		return VertexShader{ HLSL{ path, (entryPoint.isEmpty() ? String{ U"VS" } : entryPoint) }, kind };
	}

	PixelShader HLSL::toPixelShader(const detail::RendererKindTag kind) const
	{
		// The default differs by stage, so one description with an empty entry point can serve
		// both: "VS" above, "PS" here.
		return PixelShader{ HLSL{ path, (entryPoint.isEmpty() ? String{ U"PS" } : entryPoint) }, kind };
	}

	// GLSL needs no default filled in, so the description goes straight to the public constructor,
	// which adds the build's renderer kind.
	VertexShader GLSL::toVertexShader() const
	{
		return VertexShader{ *this };
	}

	PixelShader GLSL::toPixelShader() const
	{
		return PixelShader{ *this };
	}
}
