// The math bindings, called through scripts on random inputs, against Python's math module (the same libm for the
// C library functions; the easing formulas within 4 ulp). The Python side is tools/check_math.py.
#include <bit>
#include <cmath>
#include <iterator>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <random>
#include "ScriptTestSupport.hpp"
#include "support/TempFolder.hpp"

namespace vlk::test
{
	namespace
	{
		// Compiles one script of thin wrappers around the math and easing bindings, calls them for
		// 10000 rounds of random input, and writes each call as a CSV row of name, inputs and
		// result. A Python script then recomputes the rows, and the test passes on its exit status
		// together with the text of its report. Doubles travel as their bit patterns, so nothing
		// is lost to decimal rounding between the two languages. The rows must be closed to disk
		// before the Python process starts.
		class MathReferenceTest : public ScriptEngineTest
		{};

		constexpr const char* Shapes[] = { "Linear", "Sine", "Quad", "Cubic", "Quart", "Quint", "Expo", "Circ", "Back",
			"Elastic", "Bounce" };

		// Prints the 64 bits in hex without leading zeros: 1.0 gives 3ff0000000000000 and 0.0
		// gives 0. At most 16 digits and the terminator go into the 24 bytes.
		[[nodiscard]] std::string Hex(const double value)
		{
			char text[24];
			std::snprintf(text, sizeof(text), "%llx", static_cast<unsigned long long>(std::bit_cast<uint64>(value)));
			return text;
		}

		/// A finite double of any exponent from random bits.
		[[nodiscard]] double AnyFinite(std::mt19937_64& bits)
		{
			for (;;)
			{
				const double value = std::bit_cast<double>(bits());
				// Infinities and NaNs, about one pattern in 2048, are drawn again; zeros and
				// subnormals pass.
				if (std::isfinite(value))
				{
					return value;
				}
			}
		}

		TEST_F(MathReferenceTest, ResultsAgreeWithPythonsMathModule)
		{
			std::string code = "double frexpM(double x) { double e = 0; return Math::Frexp(x, e); }\n"
							   "double frexpE(double x) { double e = 0; Math::Frexp(x, e); return e; }\n"
							   "double modfF(double x) { double i = 0; return Math::Modf(x, i); }\n"
							   "double modfI(double x) { double i = 0; Math::Modf(x, i); return i; }\n"
							   "double fmod(double x, double y) { return Math::Fmod(x, y); }\n"
							   "double atan2(double y, double x) { return Math::Atan2(y, x); }\n"
							   "double log2(double x) { return Math::Log2(x); }\n"
							   "double smooth(double a, double b, double x) { return Math::Smoothstep(a, b, x); }\n"
							   "int64 gcd(int64 a, int64 b) { return Math::GCD(a, b); }\n"
							   "int64 lcm(int64 a, int64 b) { return Math::LCM(a, b); }\n";
			for (const char* form : { "EaseIn", "EaseOut", "EaseInOut" })
			{
				for (const char* shape : Shapes)
				{
					// The trailing underscore keeps the wrapper's name apart from the binding it
					// calls, as in EaseInSine_ calling EaseInSine.
					code += std::string{ "double " } + form + shape + "_(double x) { return " + form + shape + "(x); }\n";
				}
			}
			const Script script = Script::CreateFromCode(U32(code));
			ASSERT_TRUE(script.isCompiled()) << Joined(script.messages());

			TempFolder folder;
			const std::string path = folder.path() + "/math.csv";
			std::ofstream csv{ path };
			std::mt19937_64 bits{ 20261219 };
			std::uniform_real_distribution<double> unit{ -0.5, 1.5 };
			std::uniform_int_distribution<int64> small{ -1000000, 1000000 };
			// A failed call is recorded and yields 0.0, so the remaining rows are still written.
			auto call = [&script](const char32_t* declaration, auto... args) {
				const ScriptResult<double> result = script.call<double>(declaration, args...);
				EXPECT_TRUE(result) << result.error().toUTF8();
				return result ? result.value() : 0.0;
			};
			for (int i = 0; i < 10000; ++i)
			{
				const double x = AnyFinite(bits);
				const double y = AnyFinite(bits);
				// What the reference arguments receive comes back from a second function.
				csv << "Frexp," << Hex(x) << ',' << Hex(call(U"double frexpM(double)", x)) << ','
					<< Hex(call(U"double frexpE(double)", x)) << '\n';
				csv << "Modf," << Hex(x) << ',' << Hex(call(U"double modfF(double)", x)) << ','
					<< Hex(call(U"double modfI(double)", x)) << '\n';
				csv << "Fmod," << Hex(x) << ',' << Hex(y) << ',' << Hex(call(U"double fmod(double, double)", x, y)) << '\n';
				csv << "Atan2," << Hex(x) << ',' << Hex(y) << ',' << Hex(call(U"double atan2(double, double)", x, y))
					<< '\n';
				const double positive = std::abs(x);
				csv << "Log2," << Hex(positive) << ',' << Hex(call(U"double log2(double)", positive)) << '\n';
				const double lo = unit(bits);
				// The upper edge stays about 0.01 or more above the lower one, so the range is
				// neither empty nor reversed.
				const double hi = lo + std::abs(unit(bits)) + 0.01;
				const double at = unit(bits);
				csv << "Smoothstep," << Hex(lo) << ',' << Hex(hi) << ',' << Hex(at) << ','
					<< Hex(call(U"double smooth(double, double, double)", lo, hi, at)) << '\n';
				// Small values share factors often; wide ones exercise the magnitudes and the wrap.
				const int64 a = (i % 2 == 0) ? small(bits) : static_cast<int64>(bits());
				// When i is a multiple of 3, b is small; otherwise the shift varies its width: i =
				// 62 leaves two bits, 0 to 3, and i = 64 leaves all 64.
				const int64 b = (i % 3 == 0) ? small(bits) : static_cast<int64>(bits() >> (i % 64));
				const ScriptResult<int64> g = script.call<int64>(U"int64 gcd(int64, int64)", a, b);
				const ScriptResult<int64> l = script.call<int64>(U"int64 lcm(int64, int64)", a, b);
				ASSERT_TRUE(g && l);
				csv << "GCD," << a << ',' << b << ',' << g.value() << '\n';
				csv << "LCM," << a << ',' << b << ',' << l.value() << '\n';
				const double t = unit(bits);
				for (const char* form : { "EaseIn", "EaseOut", "EaseInOut" })
				{
					for (const char* shape : Shapes)
					{
						const std::string name = std::string{ form } + shape;
						const String declaration = U32("double " + name + "_(double)");
						csv << name << ',' << Hex(t) << ',' << Hex(call(declaration.c_str(), t)) << '\n';
					}
				}
			}
			// Flushes the last buffered rows; Python could otherwise read a cut-off file.
			csv.close();
			// Error output joins the report, so a Python traceback appears in the failure message.
			const std::string command = "/usr/bin/python3 \"" VELKOR_SCRIPT_TEST_DIR "/tools/check_math.py\" \"" + path +
				"\" > \"" + path + ".out\" 2>&1";
			const int status = std::system(command.c_str());
			std::ifstream output{ path + ".out" };
			const std::string report{ std::istreambuf_iterator<char>{ output }, std::istreambuf_iterator<char>{} };
			EXPECT_EQ(status, 0) << report;
			// The leading space matters: a report of 10 mismatches has a digit, not a space,
			// before its 0.
			EXPECT_NE(report.find(" 0 mismatches"), std::string::npos) << report;
		}
	}
}
