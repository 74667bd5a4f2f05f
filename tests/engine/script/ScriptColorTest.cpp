// The colour bindings from C++: results of script calls against the engine's own members, bit for bit (the 32-byte
// results by value are where a wrong calling convention would show), the byte hashes against the engines', and the
// HSV conversions on a grid against Python's colorsys.
#include <cstdio>
#include <cstring>
#include <string>
#include "ScriptTestSupport.hpp"
#include "engine/geometry2d/Vector2D.hpp"
#include "engine/geometry2d/Vector3D.hpp"
#include "engine/geometry2d/Vector4D.hpp"
#include "engine/image/Color.hpp"
#include "engine/image/LinearPalette.hpp"
#include "engine/image/Palette.hpp"
#include "support/TempFolder.hpp"

namespace vlk::test
{
	namespace
	{
		using ScriptColorTest = ScriptEngineTest;

		// One script source that the colour tests share. Each function wraps a single bound
		// operation and returns its result by value, so that a test can call it and compare with
		// the same expression in C++. The tests look the functions up by bare name, without a
		// parameter list, so a name here should keep a single signature. The empty U"" in front
		// makes the whole joined literal a char32_t string, as unprefixed neighbours take on its
		// prefix.
		constexpr const char32_t* MakeFunctions =
			U""
			"Color make_color_lerp(const Color c, const Color d, double t) { return c.lerp(d, t); }\n"
			"Color make_color_gamma(const Color c, double g) { return c.gamma(g); }\n"
			"ColorF make_color_linear(const Color c) { return c.removeSRGBCurve(); }\n"
			"ColorF make_color_srgb(const Color c) { return c.applySRGBCurve(); }\n"
			"double make_color_grayscale(const Color c) { return c.grayscale(); }\n"
			"Color make_color_of_colorf(const ColorF&in c) { return Color(c); }\n"
			"uint64 make_color_hash(const Color c) { return c.hash(); }\n"
			"ColorF make_colorf_lerp(const ColorF&in c, const ColorF&in d, double t) { return c.lerp(d, t); }\n"
			"ColorF make_colorf_gamma(const ColorF&in c, double g) { return c.gamma(g); }\n"
			"ColorF make_colorf_linear(const ColorF&in c) { return c.removeSRGBCurve(); }\n"
			"ColorF make_colorf_srgb(const ColorF&in c) { return c.applySRGBCurve(); }\n"
			"ColorF make_colorf_sum(const ColorF&in c, const ColorF&in d) { return c + d; }\n"
			"ColorF make_colorf_product(const ColorF&in c, const ColorF&in d) { return c * d; }\n"
			"ColorF make_colorf_scaled(const ColorF&in c, double s) { return s * c; }\n"
			"ColorF make_colorf_of_color(const Color c) { return ColorF(c); }\n"
			"double make_colorf_grayscale(const ColorF&in c) { return c.grayscale(); }\n"
			"Vec4 make_colorf_argb(const ColorF&in c) { return c.argb(); }\n"
			"Vec3 make_colorf_bgr(const ColorF&in c) { return c.bgr(); }\n"
			"Vec2 make_colorf_ba(const ColorF&in c) { return c.ba(); }\n"
			"Float4 make_colorf_float4(const ColorF&in c) { return c.toFloat4(); }\n"
			"uint64 make_colorf_hash(const ColorF&in c) { return c.hash(); }\n"
			"HSV make_hsv_of_colorf(const ColorF&in c) { return HSV(c); }\n"
			"HSV make_hsv_of_color(const Color c) { return HSV(c); }\n"
			"ColorF make_hsv_to_colorf(const HSV&in h) { return h.toColorF(); }\n"
			"Color make_hsv_to_color(const HSV&in h) { return h.toColor(); }\n"
			"ColorF make_hsv_linear(const HSV&in h) { return h.removeSRGBCurve(); }\n"
			"HSV make_hsv_lerp(const HSV&in h, const HSV&in k, double t) { return h.lerp(k, t); }\n"
			"HSV make_hsv_sum(const HSV&in h, const HSV&in k) { return h + k; }\n"
			"Vec4 make_hsv_hsva(const HSV&in h) { return h.hsva(); }\n"
			"uint64 make_hsv_hash(const HSV&in h) { return h.hash(); }\n"
			"Color make_hue(double h) { return HueToColor(h); }\n"
			"ColorF make_huef(double h) { return HueToColorF(h); }\n";

		// The check is an EXPECT because a fatal ASSERT needs a function that returns void. After
		// a failed compile the caller therefore goes on with the uncompiled script, and the
		// messages logged here tell the cause.
		[[nodiscard]] Script Compiled()
		{
			Script script = Script::CreateFromCode(MakeFunctions);
			EXPECT_TRUE(script.isCompiled()) << Joined(script.messages());
			return script;
		}

		// Takes ordered pairs, each colour with itself included, so a swap of the two lerp
		// operands shows. Comparing bytes is stricter than ==, which cannot tell 0.0 from -0.0.
		TEST_F(ScriptColorTest, ColorResultsEqualTheEnginesBitForBit)
		{
			const Script script = Compiled();
			// The channels of { 1, 2, 3, 4 } all differ, so a result with two of them exchanged
			// cannot pass.
			const Color colors[] = { { 0, 0, 0, 0 }, { 255, 128, 0, 10 }, { 1, 2, 3, 4 }, { 200, 100, 50, 255 } };
			for (const Color& c : colors)
			{
				for (const Color& d : colors)
				{
					for (const double t : { 0.0, 0.25, 0.5, 1.0 })
					{
						EXPECT_SAME_BYTES(script.call<Color>(U"make_color_lerp", c, d, t).value(), c.lerp(d, t));
					}
				}
				// Zero and a negative gamma are here for agreement only: whatever the engine gives
				// for them, the script has to give too.
				for (const double g : { 1.0, 2.2, 0.45, 0.0, -1.0 })
				{
					EXPECT_SAME_BYTES(script.call<Color>(U"make_color_gamma", c, g).value(), c.gamma(g));
				}
				EXPECT_SAME_BYTES(script.call<ColorF>(U"make_color_linear", c).value(), c.removeSRGBCurve());
				EXPECT_SAME_BYTES(script.call<ColorF>(U"make_color_srgb", c).value(), c.applySRGBCurve());
				EXPECT_SAME_BYTES(script.call<double>(U"make_color_grayscale", c).value(), c.grayscale());
				EXPECT_EQ(script.call<uint64>(U"make_color_hash", c).value(), c.hash());
				EXPECT_SAME_BYTES(script.call<ColorF>(U"make_colorf_of_color", c).value(), ColorF(c));
				EXPECT_SAME_BYTES(script.call<HSV>(U"make_hsv_of_color", c).value(), HSV(c));
			}
		}

		// The same comparison for floating-point channels, where a result may also leave 0..1.
		// Should an operation yield NaN, identical bytes still match, while == would fail.
		TEST_F(ScriptColorTest, ColorFResultsEqualTheEnginesBitForBit)
		{
			const Script script = Compiled();
			// The second colour has one channel above 1 and one below 0, so the conversions also
			// meet input outside the usual range.
			const ColorF colors[] = { { 0.2, 0.4, 0.6, 0.5 }, { 1.5, -0.2, 0.5, 0.999 }, { 0.1, 0.7, 0.3, 0.0 },
				Linear::Palette::Orange };
			for (const ColorF& c : colors)
			{
				for (const ColorF& d : colors)
				{
					EXPECT_SAME_BYTES(script.call<ColorF>(U"make_colorf_lerp", c, d, 0.3).value(), c.lerp(d, 0.3));
					EXPECT_SAME_BYTES(script.call<ColorF>(U"make_colorf_sum", c, d).value(), c + d);
					EXPECT_SAME_BYTES(script.call<ColorF>(U"make_colorf_product", c, d).value(), c * d);
				}
				EXPECT_SAME_BYTES(script.call<ColorF>(U"make_colorf_gamma", c, 2.2).value(), c.gamma(2.2));
				EXPECT_SAME_BYTES(script.call<ColorF>(U"make_colorf_linear", c).value(), c.removeSRGBCurve());
				EXPECT_SAME_BYTES(script.call<ColorF>(U"make_colorf_srgb", c).value(), c.applySRGBCurve());
				// The script writes the number on the left as well, which makes it use the
				// reversed operator of ColorF instead of the one for colour times number.
				EXPECT_SAME_BYTES(script.call<ColorF>(U"make_colorf_scaled", c, 3.7).value(), 3.7 * c);
				EXPECT_SAME_BYTES(script.call<double>(U"make_colorf_grayscale", c).value(), c.grayscale());
				// The script side builds a Color from the ColorF, so this ties that constructor to
				// toColor().
				EXPECT_SAME_BYTES(script.call<Color>(U"make_color_of_colorf", c).value(), c.toColor());
				// These results have four, three and two components, then four floats. A calling
				// convention may return small structs in registers and larger ones through memory,
				// so each size is worth its own call.
				EXPECT_SAME_BYTES(script.call<Vec4>(U"make_colorf_argb", c).value(), c.argb());
				EXPECT_SAME_BYTES(script.call<Vec3>(U"make_colorf_bgr", c).value(), c.bgr());
				EXPECT_SAME_BYTES(script.call<Vec2>(U"make_colorf_ba", c).value(), c.ba());
				EXPECT_SAME_BYTES(script.call<Float4>(U"make_colorf_float4", c).value(), c.toFloat4());
				EXPECT_EQ(script.call<uint64>(U"make_colorf_hash", c).value(), c.hash());
				EXPECT_SAME_BYTES(script.call<HSV>(U"make_hsv_of_colorf", c).value(), HSV(c));
			}
		}

		TEST_F(ScriptColorTest, HSVResultsEqualTheEnginesBitForBit)
		{
			const Script script = Compiled();
			// The hues reach past one turn: 725.5 is two turns and 5.5 degrees. The tiny negative
			// one is a rounding trap, since -1e-15 + 360 gives exactly 360.0 in a double, not
			// something just below it.
			const HSV values[] = { { 0.0, 1.0, 1.0, 1.0 }, { 300.0, 0.25, 0.5, 0.75 }, { -1e-15, 0.5, 0.8, 0.2 },
				{ 725.5, 0.9, 0.1, 1.0 } };
			for (const HSV& h : values)
			{
				for (const HSV& k : values)
				{
					EXPECT_SAME_BYTES(script.call<HSV>(U"make_hsv_lerp", h, k, 0.5).value(), h.lerp(k, 0.5));
					EXPECT_SAME_BYTES(script.call<HSV>(U"make_hsv_sum", h, k).value(), h + k);
				}
				EXPECT_SAME_BYTES(script.call<ColorF>(U"make_hsv_to_colorf", h).value(), h.toColorF());
				// For s and v in 0..1 the script's wrapping conversion and the engine's saturating one agree.
				EXPECT_SAME_BYTES(script.call<Color>(U"make_hsv_to_color", h).value(), h.toColor());
				EXPECT_SAME_BYTES(script.call<ColorF>(U"make_hsv_linear", h).value(), h.removeSRGBCurve());
				EXPECT_SAME_BYTES(script.call<Vec4>(U"make_hsv_hsva", h).value(), h.hsva());
				EXPECT_EQ(script.call<uint64>(U"make_hsv_hash", h).value(), h.hash());
				// Only the hue goes in, so the negative one and the one past two turns are tried
				// here without saturation or value.
				EXPECT_SAME_BYTES(script.call<Color>(U"make_hue", h.h).value(), HueToColor(h.h));
				EXPECT_SAME_BYTES(script.call<ColorF>(U"make_huef", h.h).value(), HueToColorF(h.h));
			}
		}

		TEST_F(ScriptColorTest, ZeroAndMinusZeroAreEqualButHashApart)
		{
			const Script script = Compiled();
			const ColorF plus{ 0.0, 0.0, 0.0, 1.0 };
			const ColorF minus{ -0.0, 0.0, 0.0, 1.0 };
			const uint64 a = script.call<uint64>(U"make_colorf_hash", plus).value();
			const uint64 b = script.call<uint64>(U"make_colorf_hash", minus).value();
			EXPECT_NE(a, b);
			EXPECT_EQ(a, plus.hash());
			EXPECT_EQ(b, minus.hash());
			// One grey level and an alpha give (0, 0, 0, 1), the same bytes as plus, hence the
			// same hash.
			EXPECT_EQ(script.call<uint64>(U"make_colorf_hash", ColorF{ 0.0, 1.0 }).value(), a);
		}

		// Reads two constants through script functions, then walks the engine's global properties
		// to check where the constants live and how many there are.
		TEST_F(ScriptColorTest, PaletteConstantsAreTheEnginesOwnStorage)
		{
			const Script script = Script::CreateFromCode(
				U"Color orange() { return Palette::Orange; }\nColorF gray() { return Linear::Palette::Gray; }\n");
			ASSERT_TRUE(script.isCompiled()) << Joined(script.messages());
			EXPECT_SAME_BYTES(script.call<Color>(U"orange").value(), Palette::Orange);
			EXPECT_SAME_BYTES(script.call<ColorF>(U"gray").value(), Linear::Palette::Gray);
			AngelScript::asIScriptEngine* engine = scriptEngine();
			const int count = static_cast<int>(engine->GetGlobalPropertyCount());
			int palette = 0;
			int linear = 0;
			for (int i = 0; i < count; ++i)
			{
				const char* name = nullptr;
				const char* space = nullptr;
				void* address = nullptr;
				bool isConst = false;
				engine->GetGlobalPropertyByIndex(
					static_cast<AngelScript::asUINT>(i), &name, &space, nullptr, &isConst, nullptr, &address);
				// A std::string must not be built from a null pointer, so a missing namespace
				// becomes an empty one.
				const std::string ns = space ? space : "";
				if (ns == "Palette" && std::string(name) == "Gray")
				{
					// Equal addresses show that the script reads the C++ constant itself and not a
					// copy with the same value.
					EXPECT_EQ(address, static_cast<const void*>(&Palette::Gray));
				}
				if (ns == "Linear::Palette" && std::string(name) == "Gray")
				{
					EXPECT_EQ(address, static_cast<const void*>(&Linear::Palette::Gray));
				}
				if (ns == "Palette" || ns == "Linear::Palette")
				{
					// As the storage is shared, a property that scripts could write would let them
					// change the engine's constant.
					EXPECT_TRUE(isConst) << ns << "::" << name;
					++((ns == "Palette") ? palette : linear);
				}
			}
			// Both counts have to be updated when a palette colour is added or removed.
			EXPECT_EQ(palette, 149);
			EXPECT_EQ(linear, 149);
		}

		// Each of the 1000 grid points writes one row per direction, and a Python program then
		// checks all 2000 rows.
		TEST_F(ScriptColorTest, HSVConversionsAgreeWithColorsys)
		{
			const Script script = Compiled();
			std::string csv;
			char line[256];
			for (int i = 0; i < 10; ++i)
			{
				for (int j = 0; j < 10; ++j)
				{
					for (int k = 0; k < 10; ++k)
					{
						// The j term shifts the hue off the multiples of 36: i = 5, j = 4 gives
						// 182 degrees. The largest hue is 9 * 36 + 4.5 = 328.5, so no wrapping is
						// involved, while saturation and value reach both 0 and 1.
						const HSV hsv{ i * 36.0 + 0.5 * j, j / 9.0, k / 9.0, 1.0 };
						const ColorF rgb = script.call<ColorF>(U"make_hsv_to_colorf", hsv).value();
						// 17 significant digits bring a double back unchanged when the text is
						// parsed, so printing adds no error of its own. A number takes at most 24
						// characters and a row under 160, which fits the buffer.
						std::snprintf(line, sizeof(line), "hsv2rgb,%.17g,%.17g,%.17g,%.17g,%.17g,%.17g\n", hsv.h, hsv.s,
							hsv.v, rgb.r, rgb.g, rgb.b);
						csv += line;
						// The points with i == j == k are greys, which have no hue of their own.
						const ColorF in{ i / 9.0, j / 9.0, k / 9.0, 1.0 };
						const HSV out = script.call<HSV>(U"make_hsv_of_colorf", in).value();
						std::snprintf(line, sizeof(line), "rgb2hsv,%.17g,%.17g,%.17g,%.17g,%.17g,%.17g\n", in.r, in.g,
							in.b, out.h, out.s, out.v);
						csv += line;
					}
				}
			}
			// The folder has to outlive the run below, which reads the file in it.
			TempFolder folder;
			const std::string path = folder / "hsv.csv";
			WriteFile(path, csv);
			const ChildResult result = RunProgram(
				{ "/usr/bin/python3", VELKOR_SOURCE_DIR "/tests/engine/script/tools/check_hsv_colorsys.py", path });
			EXPECT_EQ(result.exitCode, 0) << result.output;
			// The expected text contains the row counts, so a run that read too few rows fails
			// even with exit code 0.
			EXPECT_NE(result.output.find("1000 HSV to RGB and 1000 RGB to HSV"), std::string::npos) << result.output;
		}
	}
}
