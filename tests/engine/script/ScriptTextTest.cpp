// Script text from C++: the shared literal cache, the parse functions against the C library and against each
// other, the parse failure's type names, the formatter's time, shape and stand-in values, and the Arg values.
#include <cerrno>
#include <cstdlib>
#include <limits>
#include <random>
#include "ScriptTestSupport.hpp"
#include "engine/core/Date.hpp"
#include "engine/core/DateTime.hpp"
#include "engine/core/Duration.hpp"
#include "engine/core/Stopwatch.hpp"
#include "engine/core/Timer.hpp"
#include "engine/core/VariableSpeedStopwatch.hpp"
#include "engine/geometry2d/Bezier.hpp"
#include "engine/geometry2d/Circle.hpp"
#include "engine/geometry2d/Circular.hpp"
#include "engine/geometry2d/Ellipse.hpp"
#include "engine/geometry2d/Line.hpp"
#include "engine/geometry2d/LineString.hpp"
#include "engine/geometry2d/Mat3x2.hpp"
#include "engine/geometry2d/Polygon.hpp"
#include "engine/geometry2d/Quad.hpp"
#include "engine/geometry2d/Rect.hpp"
#include "engine/geometry2d/RectF.hpp"
#include "engine/geometry2d/RoundRect.hpp"
#include "engine/geometry2d/ShapeStream.hpp"
#include "engine/geometry2d/Triangle.hpp"
#include "engine/geometry2d/Vector3D.hpp"
#include "engine/geometry2d/Vector4D.hpp"
#include "engine/image/Color.hpp"
#include "engine/script/FormatScriptValues.hpp"
#include "engine/script/ScriptStringFactory.hpp"
#include "engine/script/detail/ScriptParse.hpp"
#include "engine/script/detail/ScriptTagTypes.hpp"
#include "engine/text/ParseValue.hpp"
#include "engine/text/TypeName.hpp"

namespace vlk::test
{
	namespace
	{
		using namespace AngelScript;

		// The empty subclass gives these tests a suite name of their own, while the base fixture
		// still builds a new engine for each test and shuts the script component down after it.
		class ScriptTextTest : public ScriptEngineTest
		{};

		// Follows the reference count of one literal through the life of two modules with
		// identical code: it rises with each compile and falls with each released script.
		TEST_F(ScriptTextTest, ModulesShareOneCountedEntryPerLiteral)
		{
			// The text must appear in no other live module, or the starting count of 0 would not
			// hold. Its accented letter and emoji also take it through UTF-8 encoding and decoding
			// on the way into the script.
			const StringView literal = U"a literal of this test only: é 😀";
			const CStdStringFactory& factory = CStdStringFactory::Get();
			ASSERT_EQ(factory.referenceCount(literal), 0);
			const std::string code = "String f() { return \"" + TextCodec::EncodeUTF8(literal) + "\"; }";
			Script first = Script::CreateFromCode(TextCodec::DecodeUTF8(code));
			ASSERT_TRUE(first.isCompiled()) << Joined(first.messages());
			// The number of references one module takes is measured, not assumed to be 1. The
			// later checks are multiples of it: twice with both modules, once after the first
			// goes, and 0 at the end.
			const int32 one = factory.referenceCount(literal);
			EXPECT_GT(one, 0);
			Script second = Script::CreateFromCode(TextCodec::DecodeUTF8(code));
			EXPECT_EQ(factory.referenceCount(literal), 2 * one) << "the second module counts on the same entry";
			EXPECT_EQ(second.call<String>(U"String f()").value(), String{ literal });
			// Assigning an empty Script drops the only handle to the first module, and with it the
			// references that module held.
			first = Script{};
			EXPECT_EQ(factory.referenceCount(literal), one);
			second = Script{};
			EXPECT_EQ(factory.referenceCount(literal), 0) << "the entry goes with the last module using it";
		}

		TEST_F(ScriptTextTest, TheFactoryRefusesWhatItDidNotHandOut)
		{
			// A constant is known to the factory by its address, so null, a string from elsewhere
			// and even an equal text at another address all have to be refused.
			CStdStringFactory& factory = CStdStringFactory::Get();
			const String stranger = U"never a literal";
			EXPECT_EQ(factory.ReleaseStringConstant(nullptr), asERROR);
			EXPECT_EQ(factory.ReleaseStringConstant(&stranger), asERROR);
			// The literal is split because a hex escape takes all the hex digits that follow, and
			// a and b are hex digits. The byte FF can't occur in UTF-8, so decoding turns it into
			// U+FFFD while the two letters stay.
			const void* constant = factory.GetStringConstant("\xFF" "ab", 3);
			EXPECT_EQ(*static_cast<const String*>(constant), U"\uFFFDab");
			const String sameText = U"\uFFFDab";
			EXPECT_EQ(factory.ReleaseStringConstant(&sameText), asERROR) << "the same text at another address";
			char raw[8] = {};
			asUINT length = 0;
			// The length and the bytes are asked for separately, each with the other pointer null.
			// The length counts UTF-8 bytes, not characters: 3 for U+FFFD plus 2 letters make 5,
			// which fits the 8 byte buffer.
			EXPECT_EQ(factory.GetRawStringData(constant, nullptr, &length), asSUCCESS);
			EXPECT_EQ(length, 5u);
			EXPECT_EQ(factory.GetRawStringData(constant, raw, nullptr), asSUCCESS);
			EXPECT_EQ(std::string(raw, 5), "\xEF\xBF\xBD" "ab");
			// Gives back the one reference taken by GetStringConstant above, so the count returns
			// to 0 and nothing stays behind for later tests. The refused releases must not have
			// lowered it.
			EXPECT_EQ(factory.ReleaseStringConstant(constant), asSUCCESS);
			EXPECT_EQ(factory.referenceCount(U"\uFFFDab"), 0);
		}

		/// Where strtoll/strtoull read the whole text and the value fits the type, the engine's integer parse
		/// gives the same value; where it overflows the type, the parse fails.
		template <class Int>
		void CrossCheck(const std::string& text, int& compared)
		{
			// The C functions set errno on overflow but don't clear it on success, so an old
			// ERANGE would make a good value look too large.
			errno = 0;
			char* end = nullptr;
			constexpr bool Signed = std::numeric_limits<Int>::is_signed;
			const bool negative = text.find('-') != std::string::npos;
			if (!Signed && negative)
			{
				// strtoull takes "-1" for the largest value; unsigned parses refuse the sign.
				EXPECT_FALSE(ParseIntOpt<Int>(TextCodec::DecodeUTF8(text))) << text;
				return;
			}
			long long signedValue = 0;
			unsigned long long unsignedValue = 0;
			if constexpr (Signed)
			{
				// Base 0 takes the radix from the prefix: 0x means hexadecimal, a leading 0 octal,
				// and the rest is decimal. The engine's parse is held to the same rule.
				signedValue = std::strtoll(text.c_str(), &end, 0);
			}
			else
			{
				unsignedValue = std::strtoull(text.c_str(), &end, 0);
			}
			// A text the C library reads only in part gives no whole value to compare with, so it
			// is passed over and not counted.
			if (*end != '\0')
			{
				return;
			}
			// ERANGE catches what overflows 64 bits, and the limits catch what overflows the
			// narrower type. For int8 the text "200" is a good long long but is above 127, so the
			// engine's parse must fail.
			const bool fits = (errno != ERANGE) &&
				(Signed ? ((signedValue >= std::numeric_limits<Int>::min()) && (signedValue <= std::numeric_limits<Int>::max()))
						: (unsignedValue <= std::numeric_limits<Int>::max()));
			const Optional<Int> parsed = ParseIntOpt<Int>(TextCodec::DecodeUTF8(text));
			if (!fits)
			{
				EXPECT_FALSE(parsed) << text;
				return;
			}
			ASSERT_TRUE(parsed) << text;
			// Both sides go through long long, so a uint64 above the signed maximum wraps the same
			// way on each side and equality still holds.
			EXPECT_EQ(static_cast<long long>(*parsed), Signed ? signedValue : static_cast<long long>(unsignedValue)) << text;
			++compared;
		}

		TEST(ScriptParse, IntegersAgreeWithTheCLibrary)
		{
			// The seed is fixed and the generator's sequence is set by the standard, so each run
			// checks the same texts and a failure can be repeated.
			std::mt19937_64 random{ 20240611 };
			int compared = 0;
			for (int i = 0; i < 10000; ++i)
			{
				// Magnitudes from a few bits to past 64, in decimal, hexadecimal or octal, with or without a sign.
				const int bits = static_cast<int>(random() % 70);
				// For fewer than 64 bits the mask keeps the low ones: bits = 8 gives 0 to 255, and
				// bits = 0 gives 0. From 64 on the shift would be undefined, so the full random
				// value is taken.
				const unsigned long long magnitude = (bits >= 64) ? random() : (random() & ((1ULL << bits) - 1));
				char digits[64];
				const int form = static_cast<int>(random() % 3);
				std::snprintf(digits, sizeof(digits), (form == 0) ? "%llu" : (form == 1) ? "0x%llx" : "0%llo", magnitude);
				std::string text = digits;
				if (bits >= 64)
				{
					// Past 64 bits: more digits of the same radix.
					text += (form == 1) ? "f" : "7";
				}
				// The sign goes in front of the radix prefix, as in "-0x1f", which is where the C
				// functions expect it.
				const int sign = static_cast<int>(random() % 3);
				text = ((sign == 1) ? "-" : (sign == 2) ? "+" : "") + text;
				CrossCheck<int8>(text, compared);
				CrossCheck<uint8>(text, compared);
				CrossCheck<int16>(text, compared);
				CrossCheck<uint16>(text, compared);
				CrossCheck<int32>(text, compared);
				CrossCheck<uint32>(text, compared);
				CrossCheck<int64>(text, compared);
				CrossCheck<uint64>(text, compared);
			}
			// CrossCheck returns early for refused and overflowing texts, so the count shows that
			// enough values were really compared: more than 20000 of the 10000 * 8 = 80000 calls.
			EXPECT_GT(compared, 20000);
		}

		TEST(ScriptParse, EveryParseAgreesWithItsParseOrForm)
		{
			// Includes empty and blank text, numbers just inside and outside small types, text
			// after a valid value, unclosed brackets, colours of several lengths, and characters
			// beyond the basic plane. The result itself isn't stated here; each check only tells
			// whether the two forms agree.
			const char32* texts[] = { U"", U" ", U"0", U"010", U"0x1F", U" 42 ", U"42abc", U"-128", U"128", U"256", U"-1",
				U"+7", U"1.5abc", U"+1.5", U"  2e3", U"TRUE", U"fAlSe", U"yes", U"(1, 2", U"(1,2)xyz", U"(1.5, 2)", U"#",
				U"#F80", U"#FF000080", U"#12345", U"(300, 0, 0)", U"(1, 0, 0)", U"#00FF00", U"(0, 1, 1)",
				U"(0, 1, 1, 1)", U"abc", U"((0, 0), (10, 5))", U"((1, 0), (0, 1), (0, 0))", U"(1, 2, 3, 4, 5)",
				U"((0, 0), (1, 0), (1, 1), (0, 1))", U"nan", U"inf", U"-0", U"1e400", U"(1e400, nan)", U"😀",
				U"(1, 2😀", U"(", U"\uFFFF", U"\U0010FFFF(1, 2)" };
			int checks = 0;
			for (const detail::ScriptParseCheck& check : detail::ScriptParseChecks())
			{
				for (const char32* text : texts)
				{
					EXPECT_TRUE(check.agree(text)) << check.name << " of \"" << TextCodec::EncodeUTF8(text) << "\"";
					++checks;
				}
				// A very long number shows that the two forms also agree far beyond the range of
				// any numeric type.
				const String digits(100000, U'7');
				EXPECT_TRUE(check.agree(digits)) << check.name << " of 100000 digits";
			}
			// Pins the size of the table, so a type that drops out of it fails here instead of
			// going unchecked.
			EXPECT_EQ(detail::ScriptParseChecks().size(), 34u);
			EXPECT_GT(checks, 0);
		}

		TEST(ScriptParse, FailuresNameTheEngineTypes)
		{
			// The names are compared as exact text. Aliases appear as the template behind them:
			// Vec2 reads as Vector2D<double>, Float2 as Vector2D<float>, and Circular as
			// CircularBase<double,0> with no space after the comma.
			const struct
			{
				String name;
				const char32* expected;
			} names[] = {
				{ detail::TypeNameOf<Color>::get(), U"struct vlk::Color" },
				{ detail::TypeNameOf<ColorF>::get(), U"struct vlk::ColorF" },
				{ detail::TypeNameOf<HSV>::get(), U"struct vlk::HSV" },
				{ detail::TypeNameOf<Point>::get(), U"struct vlk::Point" },
				{ detail::TypeNameOf<Float2>::get(), U"struct vlk::Vector2D<float>" },
				{ detail::TypeNameOf<Float3>::get(), U"struct vlk::Vector3D<float>" },
				{ detail::TypeNameOf<Float4>::get(), U"struct vlk::Vector4D<float>" },
				{ detail::TypeNameOf<Vec2>::get(), U"struct vlk::Vector2D<double>" },
				{ detail::TypeNameOf<Vec3>::get(), U"struct vlk::Vector3D<double>" },
				{ detail::TypeNameOf<Vec4>::get(), U"struct vlk::Vector4D<double>" },
				{ detail::TypeNameOf<Circular>::get(), U"struct vlk::CircularBase<double,0>" },
				{ detail::TypeNameOf<OffsetCircular>::get(), U"struct vlk::OffsetCircularBase<double,0>" },
				{ detail::TypeNameOf<Mat3x2>::get(), U"struct vlk::Mat3x2" },
				{ detail::TypeNameOf<Bezier2>::get(), U"struct vlk::Bezier2" },
				{ detail::TypeNameOf<Bezier3>::get(), U"struct vlk::Bezier3" },
				{ detail::TypeNameOf<Line>::get(), U"struct vlk::Line" },
				{ detail::TypeNameOf<Rect>::get(), U"struct vlk::Rect" },
				{ detail::TypeNameOf<RectF>::get(), U"struct vlk::RectF" },
				{ detail::TypeNameOf<Circle>::get(), U"struct vlk::Circle" },
				{ detail::TypeNameOf<Ellipse>::get(), U"struct vlk::Ellipse" },
				{ detail::TypeNameOf<Triangle>::get(), U"struct vlk::Triangle" },
				{ detail::TypeNameOf<Quad>::get(), U"struct vlk::Quad" },
				{ detail::TypeNameOf<RoundRect>::get(), U"struct vlk::RoundRect" },
			};
			for (const auto& n : names)
			{
				EXPECT_EQ(n.name, n.expected);
			}
		}

		// ---- the formatter through a bound "?&in" function ----

		String FormatOne(const void* value, const int typeId) { return detail::FormatScriptValues(&value, &typeId, 1); }

		// Adds a script function named format to each new engine, so the formatter receives its
		// values the way a script call passes them.
		class ScriptFormatTest : public ScriptEngineTest
		{
		protected:
			void SetUp() override
			{
				// The base SetUp has to run first because it creates the engine that the next line
				// registers the function with.
				ScriptEngineTest::SetUp();
				// AngelScript passes a "?" parameter to native code as two arguments, an address
				// and a type id, which is why FormatOne takes that pair.
				scriptEngine()->RegisterGlobalFunction("String format(const ?&in)", asFUNCTION(FormatOne), asCALL_CDECL);
			}

			/// The text the script's formatter gives for a value of the script type.
			template <class Value>
			[[nodiscard]] String text(const char* scriptType, const Value& value)
			{
				// Compiles a small script for each call, with the type name put into the
				// parameter, so the type id reaching the formatter is the script's own.
				const std::string code =
					std::string{ "String f(const " } + scriptType + "&in v) { return format(v); }";
				const Script script = Script::CreateFromCode(TextCodec::DecodeUTF8(code));
				EXPECT_TRUE(script.isCompiled()) << Joined(script.messages());
				const ScriptResult<String> result = script.call<String>(U"String f(const " +
					TextCodec::DecodeUTF8(scriptType) + U"&in)", value);
				// ASSERT can't be used in a function that returns a value, so a failed call is
				// reported here and then gives an empty text instead of reading a missing result.
				EXPECT_TRUE(result) << result.error().toUTF8();
				return result ? result.value() : String{};
			}
		};

		TEST_F(ScriptFormatTest, TimeValues)
		{
			EXPECT_EQ(text("Duration", Duration{ 2.0 }), U"2s");
			// One microsecond is below the digits shown, so it reads as plain zero and not in
			// exponent form.
			EXPECT_EQ(text("Duration", Duration{ 0.000001 }), U"0s");
			EXPECT_EQ(text("Duration", Duration{ -1.25 }), U"-1.25s");
			EXPECT_EQ(text("Date", Date{ 2024, 2, 29 }), U"2024-02-29");
			EXPECT_EQ(text("DateTime", DateTime{ 2024, 2, 29, 7, 8, 9 }), U"2024-02-29 07:08:09");
			// 3723.456 s is 1 h, 2 min and 3.456 s. The hundredths are cut off and not rounded,
			// giving .45; minutes and seconds are padded to two digits, hours are not.
			EXPECT_EQ(text("Stopwatch", Stopwatch{ Duration{ 3723.456 } }), U"1:02:03.45");
			EXPECT_EQ(text("Timer", Timer{ Duration{ 0.0 } }), U"0:00:00.00");
			EXPECT_EQ(text("Timer", Timer{ Duration{ 61.5 } }), U"0:01:01.50");
			EXPECT_EQ(text("VariableSpeedStopwatch", VariableSpeedStopwatch{ Duration{ 90.0 } }), U"0:01:30.00");
		}

		TEST_F(ScriptFormatTest, ShapesAndTheCircularValues)
		{
			// The polygon's points are joined by a comma without a space, unlike the numbers
			// inside a point; a line string uses braces and puts a space after each comma.
			EXPECT_EQ(text("Polygon", Polygon{ Array<Vec2>{ { 0, 0 }, { 4, 0 }, { 0, 3 } } }), U"(((0, 0),(4, 0),(0, 3)))");
			EXPECT_EQ(text("LineString", LineString{}), U"{}");
			EXPECT_EQ(text("LineString", LineString{ Array<Vec2>{ { 1, 2 }, { 3.5, 4 } } }), U"{(1, 2), (3.5, 4)}");
			EXPECT_EQ(text("Circular", Circular{ 2.0, 0.5 }), U"(2, 0.5)");
			// The centre is written flat, as the first two of four numbers, and not as a nested
			// point.
			EXPECT_EQ(text("OffsetCircular", OffsetCircular{ Vec2{ 1, 2 }, 3.0, 0.25 }), U"(1, 2, 3, 0.25)");
			EXPECT_EQ(text("Bezier2", Bezier2{ { 0, 0 }, { 1, 2 }, { 3, 4 } }), U"((0, 0), (1, 2), (3, 4))");
			EXPECT_EQ(text("Quad", Quad{ { 0, 0 }, { 1, 0 }, { 1, 1 }, { 0, 1 } }), U"((0, 0), (1, 0), (1, 1), (0, 1))");
		}

		TEST_F(ScriptFormatTest, WithoutACountNothingAndWithoutAScriptOnlyPrimitives)
		{
			// With a count of 0 neither array is read, so both may be null.
			EXPECT_EQ(detail::FormatScriptValues(nullptr, nullptr, 0), U"");
			const int32 number = -5;
			// The formatter takes an array of addresses, so a single value needs a pointer
			// variable whose own address can be passed. No script is running here, and the type id
			// of a primitive is enough to read it.
			const void* address = &number;
			const int32 typeId = asTYPEID_INT32;
			EXPECT_EQ(detail::FormatScriptValues(&address, &typeId, 1), U"-5");
		}

		// ---- the values the named arguments make ----

		TEST_F(ScriptTextTest, NamedArgumentsHoldTheirArguments)
		{
			// Covers each way to make a named argument: calling the name with the parts of the
			// value, calling it with the value, assigning to the name, and default construction,
			// which must give zero.
			const Script script = Script::CreateFromCode(
				U"Arg::center_Vec2 center() { return Arg::center(1.5, 2.5); }\n"
				U"Arg::center_Vec2 zero() { Arg::center_Vec2 v; return v; }\n"
				U"Arg::topLeft_Vec2 topLeft(const Vec2&in v) { return Arg::topLeft = v; }\n"
				U"Arg::topLeft_Vec2 called(const Vec2&in v) { return Arg::topLeft(v); }\n"
				U"Arg::sampleRate_uint32 rate() { Arg::sampleRate_uint32 r = (Arg::sampleRate = 44100); return r; }\n"
				U"Arg::sampleRate_uint32 callRate() { return Arg::sampleRate(8000); }");
			ASSERT_TRUE(script.isCompiled()) << Joined(script.messages());
			// The first value() unwraps the script's result; the second value is the field holding
			// the argument.
			const Vec2 center = script.call<detail::ArgCenterVec2>(U"Arg::center_Vec2 center()").value().value;
			EXPECT_EQ(center, (Vec2{ 1.5, 2.5 }));
			EXPECT_EQ(script.call<detail::ArgCenterVec2>(U"Arg::center_Vec2 zero()").value().value, (Vec2{ 0, 0 }));
			const Vec2 corner{ -3, 4 };
			// The assignment form and the call form must give the same value for the same corner.
			EXPECT_EQ(script.call<detail::ArgTopLeftVec2>(U"Arg::topLeft_Vec2 topLeft(const Vec2&in)", corner).value().value,
				corner);
			EXPECT_EQ(script.call<detail::ArgTopLeftVec2>(U"Arg::topLeft_Vec2 called(const Vec2&in)", corner).value().value,
				corner);
			EXPECT_EQ(script.call<detail::ArgSampleRateUint32>(U"Arg::sampleRate_uint32 rate()").value().value, 44100u);
			EXPECT_EQ(script.call<detail::ArgSampleRateUint32>(U"Arg::sampleRate_uint32 callRate()").value().value, 8000u);
		}
	}
}
