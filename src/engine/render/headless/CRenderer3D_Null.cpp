/*
 * Answers the 3D renderer's state queries from constants, with the light values taken from the
 * shared defaults in the detail namespace, so a change to those defaults reaches headless runs
 * too. Setters leave no trace, and the results don't depend on the order of calls.
 */
#include "engine/render/headless/CRenderer3D_Null.hpp"
#include "engine/render/3d/Constants3D.hpp"
#include "engine/render/3d/Float4x4.hpp"
#include "engine/render/shader/PixelShader.hpp"
#include "engine/render/texture/RenderTexture.hpp"
#include "engine/render/shader/VertexShader.hpp"

namespace vlk
{
	const Renderer3DStat& CRenderer3D_Null::getStat() const
	{
		// Nothing in this class writes the member after construction, so there is no reset to call
		// between frames.
		return m_stat;
	}

	BlendState CRenderer3D_Null::getBlendState() const
	{
		return BlendState::NoBlend;
	}

	RasterizerState CRenderer3D_Null::getRasterizerState() const
	{
		return RasterizerState::SolidCullBack;
	}

	DepthStencilState CRenderer3D_Null::getDepthStencilState() const
	{
		return DepthStencilState::Default3D;
	}

	SamplerState CRenderer3D_Null::getSamplerState(ShaderStage, uint32) const
	{
		return SamplerState::RepeatAniso;
	}

	Rect CRenderer3D_Null::getScissorRect() const
	{
		return Rect{ 0, 0, 0, 0 };
	}

	Optional<Rect> CRenderer3D_Null::getViewport() const
	{
		return none;
	}

	Float3 CRenderer3D_Null::getGlobalAmbientColor() const
	{
		return detail::DefaultGlobalAmbientColor;
	}

	Float3 CRenderer3D_Null::getSunDirection() const
	{
		return detail::DefaultSunDirection;
	}

	Float3 CRenderer3D_Null::getSunColor() const
	{
		return detail::DefaultSunColor;
	}

	Optional<VertexShader> CRenderer3D_Null::getCustomVS() const
	{
		return none;
	}

	Optional<PixelShader> CRenderer3D_Null::getCustomPS() const
	{
		return none;
	}

	const Float4x4& CRenderer3D_Null::getCameraTransform() const
	{
		// A function-local static is built once, on the first call, even if several threads arrive
		// together; it has to outlive the call because a reference is returned.
		static const Float4x4 identity = Float4x4::Identity();
		return identity;
	}

	Float3 CRenderer3D_Null::getEyePosition() const
	{
		return Float3{ 0.0f, 0.0f, 0.0f };
	}

	const Float4x4& CRenderer3D_Null::getLocalTransform() const
	{
		// Separate from the camera's matrix: equal in value but at another address, so compare
		// contents and not pointers.
		static const Float4x4 identity = Float4x4::Identity();
		return identity;
	}

	Optional<RenderTexture> CRenderer3D_Null::getRenderTarget() const
	{
		return none;
	}
}
