/*
 * Answers the 2D renderer's state queries with constants, so a value passed to a setter can't be
 * read back. Two members hold data: the statistics, put back to their initial value by resetStat,
 * and the box-shadow texture, replaced in init. The references handed out point to those members
 * or to one file-level matrix, so they stay valid after the call.
 */
#include "engine/render/headless/CRenderer2D_Null.hpp"
#include "engine/geometry2d/Mat3x2.hpp"
#include "engine/geometry2d/Rect.hpp"
#include "engine/render/shader/PixelShader.hpp"
#include "engine/render/shader/VertexShader.hpp"
#include "engine/render/texture/RenderTexture.hpp"

namespace vlk
{
	namespace
	{
		// Both transform getters return a reference to this object; a matrix made inside a getter
		// would be gone by the time the caller read it.
		constexpr Mat3x2 Identity = Mat3x2::Identity();
	}

	void CRenderer2D_Null::init()
	{
		// Assigns in place, so a reference taken earlier from getBoxShadowTexture refers to the
		// new handle.
		m_boxShadowTexture = Texture{};
	}

	void CRenderer2D_Null::resetStat()
	{
		m_stat = {};
	}

	const Renderer2DStat& CRenderer2D_Null::getStat() const
	{
		return m_stat;
	}

	Float4 CRenderer2D_Null::getColorMul() const
	{
		return Float4{ 1.0f, 1.0f, 1.0f, 1.0f };
	}

	Float4 CRenderer2D_Null::getColorAdd() const
	{
		return Float4{ 0.0f, 0.0f, 0.0f, 0.0f };
	}

	BlendState CRenderer2D_Null::getBlendState() const
	{
		return BlendState::AlphaBlend;
	}

	RasterizerState CRenderer2D_Null::getRasterizerState() const
	{
		return RasterizerState::SolidCullNone;
	}

	SamplerState CRenderer2D_Null::getSamplerState(ShaderStage, uint32) const
	{
		return SamplerState::ClampLinear;
	}

	Rect CRenderer2D_Null::getScissorRect() const
	{
		return Rect{ 0, 0, 0, 0 };
	}

	Optional<Rect> CRenderer2D_Null::getViewport() const
	{
		return none;
	}

	Optional<VertexShader> CRenderer2D_Null::getCustomVS() const
	{
		return none;
	}

	Optional<PixelShader> CRenderer2D_Null::getCustomPS() const
	{
		return none;
	}

	const Mat3x2& CRenderer2D_Null::getLocalTransform() const
	{
		return Identity;
	}

	const Mat3x2& CRenderer2D_Null::getCameraTransform() const
	{
		return Identity;
	}

	float CRenderer2D_Null::getMaxScaling() const noexcept
	{
		return 1.0f;
	}

	Optional<RenderTexture> CRenderer2D_Null::getRenderTarget() const
	{
		return none;
	}

	const Texture& CRenderer2D_Null::getBoxShadowTexture() const
	{
		return m_boxShadowTexture;
	}
}
