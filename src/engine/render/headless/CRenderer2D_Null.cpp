#include "engine/render/headless/CRenderer2D_Null.hpp"
#include "engine/geometry2d/Mat3x2.hpp"

namespace vlk
{
	namespace
	{
		constexpr Mat3x2 Identity = Mat3x2::Identity();
	}

	void CRenderer2D_Null::init()
	{
		m_boxShadowTexture = Texture{};
	}

	void CRenderer2D_Null::resetStat()
	{
		m_stat = Renderer2DStat{};
	}

	const Renderer2DStat& CRenderer2D_Null::getStat() const
	{
		return m_stat;
	}

	void CRenderer2D_Null::addLine(const LineStyle&, const Float2&, const Float2&, float, const Float4 (&)[2])
	{}

	void CRenderer2D_Null::addTriangle(const Float2 (&)[3], const Float4 (&)[3])
	{}

	void CRenderer2D_Null::addTriangle(const Float2 (&)[3], const Float4&)
	{}

	void CRenderer2D_Null::addRect(const FloatRect&, const Float4 (&)[4])
	{}

	void CRenderer2D_Null::addRect(const FloatRect&, const Float4&)
	{}

	void CRenderer2D_Null::addRectFrame(const FloatRect&, float, const Float4&, const Float4&)
	{}

	void CRenderer2D_Null::addRectFrameTB(const FloatRect&, float, const Float4&, const Float4&)
	{}

	void CRenderer2D_Null::addCircle(const Float2&, float, const Float4&, const Float4&)
	{}

	void CRenderer2D_Null::addCircleFrame(const Float2&, float, float, const Float4&, const Float4&)
	{}

	void CRenderer2D_Null::addCirclePie(const Float2&, float, float, float, const Float4&, const Float4&)
	{}

	void CRenderer2D_Null::addCircleArc(
		const LineStyle&, const Float2&, float, float, float, float, const Float4&, const Float4&)
	{}

	void CRenderer2D_Null::addCircleSegment(const Float2&, float, float, float, const Float4&)
	{}

	void CRenderer2D_Null::addEllipse(const Float2&, float, float, const Float4&, const Float4&)
	{}

	void CRenderer2D_Null::addEllipseFrame(const Float2&, float, float, float, const Float4&, const Float4&)
	{}

	void CRenderer2D_Null::addQuad(const FloatQuad&, const Float4 (&)[4])
	{}

	void CRenderer2D_Null::addQuad(const FloatQuad&, const Float4&)
	{}

	void CRenderer2D_Null::addRoundRectTB(const FloatRect&, float, float, float, const Float4&, const Float4&)
	{}

	void CRenderer2D_Null::addRoundRect(const FloatRect&, float, float, float, const Float4&)
	{}

	void CRenderer2D_Null::addRoundRectFrameTB(const RoundRect&, const RoundRect&, const Float4&, const Float4&)
	{}

	void CRenderer2D_Null::addRoundRectFrame(const RoundRect&, const RoundRect&, const Float4&)
	{}

	void CRenderer2D_Null::addLineStringColors(
		const Vec2*, const ColorF*, size_t, const Optional<Float2>&, float, bool, bool)
	{}

	void CRenderer2D_Null::addLineString(
		const LineStyle&, const Vec2*, size_t, const Optional<Float2>&, float, bool, const Float4&, bool)
	{}

	void CRenderer2D_Null::addVertices(const Vertex2D*, size_t, const TriangleIndex*, size_t)
	{}

	void CRenderer2D_Null::addPolygon(
		const Array<Float2>&, const Array<TriangleIndex>&, const Optional<Float2>&, const Float4&)
	{}

	void CRenderer2D_Null::addPolygonTransformed(
		const Array<Float2>&, const Array<TriangleIndex>&, float, float, const Float2&, const Float4&)
	{}

	void CRenderer2D_Null::addPolygonFrame(const Float2*, size_t, float, const Float4&)
	{}

	void CRenderer2D_Null::addNullVertices(uint32)
	{}

	void CRenderer2D_Null::addTexturedRect(const Texture&, const FloatRect&, const FloatRect&, const Float4 (&)[4])
	{}

	void CRenderer2D_Null::addTexturedRect(const Texture&, const FloatRect&, const FloatRect&, const Float4&)
	{}

	void CRenderer2D_Null::addTexturedCircle(const Texture&, const Circle&, const FloatRect&, const Float4&)
	{}

	void CRenderer2D_Null::addTexturedQuad(const Texture&, const FloatQuad&, const FloatRect&, const Float4&)
	{}

	void CRenderer2D_Null::addTexturedRoundRect(
		const Texture&, const FloatRect&, float, float, float, const FloatRect&, const Float4&)
	{}

	void CRenderer2D_Null::addTexturedVertices(const Texture&, const Vertex2D*, size_t, const TriangleIndex*, size_t)
	{}

	void CRenderer2D_Null::addRectShadow(const FloatRect&, float, const Float4&, bool)
	{}

	void CRenderer2D_Null::addCircleShadow(const Circle&, float, const Float4&)
	{}

	void CRenderer2D_Null::addRoundRectShadow(const RoundRect&, float, const Float4&, bool)
	{}

	void CRenderer2D_Null::addTexturedParticles(
		const Texture&, const Array<Particle2D>&, ParticleSizeFunction, ParticleColorFunction)
	{
		// The two functions, taken by value, are released on return.
	}

	Float4 CRenderer2D_Null::getColorMul() const
	{
		return Float4{ 1.0f, 1.0f, 1.0f, 1.0f };
	}

	Float4 CRenderer2D_Null::getColorAdd() const
	{
		return Float4{ 0.0f, 0.0f, 0.0f, 0.0f };
	}

	void CRenderer2D_Null::setColorMul(const Float4&)
	{}

	void CRenderer2D_Null::setColorAdd(const Float4&)
	{}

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

	void CRenderer2D_Null::setBlendState(const BlendState&)
	{}

	void CRenderer2D_Null::setRasterizerState(const RasterizerState&)
	{}

	void CRenderer2D_Null::setSamplerState(ShaderStage, uint32, const SamplerState&)
	{}

	void CRenderer2D_Null::setScissorRect(const Rect&)
	{}

	Rect CRenderer2D_Null::getScissorRect() const
	{
		return Rect{ 0, 0, 0, 0 };
	}

	void CRenderer2D_Null::setViewport(const Optional<Rect>&)
	{}

	Optional<Rect> CRenderer2D_Null::getViewport() const
	{
		return none;
	}

	void CRenderer2D_Null::setSDFParameters(const std::array<Float4, 3>&)
	{}

	void CRenderer2D_Null::setInternalPSConstants(const Float4&)
	{}

	Optional<VertexShader> CRenderer2D_Null::getCustomVS() const
	{
		return none;
	}

	Optional<PixelShader> CRenderer2D_Null::getCustomPS() const
	{
		return none;
	}

	void CRenderer2D_Null::setCustomVS(const Optional<VertexShader>&)
	{}

	void CRenderer2D_Null::setCustomPS(const Optional<PixelShader>&)
	{}

	const Mat3x2& CRenderer2D_Null::getLocalTransform() const
	{
		return Identity;
	}

	const Mat3x2& CRenderer2D_Null::getCameraTransform() const
	{
		return Identity;
	}

	void CRenderer2D_Null::setLocalTransform(const Mat3x2&)
	{}

	void CRenderer2D_Null::setCameraTransform(const Mat3x2&)
	{}

	float CRenderer2D_Null::getMaxScaling() const noexcept
	{
		return 1.0f;
	}

	void CRenderer2D_Null::setVSTexture(uint32, const Optional<Texture>&)
	{}

	void CRenderer2D_Null::setPSTexture(uint32, const Optional<Texture>&)
	{}

	void CRenderer2D_Null::setRenderTarget(const Optional<RenderTexture>&)
	{}

	Optional<RenderTexture> CRenderer2D_Null::getRenderTarget() const
	{
		return none;
	}

	void CRenderer2D_Null::setConstantBuffer(
		ShaderStage, uint32, const std::shared_ptr<IConstantBufferDetail>&, const Float4*, uint32)
	{}

	const Texture& CRenderer2D_Null::getBoxShadowTexture() const
	{
		return m_boxShadowTexture;
	}

	void CRenderer2D_Null::flush()
	{}
}
