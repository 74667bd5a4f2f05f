// Fonts and shaped text from scripts against the same engine calls from C++: every measuring and drawing form
// gives the C++ member's rectangle, every painter the C++ member's pixels, and the call operators' texts.
#include <functional>
#include <vector>
#include "ScriptTestSupport.hpp"
#include "engine/font/DrawableText.hpp"
#include "engine/font/Font.hpp"
#include "engine/font/IVelkorFont.hpp"
#include "engine/geometry2d/RectF.hpp"
#include "engine/image/Image.hpp"

namespace vlk::test
{
	namespace
	{
		// Fixture for the font tests. GoogleTest builds a fresh one for each test, so both set-up
		// steps below run again before every body.
		class ScriptFontTest : public ScriptEngineTest
		{
		protected:
			// The bare engine leaves the font component's start to its user.
			void SetUp() override
			{
				ScriptEngineTest::SetUp();
				VELKOR_ENGINE(Font)->init();
			}
		};

		// Handed to the scripts as a String argument and to the C++ Font alike, so both sides of
		// each comparison load the same file.
		constexpr const char32_t* DejaVu = U"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

		// Odd positions and a size other than the font's, so that a swapped or dropped argument shows.
		constexpr const char32_t* FontFunctions =
			U""
			"DrawableText make(const String&in path) { Font f(24, path); return f(\"Hello, world\\nline two\"); }\n"
			"RectF measure(int32 form, const String&in path)\n"
			"{\n"
			"  DrawableText t = make(path);\n"
			"  switch (form)\n"
			"  {\n"
			"  case 0: return t.region(10.5, -3.25);\n"
			"  case 1: return t.region(Vec2(10.5, -3.25));\n"
			"  case 2: return t.region(33, 10.5, -3.25);\n"
			"  case 3: return t.region(33, Vec2(10.5, -3.25));\n"
			"  case 4: return t.regionBase(10.5, -3.25);\n"
			"  case 5: return t.regionBase(Vec2(10.5, -3.25));\n"
			"  case 6: return t.regionBase(33, 10.5, -3.25);\n"
			"  case 7: return t.regionBase(33, Vec2(10.5, -3.25));\n"
			"  case 8: return t.regionAt(10.5, -3.25);\n"
			"  case 9: return t.regionAt(Vec2(10.5, -3.25));\n"
			"  case 10: return t.regionAt(33, 10.5, -3.25);\n"
			"  case 11: return t.regionAt(33, Vec2(10.5, -3.25));\n"
			"  case 12: return t.regionBaseAt(10.5, -3.25);\n"
			"  case 13: return t.regionBaseAt(Vec2(10.5, -3.25));\n"
			"  case 14: return t.regionBaseAt(33, 10.5, -3.25);\n"
			"  case 15: return t.regionBaseAt(33, Vec2(10.5, -3.25));\n"
			"  case 16: return t.region();\n"
			"  case 17: return t.regionBase(33);\n"
			"  case 18: return t.regionBaseAt();\n"
			"  }\n"
			"  return RectF(-1, -1, -1, -1);\n"
			"}\n"
			"RectF drawn(int32 name, int32 form, const String&in path)\n"
			"{\n"
			"  DrawableText t = make(path);\n"
			"  const TextStyle s = TextStyle::Outline(0.25, ColorF(0, 0, 0, 1));\n"
			"  const ColorF c(1, 0.5, 0.25, 1);\n"
			"  const Vec2 p(10.5, -3.25);\n"
			"  if (name == 0) switch (form) {\n"
			"  case 0: return t.draw(10.5, -3.25, c); case 1: return t.draw(p, c); case 2: return t.draw(33, 10.5, -3.25, c);\n"
			"  case 3: return t.draw(33, p, c); case 4: return t.draw(s, 10.5, -3.25, c); case 5: return t.draw(s, p, c);\n"
			"  case 6: return t.draw(s, 33, 10.5, -3.25, c); case 7: return t.draw(s, 33, p, c); }\n"
			"  if (name == 1) switch (form) {\n"
			"  case 0: return t.drawBase(10.5, -3.25, c); case 1: return t.drawBase(p, c);\n"
			"  case 2: return t.drawBase(33, 10.5, -3.25, c); case 3: return t.drawBase(33, p, c);\n"
			"  case 4: return t.drawBase(s, 10.5, -3.25, c); case 5: return t.drawBase(s, p, c);\n"
			"  case 6: return t.drawBase(s, 33, 10.5, -3.25, c); case 7: return t.drawBase(s, 33, p, c); }\n"
			"  if (name == 2) switch (form) {\n"
			"  case 0: return t.drawAt(10.5, -3.25, c); case 1: return t.drawAt(p, c);\n"
			"  case 2: return t.drawAt(33, 10.5, -3.25, c); case 3: return t.drawAt(33, p, c);\n"
			"  case 4: return t.drawAt(s, 10.5, -3.25, c); case 5: return t.drawAt(s, p, c);\n"
			"  case 6: return t.drawAt(s, 33, 10.5, -3.25, c); case 7: return t.drawAt(s, 33, p, c); }\n"
			"  if (name == 3) switch (form) {\n"
			"  case 0: return t.drawBaseAt(10.5, -3.25, c); case 1: return t.drawBaseAt(p, c);\n"
			"  case 2: return t.drawBaseAt(33, 10.5, -3.25, c); case 3: return t.drawBaseAt(33, p, c);\n"
			"  case 4: return t.drawBaseAt(s, 10.5, -3.25, c); case 5: return t.drawBaseAt(s, p, c);\n"
			"  case 6: return t.drawBaseAt(s, 33, 10.5, -3.25, c); case 7: return t.drawBaseAt(s, 33, p, c); }\n"
			"  return RectF(-1, -1, -1, -1);\n"
			"}\n"
			"Image painted(int32 form, const String&in path)\n"
			"{\n"
			"  Font f(18, path);\n"
			"  DrawableText t = f(\"Ag\");\n"
			"  Image img(64, 40, Color(20, 40, 60, 128));\n"
			"  const Color c(250, 100, 0, 160);\n"
			"  const Vec2 p(7.5, 3.25);\n"
			"  const Vec2 centre(30.5, 19.75);\n"
			"  switch (form)\n"
			"  {\n"
			"  case 0: t.paint(img, 7.5, 3.25, c); break;\n"
			"  case 1: t.paint(img, p, c); break;\n"
			"  case 2: t.paintAt(img, 30.5, 19.75, c); break;\n"
			"  case 3: t.paintAt(img, centre, c); break;\n"
			"  case 4: t.stamp(img, 7.5, 3.25, c); break;\n"
			"  case 5: t.stamp(img, p, c); break;\n"
			"  case 6: t.stampAt(img, 30.5, 19.75, c); break;\n"
			"  case 7: t.stampAt(img, centre, c); break;\n"
			"  case 8: t.overwrite(img, 7.5, 3.25); break;\n"
			"  case 9: t.overwrite(img, p); break;\n"
			"  case 10: t.overwriteAt(img, 30.5, 19.75); break;\n"
			"  case 11: t.overwriteAt(img, centre); break;\n"
			"  case 12: t.paint(img, 7.5, 3.25); break;\n"
			"  }\n"
			"  return img;\n"
			"}\n"
			"String text_of(int32 form)\n"
			"{\n"
			"  Font f(12);\n"
			"  if (form == 0) return f().text;\n"
			"  if (form == 1) return f(\"solo\").text;\n"
			"  if (form == 2) return f(1, \" \", 2.5).text;\n"
			"  if (form == 3) return f(-7, true, Vec2(0.5, 2)).text;\n"
			"  return f(1, 2, 3, 4, 5, 6, 7, 8, 9, 10).text;\n"
			"}\n";

		// Builds the shared source for one test. The check is an EXPECT because ASSERT macros
		// return without a value and cannot stand in a function that returns a Script. A failed
		// build is therefore reported with its messages and the test still goes on to its calls.
		[[nodiscard]] Script CompiledFontScript()
		{
			Script script = Script::CreateFromCode(FontFunctions);
			EXPECT_TRUE(script.isCompiled()) << Joined(script.messages());
			return script;
		}

		// The C++ twin of the script's make(): same size, same file, same two-line text. A change
		// to one must be made in the other, or all the rectangles compared below drift apart. The
		// local font ends here, so the tests work from what the returned text carries.
		[[nodiscard]] DrawableText Made()
		{
			const Font font{ 24, DejaVu };
			return font(U"Hello, world\nline two");
		}

		// Calls measure() once for each form and compares its rectangle with the one the C++
		// member gives for the same arguments.
		TEST_F(ScriptFontTest, EveryMeasuringFormGivesTheEnginesRectangle)
		{
			Script script = CompiledFontScript();
			const DrawableText t = Made();
			// The same position as a Vec2 and as two numbers, matching the literals in the script.
			// Both values are exact binary fractions, so passing them through float or double
			// changes nothing.
			const Vec2 p{ 10.5, -3.25 };
			const double x = 10.5, y = -3.25;
			// The position in this list is the `case` number in measure(), so entries and cases
			// must stay in step. Forms 0 to 15 go by name (i / 4: region, regionBase, regionAt,
			// regionBaseAt), then by arguments (i % 4: x and y, Vec2, size with x and y, size with
			// Vec2). Form 10 gives name 2 and arguments 2, which is regionAt(33, x, y). Forms 16
			// to 18 leave arguments out, to exercise the defaults. A number without a case gets
			// the script's rectangle of -1s.
			const std::vector<std::function<RectF()>> forms = {
				[&] { return t.region(x, y); },
				[&] { return t.region(p); },
				[&] { return t.region(33, x, y); },
				[&] { return t.region(33, p); },
				[&] { return t.regionBase(x, y); },
				[&] { return t.regionBase(p); },
				[&] { return t.regionBase(33, x, y); },
				[&] { return t.regionBase(33, p); },
				[&] { return t.regionAt(x, y); },
				[&] { return t.regionAt(p); },
				[&] { return t.regionAt(33, x, y); },
				[&] { return t.regionAt(33, p); },
				[&] { return t.regionBaseAt(x, y); },
				[&] { return t.regionBaseAt(p); },
				[&] { return t.regionBaseAt(33, x, y); },
				[&] { return t.regionBaseAt(33, p); },
				[&] { return t.region(); },
				[&] { return t.regionBase(33); },
				[&] { return t.regionBaseAt(); },
			};
			// Two empty rectangles would also be equal, so these three checks first make sure that
			// there is a font, that the text has clusters and that it has a real width.
			ASSERT_FALSE(t.font.isEmpty());
			ASSERT_GT(t.clusters.size(), 10u);
			ASSERT_GT(t.region().w, 50.0);
			for (std::size_t i = 0; i < forms.size(); ++i)
			{
				const RectF expected = forms[i]();
				// The index is cast to int32 because that is the type measure() declares for its
				// form.
				const RectF actual = script.call<RectF>(U"measure", static_cast<int32>(i), String{ DejaVu }).value();
				EXPECT_SAME_BYTES(actual, expected) << " form " << i;
			}
			// The forms differ where they should: a swapped size or position would go unseen otherwise.
			EXPECT_NE(forms[0](), forms[2]());
			// Same numbers, different member: region against regionBase, then region against
			// regionAt, then regionAt against regionBaseAt. If such a pair gave one rectangle, a
			// script name bound to the wrong member would pass the loop above.
			EXPECT_NE(forms[0](), forms[4]());
			EXPECT_NE(forms[0](), forms[8]());
			EXPECT_NE(forms[8](), forms[12]());
		}

		// The same comparison for the drawing members. What is compared is the rectangle each call
		// returns; colours are checked through pixels in the painter test.
		TEST_F(ScriptFontTest, EveryDrawingFormGivesTheEnginesRectangle)
		{
			Script script = CompiledFontScript();
			const DrawableText t = Made();
			// Style, colour and position repeat the constants at the top of the script's drawn()
			// and have to change together with them.
			const TextStyle s = TextStyle::Outline(0.25, ColorF{ 0, 0, 0, 1 });
			const ColorF c{ 1, 0.5, 0.25, 1 };
			const Vec2 p{ 10.5, -3.25 };
			const double x = 10.5, y = -3.25;
			using Form = std::function<RectF()>;
			// The outer index is the script's `name` (draw, drawBase, drawAt, drawBaseAt), the
			// inner one its `form`. The form reads as three bits: 1 for a Vec2 instead of x and y,
			// 2 for the size 33, 4 for the style in front. Name 2 with form 6 (4 + 2) is thus
			// drawAt(s, 33, x, y, c).
			const std::vector<std::vector<Form>> names = {
				{ [&] { return t.draw(x, y, c); }, [&] { return t.draw(p, c); }, [&] { return t.draw(33, x, y, c); },
					[&] { return t.draw(33, p, c); }, [&] { return t.draw(s, x, y, c); }, [&] { return t.draw(s, p, c); },
					[&] { return t.draw(s, 33, x, y, c); }, [&] { return t.draw(s, 33, p, c); } },
				{ [&] { return t.drawBase(x, y, c); }, [&] { return t.drawBase(p, c); },
					[&] { return t.drawBase(33, x, y, c); }, [&] { return t.drawBase(33, p, c); },
					[&] { return t.drawBase(s, x, y, c); }, [&] { return t.drawBase(s, p, c); },
					[&] { return t.drawBase(s, 33, x, y, c); }, [&] { return t.drawBase(s, 33, p, c); } },
				{ [&] { return t.drawAt(x, y, c); }, [&] { return t.drawAt(p, c); },
					[&] { return t.drawAt(33, x, y, c); }, [&] { return t.drawAt(33, p, c); },
					[&] { return t.drawAt(s, x, y, c); }, [&] { return t.drawAt(s, p, c); },
					[&] { return t.drawAt(s, 33, x, y, c); }, [&] { return t.drawAt(s, 33, p, c); } },
				{ [&] { return t.drawBaseAt(x, y, c); }, [&] { return t.drawBaseAt(p, c); },
					[&] { return t.drawBaseAt(33, x, y, c); }, [&] { return t.drawBaseAt(33, p, c); },
					[&] { return t.drawBaseAt(s, x, y, c); }, [&] { return t.drawBaseAt(s, p, c); },
					[&] { return t.drawBaseAt(s, 33, x, y, c); }, [&] { return t.drawBaseAt(s, 33, p, c); } },
			};
			for (std::size_t n = 0; n < names.size(); ++n)
			{
				for (std::size_t i = 0; i < names[n].size(); ++i)
				{
					const RectF expected = names[n][i]();
					const RectF actual =
						script
							.call<RectF>(U"drawn", static_cast<int32>(n), static_cast<int32>(i), String{ DejaVu })
							.value();
					EXPECT_SAME_BYTES(actual, expected) << " name " << n << " form " << i;
				}
			}
		}

		// Paints onto equal images from both sides and compares the results whole.
		TEST_F(ScriptFontTest, EveryPainterGivesTheEnginesPixels)
		{
			Script script = CompiledFontScript();
			const Font font{ 18, DejaVu };
			const DrawableText t = font(U"Ag");
			// Text colour and background are both partly transparent (160 and 128), so the way a
			// painter mixes the two shows in the pixels.
			const Color c{ 250, 100, 0, 160 };
			// The At forms take a point near the middle of the 64 by 40 image, the others one near
			// its top left corner, which keeps the text on the image either way.
			const Vec2 p{ 7.5, 3.25 }, centre{ 30.5, 19.75 };
			using Form = std::function<void(Image&)>;
			// Again the index is the script's `case`. Forms 0 to 11 come in pairs, numbers first
			// and Vec2 second, so form 7 is the second of pair 3: stampAt with `centre`. Form 12
			// paints without a colour, to cover the default argument.
			const std::vector<Form> forms = {
				[&](Image& i) { t.paint(i, 7.5, 3.25, c); },
				[&](Image& i) { t.paint(i, p, c); },
				[&](Image& i) { t.paintAt(i, 30.5, 19.75, c); },
				[&](Image& i) { t.paintAt(i, centre, c); },
				[&](Image& i) { t.stamp(i, 7.5, 3.25, c); },
				[&](Image& i) { t.stamp(i, p, c); },
				[&](Image& i) { t.stampAt(i, 30.5, 19.75, c); },
				[&](Image& i) { t.stampAt(i, centre, c); },
				[&](Image& i) { t.overwrite(i, 7.5, 3.25); },
				[&](Image& i) { t.overwrite(i, p); },
				[&](Image& i) { t.overwriteAt(i, 30.5, 19.75); },
				[&](Image& i) { t.overwriteAt(i, centre); },
				[&](Image& i) { t.paint(i, 7.5, 3.25); },
			};
			// Must match the size and fill of the image that painted() creates for itself.
			const Image blank{ 64, 40, Color{ 20, 40, 60, 128 } };
			for (std::size_t i = 0; i < forms.size(); ++i)
			{
				// A new copy for each form keeps earlier text out of the comparison; painted()
				// likewise starts from a new image on each call.
				Image expected = blank;
				forms[i](expected);
				// Without this, a form that leaves both images untouched would count as equal. It
				// also catches a form number missing from the script's switch, since painted()
				// then returns the plain background.
				ASSERT_NE(expected, blank) << "form " << i << " painted nothing";
				const Image actual = script.call<Image>(U"painted", static_cast<int32>(i), String{ DejaVu }).value();
				EXPECT_EQ(actual, expected) << "form " << i;
			}
		}

		// Only the text is read here, so the script's font needs no path.
		TEST_F(ScriptFontTest, CallOperatorsFormatTheirValues)
		{
			Script script = CompiledFontScript();
			// Indexed by the form number of text_of(). Arguments are joined with nothing between
			// them: -7, true and Vec2(0.5, 2) become "-7true(0.5, 2)", and the space in "1 2.5" is
			// an argument of its own. The last entry takes ten arguments, 1 to 10, and is reached
			// by the script's final return.
			const String expected[] = { U"", U"solo", U"1 2.5", U"-7true(0.5, 2)", U"12345678910" };
			// The bound is the number of entries in `expected` and has to grow with it.
			for (int32 i = 0; i < 5; ++i)
			{
				EXPECT_EQ(script.call<String>(U"text_of", i).value(), expected[i]) << "form " << i;
			}
		}

		// Joins "He", 11 and 0.5 into "He110.5" in the script and gives C++ the finished string.
		// Equal text alone would only prove the formatting; equal clusters and an equal region
		// show that the result was also shaped with that font and size.
		TEST_F(ScriptFontTest, ACallOperatorsTextIsShapedWithTheFont)
		{
			Script script = Script::CreateFromCode(
				U"DrawableText shaped(const String&in path) { Font f(24, path); return f(\"He\", 11, 0.5); }\n");
			ASSERT_TRUE(script.isCompiled()) << Joined(script.messages());
			const DrawableText fromScript = script.call<DrawableText>(U"shaped", String{ DejaVu }).value();
			const Font font{ 24, DejaVu };
			const DrawableText fromCpp = font(U"He110.5");
			EXPECT_EQ(fromScript.text, U"He110.5");
			EXPECT_EQ(fromScript.clusters, fromCpp.clusters);
			EXPECT_EQ(fromScript.region(), fromCpp.region());
		}

		// Looks first at how the methods are registered, then runs them on a plain and a const
		// Font.
		TEST_F(ScriptFontTest, TextGlyphQueriesAreDeclaredWithoutConstAndWorkOnConstFontsToo)
		{
			AngelScript::asITypeInfo* type = scriptEngine()->GetTypeInfoByName("Font");
			ASSERT_NE(type, nullptr);
			for (const char* name : { "hasGlyph", "getGlyphIndex", "preload" })
			{
				// Overloads share a name, so the whole method list is scanned and each flag
				// records whether a matching non-const or const declaration turned up.
				bool plain = false;
				bool constant = false;
				for (AngelScript::asUINT i = 0; i < type->GetMethodCount(); ++i)
				{
					AngelScript::asIScriptFunction* method = type->GetMethodByIndex(i);
					int typeId = 0;
					// Keeps overloads with exactly one String parameter. GetParam has to run
					// before the comparison because it fills typeId. Const and reference marks are
					// reported in its separate flags, so a `const String&in` parameter matches as
					// well.
					if ((std::string{ method->GetName() } == name) && (method->GetParamCount() == 1) &&
						(method->GetParam(0, &typeId) >= 0) && (typeId == scriptEngine()->GetTypeIdByDecl("String")))
					{
						(method->IsReadOnly() ? constant : plain) = true;
					}
				}
				EXPECT_TRUE(plain) << name;
				EXPECT_TRUE(constant) << name << " const";
			}

			// Each agreement with the values passed in sets a bit: 1 for hasGlyph on the plain
			// font, 2 for it on the const one, 4 for preload on both, 8 for getGlyphIndex on both.
			// Calls on `c` can only resolve to const methods, so the build itself already depends
			// on those overloads.
			Script script = Script::CreateFromCode(
				U"uint32 queries(const String&in path, bool has, bool preloaded, uint32 index)\n"
				U"{\n"
				U"  Font f(20, path);\n"
				U"  const Font c = f;\n"
				U"  uint32 bits = 0;\n"
				U"  if (f.hasGlyph(\"Ab\") == has) bits |= 1;\n"
				U"  if (c.hasGlyph(\"Ab\") == has) bits |= 2;\n"
				U"  if (f.preload(\"Ab\") == preloaded && c.preload(\"Ab\") == preloaded) bits |= 4;\n"
				U"  if (f.getGlyphIndex(\"A\") == index && c.getGlyphIndex(\"A\") == index) bits |= 8;\n"
				U"  return bits;\n"
				U"}\n");
			ASSERT_TRUE(script.isCompiled()) << Joined(script.messages());
			const Font font{ 20, DejaVu };
			// The expected answers are taken from the engine rather than written out, so the test
			// does not depend on which glyphs the font file holds.
			const bool has = font.hasGlyph(StringView{ U"Ab" });
			const bool preloaded = font.preload(StringView{ U"Ab" });
			const uint32 index = font.getGlyphIndex(StringView{ U"A" });
			// 15 is 1 + 2 + 4 + 8, all four agreements. Any other value names the one that failed:
			// 13, for example, lacks bit 2, hasGlyph on the const font.
			EXPECT_EQ(script.call<uint32>(U"queries", String{ DejaVu }, has, preloaded, index).value(), 15u);
		}
	}
}
