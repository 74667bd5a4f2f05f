// Each engine pixel program drawn over a whole 256 x 4 RGBA8 render texture (the shared table's formula scenes), read
// back and compared per column with a CPU evaluation of its formula (within 2/255). Inputs are float textures of known ramps, so the derivatives the
// programs take (fwidth) follow from the ramps' slopes; they are evaluated per 2 x 2 quad as the rasteriser does.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <stdexcept>
#include "GLFrameTest.hpp"
#include "render/FormulaInputs.hpp"
#include "engine/core/Grid.hpp"
#include "engine/geometry2d/Vector4D.hpp"
#include "engine/render/texture/RenderTexture.hpp"

namespace vlk
{
	namespace
	{
		using namespace test::formula;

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

		// The middle one of x, y and z; w is not used. For (0.2, 0.8, 0.5) it is max(0.2, min(0.8,
		// 0.5)) = 0.5.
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

			// UV at the pixel's centre, hence the 0.5: over a 0..1 rectangle, column 0 of 256 gets
			// 0.5 / 256 and not 0.
			[[nodiscard]] Float2 UV(const int32 x, const int32 y) const
			{
				return { m_uv.left + (m_uv.right - m_uv.left) * ((x + 0.5f) / W),
					m_uv.top + (m_uv.bottom - m_uv.top) * ((y + 0.5f) / H) };
			}

			[[nodiscard]] Float4 sample(const Float2 uv) const
			{
				// Texel centres lie at half positions. Taking 0.5 off makes px a whole number
				// exactly at a centre.
				const float px = (uv.x * float(m_texels.width())) - 0.5f;
				const float py = (uv.y * float(m_texels.height())) - 0.5f;
				if (!m_linear)
				{
					return texel(int32(std::floor(px + 0.5f)), int32(std::floor(py + 0.5f)));
				}
				// Floor and not a plain cast, which rounds towards zero. For px = -0.25 it gives
				// x0 = -1 and fx = 0.75, and both neighbours are then clamped to texel 0.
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
				// Clearing the lowest bit gives the quad's first column: pixels 4 and 5 both use 4
				// and 5. The two therefore share one horizontal difference, as they do on the GPU.
				const int32 qx = (x & ~1);
				const int32 qy = (y & ~1);
				return (std::abs(f(qx + 1, y) - f(qx, y)) + std::abs(f(x, qy + 1) - f(x, qy)));
			}

			[[nodiscard]] Float2 size() const { return { float(m_texels.width()), float(m_texels.height()) }; }

		private:
			// A reference, not a copy: the texels must outlive the model.
			const Texels& m_texels;

			FloatRect m_uv;

			bool m_linear;

			[[nodiscard]] Float4 texel(const int32 x, const int32 y) const
			{
				// Coordinates outside the texture repeat its edge texel. They are clamped while
				// still signed, because a negative value cast to size_t would become huge.
				return m_texels[std::size_t(std::clamp(y, 0, int32(m_texels.height()) - 1))]
							   [std::size_t(std::clamp(x, 0, int32(m_texels.width()) - 1))];
			}
		};

		[[nodiscard]] Float4 Add(const Float4& v, const Float4& a)
		{
			return { v.x + a.x, v.y + a.y, v.z + a.z, v.w + a.w };
		}

		using Formula = std::function<Float4(const Model&, int32 x, int32 y)>;

		/// The SDF coverage of the engine's programs: e / max(fwidth(e), 1e-6) + 0.5, clamped.
		[[nodiscard]] float SDFCoverage(
			const Model& m, const int32 x, const int32 y, const float threshold, const Float2 offset = {})
		{
			// A function of the pixel and not a single value, since Fwidth has to evaluate it at
			// the neighbours in the quad too.
			const auto e = [&](const int32 px, const int32 py) {
				const Float2 uv = m.UV(px, py);
				// The offset is in texels, so it is divided by the size. Sampling further left and
				// up moves the shape right and down.
				return (m.sample(Float2{ uv.x - offset.x / m.size().x, uv.y - offset.y / m.size().y }).w - threshold);
			};
			// On the edge e is 0 and the coverage 0.5. Where the texture is flat, fwidth is 0; the
			// lower limit avoids a division by zero and lets any clear distance saturate to 0 or
			// 1.
			return Clamp01(e(x, y) / std::max(Model::Fwidth(e, x, y), 1e-6f) + 0.5f);
		}

		/// The MSDF coverage: e x dot(4 / size, 0.5 / fwidth(UV)) + 0.5, clamped; UV is linear here.
		[[nodiscard]] float MSDFCoverage(
			const Model& m, const int32 x, const int32 y, const float threshold, const Float2 offset = {})
		{
			// UV changes by the same step everywhere, so a plain difference to the next pixel will
			// do, even in the last column.
			const Float2 d = Float2{ m.UV(x + 1, y).x - m.UV(x, y).x, m.UV(x, y + 1).y - m.UV(x, y).y };
			// For a texture the size of the target with UV 0..1, each axis gives 4 / size x 0.5 x
			// size = 2, so range is 4. A distance 0.1 above the threshold then gives 0.1 x 4 + 0.5
			// = 0.9.
			const float range = (4.0f / m.size().x) * (0.5f / std::max(std::abs(d.x), 1e-6f)) +
				(4.0f / m.size().y) * (0.5f / std::max(std::abs(d.y), 1e-6f));
			const Float2 uv = m.UV(x, y);
			const float dist = Median(m.sample(Float2{ uv.x - offset.x / m.size().x, uv.y - offset.y / m.size().y }));
			return Clamp01((dist - threshold) * range + 0.5f);
		}

		using Coverage = float (*)(const Model&, int32, int32, float, Float2);

		// Coverage scales alpha only; the colour keeps its full strength. ColorAdd comes last and
		// is not scaled.
		[[nodiscard]] Float4 Plain(const Float4& c, const float text)
		{
			return Add(Float4{ c.x, c.y, c.z, c.w * text }, ColorAdd);
		}

		[[nodiscard]] Float4 Outlined(const Model& m, const int32 x, const int32 y, const Coverage coverage)
		{
			const float text = coverage(m, x, y, SDFParam.x, {});
			const float outline = coverage(m, x, y, SDFParam.y, {});
			// What the outline covers beyond the text. With text 0 and outline 1 the result is
			// OutlineColor, with both at 1 it is VertexColor. ColorAdd is left to the caller, so
			// that a shadow can be put behind first.
			const float base = outline - text;
			return Float4{ Mix(OutlineColor.x, VertexColor.x, text), Mix(OutlineColor.y, VertexColor.y, text),
				Mix(OutlineColor.z, VertexColor.z, text), base * OutlineColor.w + text * VertexColor.w };
		}

		[[nodiscard]] Float4 Shadowed(const Float4& textColor, const float shadow)
		{
			// The shadow shows only as far as the text in front of it is transparent.
			const float sBase = shadow * (1.0f - textColor.w);
			// Where there is no text at all its colour must not count. Mixing by a partial sBase
			// would leave some of it in the shadow's soft edge.
			const Float4 rgb = ((textColor.w == 0.0f) ? ShadowColor : Mix(textColor, ShadowColor, sBase));
			return Add(Float4{ rgb.x, rgb.y, rgb.z, sBase * ShadowColor.w + textColor.w }, ColorAdd);
		}

		// Builds the formula of one font program. The style numbers follow the order of the
		// suffixes in Cases(): plain, outline, shadow, outline with shadow. The lambda captures by
		// value, so it stays valid after this function returns.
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
			// The sRGB curve: a straight line near black and a power above it. For 0.5 it gives
			// 1.055 x 0.7492 - 0.055 = 0.7354, which is 188 of 255.
			return ((x < 0.0031308f) ? (12.92f * x) : (1.055f * std::pow(x, 1.0f / 2.4f) - 0.055f));
		}

		// A horizontal blur from (offset, weight) pairs, each taken on both sides of the pixel.
		// The weights add up to 1 that way, so brightness is kept: for the 5-tap one, 0.2941 + 2 x
		// 0.3529.
		[[nodiscard]] Formula Blur(std::vector<std::pair<float, float>> taps)
		{
			return [taps = std::move(taps)](const Model& m, const int32 x, const int32 y) -> Float4 {
				const Float2 uv = m.UV(x, y);
				Float4 sum{ 0, 0, 0, 0 };
				for (const auto& [offset, weight] : taps)
				{
					for (const float sign : { 1.0f, -1.0f })
					{
						// The centre has no other side; taking it twice would brighten the result.
						if ((offset == 0.0f) && (sign < 0))
						{
							continue;
						}
						// Offsets are in pixels of the target's width. With linear sampling a
						// fractional one blends two neighbouring texels in a single fetch.
						const Float4 s = m.sample(Float2{ uv.x + sign * offset / W, uv.y });
						sum = Float4{ sum.x + s.x * weight, sum.y + s.y * weight, sum.z + s.z * weight,
							sum.w + s.w * weight };
					}
				}
				return sum;
			};
		}

		// `program` also names the scene, as "formula-" followed by it, so the two must agree.
		struct FormulaCase
		{
			std::string program;
			Formula formula;
		};

		[[nodiscard]] std::vector<FormulaCase> Cases()
		{
			std::vector<FormulaCase> cases{
				{ "shape",
					[](const Model&, int32, int32) { return Add(VertexColor, ColorAdd); } },
				{ "texture",
					[](const Model& m, int32 x, int32 y) {
						const Float4 t = m.sample(x, y);
						return Add(Float4{ t.x * VertexColor.x, t.y * VertexColor.y, t.z * VertexColor.z,
									   t.w * VertexColor.w },
							ColorAdd);
					} },
				{ "copy", [](const Model& m, int32 x, int32 y) { return m.sample(x, y); } },
				{ "fullscreen_triangle",
					[](const Model& m, int32 x, int32 y) { return m.sample(x, y); } },
				{ "bitmapfont",
					[](const Model& m, int32 x, int32 y) { return Plain(VertexColor, m.sample(x, y).w); } },
				{ "apply_srgb_curve",
					[](const Model& m, int32 x, int32 y) {
						const Float4 t = m.sample(x, y);
						// Only the colour goes through the curve; the texture's alpha is replaced
						// by 1.
						return Float4{ SRGB(t.x), SRGB(t.y), SRGB(t.z), 1.0f };
					} },
				// Dots: UV.x runs along the line, UV.y is the edge softness (square) or the distance across (round).
				{ "square_dot",
					[](const Model& m, int32 x, int32 y) {
						const Float2 uv = m.UV(x, y);
						const float r = uv.y;
						// The pattern repeats every 3 units: a dot centred on 1 that reaches 1 to
						// each side, then a gap of 1.
						const float d = std::abs(std::fmod(uv.x, 3.0f) - 1.0f);
						// Full inside, then a linear fall over the width r. With r = 0.5 and UV.x
						// = 1.75, d is 0.75 and f is 0.25 / 0.5 = 0.5. With r = 0 the first test
						// already takes every d below 1, so nothing is divided by zero.
						const float f = ((d < (1.0f - r)) ? 1.0f : ((d < 1.0f) ? ((1.0f - d) / r) : 0.0f));
						return Plain(VertexColor, f);
					} },
				{ "round_dot",
					[](const Model& m, int32 x, int32 y) {
						const auto dist = [&](const int32 px, const int32 py) {
							const Float2 uv = m.UV(px, py);
							// 0 at a dot's centre, UV.x = 1, and 1 half a unit away. The squared
							// sum halved is then 0.5 exactly on the circle's edge.
							const float xd = std::abs(1.0f - std::fmod(uv.x, 2.0f)) * 2.0f;
							return (xd * xd + uv.y * uv.y) * 0.5f;
						};
						// The soft edge lies just inside the circle and is about a pixel wide. The
						// lower limit keeps the division in the next line away from zero.
						const float e0 = (0.5f - std::max(Model::Fwidth(dist, x, y), 1e-6f));
						const float t = Clamp01((dist(x, y) - e0) / (0.5f - e0));
						return Plain(VertexColor, 1.0f - t * t * (3.0f - 2.0f * t));
					} },
				{ "gaussian_blur_5",
					Blur({ { 0.0f, 0.294117647058824f }, { 1.33333333333333f, 0.352941176470588f } }) },
				{ "gaussian_blur_9",
					Blur({ { 0.0f, 0.227027027027027f }, { 1.38461538461538f, 0.316216216216216f },
						{ 3.23076923076923f, 0.070270270270270f } }) },
				{ "gaussian_blur_13",
					Blur({ { 0.0f, 0.196482550151140f }, { 1.41176470588235f, 0.296906964672834f },
						{ 3.29411764705882f, 0.0944703978504473f }, { 5.17647058823529f, 0.0103813624011481f } }) },
				{ "msdfprint",
					[](const Model& m, int32 x, int32 y) {
						const float text = std::sqrt(MSDFCoverage(m, x, y, 0.5f, {}));
						const float shadow = std::sqrt(MSDFCoverage(m, x, y, 0.5f, Float2{ 0.875f, 0.875f }));
						// The shadow goes into alpha only, so where there is no text it is black.
						// The square roots lift partial coverage, for example from 0.25 to 0.5.
						return Float4{ text, text, text, std::max(text, shadow) };
					} },
			};
			const char* styles[] = { "", "_outline", "_shadow", "_outlineshadow" };
			for (int style = 0; style < 4; ++style)
			{
				// Both font families share the four styles and differ only in how coverage is
				// computed.
				cases.push_back({ std::string("sdffont") + styles[style], FontFormula(&SDFCoverage, style) });
				cases.push_back({ std::string("msdffont") + styles[style], FontFormula(&MSDFCoverage, style) });
			}
			return cases;
		}

		class GLShaderFormulas : public test::GLFrameTest
		{
		protected:
			/// Draws the shared table's formula scene and reads its target back.
			[[nodiscard]] Image Run(const std::string& scene)
			{
				// The texture is held in a local because it has to stay alive until it has been
				// read back.
				const RenderTexture target = drawTargetScene("filters", scene);
				Image read;
				gl.texture().readRT(target.id(), read);
				return read;
			}
		};

		/// The texels, UV rectangle and filter a formula scene draws with.
		[[nodiscard]] Input InputOf(const std::string& scene)
		{
			for (const Input& input : Inputs())
			{
				if (input.scene == scene)
				{
					return input;
				}
			}
			// Stops a test whose scene name is not in the table, instead of comparing against the
			// wrong inputs.
			throw std::out_of_range{ "no formula scene " + scene };
		}

		// Stops at the first column that is off and reports it with both colours, so a wrong
		// formula gives one message and not 256.
		[[nodiscard]] ::testing::AssertionResult RowMatches(
			const Image& image, const int32 y, const Model& model, const Formula& formula)
		{
			// Checked first, so that the loop cannot read outside a smaller image.
			if (image.size() != Point{ W, H })
			{
				return ::testing::AssertionFailure() << "read back " << image.width() << " x " << image.height();
			}
			for (int32 x = 0; x < W; ++x)
			{
				const Float4 v = formula(model, x, y);
				// An RGBA8 target stores 0 to 1 only, so the formula's result is clamped in the
				// same way before it is compared.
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
			const Input input = InputOf("formula-" + c.program);
			// Kept in a local, since the model below only refers to it.
			const Texels texels = input.texels();
			const Image read = Run(input.scene);
			const Model model{ texels, input.uv, input.linear };
			// Rows 1 and 2 lie in different quads, one in the lower half of its quad and one in
			// the upper, so vertical derivatives are checked from both sides.
			for (const int32 y : { 1, 2 })
			{
				EXPECT_TRUE(RowMatches(read, y, model, c.formula)) << "row " << y;
			}
		}
	}

	TEST_F(GLShaderFormulas, EveryEngineProgramLoadsOnThisBackEnd)
	{
		for (const Input& input : Inputs())
		{
			EXPECT_NE(Program(input.program).id(), 0u) << input.program;
		}
	}

	TEST_F(GLShaderFormulas, SRGBCurveOfHalfIs188)
	{
		// Grey 0.5 at alpha 0.25.
		const Image read = Run("formula-srgb-curve-of-grey");
		// Exact, with no tolerance. Alpha is 255 and not the input's 0.25, because the program
		// writes 1.
		EXPECT_TRUE(test::RegionIs(read, Rect{ 0, 0, W, H }, Color{ 188, 188, 188, 255 }, 0));
	}

	TEST_F(GLShaderFormulas, PrintShadowSitsSevenEighthsOfATexelRightAndBelow)
	{
		// A single bright texel at (100, 1): the shadow of it shows right of and below it, and not left or above.
		const Image read = Run("formula-print-shadow-of-a-dot");
		// At one texel per pixel, the shadow of pixel (101, 2) is sampled at (100.125, 1.125),
		// 0.125 off the bright texel each way. Linear filtering gives that texel 0.875 x 0.875 =
		// 0.77, well above the threshold of 0.5.
		EXPECT_GT(test::At(read, 101, 2).a, 200) << "shadow below right";
		EXPECT_EQ(test::At(read, 101, 2).r, 0) << "a shadow without text";
		EXPECT_EQ(test::At(read, 99, 1).a, 0) << "no shadow on the left";
		EXPECT_EQ(test::At(read, 100, 0).a, 0) << "none above";
		EXPECT_GT(test::At(read, 100, 1).r, 200) << "the text itself";
	}

	TEST_F(GLShaderFormulas, QuadWarpWithTheIdentityDrawsTheTexture)
	{
		const Texels texels = Picture();
		const Model model{ texels, FloatRect{ 0, 0, 1, 1 }, false };
		// The same formula as the plain texture program: a warp by the identity must change
		// nothing.
		const Formula textured = [](const Model& m, int32 x, int32 y) {
			const Float4 t = m.sample(x, y);
			return Add(
				Float4{ t.x * VertexColor.x, t.y * VertexColor.y, t.z * VertexColor.z, t.w * VertexColor.w }, ColorAdd);
		};

		// The pixel stage alone, UV from the sprite vertex stage.
		Image read = Run("formula-quad-warp-pixel-stage");
		EXPECT_TRUE(RowMatches(read, 1, model, textured));

		// Both stages: the warped position is the UV, mapped back to 0..1 by the UV transform.
		read = Run("formula-quad-warp-both-stages");
		// Two rows here, because the vertical mapping now depends on the warp and the UV transform
		// together.
		EXPECT_TRUE(RowMatches(read, 1, model, textured));
		EXPECT_TRUE(RowMatches(read, 2, model, textured));
	}
}
