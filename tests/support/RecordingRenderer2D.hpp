#pragma once
// A 2D renderer that draws nothing and logs every call: its slot number, its arguments flattened into floats in
// declaration order, and the texture ID for the textured slots. The maximum scaling is whatever the test sets; the
// box-shadow texture has a recognisable ID.
#include <initializer_list>
#include <ostream>
#include <vector>
#include "engine/geometry2d/Circle.hpp"
#include "engine/geometry2d/LineStyle.hpp"
#include "engine/geometry2d/Mat3x2.hpp"
#include "engine/geometry2d/Rect.hpp"
#include "engine/geometry2d/RoundRect.hpp"
#include "engine/geometry2d/TriangleIndex.hpp"
#include "engine/image/Color.hpp"
#include "engine/render/2d/IVelkorRenderer2D.hpp"
#include "engine/render/shader/PixelShader.hpp"
#include "engine/render/texture/RenderTexture.hpp"
#include "engine/render/2d/Renderer2DStat.hpp"
#include "engine/render/texture/Texture.hpp"
#include "engine/render/2d/Vertex2D.hpp"
#include "engine/render/shader/VertexShader.hpp"

namespace vlk::test
{
	/// One logged call.
	struct RenderCall
	{
		int slot = 0;

		std::vector<float> args;

		uint64 texture = 0;

		[[nodiscard]] friend bool operator==(const RenderCall&, const RenderCall&) = default;

		friend std::ostream& operator<<(std::ostream& os, const RenderCall& call)
		{
			os << "slot " << call.slot << " (";
			for (size_t i = 0; i < call.args.size(); ++i)
			{
				os << (i ? ", " : "") << call.args[i];
			}
			os << ")";
			if (call.texture != 0)
			{
				os << " texture " << call.texture;
			}
			return os;
		}
	};

	/// The arguments of a call in the order of the interface, each value as floats.
	class RenderArgs
	{
	public:
		RenderArgs() = default;

		RenderArgs(std::initializer_list<float> values)
			: m_values(values)
		{}

		RenderArgs& operator<<(const float v)
		{
			m_values.push_back(v);
			return *this;
		}

		RenderArgs& operator<<(const double v) { return (*this << static_cast<float>(v)); }

		RenderArgs& operator<<(const bool v) { return (*this << (v ? 1.0f : 0.0f)); }

		RenderArgs& operator<<(const size_t v) { return (*this << static_cast<float>(v)); }

		RenderArgs& operator<<(const uint32 v) { return (*this << static_cast<float>(v)); }

		RenderArgs& operator<<(const Float2& v) { return (*this << v.x << v.y); }

		RenderArgs& operator<<(const Vec2& v) { return (*this << v.x << v.y); }

		RenderArgs& operator<<(const Float4& v) { return (*this << v.x << v.y << v.z << v.w); }

		RenderArgs& operator<<(const ColorF& v) { return (*this << v.r << v.g << v.b << v.a); }

		RenderArgs& operator<<(const FloatRect& v) { return (*this << v.left << v.top << v.right << v.bottom); }

		RenderArgs& operator<<(const FloatQuad& v) { return (*this << v.p0 << v.p1 << v.p2 << v.p3); }

		RenderArgs& operator<<(const Circle& v) { return (*this << v.x << v.y << v.r); }

		RenderArgs& operator<<(const RoundRect& v) { return (*this << v.x << v.y << v.w << v.h << v.r); }

		RenderArgs& operator<<(const Rect& v)
		{
			return (*this << static_cast<float>(v.x) << static_cast<float>(v.y) << static_cast<float>(v.w)
						  << static_cast<float>(v.h));
		}

		RenderArgs& operator<<(const TriangleIndex& v)
		{
			return (*this << static_cast<float>(v.i0) << static_cast<float>(v.i1) << static_cast<float>(v.i2));
		}

		/// dotOffset, hasCap, isRound, isDotted, hasAlignedDot.
		RenderArgs& operator<<(const LineStyle& v)
		{
			return (*this << v.dotOffset << v.hasCap << v.isRound << v.isDotted << v.hasAlignedDot);
		}

		/// 0 for none, else 1 and the offset.
		RenderArgs& operator<<(const Optional<Float2>& v)
		{
			if (not v)
			{
				return (*this << 0.0f);
			}
			return (*this << 1.0f << *v);
		}

		/// The count, then every element.
		template <class Type>
		RenderArgs& elements(const Type* items, const size_t count)
		{
			*this << count;
			for (size_t i = 0; i < count; ++i)
			{
				*this << items[i];
			}
			return *this;
		}

		template <class Type>
		RenderArgs& operator<<(const Array<Type>& items)
		{
			return elements(items.data(), items.size());
		}

		template <class Type, size_t N>
		RenderArgs& operator<<(const Type (&items)[N])
		{
			for (const Type& item : items)
			{
				*this << item;
			}
			return *this;
		}

		[[nodiscard]] std::vector<float> take() { return std::move(m_values); }

	private:
		std::vector<float> m_values;
	};

	class RecordingRenderer2D final : public IVelkorRenderer2D
	{
	public:
		static constexpr uint64 BoxShadowTextureID = 4242;

		/// Every call so far, oldest first (the getters log too).
		mutable std::vector<RenderCall> calls;

		/// What getMaxScaling returns.
		float maxScaling = 1.0f;

		/// The logged calls of the given slot only.
		[[nodiscard]] std::vector<RenderCall> callsOf(const int slot) const
		{
			std::vector<RenderCall> out;
			for (const RenderCall& call : calls)
			{
				if (call.slot == slot)
				{
					out.push_back(call);
				}
			}
			return out;
		}

		void init() override { log(1); }

		void resetStat() override { log(2); }

		[[nodiscard]] const Renderer2DStat& getStat() const override
		{
			log(3);
			return m_stat;
		}

		void addLine(const LineStyle& style, const Float2& begin, const Float2& end, const float thickness,
			const Float4 (&colors)[2]) override
		{
			log(4, RenderArgs{} << style << begin << end << thickness << colors);
		}

		void addTriangle(const Float2 (&points)[3], const Float4 (&colors)[3]) override
		{
			log(5, RenderArgs{} << points << colors);
		}

		void addTriangle(const Float2 (&points)[3], const Float4& color) override
		{
			log(6, RenderArgs{} << points << color);
		}

		void addRect(const FloatRect& rect, const Float4 (&colors)[4]) override
		{
			log(7, RenderArgs{} << rect << colors);
		}

		void addRect(const FloatRect& rect, const Float4& color) override { log(8, RenderArgs{} << rect << color); }

		void addRectFrame(const FloatRect& innerRect, const float thickness, const Float4& innerColor,
			const Float4& outerColor) override
		{
			log(9, RenderArgs{} << innerRect << thickness << innerColor << outerColor);
		}

		void addRectFrameTB(const FloatRect& innerRect, const float thickness, const Float4& topColor,
			const Float4& bottomColor) override
		{
			log(10, RenderArgs{} << innerRect << thickness << topColor << bottomColor);
		}

		void addCircle(const Float2& center, const float r, const Float4& innerColor, const Float4& outerColor) override
		{
			log(11, RenderArgs{} << center << r << innerColor << outerColor);
		}

		void addCircleFrame(const Float2& center, const float rInner, const float thickness, const Float4& innerColor,
			const Float4& outerColor) override
		{
			log(12, RenderArgs{} << center << rInner << thickness << innerColor << outerColor);
		}

		void addCirclePie(const Float2& center, const float r, const float startAngle, const float angle,
			const Float4& innerColor, const Float4& outerColor) override
		{
			log(13, RenderArgs{} << center << r << startAngle << angle << innerColor << outerColor);
		}

		void addCircleArc(const LineStyle& style, const Float2& center, const float rInner, const float startAngle,
			const float angle, const float thickness, const Float4& innerColor, const Float4& outerColor) override
		{
			log(14,
				RenderArgs{} << style << center << rInner << startAngle << angle << thickness << innerColor
							 << outerColor);
		}

		void addCircleSegment(const Float2& center, const float r, const float startAngle, const float angle,
			const Float4& color) override
		{
			log(15, RenderArgs{} << center << r << startAngle << angle << color);
		}

		void addEllipse(const Float2& center, const float a, const float b, const Float4& innerColor,
			const Float4& outerColor) override
		{
			log(16, RenderArgs{} << center << a << b << innerColor << outerColor);
		}

		void addEllipseFrame(const Float2& center, const float aInner, const float bInner, const float thickness,
			const Float4& innerColor, const Float4& outerColor) override
		{
			log(17, RenderArgs{} << center << aInner << bInner << thickness << innerColor << outerColor);
		}

		void addQuad(const FloatQuad& quad, const Float4 (&colors)[4]) override
		{
			log(18, RenderArgs{} << quad << colors);
		}

		void addQuad(const FloatQuad& quad, const Float4& color) override { log(19, RenderArgs{} << quad << color); }

		void addRoundRectTB(const FloatRect& rect, const float w, const float h, const float r, const Float4& topColor,
			const Float4& bottomColor) override
		{
			log(20, RenderArgs{} << rect << w << h << r << topColor << bottomColor);
		}

		void addRoundRect(
			const FloatRect& rect, const float w, const float h, const float r, const Float4& color) override
		{
			log(21, RenderArgs{} << rect << w << h << r << color);
		}

		void addRoundRectFrameTB(
			const RoundRect& outer, const RoundRect& inner, const Float4& topColor, const Float4& bottomColor) override
		{
			log(22, RenderArgs{} << outer << inner << topColor << bottomColor);
		}

		void addRoundRectFrame(const RoundRect& outer, const RoundRect& inner, const Float4& color) override
		{
			log(23, RenderArgs{} << outer << inner << color);
		}

		void addLineStringColors(const Vec2* points, const ColorF* colors, const size_t size,
			const Optional<Float2>& offset, const float thickness, const bool keepSharpCorners,
			const bool closed) override
		{
			RenderArgs args;
			args.elements(points, size);
			args.elements(colors, size);
			log(24, args << offset << thickness << keepSharpCorners << closed);
		}

		void addLineString(const LineStyle& style, const Vec2* points, const size_t size,
			const Optional<Float2>& offset, const float thickness, const bool keepSharpCorners, const Float4& color,
			const bool closed) override
		{
			RenderArgs args;
			args << style;
			args.elements(points, size);
			log(25, args << offset << thickness << keepSharpCorners << color << closed);
		}

		void addVertices(const Vertex2D*, const size_t vertexCount, const TriangleIndex* triangles,
			const size_t triangleCount) override
		{
			RenderArgs args;
			args << vertexCount;
			args.elements(triangles, triangleCount);
			log(26, args);
		}

		void addPolygon(const Array<Float2>& vertices, const Array<TriangleIndex>& triangles,
			const Optional<Float2>& offset, const Float4& color) override
		{
			log(27, RenderArgs{} << vertices << triangles << offset << color);
		}

		void addPolygonTransformed(const Array<Float2>& vertices, const Array<TriangleIndex>& triangles, const float s,
			const float c, const Float2& offset, const Float4& color) override
		{
			log(28, RenderArgs{} << vertices << triangles << s << c << offset << color);
		}

		void addPolygonFrame(
			const Float2* points, const size_t size, const float thickness, const Float4& color) override
		{
			RenderArgs args;
			args.elements(points, size);
			log(29, args << thickness << color);
		}

		void addNullVertices(const uint32 count) override { log(30, RenderArgs{} << count); }

		void addTexturedRect(
			const Texture& texture, const FloatRect& rect, const FloatRect& uv, const Float4 (&colors)[4]) override
		{
			log(31, RenderArgs{} << rect << uv << colors, texture.id());
		}

		void addTexturedRect(
			const Texture& texture, const FloatRect& rect, const FloatRect& uv, const Float4& color) override
		{
			log(32, RenderArgs{} << rect << uv << color, texture.id());
		}

		void addTexturedCircle(
			const Texture& texture, const Circle& circle, const FloatRect& uv, const Float4& color) override
		{
			log(33, RenderArgs{} << circle << uv << color, texture.id());
		}

		void addTexturedQuad(
			const Texture& texture, const FloatQuad& quad, const FloatRect& uv, const Float4& color) override
		{
			log(34, RenderArgs{} << quad << uv << color, texture.id());
		}

		void addTexturedRoundRect(const Texture& texture, const FloatRect& rect, const float w, const float h,
			const float r, const FloatRect& uv, const Float4& color) override
		{
			log(35, RenderArgs{} << rect << w << h << r << uv << color, texture.id());
		}

		void addTexturedVertices(const Texture& texture, const Vertex2D*, const size_t vertexCount,
			const TriangleIndex* triangles, const size_t triangleCount) override
		{
			RenderArgs args;
			args << vertexCount;
			args.elements(triangles, triangleCount);
			log(36, args, texture.id());
		}

		void addRectShadow(const FloatRect& rect, const float blur, const Float4& color, const bool fill) override
		{
			log(37, RenderArgs{} << rect << blur << color << fill);
		}

		void addCircleShadow(const Circle& circle, const float blur, const Float4& color) override
		{
			log(38, RenderArgs{} << circle << blur << color);
		}

		void addRoundRectShadow(const RoundRect& rect, const float blur, const Float4& color, const bool fill) override
		{
			log(39, RenderArgs{} << rect << blur << color << fill);
		}

		void addTexturedParticles(const Texture& texture, const Array<Particle2D>& particles, ParticleSizeFunction,
			ParticleColorFunction) override
		{
			log(40, RenderArgs{} << particles.size(), texture.id());
		}

		[[nodiscard]] Float4 getColorMul() const override
		{
			log(41);
			return m_colorMul;
		}

		[[nodiscard]] Float4 getColorAdd() const override
		{
			log(42);
			return m_colorAdd;
		}

		void setColorMul(const Float4& color) override
		{
			log(43, RenderArgs{} << color);
			m_colorMul = color;
		}

		void setColorAdd(const Float4& color) override
		{
			log(44, RenderArgs{} << color);
			m_colorAdd = color;
		}

		[[nodiscard]] BlendState getBlendState() const override
		{
			log(45);
			return m_blend;
		}

		[[nodiscard]] RasterizerState getRasterizerState() const override
		{
			log(46);
			return m_rasterizer;
		}

		[[nodiscard]] SamplerState getSamplerState(const ShaderStage, const uint32 slot) const override
		{
			log(47, RenderArgs{} << slot);
			return m_sampler;
		}

		void setBlendState(const BlendState& state) override
		{
			log(48);
			m_blend = state;
		}

		void setRasterizerState(const RasterizerState& state) override
		{
			log(49);
			m_rasterizer = state;
		}

		void setSamplerState(const ShaderStage, const uint32 slot, const SamplerState& state) override
		{
			log(50, RenderArgs{} << slot);
			m_sampler = state;
		}

		void setScissorRect(const Rect& rect) override
		{
			log(51, RenderArgs{} << rect);
			m_scissor = rect;
		}

		[[nodiscard]] Rect getScissorRect() const override
		{
			log(52);
			return m_scissor;
		}

		void setViewport(const Optional<Rect>& viewport) override
		{
			log(53);
			m_viewport = viewport;
		}

		[[nodiscard]] Optional<Rect> getViewport() const override
		{
			log(54);
			return m_viewport;
		}

		void setSDFParameters(const std::array<Float4, 3>& params) override
		{
			log(55, RenderArgs{} << params[0] << params[1] << params[2]);
		}

		void setInternalPSConstants(const Float4& value) override { log(56, RenderArgs{} << value); }

		[[nodiscard]] Optional<VertexShader> getCustomVS() const override
		{
			log(57);
			return m_customVS;
		}

		[[nodiscard]] Optional<PixelShader> getCustomPS() const override
		{
			log(58);
			return m_customPS;
		}

		void setCustomVS(const Optional<VertexShader>& vs) override
		{
			log(59);
			m_customVS = vs;
		}

		void setCustomPS(const Optional<PixelShader>& ps) override
		{
			log(60);
			m_customPS = ps;
		}

		[[nodiscard]] const Mat3x2& getLocalTransform() const override
		{
			log(61);
			return m_local;
		}

		[[nodiscard]] const Mat3x2& getCameraTransform() const override
		{
			log(62);
			return m_camera;
		}

		void setLocalTransform(const Mat3x2& matrix) override
		{
			log(63);
			m_local = matrix;
		}

		void setCameraTransform(const Mat3x2& matrix) override
		{
			log(64);
			m_camera = matrix;
		}

		[[nodiscard]] float getMaxScaling() const noexcept override
		{
			log(65);
			return maxScaling;
		}

		void setVSTexture(const uint32 slot, const Optional<Texture>& texture) override
		{
			log(66, RenderArgs{} << slot, (texture ? texture->id() : 0));
		}

		void setPSTexture(const uint32 slot, const Optional<Texture>& texture) override
		{
			log(67, RenderArgs{} << slot, (texture ? texture->id() : 0));
		}

		void setRenderTarget(const Optional<RenderTexture>& rt) override
		{
			log(68, {}, (rt ? rt->id() : 0));
			m_target = rt;
		}

		[[nodiscard]] Optional<RenderTexture> getRenderTarget() const override
		{
			log(69);
			return m_target;
		}

		void setConstantBuffer(const ShaderStage, const uint32 slot, const std::shared_ptr<IConstantBufferDetail>&,
			const Float4*, const uint32 count) override
		{
			log(70, RenderArgs{} << slot << count);
		}

		[[nodiscard]] const Texture& getBoxShadowTexture() const override
		{
			log(71, {}, m_boxShadow.id());
			return m_boxShadow;
		}

		void flush() override { log(72); }

	private:
		Renderer2DStat m_stat;

		Float4 m_colorMul{ 1, 1, 1, 1 };

		Float4 m_colorAdd{ 0, 0, 0, 0 };

		BlendState m_blend;

		RasterizerState m_rasterizer;

		SamplerState m_sampler;

		Rect m_scissor;

		Optional<Rect> m_viewport;

		Optional<VertexShader> m_customVS;

		Optional<PixelShader> m_customPS;

		Mat3x2 m_local = Mat3x2::Identity();

		Mat3x2 m_camera = Mat3x2::Identity();

		Optional<RenderTexture> m_target;

		Texture m_boxShadow{ detail::AssetIDTag{}, BoxShadowTextureID };

		void log(const int slot, RenderArgs args = {}, const uint64 texture = 0) const noexcept
		{
			calls.push_back(RenderCall{ slot, args.take(), texture });
		}
	};
}
