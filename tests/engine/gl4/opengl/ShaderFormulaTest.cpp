// Each engine pixel program drawn over a whole 256 x 4 RGBA8 render texture, read back and compared per column with
// a CPU evaluation of its formula (within 2/255). Inputs are float textures of known ramps, so the derivatives the
// programs take (fwidth) follow from the ramps' slopes; they are evaluated per 2 x 2 quad as the rasteriser does.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include "GLFrameTest.hpp"
#include "engine/core/Grid.hpp"
#include "engine/fs/FileSystem.hpp"
#include "engine/geometry2d/Vector4D.hpp"
#include "engine/render/shader/PixelShader.hpp"
#include "engine/render/2d/QuadWarpConstants.hpp"
#include "engine/render/texture/RenderTexture.hpp"
#include "engine/render/shader/ShaderSource.hpp"
#include "engine/render/texture/Texture.hpp"
#include "engine/render/shader/VertexShader.hpp"
#include "engine/text/TextCodec.hpp"

namespace vlk
{
	namespace
	{
		constexpr int32 W = 256;
		constexpr int32 H = 4;

		using Texels = Grid<Float4>;

		[[nodiscard]] float Clamp01(const float v)
		{
			return std::clamp(v, 0.0f, 1.0f);
		}

		[[nodiscard]] float Mix(const float a, const float b, const float t)
		{
			return (a + (b - a) * t);
		}

		[[nodiscard]] Float4 Mix(const Float4& a, const Float4& b, const float t)
		{
			return { Mix(a.x, b.x, t), Mix(a.y, b.y, t), Mix(a.z, b.z, t), Mix(a.w, b.w, t) };
		}

		[[nodiscard]] float Median(const Float4& s)
		{
			return std::max(std::min(s.x, s.y), std::min(std::max(s.x, s.y), s.z));
		}

		/// What the program sees at one pixel: the interpolated UV and the texture, sampled as the sampler does.
		class Model
		{
		public:
			Model(const Texels& texels, const FloatRect& uv, const bool linear)
				: m_texels{ texels },
				  m_uv{ uv },
				  m_linear{ linear }
			{}

			[[nodiscard]] Float2 UV(const int32 x, const int32 y) const
			{
				return { m_uv.left + (m_uv.right - m_uv.left) * ((x + 0.5f) / W),
					m_uv.top + (m_uv.bottom - m_uv.top) * ((y + 0.5f) / H) };
			}

			[[nodiscard]] Float4 sample(const Float2 uv) const
			{
				const float px = (uv.x * float(m_texels.width())) - 0.5f;
				const float py = (uv.y * float(m_texels.height())) - 0.5f;
				if (!m_linear)
				{
					return texel(int32(std::floor(px + 0.5f)), int32(std::floor(py + 0.5f)));
				}
				const int32 x0 = int32(std::floor(px));
				const int32 y0 = int32(std::floor(py));
				const float fx = (px - float(x0));
				const float fy = (py - float(y0));
				return Mix(
					Mix(texel(x0, y0), texel(x0 + 1, y0), fx), Mix(texel(x0, y0 + 1), texel(x0 + 1, y0 + 1), fx), fy);
			}

			[[nodiscard]] Float4 sample(const int32 x, const int32 y) const { return sample(UV(x, y)); }

			/// |dF/dx| + |dF/dy| over the pixel's 2 x 2 quad.
			template <class Function>
			[[nodiscard]] static float Fwidth(const Function& f, const int32 x, const int32 y)
			{
				const int32 qx = (x & ~1);
				const int32 qy = (y & ~1);
				return (std::abs(f(qx + 1, y) - f(qx, y)) + std::abs(f(x, qy + 1) - f(x, qy)));
			}

			[[nodiscard]] Float2 size() const { return { float(m_texels.width()), float(m_texels.height()) }; }

		private:
			const Texels& m_texels;

			FloatRect m_uv;

			bool m_linear;

			[[nodiscard]] Float4 texel(const int32 x, const int32 y) const
			{
				return m_texels[std::size_t(std::clamp(y, 0, int32(m_texels.height()) - 1))]
							   [std::size_t(std::clamp(x, 0, int32(m_texels.width()) - 1))];
			}
		};

		/// The uniform inputs the draws use.
		constexpr Float4 VertexColor{ 0.2f, 0.4f, 0.6f, 0.9f };
		constexpr Float4 ColorAdd{ 0.05f, 0.0f, 0.1f, 0.0f };
		constexpr Float4 SDFParam{ 0.55f, 0.45f, 3.0f, 0.0f };
		constexpr Float4 OutlineColor{ 1.0f, 0.0f, 0.0f, 0.8f };
		constexpr Float4 ShadowColor{ 0.0f, 0.0f, 1.0f, 0.5f };

		[[nodiscard]] Float4 Add(const Float4& v, const Float4& a)
		{
			return { v.x + a.x, v.y + a.y, v.z + a.z, v.w + a.w };
		}

		/// Single-channel distance in alpha: crosses 0.5 between columns, slope 0.002 a column.
		[[nodiscard]] Texels DistanceRamp()
		{
			Texels texels{ W, H };
			for (int32 y = 0; y < H; ++y)
			{
				for (int32 x = 0; x < W; ++x)
				{
					texels[y][x] = Float4{ 0.3f, 0.6f, 0.9f, 0.5f + (float(x) - 127.25f) * 0.002f };
				}
			}
			return texels;
		}

		/// Three distance ramps that cross each other, so the median switches channels along the row.
		[[nodiscard]] Texels ChannelRamps(const float rowStep = 0.0f)
		{
			Texels texels{ W, H };
			for (int32 y = 0; y < H; ++y)
			{
				for (int32 x = 0; x < W; ++x)
				{
					const float t = float(x);
					texels[y][x] = Float4{ 0.5f + (t - 128.0f) * 0.002f + y * rowStep, 0.62f - t * 0.001f + y * rowStep,
						0.35f + t * 0.0015f + y * rowStep, 1.0f };
				}
			}
			return texels;
		}

		/// A colourful picture for the plain programs.
		[[nodiscard]] Texels Picture()
		{
			Texels texels{ W, H };
			for (int32 y = 0; y < H; ++y)
			{
				for (int32 x = 0; x < W; ++x)
				{
					texels[y][x] = Float4{ float(x) / (W - 1), float(y) / (H - 1), float((x * 7) % 64) / 63,
						float((W - 1) - x) / (W - 1) };
				}
			}
			return texels;
		}

		/// One white texel in a black row: the blurs' impulse.
		[[nodiscard]] Texels Impulse()
		{
			Texels texels{ W, H, Float4{ 0, 0, 0, 0 } };
			for (int32 y = 0; y < H; ++y)
			{
				texels[y][128] = Float4{ 1, 1, 1, 1 };
			}
			return texels;
		}

		using Formula = std::function<Float4(const Model&, int32 x, int32 y)>;

		/// The SDF coverage of the engine's programs: e / max(fwidth(e), 1e-6) + 0.5, clamped.
		[[nodiscard]] float SDFCoverage(
			const Model& m, const int32 x, const int32 y, const float threshold, const Float2 offset = {})
		{
			const auto e = [&](const int32 px, const int32 py) {
				const Float2 uv = m.UV(px, py);
				return (m.sample(Float2{ uv.x - offset.x / m.size().x, uv.y - offset.y / m.size().y }).w - threshold);
			};
			return Clamp01(e(x, y) / std::max(Model::Fwidth(e, x, y), 1e-6f) + 0.5f);
		}

		/// The MSDF coverage: e x dot(4 / size, 0.5 / fwidth(UV)) + 0.5, clamped; UV is linear here.
		[[nodiscard]] float MSDFCoverage(
			const Model& m, const int32 x, const int32 y, const float threshold, const Float2 offset = {})
		{
			const Float2 d = Float2{ m.UV(x + 1, y).x - m.UV(x, y).x, m.UV(x, y + 1).y - m.UV(x, y).y };
			const float range = (4.0f / m.size().x) * (0.5f / std::max(std::abs(d.x), 1e-6f)) +
				(4.0f / m.size().y) * (0.5f / std::max(std::abs(d.y), 1e-6f));
			const Float2 uv = m.UV(x, y);
			const float dist = Median(m.sample(Float2{ uv.x - offset.x / m.size().x, uv.y - offset.y / m.size().y }));
			return Clamp01((dist - threshold) * range + 0.5f);
		}

		using Coverage = float (*)(const Model&, int32, int32, float, Float2);

		[[nodiscard]] Float4 Plain(const Float4& c, const float text)
		{
			return Add(Float4{ c.x, c.y, c.z, c.w * text }, ColorAdd);
		}

		[[nodiscard]] Float4 Outlined(const Model& m, const int32 x, const int32 y, const Coverage coverage)
		{
			const float text = coverage(m, x, y, SDFParam.x, {});
			const float outline = coverage(m, x, y, SDFParam.y, {});
			const float base = outline - text;
			return Float4{ Mix(OutlineColor.x, VertexColor.x, text), Mix(OutlineColor.y, VertexColor.y, text),
				Mix(OutlineColor.z, VertexColor.z, text), base * OutlineColor.w + text * VertexColor.w };
		}

		[[nodiscard]] Float4 Shadowed(const Float4& textColor, const float shadow)
		{
			const float sBase = shadow * (1.0f - textColor.w);
			const Float4 rgb = ((textColor.w == 0.0f) ? ShadowColor : Mix(textColor, ShadowColor, sBase));
			return Add(Float4{ rgb.x, rgb.y, rgb.z, sBase * ShadowColor.w + textColor.w }, ColorAdd);
		}

		[[nodiscard]] Formula FontFormula(const Coverage coverage, const int style)
		{
			return [=](const Model& m, const int32 x, const int32 y) -> Float4 {
				const Float2 offset{ SDFParam.z, SDFParam.w };
				switch (style)
				{
				case 0:
					return Plain(VertexColor, coverage(m, x, y, 0.5f, {}));
				case 1:
					return Add(Outlined(m, x, y, coverage), ColorAdd);
				case 2:
				{
					// The text's own shadow: behind the text's coverage, not its alpha.
					const float text = coverage(m, x, y, 0.5f, {});
					const float sBase = coverage(m, x, y, 0.5f, offset) * (1.0f - text);
					const Float4 rgb = ((text == 0.0f) ? ShadowColor : Mix(VertexColor, ShadowColor, sBase));
					return Add(Float4{ rgb.x, rgb.y, rgb.z, sBase * ShadowColor.w + text * VertexColor.w }, ColorAdd);
				}
				default:
					// The outlined text casts its shadow at the outline threshold.
					return Shadowed(Outlined(m, x, y, coverage), coverage(m, x, y, SDFParam.y, offset));
				}
			};
		}

		[[nodiscard]] float SRGB(const float x)
		{
			return ((x < 0.0031308f) ? (12.92f * x) : (1.055f * std::pow(x, 1.0f / 2.4f) - 0.055f));
		}

		[[nodiscard]] Formula Blur(std::vector<std::pair<float, float>> taps)
		{
			return [taps = std::move(taps)](const Model& m, const int32 x, const int32 y) -> Float4 {
				const Float2 uv = m.UV(x, y);
				Float4 sum{ 0, 0, 0, 0 };
				for (const auto& [offset, weight] : taps)
				{
					for (const float sign : { 1.0f, -1.0f })
					{
						if ((offset == 0.0f) && (sign < 0))
						{
							continue;
						}
						const Float4 s = m.sample(Float2{ uv.x + sign * offset / W, uv.y });
						sum = Float4{ sum.x + s.x * weight, sum.y + s.y * weight, sum.z + s.z * weight,
							sum.w + s.w * weight };
					}
				}
				return sum;
			};
		}

		struct FormulaCase
		{
			std::string program;
			Texels (*texels)();
			FloatRect uv;
			bool linear;
			Formula formula;
		};

		[[nodiscard]] Texels NoRowStep()
		{
			return ChannelRamps();
		}

		[[nodiscard]] Texels RowStep()
		{
			return ChannelRamps(0.02f);
		}

		[[nodiscard]] std::vector<FormulaCase> Cases()
		{
			const FloatRect whole{ 0, 0, 1, 1 };
			std::vector<FormulaCase> cases{
				{ "shape", &Picture, whole, false,
					[](const Model&, int32, int32) { return Add(VertexColor, ColorAdd); } },
				{ "texture", &Picture, whole, false,
					[](const Model& m, int32 x, int32 y) {
						const Float4 t = m.sample(x, y);
						return Add(Float4{ t.x * VertexColor.x, t.y * VertexColor.y, t.z * VertexColor.z,
									   t.w * VertexColor.w },
							ColorAdd);
					} },
				{ "copy", &Picture, whole, false, [](const Model& m, int32 x, int32 y) { return m.sample(x, y); } },
				{ "fullscreen_triangle", &Picture, whole, false,
					[](const Model& m, int32 x, int32 y) { return m.sample(x, y); } },
				{ "bitmapfont", &Picture, whole, false,
					[](const Model& m, int32 x, int32 y) { return Plain(VertexColor, m.sample(x, y).w); } },
				{ "apply_srgb_curve", &Picture, whole, false,
					[](const Model& m, int32 x, int32 y) {
						const Float4 t = m.sample(x, y);
						return Float4{ SRGB(t.x), SRGB(t.y), SRGB(t.z), 1.0f };
					} },
				// Dots: UV.x runs along the line, UV.y is the edge softness (square) or the distance across (round).
				{ "square_dot", &Picture, FloatRect{ 0, 0.3f, 6, 0.3f }, false,
					[](const Model& m, int32 x, int32 y) {
						const Float2 uv = m.UV(x, y);
						const float r = uv.y;
						const float d = std::abs(std::fmod(uv.x, 3.0f) - 1.0f);
						const float f = ((d < (1.0f - r)) ? 1.0f : ((d < 1.0f) ? ((1.0f - d) / r) : 0.0f));
						return Plain(VertexColor, f);
					} },
				{ "round_dot", &Picture, FloatRect{ 0, 0.6f, 8, 0.6f }, false,
					[](const Model& m, int32 x, int32 y) {
						const auto dist = [&](const int32 px, const int32 py) {
							const Float2 uv = m.UV(px, py);
							const float xd = std::abs(1.0f - std::fmod(uv.x, 2.0f)) * 2.0f;
							return (xd * xd + uv.y * uv.y) * 0.5f;
						};
						const float e0 = (0.5f - std::max(Model::Fwidth(dist, x, y), 1e-6f));
						const float t = Clamp01((dist(x, y) - e0) / (0.5f - e0));
						return Plain(VertexColor, 1.0f - t * t * (3.0f - 2.0f * t));
					} },
				{ "gaussian_blur_5", &Impulse, whole, true,
					Blur({ { 0.0f, 0.294117647058824f }, { 1.33333333333333f, 0.352941176470588f } }) },
				{ "gaussian_blur_9", &Impulse, whole, true,
					Blur({ { 0.0f, 0.227027027027027f }, { 1.38461538461538f, 0.316216216216216f },
						{ 3.23076923076923f, 0.070270270270270f } }) },
				{ "gaussian_blur_13", &Impulse, whole, true,
					Blur({ { 0.0f, 0.196482550151140f }, { 1.41176470588235f, 0.296906964672834f },
						{ 3.29411764705882f, 0.0944703978504473f }, { 5.17647058823529f, 0.0103813624011481f } }) },
				{ "msdfprint", &RowStep, whole, true,
					[](const Model& m, int32 x, int32 y) {
						const float text = std::sqrt(MSDFCoverage(m, x, y, 0.5f, {}));
						const float shadow = std::sqrt(MSDFCoverage(m, x, y, 0.5f, Float2{ 0.875f, 0.875f }));
						return Float4{ text, text, text, std::max(text, shadow) };
					} },
			};
			const char* styles[] = { "", "_outline", "_shadow", "_outlineshadow" };
			for (int style = 0; style < 4; ++style)
			{
				cases.push_back({ std::string("sdffont") + styles[style], &DistanceRamp, whole, false,
					FontFormula(&SDFCoverage, style) });
				cases.push_back({ std::string("msdffont") + styles[style], &NoRowStep, whole, false,
					FontFormula(&MSDFCoverage, style) });
			}
			return cases;
		}

		class GLShaderFormulas : public test::GLFrameTest
		{
		protected:
			/// Draws a full quad with the program into a cleared RGBA8 render texture and reads it back.
			[[nodiscard]] Image Run(const PixelShader& pixel, const Texture& texture, const FloatRect& uv,
				const bool linear, const Optional<VertexShader>& vertex = none)
			{
				const RenderTexture target{ Point{ W, H }, ColorF{ 0.0, 0.0, 0.0, 0.0 } };
				CRenderer2D_GL4& r = gl.renderer2D();
				r.setRenderTarget(target);
				r.setBlendState(BlendState::NoBlend);
				r.setSamplerState(
					ShaderStage::Pixel, 0, (linear ? SamplerState::ClampLinear : SamplerState::ClampNearest));
				r.setColorAdd(ColorAdd);
				r.setSDFParameters({ SDFParam, OutlineColor, ShadowColor });
				r.setInternalPSConstants(Float4{ 1.0f / W, 1.0f / H, 1.0f, 0.0f });
				r.setCustomPS(pixel);
				if (vertex)
				{
					r.setCustomVS(*vertex);
				}
				r.addTexturedRect(texture, FloatRect{ 0, 0, float(W), float(H) }, uv, VertexColor);
				r.setRenderTarget(none);
				r.setBlendState(BlendState::AlphaBlend);
				r.setColorAdd(Float4{ 0, 0, 0, 0 });
				gl.endFrame();
				Image read;
				gl.texture().readRT(target.id(), read);
				return read;
			}

			[[nodiscard]] static Texture Upload(const Texels& texels)
			{
				return Texture{ detail::AssetIDTag{},
					VELKOR_ENGINE(Texture)->createDynamic(Point{ int32(texels.width()), int32(texels.height()) },
						texels.data(), uint32(texels.width() * sizeof(Float4)), TextureFormat::R32G32B32A32_Float,
						TextureDesc::Unmipped) };
			}

			[[nodiscard]] static PixelShader Program(const std::string& name)
			{
				return PixelShader{ GLSL{ Resource(TextCodec::DecodeUTF8("engine/shader/glsl/" + name + ".frag")),
					{ { U"PSConstants2D", 0 } } } };
			}
		};

		[[nodiscard]] ::testing::AssertionResult RowMatches(
			const Image& image, const int32 y, const Model& model, const Formula& formula)
		{
			if (image.size() != Point{ W, H })
			{
				return ::testing::AssertionFailure() << "read back " << image.width() << " x " << image.height();
			}
			for (int32 x = 0; x < W; ++x)
			{
				const Float4 v = formula(model, x, y);
				const Color expected{ Color::ToUint8(Clamp01(v.x)), Color::ToUint8(Clamp01(v.y)),
					Color::ToUint8(Clamp01(v.z)), Color::ToUint8(Clamp01(v.w)) };
				if (!test::Near(test::At(image, x, y), expected, 2))
				{
					return ::testing::AssertionFailure()
						<< "column " << x << " is " << test::Describe(test::At(image, x, y)) << ", the formula gives "
						<< test::Describe(expected);
				}
			}
			return ::testing::AssertionSuccess();
		}
	}

	TEST_F(GLShaderFormulas, EveryPixelProgramComputesItsFormula)
	{
		for (const FormulaCase& c : Cases())
		{
			SCOPED_TRACE(c.program);
			const PixelShader pixel = Program(c.program);
			ASSERT_NE(pixel.id(), 0u);
			const Texels texels = c.texels();
			const Texture texture = Upload(texels);
			ASSERT_NE(texture.id(), 0u);
			const Image read = Run(pixel, texture, c.uv, c.linear);
			const Model model{ texels, c.uv, c.linear };
			for (const int32 y : { 1, 2 })
			{
				EXPECT_TRUE(RowMatches(read, y, model, c.formula)) << "row " << y;
			}
		}
	}

	TEST_F(GLShaderFormulas, SRGBCurveOfHalfIs188)
	{
		Texels grey{ W, H, Float4{ 0.5f, 0.5f, 0.5f, 0.25f } };
		const Image read = Run(Program("apply_srgb_curve"), Upload(grey), FloatRect{ 0, 0, 1, 1 }, false);
		EXPECT_TRUE(test::RegionIs(read, Rect{ 0, 0, W, H }, Color{ 188, 188, 188, 255 }, 0));
	}

	TEST_F(GLShaderFormulas, PrintShadowSitsSevenEighthsOfATexelRightAndBelow)
	{
		// A single bright texel: the shadow of it shows right of and below it, and not left or above.
		Texels dot{ W, H, Float4{ 0, 0, 0, 1 } };
		dot[1][100] = Float4{ 1, 1, 1, 1 };
		const Image read = Run(Program("msdfprint"), Upload(dot), FloatRect{ 0, 0, 1, 1 }, true);
		EXPECT_GT(test::At(read, 101, 2).a, 200) << "shadow below right";
		EXPECT_EQ(test::At(read, 101, 2).r, 0) << "a shadow without text";
		EXPECT_EQ(test::At(read, 99, 1).a, 0) << "no shadow on the left";
		EXPECT_EQ(test::At(read, 100, 0).a, 0) << "none above";
		EXPECT_GT(test::At(read, 100, 1).r, 200) << "the text itself";
	}

	TEST_F(GLShaderFormulas, QuadWarpWithTheIdentityDrawsTheTexture)
	{
		const Texels texels = Picture();
		const Texture texture = Upload(texels);
		const Model model{ texels, FloatRect{ 0, 0, 1, 1 }, false };
		const Formula textured = [](const Model& m, int32 x, int32 y) {
			const Float4 t = m.sample(x, y);
			return Add(
				Float4{ t.x * VertexColor.x, t.y * VertexColor.y, t.z * VertexColor.z, t.w * VertexColor.w }, ColorAdd);
		};

		// The pixel stage alone, UV from the sprite vertex stage.
		VSQuadWarp vs;
		PSQuadWarp ps;
		gl.shader().setQuadWarpCB(&vs, &ps);
		const PixelShader& warpPS = gl.shader().getEnginePS(5);
		Image read = Run(warpPS, texture, FloatRect{ 0, 0, 1, 1 }, false);
		EXPECT_TRUE(RowMatches(read, 1, model, textured));

		// Both stages: the warped position is the UV, mapped back to 0..1 by the UV transform.
		ps.uvTransform = Float4{ 1.0f / W, 1.0f / H, 0.0f, 0.0f };
		gl.shader().setQuadWarpCB(&vs, &ps);
		read = Run(warpPS, texture, FloatRect{ 0, 0, 1, 1 }, false, gl.shader().getEngineVS(0));
		EXPECT_TRUE(RowMatches(read, 1, model, textured));
		EXPECT_TRUE(RowMatches(read, 2, model, textured));
	}
}
