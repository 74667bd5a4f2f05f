// The random draws of the scripts, all from the calling thread's default generator, so a script's draws and the
// engine's share one sequence and Reseed makes both repeat. The colours, points and vectors are the engine's own
// (core/RandomColor.hpp, RandomPoint.hpp, RandomVector.hpp).
#include <angelscript.h>
#include <string>
#include <type_traits>
#include "engine/core/DefaultRNG.hpp"
#include "engine/core/Duration.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/RandomColor.hpp"
#include "engine/core/RandomDistributions.hpp"
#include "engine/core/RandomPoint.hpp"
#include "engine/core/RandomVector.hpp"
#include "engine/geometry2d/Circle.hpp"
#include "engine/geometry2d/Line.hpp"
#include "engine/geometry2d/Quad.hpp"
#include "engine/geometry2d/Rect.hpp"
#include "engine/geometry2d/RectF.hpp"
#include "engine/geometry2d/Triangle.hpp"
#include "engine/geometry2d/Vector2D.hpp"
#include "engine/geometry2d/Vector3D.hpp"
#include "engine/geometry2d/Vector4D.hpp"
#include "engine/image/Color.hpp"
#include "engine/script/bindings/MathBindings.hpp"

using namespace AngelScript;

namespace vlk::detail
{
	namespace
	{
		// The real ranges step their bounds, as the composite draws do.
		template <class T>
		[[nodiscard]] T RealClosed(const T a, const T b)
		{
			// The generator is looked up when the draw happens, not once at registration, so a
			// script running on another thread draws from that thread's generator.
			return SteppedClosed(a, b, GetDefaultRNG());
		}

		// RegisterScalar binds this for float and double; integer types go to vlk::RandomOpen.
		// Fetching the generator inside keeps the signature at T(T, T), which the Two pointer type
		// and the script declaration both expect.
		template <class T>
		[[nodiscard]] T RealOpen(const T a, const T b)
		{
			return SteppedOpen(a, b, GetDefaultRNG());
		}

		// The last of the three wrapped real ranges. The closed-open one has no wrapper:
		// RegisterScalar binds vlk::RandomClosedOpen for reals and integers alike.
		template <class T>
		[[nodiscard]] T RealOpenClosed(const T a, const T b)
		{
			return SteppedOpenClosed(a, b, GetDefaultRNG());
		}

		// ---- scalar families ----

		enum ScalarFamily
		{
			// A new family needs an enumerator, a case in RegisterScalar and an entry in the list
			// RegisterRandom loops over. ClosedOpenFamily has no case of its own and is reached
			// through default, so a forgotten case would end up registering RandomClosedOpen
			// again.
			TwoArguments,
			OneArgument,
			OpenFamily,
			ClosedFamily,
			OpenClosedFamily,
			ClosedOpenFamily,
		};

		// t is the script's spelling of T and must name the same type: AngelScript builds the
		// native call from the declaration and does not check it against the C++ function, so a
		// mismatch would garble arguments or results.
		template <class T>
		void RegisterScalar(asIScriptEngine* engine, const std::string& t, const int family)
		{
			using Two = T (*)(T, T);
			// With t = "int32" this is "(int32, int32)", and OpenFamily then declares "int32
			// RandomOpen(int32, int32)".
			const std::string two = "(" + t + ", " + t + ")";
			auto global = [engine](const std::string& declaration, const asSFuncPtr& function) {
				engine->RegisterGlobalFunction(declaration.c_str(), function, asCALL_CDECL);
			};
			// A compile-time constant, so that if constexpr below drops the branch not taken and
			// the stepped wrappers are not instantiated for integer types.
			constexpr bool Real = std::is_floating_point_v<T>;
			switch (family)
			{
			case TwoArguments:
				// vlk::Random is overloaded and asFUNCTION takes no parameter list; the cast to
				// Two selects the overload with two arguments.
				global(t + " Random" + two, asFUNCTION(static_cast<Two>(&vlk::Random<T>)));
				break;
			case OneArgument:
				global(t + " Random(" + t + ")", asFUNCTION(static_cast<T (*)(T)>(&vlk::Random<T>)));
				break;
			case OpenFamily:
				if constexpr (Real)
				{
					global(t + " RandomOpen" + two, asFUNCTION(static_cast<Two>(&RealOpen<T>)));
				}
				else
				{
					global(t + " RandomOpen" + two, asFUNCTION(static_cast<Two>(&vlk::RandomOpen<T>)));
				}
				break;
			case ClosedFamily:
				if constexpr (Real)
				{
					global(t + " RandomClosed" + two, asFUNCTION(static_cast<Two>(&RealClosed<T>)));
				}
				else
				{
					global(t + " RandomClosed" + two, asFUNCTION(static_cast<Two>(&vlk::RandomClosed<T>)));
				}
				break;
			case OpenClosedFamily:
				if constexpr (Real)
				{
					global(t + " RandomOpenClosed" + two, asFUNCTION(static_cast<Two>(&RealOpenClosed<T>)));
				}
				else
				{
					global(t + " RandomOpenClosed" + two, asFUNCTION(static_cast<Two>(&vlk::RandomOpenClosed<T>)));
				}
				break;
			default:
				global(t + " RandomClosedOpen" + two, asFUNCTION(static_cast<Two>(&vlk::RandomClosedOpen<T>)));
				break;
			}
		}

		// Pairs a script type name with the matching instantiation, which turns the compile-time
		// choice of T into a table that a runtime loop can walk.
		struct ScalarType
		{
			const char* name;
			// RegisterScalar<T> has this signature whatever T is, since T appears only in its
			// body, so one pointer type fits all rows.
			void (*registerOne)(asIScriptEngine*, const std::string&, int);
		};

		// A row's string and template argument have to agree, as the string ends up in the
		// declaration. Ten rows times six families gives 60 script functions.
		constexpr ScalarType ScalarTypes[] = {
			{ "uint8", &RegisterScalar<uint8> },
			{ "uint16", &RegisterScalar<uint16> },
			{ "uint32", &RegisterScalar<uint32> },
			{ "uint64", &RegisterScalar<uint64> },
			{ "int8", &RegisterScalar<int8> },
			{ "int16", &RegisterScalar<int16> },
			{ "int32", &RegisterScalar<int32> },
			{ "int64", &RegisterScalar<int64> },
			{ "float", &RegisterScalar<float> },
			{ "double", &RegisterScalar<double> },
		};
	}

	// The types named below, such as Duration, Color, Point, Vec2 and Circle, have to be
	// registered before this runs, because AngelScript parses a declaration when it is registered
	// and rejects unknown type names.
	void RegisterRandom(asIScriptEngine* engine)
	{
		auto global = [engine](const char* declaration, const asSFuncPtr& function) {
			engine->RegisterGlobalFunction(declaration, function, asCALL_CDECL);
		};
		// Family is the outer loop, so overloads of one form are registered together:
		// Random(uint8, uint8) is followed by Random(uint16, uint16), not by Random(uint8).
		for (const int family :
			{ TwoArguments, OneArgument, OpenFamily, ClosedFamily, OpenClosedFamily, ClosedOpenFamily })
		{
			for (const ScalarType& type : ScalarTypes)
			{
				type.registerOne(engine, type.name, family);
			}
		}

		global("void Reseed(uint64)", asFUNCTION(vlk::Reseed));
		global("double Random()", asFUNCTIONPR(vlk::Random, (), double));
		// The default 0.5 lives in the declaration, since a function pointer carries no C++
		// default arguments; the script compiler fills it in and the engine receives an explicit
		// p.
		global("bool RandomBool(double p = 0.5)", asFUNCTIONPR(vlk::RandomBool, (double), bool));
		// The type is part of the name in these eight because a script cannot overload on return
		// type alone, and Random() without arguments already returns double.
		global("uint8 RandomUint8()", asFUNCTIONPR(vlk::RandomUint8, (), uint8));
		global("uint16 RandomUint16()", asFUNCTIONPR(vlk::RandomUint16, (), uint16));
		global("uint32 RandomUint32()", asFUNCTIONPR(vlk::RandomUint32, (), uint32));
		global("uint64 RandomUint64()", asFUNCTIONPR(vlk::RandomUint64, (), uint64));
		global("int8 RandomInt8()", asFUNCTIONPR(vlk::RandomInt8, (), int8));
		global("int16 RandomInt16()", asFUNCTIONPR(vlk::RandomInt16, (), int16));
		global("int32 RandomInt32()", asFUNCTIONPR(vlk::RandomInt32, (), int32));
		global("int64 RandomInt64()", asFUNCTIONPR(vlk::RandomInt64, (), int64));
		global("Duration Random(const Duration& in)", asFUNCTIONPR(vlk::Random, (const Duration&), Duration));
		global("Duration Random(const Duration& in, const Duration& in)",
			asFUNCTIONPR(vlk::Random, (const Duration&, const Duration&), Duration));

		// Channel ranges travel as pairs: Point for the integer Color, Vec2 for ColorF and HSV.
		global("Color RandomColor()", asFUNCTIONPR(vlk::RandomColor, (), Color));
		global("Color RandomColor(const Point& in rMinMax, const Point& in gMinMax, const Point& in bMinMax)",
			asFUNCTIONPR(vlk::RandomColor, (const Point&, const Point&, const Point&), Color));
		global("ColorF RandomColorF()", asFUNCTIONPR(vlk::RandomColorF, (), ColorF));
		global("ColorF RandomColorF(const Vec2& in rMinMax, const Vec2& in gMinMax, const Vec2& in bMinMax)",
			asFUNCTIONPR(vlk::RandomColorF, (const Vec2&, const Vec2&, const Vec2&), ColorF));
		global("HSV RandomHSV()", asFUNCTIONPR(vlk::RandomHSV, (), HSV));
		global("HSV RandomHSV(const Vec2& in hMinMax, const Vec2& in sMinMax, const Vec2& in vMinMax)",
			asFUNCTIONPR(vlk::RandomHSV, (const Vec2&, const Vec2&, const Vec2&), HSV));

		global("Point RandomPoint(const Point& in xMinMax, const Point& in yMinMax)",
			asFUNCTIONPR(vlk::RandomPoint, (const Point&, const Point&), Point));
		global("Point RandomPoint(const Rect& in)", asFUNCTIONPR(vlk::RandomPoint, (const Rect&), Point));
		global("Point RandomPoint(int32 xMax, int32 yMax)", asFUNCTIONPR(vlk::RandomPoint, (int32, int32), Point));

		global("Vec2 RandomVec2()", asFUNCTIONPR(vlk::RandomVec2, (), Vec2));
		global("Vec2 RandomVec2(double)", asFUNCTIONPR(vlk::RandomVec2, (double), Vec2));
		// An axis takes either a double or a Vec2 range, and two axes give the four combinations
		// registered here. The argument types alone tell the script compiler which one is meant.
		global("Vec2 RandomVec2(double, const Vec2& in yMinMax)",
			asFUNCTIONPR(vlk::RandomVec2, (double, const Vec2&), Vec2));
		global("Vec2 RandomVec2(const Vec2& in xMinMax, double)",
			asFUNCTIONPR(vlk::RandomVec2, (const Vec2&, double), Vec2));
		global("Vec2 RandomVec2(const Vec2& in xMinMax, const Vec2& in yMinMax)",
			asFUNCTIONPR(vlk::RandomVec2, (const Vec2&, const Vec2&), Vec2));
		global("Vec2 RandomVec2(double, double)", asFUNCTIONPR(vlk::RandomVec2, (double, double), Vec2));
		global("Vec2 RandomVec2(const Line& in)", asFUNCTIONPR(vlk::RandomVec2, (const Line&), Vec2));
		global("Vec2 RandomVec2(const Circle& in)", asFUNCTIONPR(vlk::RandomVec2, (const Circle&), Vec2));
		global("Vec2 RandomVec2(const RectF& in)", asFUNCTIONPR(vlk::RandomVec2, (const RectF&), Vec2));
		global("Vec2 RandomVec2(const Triangle& in)", asFUNCTIONPR(vlk::RandomVec2, (const Triangle&), Vec2));
		global("Vec2 RandomVec2(const Quad& in)", asFUNCTIONPR(vlk::RandomVec2, (const Quad&), Vec2));

		global("Vec3 RandomVec3()", asFUNCTIONPR(vlk::RandomVec3, (), Vec3));
		// Scripts write "onUnitSphere" and "insideUnitSphere" with a small first letter, unlike
		// the C++ names, so a search for one spelling misses the other.
		global("Vec3 RandomVec3onUnitSphere()", asFUNCTION(vlk::RandomVec3OnUnitSphere));
		global("Vec3 RandomVec3insideUnitSphere()", asFUNCTION(vlk::RandomVec3InsideUnitSphere));
		global("Vec3 RandomVec3(double)", asFUNCTIONPR(vlk::RandomVec3, (double), Vec3));
		// Three axes, each a double or a range, give 2 x 2 x 2 = 8 overloads, ending with the
		// all-double one.
		global("Vec3 RandomVec3(double, double, const Vec2& in zMinMax)",
			asFUNCTIONPR(vlk::RandomVec3, (double, double, const Vec2&), Vec3));
		global("Vec3 RandomVec3(double, const Vec2& in yMinMax, double)",
			asFUNCTIONPR(vlk::RandomVec3, (double, const Vec2&, double), Vec3));
		global("Vec3 RandomVec3(const Vec2& in xMinMax, double, double)",
			asFUNCTIONPR(vlk::RandomVec3, (const Vec2&, double, double), Vec3));
		global("Vec3 RandomVec3(double, const Vec2& in yMinMax, const Vec2& in zMinMax)",
			asFUNCTIONPR(vlk::RandomVec3, (double, const Vec2&, const Vec2&), Vec3));
		global("Vec3 RandomVec3(const Vec2& in xMinMax, double, const Vec2& in zMinMax)",
			asFUNCTIONPR(vlk::RandomVec3, (const Vec2&, double, const Vec2&), Vec3));
		global("Vec3 RandomVec3(const Vec2& in xMinMax, const Vec2& in yMinMax, double)",
			asFUNCTIONPR(vlk::RandomVec3, (const Vec2&, const Vec2&, double), Vec3));
		global("Vec3 RandomVec3(const Vec2& in xMinMax, const Vec2& in yMinMax, const Vec2& in zMinMax)",
			asFUNCTIONPR(vlk::RandomVec3, (const Vec2&, const Vec2&, const Vec2&), Vec3));
		global(
			"Vec3 RandomVec3(double, double, double)", asFUNCTIONPR(vlk::RandomVec3, (double, double, double), Vec3));
		// Vec4 has just the two uniform forms, four ranges or four doubles; a mixed call finds no
		// match.
		global("Vec4 RandomVec4(const Vec2& in xMinMax, const Vec2& in yMinMax, const Vec2& in zMinMax, "
			   "const Vec2& in wMinMax)",
			asFUNCTIONPR(vlk::RandomVec4, (const Vec2&, const Vec2&, const Vec2&, const Vec2&), Vec4));
		global("Vec4 RandomVec4(double, double, double, double)",
			asFUNCTIONPR(vlk::RandomVec4, (double, double, double, double), Vec4));
	}
}
