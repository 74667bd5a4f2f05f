// The generic thunks from C++: functions, methods, wrappers and constructors of mixed parameter kinds (32- and
// 64-bit numbers, bytes, yes/no options, references, value objects by value, handles) registered through them on
// the script engine, called from a script, must receive every argument at its place and give back their results.
#include <string>
#include "ScriptTestSupport.hpp"
#include "engine/core/YesNo.hpp"
#include "engine/geometry2d/Vector2D.hpp"
#include "engine/script/detail/GenericThunk.hpp"

namespace vlk::test
{
	namespace
	{
		using GenericThunkTest = ScriptEngineTest;

		// Checks argument passing by registering C++ functions of several shapes through the thunk
		// templates, then running one script that calls them all. Mixed leaves the arguments it
		// received as text in a shared string, because its return value can carry only two of
		// them; the test reads that string after the call. The other functions are judged by their
		// results alone.
		std::string g_seen;

		// Every kind once, in an order that puts 8-byte values at odd 32-bit slots.
		Vec2 Mixed(const int32 a, const double b, const uint8 c, const Vec2& d, const CloseRing e, const float f,
			const uint64 g, const Point h)
		{
			// to_string prints floating-point numbers with six decimals, hence "2.500000" in the
			// expected text. The uint8 200 would read -56 if it were taken as signed.
			g_seen = std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(c) + " " + std::to_string(d.x) +
				" " + std::to_string(d.y) + " " + (e ? "yes" : "no") + " " + std::to_string(f) + " " +
				std::to_string(g) + " " + std::to_string(h.x) + "," + std::to_string(h.y);
			// Built from b and f, so 2.5 and 1.5 come back as (5, 3).
			return Vec2{ b * 2, f * 2.0 };
		}

		struct Box
		{
			double value = 0;

			[[nodiscard]] double scaled(const int32 by, const double offset) const { return (value * by) + offset; }

			Box& add(const Vec2& v) noexcept
			{
				value += v.x + v.y;
				return *this;
			}
		};

		// The object comes last, after the script's arguments, and is raw memory: placement new
		// creates the Box there. Above takes its object last as well.
		void ConstructBox(const double value, const bool twice, Box* self)
		{
			new (self) Box{ twice ? value * 2 : value };
		}

		[[nodiscard]] bool Above(const double limit, const Box* self)
		{
			return (self->value > limit);
		}

		[[nodiscard]] int8 Sign(const int64 n) noexcept
		{
			return static_cast<int8>((n < 0) ? -1 : ((n > 0) ? 1 : 0));
		}

		TEST_F(GenericThunkTest, EveryArgumentArrivesAtItsPlaceAndResultsComeBack)
		{
			using namespace AngelScript;
			asIScriptEngine* engine = scriptEngine();
			detail::RegisterGenericFunction<Mixed>(
				engine, "Vec2 Mixed(int32, double, uint8, const Vec2&in, bool, float, uint64, Point)");
			detail::RegisterGenericFunction<Sign>(engine, "int8 Sign(int64)");
			// AngelScript returns a negative code when a registration fails. Box must be known
			// before its constructor and methods can be registered.
			ASSERT_GE(engine->RegisterObjectType(
						  "Box", sizeof(Box), asOBJ_VALUE | asOBJ_POD | asOBJ_APP_CLASS | asOBJ_APP_CLASS_ALLFLOATS),
				0);
			detail::RegisterGenericObjectBehaviour<ConstructBox>(
				engine, "Box", asBEHAVE_CONSTRUCT, "void f(double, bool)");
			detail::RegisterGenericMethod<&Box::scaled>(engine, "Box", "double scaled(int32, double) const");
			detail::RegisterGenericMethod<&Box::add>(engine, "Box", "Box& add(const Vec2&in)");
			detail::RegisterGenericWrapper<Above>(engine, "Box", "bool above(double) const");
			const Script script = Script::CreateFromCode(
				U"Vec2 mixed() { return Mixed(-7, 2.5, 200, Vec2(0.25, -0.5), true, 1.5f, 1234567890123, Point(3, "
				U"-4)); }\n"
				U"double box() { Box b(1.25, true); b.add(Vec2(1, 2)).add(Vec2(0.5, 0)); return b.scaled(3, 0.125); }\n"
				U"bool above() { Box b(1.25, false); return b.above(1.0) && !b.above(2.0); }\n"
				U"int sign() { return Sign(-5000000000) * 100 + Sign(0) * 10 + Sign(3); }\n");
			ASSERT_TRUE(script.isCompiled()) << Joined(script.messages());
			const auto mixed = script.call<Vec2>(U"mixed");
			ASSERT_TRUE(mixed);
			EXPECT_EQ(g_seen, "-7 2.500000 200 0.250000 -0.500000 yes 1.500000 1234567890123 3,-4");
			EXPECT_EQ(mixed.value(), (Vec2{ 5.0, 3.0 }));
			// The constructor doubles 1.25 to 2.5, the two add() calls bring it to 5.5 and 6, and
			// 6 * 3 + 0.125 is 18.125. Had add() returned a copy, the second call would be lost
			// and the result would be 16.625. All the values are exact in binary, so comparing for
			// equality works.
			EXPECT_EQ(script.call<double>(U"box").value(), ((2.5 + 3 + 0.5) * 3) + 0.125);
			EXPECT_TRUE(script.call<bool>(U"above").value());
			// The signs -1, 0 and 1 give -100 + 0 + 1. The first argument lies outside the 32-bit
			// range.
			EXPECT_EQ(script.call<int32>(U"sign").value(), -99);
		}
	}
}
