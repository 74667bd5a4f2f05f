#include "engine/render/headless/CRenderer2D_Null.hpp"
#include "engine/geometry2d/Mat3x2.hpp"
#include "engine/geometry2d/Rect.hpp"

namespace vlk
{
	namespace
	{
		constexpr Mat3x2 Identity = Mat3x2::Identity();
	}

	CRenderer2D_Null::CRenderer2D_Null()
		: CRenderer2DBase{ Renderer2DCommandRecorder::ResetOrder::OpenGL },
		  m_noRoom{ commandRecorder(), 0 }
	{
		// A batch without room: every builder returns 0 before writing.
		setVertexBatch(m_noRoom);
	}

	void CRenderer2D_Null::init()
	{
		setBoxShadowTexture(Texture{});
	}

	void CRenderer2D_Null::resetStat()
	{
		CRenderer2DBase::resetStat();
		commandRecorder().reset();
	}

	void CRenderer2D_Null::addLineString(
		const LineStyle&, const Vec2*, size_t, const Optional<Float2>&, float, bool, const Float4&, bool)
	{}

	void CRenderer2D_Null::addNullVertices(uint32)
	{}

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
}
